// The crystal's pictures and their endless glow.
#include "field/GTreasure.h"

#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace DenGame {
namespace {

// Low end of the glow. A tint multiplies the picture's colour, so 100 of 255 leaves about 39 % of
// its light.
constexpr engine::Color3B kDim { 100, 100, 100 };
constexpr engine::Color3B kWhite { 255, 255, 255 };

// A glowing part at the node's origin, added at `z`; null when the frame is missing.
engine::Sprite* addGlow(engine::Node& parent, const char* frame, int z)
{
    auto part = engine::Sprite::createWithFrameName(frame);
    if (!part)
        return nullptr;
    // With additive blending a darker tint means less light added, so the tint actions below read
    // as a fading glow and not as a picture turning grey.
    part->setBlendFunc(engine::BlendFunc::additive());
    parent.addChild(part, z);
    // The parent holds the part from here on, so the plain pointer stays good after the local
    // reference goes, until onExit removes the children.
    return part.get();
}

engine::Ref<engine::Action> forever(engine::Ref<engine::ActionInterval> action)
{
    return engine::RepeatForever::create(std::move(action));
}

} // namespace

engine::Ref<GTreasure> GTreasure::create()
{
    return engine::Ref<GTreasure>(new GTreasure());
}

void GTreasure::onEnter()
{
    engine::Node::onEnter();
    // The type is read here, so setTreasureType on a crystal already in the scene shows at its
    // next entry. The depths put the shine (1) behind the crystal and the other glows (3 and 4) in
    // front.
    if (auto crystal = engine::Sprite::createWithFrameName("treasure_crystal" + std::to_string(m_type) + ".png"))
        addChild(crystal, 2);

    if (auto* backlight = addGlow(*this, "treasure_crystal_backlight1.png", 3)) {
        backlight->setScale(0.6f);
        backlight->setColor(kDim);
        // Both sequences last 3.4 s, which keeps growing with brightening and shrinking with
        // dimming, round after round.
        backlight->runAction(forever(engine::Spawn::create(
            engine::Sequence::create(engine::ScaleTo::create(1.7f, 1.5f), engine::ScaleTo::create(1.7f, 0.7f)),
            engine::Sequence::create(engine::TintTo::create(1.7f, kWhite), engine::TintTo::create(1.7f, kDim)))));
    }
    if (auto* shine = addGlow(*this, "treasure_crystal_shine2.png", 1))
        shine->runAction(forever(engine::Sequence::create(
            engine::ScaleTo::create(2.0f, 0.5f, 1.5f), engine::ScaleTo::create(1.5f, 0.5f, 0.5f))));
    if (auto* sparkle = addGlow(*this, "treasure_crystal_shine1.png", 4)) {
        sparkle->setPosition(30, 40);
        sparkle->setScale(0);
        // The tints take 1.9 s and the scaling 1.6 s, so the size rests while the tints finish.
        // Just the first round grows from nothing; later ones start at 0.8.
        sparkle->runAction(forever(engine::Spawn::create(
            engine::Sequence::create(engine::TintTo::create(0.6f, kWhite), engine::TintTo::create(0.5f, { 50, 50, 50 }),
                engine::TintTo::create(0.4f, { 150, 150, 150 }), engine::TintTo::create(0.1f, { 70, 70, 70 }),
                engine::DelayTime::create(0.3f)),
            engine::Sequence::create(engine::ScaleTo::create(1.2f, 1.2f), engine::ScaleTo::create(0.4f, 0.8f)))));
    }
    if (auto* glint = addGlow(*this, "treasure_crystal_shine1.png", 4)) {
        glint->setPosition(-20, -10);
        glint->setScale(0.5f, 0.6f);
        glint->runAction(forever(engine::Sequence::create(
            engine::TintTo::create(0.4f, { 70, 70, 70 }), engine::TintTo::create(0.5f, kWhite))));
    }
}

void GTreasure::onExit()
{
    // onEnter builds the parts without looking for old ones, so a second entry would double them
    // if they stayed.
    removeAllChildren(true);
    engine::Node::onExit();
}

} // namespace DenGame
