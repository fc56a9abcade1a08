// The sprite button: hit test, press feedback and release callback.
#include "ui/GSpriteButton.h"

#include "text/GAVCenter.h"

namespace DenGame {
namespace {

constexpr float kPressedScale = 0.9f;
// Share of the width and height added on each side while pressed, so that a finger that
// slides slightly off keeps the button down.
constexpr float kPressedMargin = 0.1f;

} // namespace

engine::Ref<GSpriteButton> GSpriteButton::create(const std::string& normalFrame, const std::string& disabledFrame)
{
    engine::Ref<GSpriteButton> button(new GSpriteButton());
    if (!button->initWithFrameName(normalFrame))
        return nullptr;
    button->m_normalFrame = normalFrame;
    button->m_disabledFrame = disabledFrame;
    button->setAnchorPoint({0.5f, 0.5f});
    return button;
}

void GSpriteButton::enableButton(bool enable)
{
    if (enable == m_enabled)
        return;
    m_enabled = enable;
    if (!m_disabledFrame.empty())
        changeSprite(enable ? m_normalFrame : m_disabledFrame);
}

void GSpriteButton::changeSprite(const std::string& frameName) { setSpriteFrame(std::string_view(frameName)); }

bool GSpriteButton::touchTest(engine::Vec2 point) const
{
    if (opacity() == 0)
        return false;
    // A button shrunk to nothing (hidden by scale 0) has no inside to hit.
    const engine::AffineTransform toWorld = nodeToWorldTransform();
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0)
        return false;
    const engine::Vec2 local = toWorld.inverted().apply(point);
    const bool pressed = scaleX() != 1.0f;
    const float marginW = pressed ? m_size.width * kPressedMargin : 0.0f;
    const float marginH = pressed ? m_size.height * kPressedMargin : 0.0f;
    return local.x >= -marginW && local.x <= m_size.width + marginW && local.y >= -marginH &&
           local.y <= m_size.height + marginH;
}

void GSpriteButton::onEnter()
{
    engine::Sprite::onEnter();
    m_size = contentSize();
    m_touchListener = engine::EventListenerTouchOneByOne::create();
    m_touchListener->setSwallowTouches(true);
    m_touchListener->onTouchBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
    m_touchListener->onTouchMoved = [this](const engine::Touch& touch) { onTouchMoved(touch); };
    m_touchListener->onTouchEnded = [this](const engine::Touch& touch) { onTouchEnded(touch); };
    m_touchListener->onTouchCancelled = [this](const engine::Touch&) { onTouchCancelled(); };
    addEventListener(m_touchListener);
}

void GSpriteButton::onExit()
{
    dropEventListener(m_touchListener);
    engine::Sprite::onExit();
}

bool GSpriteButton::onTouchBegan(const engine::Touch& touch)
{
    if (!touchTest(touch.location))
        return false;
    if (m_enabled) {
        if (m_pressScaling)
            setScaleIfDifferent(kPressedScale);
        GAVCenter::getInstance()->playSound("sounds/button_tick.mp3");
    }
    // Claimed even when disabled, so that the touch does not reach what lies beneath.
    return true;
}

void GSpriteButton::onTouchMoved(const engine::Touch& touch)
{
    if (!m_enabled)
        return;
    if (!touchTest(touch.location))
        setScaleIfDifferent(1.0f);
    else if (m_pressScaling)
        setScaleIfDifferent(kPressedScale);
}

void GSpriteButton::onTouchEnded(const engine::Touch& touch)
{
    // Restored even when the button was disabled mid-press, so that it never stays shrunk.
    setScaleIfDifferent(1.0f);
    if (!m_enabled || !touchTest(touch.location) || !m_callback)
        return;
    // The callback may remove this button, or replace the callback itself.
    const engine::Ref<GSpriteButton> keepAlive(this);
    const Callback callback = m_callback;
    callback(this, tag());
}

void GSpriteButton::onTouchCancelled() { setScaleIfDifferent(1.0f); }

void GSpriteButton::setScaleIfDifferent(float scale)
{
    if (scaleX() != scale || scaleY() != scale)
        setScale(scale);
}

} // namespace DenGame
