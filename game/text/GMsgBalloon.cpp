// The message balloon: its slices, its text, its place beside the speaker and its lifetime.
#include "text/GMsgBalloon.h"

#include "app/GameEvents.h"
#include "engine/action/Actions.h"
#include "engine/resource/Texture.h"
#include "engine/scene/Sprite.h"
#include "text/GLabelUtil.h"

#include <cmath>

namespace DenGame {
namespace {

constexpr float kSlice = 16;

struct Slice {
    engine::Rect source; // in the picture's pixels, from its top-left corner
    // Top-left corner of the slice in the balloon (origin at its centre) as (a·hw + b, c·hh + d).
    float xSign, xOffset, ySign, yOffset;
    // How the slice stretches: by (w − 32) / stretchX across, (h − 32) / stretchY up; 0 keeps it.
    float stretchX, stretchY;
};

constexpr Slice kBox[] = {
    { { 0, 0, 16, 16 }, -1, 0, 1, 0, 0, 0 }, // top-left corner
    { { 16, 0, 8, 16 }, -1, 16, 1, 0, 8, 0 }, // top edge
    { { 32, 0, 16, 16 }, 1, -16, 1, 0, 0, 0 }, // top-right corner
    { { 0, 16, 16, 16 }, -1, 0, 1, -16, 0, 16 }, // left edge
    { { 16, 16, 16, 16 }, -1, 16, 1, -16, 16, 16 }, // centre
    { { 32, 16, 16, 16 }, 1, -16, 1, -16, 0, 16 }, // right edge
    { { 0, 32, 16, 16 }, -1, 0, -1, 16, 0, 0 }, // bottom-left corner
    { { 16, 32, 16, 16 }, -1, 16, -1, 16, 16, 0 }, // bottom edge
    { { 32, 32, 16, 16 }, 1, -16, -1, 16, 0, 0 }, // bottom-right corner
};
constexpr engine::Rect kTail { 48, 0, 29, 21 };

// A scale that can be divided by: a parent scaled to nothing or to nonsense counts as unscaled.
float usableScale(float scale) { return std::isfinite(scale) && scale > 0 ? scale : 1.0f; }

} // namespace

engine::Ref<GMsgBalloon> GMsgBalloon::create() { return engine::Ref<GMsgBalloon>(new GMsgBalloon()); }

void GMsgBalloon::show(engine::Node* parent, engine::Size size, engine::Vec2 pos, bool flip, int zOrder,
    const std::string& text, float fontSize, engine::Color3B color, float delay, float duration,
    std::function<void(engine::Node*)> onDone)
{
    if (!parent)
        return;
    parent->removeChildByTag(kTag);
    addSlices(size, flip);
    const auto fontSizePoints = static_cast<int>(std::lround(fontSize));
    if (auto label = GLabelUtil::createTTFLabel(
            text, GLabelUtil::fontPath("fontr1.ttf"), color, fontSizePoints, { 0, 0 }, { 0.5f, 0.5f })) {
        label->setAlignment(engine::TextAlign::Center);
        label->setLineHeight(fontSize + 5);
        addChild(label, 1);
    }

    const float s = 1.0f / usableScale(parent->scale());
    const float hw = size.width / 2, hh = size.height / 2;
    setPosition(flip ? pos.x - hw * s : pos.x + hw * s, pos.y + hh * s);
    setContentSize(size);
    // The origin is the balloon's centre, so it scales about its centre.
    setAnchorPoint({ 0, 0 });
    parent->addChild(engine::Ref<GMsgBalloon>(this), zOrder, kTag);

    auto done = engine::CallFunc::create([onDone = std::move(onDone)](engine::Node* sender) {
        if (onDone)
            onDone(sender);
    });
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::DelayTime::create(duration),
        std::move(done), engine::RemoveSelf::create()));
    update(0);
    m_parentScale = usableScale(parent->scale());
}

void GMsgBalloon::addSlices(engine::Size size, bool flip)
{
    const engine::Ref<engine::Texture> picture = engine::TextureCache::instance().get(kPicture);
    if (!picture)
        return;
    const float hw = size.width / 2, hh = size.height / 2;
    for (const Slice& slice : kBox) {
        auto sprite = engine::Sprite::createWithTexture(picture, slice.source);
        sprite->setAnchorPoint({ 0, 1 });
        sprite->setPosition(slice.xSign * hw + slice.xOffset, slice.ySign * hh + slice.yOffset);
        if (slice.stretchX > 0)
            sprite->setScaleX((size.width - 2 * kSlice) / slice.stretchX);
        if (slice.stretchY > 0)
            sprite->setScaleY((size.height - 2 * kSlice) / slice.stretchY);
        addChild(sprite);
    }
    auto tail = engine::Sprite::createWithTexture(picture, kTail);
    tail->setAnchorPoint({ 0, 1 });
    tail->setFlippedX(!flip);
    tail->setPosition(flip ? hw - 55 : 30 - hw, 8 - hh);
    addChild(tail);
}

void GMsgBalloon::update(float)
{
    const engine::Node* owner = parent();
    if (!owner)
        return;
    const float scale = usableScale(owner->scale());
    if (scale != m_parentScale) {
        setScale(1.0f / scale);
        m_parentScale = scale;
    }
}

void GMsgBalloon::onEnter()
{
    engine::Node::onEnter();
    scheduleUpdate();
    if (!m_focusListener)
        m_focusListener = addGameEventListener(*this, EVT_CHANGE_FOCUS, [this](const engine::CustomEvent&) { onChangeFocus(); });
}

void GMsgBalloon::onExit()
{
    if (m_focusListener) {
        removeGameEventListener(m_focusListener.get());
        m_focusListener = nullptr;
    }
    engine::Node::onExit();
}

void GMsgBalloon::onChangeFocus()
{
    unscheduleUpdate();
    stopAllActions();
    removeFromParent();
}

} // namespace DenGame
