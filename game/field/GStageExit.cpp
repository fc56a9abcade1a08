// The exit gate's pictures and its door's slide.
#include "field/GStageExit.h"

#include "engine/action/Actions.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"
#include "stage/GResourceUtil.h"
#include "text/GAVCenter.h"

#include <array>

namespace DenGame {
namespace {

// Builds the gate when it enters the scene and slides its door inside a clipping node, which hides
// the part that leaves the opening. setOpen reaches the door through door(), so it works only
// between onEnter and onExit. The wall must be chosen before onEnter, which reads it for anchors,
// offsets and flipping.
constexpr int kClipTag = 99;
constexpr int kDoorTag = 1;
constexpr float kOpeningWidth = 60;
constexpr float kOpeningHeight = 140;
constexpr float kSlideSeconds = 1.3f;

} // namespace

engine::Ref<GStageExit> GStageExit::create()
{
    return engine::Ref<GStageExit>(new GStageExit());
}

void GStageExit::onEnter()
{
    engine::Node::onEnter();
    // The right wall's gate is the left one mirrored about the gate's origin.
    const float side = m_leftPosition ? 1.0f : -1.0f;
    // The bottom corner on the wall's side. Together with `side` it mirrors the parts: an inset of
    // 22 becomes -22 for the right wall.
    const engine::Vec2 near = m_leftPosition ? engine::Vec2 { 0, 0 } : engine::Vec2 { 1, 0 };
    if (auto front = engine::Sprite::createWithFrameName(m_leftPosition ? "stage_exit_front1.png" : "stage_exit_front2.png")) {
        front->setAnchorPoint(near);
        addChild(front, 5);
    }
    if (auto inside = engine::Sprite::createWithFrameName("stage_exit_in1.png")) {
        inside->setAnchorPoint(near);
        inside->setPosition(22 * side, 30);
        inside->setFlippedX(!m_leftPosition);
        addChild(inside);
    }
    const std::array<engine::Vec2, 4> window { { { 0, 0 }, { kOpeningWidth, 0 }, { kOpeningWidth, kOpeningHeight },
        { 0, kOpeningHeight } } };
    auto clip = GResourceUtil::createClippingNode(
        { 22 * side, 28 }, near, { kOpeningWidth, kOpeningHeight }, *this, 1, kClipTag, window);
    if (auto leaf = engine::Sprite::createWithFrameName("stage_exit_door1.png")) {
        leaf->setAnchorPoint({ 0, 0 });
        leaf->setFlippedX(!m_leftPosition);
        // Raised by the full opening height of 140, the door is out of the clip. Reading m_open
        // here lets a gate that enters again keep its state.
        leaf->setPosition(m_leftPosition ? 0.0f : 10.0f, m_open ? kOpeningHeight : 0.0f);
        clip->addChild(leaf, 1, kDoorTag);
    }
}

void GStageExit::onExit()
{
    // onEnter builds all parts anew, so parts left here would be doubled on the next entry.
    removeAllChildren(true);
    engine::Node::onExit();
}

engine::Node* GStageExit::door() const
{
    const engine::Node* clip = childByTag(kClipTag);
    return clip ? clip->childByTag(kDoorTag) : nullptr;
}

void GStageExit::setOpen(bool open, bool animate)
{
    engine::Node* leaf = door();
    // Without a door, m_open stays as it was: a call before onEnter has no effect.
    if (open == m_open || !leaf)
        return;
    // A running slide would compete with the new one for the door's position.
    leaf->stopAllActions();
    GAVCenter& sound = *GAVCenter::getInstance();
    sound.stopSound(m_gateSound);
    m_gateSound = sound.playSound("sounds/gate_updown.mp3", false, 0.6f);
    const engine::Vec2 to { m_leftPosition ? 0.0f : 10.0f, open ? kOpeningHeight : 0.0f };
    if (animate)
        leaf->runAction(engine::MoveTo::create(kSlideSeconds, to));
    else
        leaf->setPosition(to);
    // Set at once, so isOpen tells where the door is heading, even during the slide.
    m_open = open;
}

} // namespace DenGame
