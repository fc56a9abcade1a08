// The game's push button: an atlas sprite that shrinks while pressed, ticks when touched, can be
// disabled (with its own picture) and calls back with its tag when released over itself.
#pragma once

#include "engine/event/EventListener.h"
#include "engine/scene/Sprite.h"

#include <functional>
#include <string>
#include <utility>

namespace DenGame {

class GSpriteButton : public engine::Sprite {
public:
    using Callback = std::function<void(engine::Node* sender, int tag)>;

    // Anchored at its centre; null when the normal frame is not in the sprite-frame cache. With
    // no disabled frame the picture stays the same when the button is disabled.
    static engine::Ref<GSpriteButton> create(const std::string& normalFrame, const std::string& disabledFrame = {});

    // Called with (this button, its tag) on a release over the button; may be empty.
    void setCallback(Callback callback) { m_callback = std::move(callback); }
    // A disabled button neither ticks nor fires but still takes the touches on itself.
    void enableButton(bool enable);
    [[nodiscard]] bool isButtonEnabled() const { return m_enabled; }
    // On by default: the button shrinks to 0.9 while pressed.
    void setPressScaling(bool on) { m_pressScaling = on; }
    // Shows another frame; the normal and disabled frames stay as given.
    void changeSprite(const std::string& frameName);

    // A number the owner keeps on the button (0 at first).
    [[nodiscard]] int getValue() const { return m_value; }
    void setValue(int value) { m_value = value; }

    // A world point on the button: inside its size as it entered the stage, widened by 10 % on
    // each side while it is pressed. Never true while the button is fully transparent.
    [[nodiscard]] bool touchTest(engine::Vec2 point) const;

    void onEnter() override;
    void onExit() override;

private:
    GSpriteButton() = default;
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    void onTouchCancelled();
    void setScaleIfDifferent(float scale);

    Callback m_callback;
    engine::Size m_size;
    std::string m_normalFrame;
    std::string m_disabledFrame;
    bool m_enabled = true;
    bool m_pressScaling = true;
    int m_value = 0;
    engine::Ref<engine::EventListenerTouchOneByOne> m_touchListener;
};

} // namespace DenGame
