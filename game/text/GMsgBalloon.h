// The speech balloon of the message catalogue: a stretchable rounded box with a tail and one
// centred text, drawn on a (possibly zoomed) parent at a constant size on screen, gone after its
// time or at once when the player touches the field or an item.
#pragma once

#include "engine/event/EventListener.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace DenGame {

class GMsgBalloon : public engine::Node {
public:
    // Tag of a balloon on its parent; a parent shows one balloon at a time.
    static constexpr int kTag = 6;
    // The picture its nine slices and its tail are cut from.
    static constexpr const char* kPicture = "msg_balloon.png";

    static engine::Ref<GMsgBalloon> create();

    // Replaces parent's balloon by this one: size (its box, without the tail), its bottom-left
    // corner at pos in parent's space (bottom-right when flipped, the tail then at the right),
    // the text in "fontr1.ttf" of the current language. After delay + duration onDone (when
    // given) is called and the balloon goes.
    void show(engine::Node* parent, engine::Size size, engine::Vec2 pos, bool flip, int zOrder,
        const std::string& text, float fontSize, engine::Color3B color, float delay, float duration,
        std::function<void(engine::Node*)> onDone);

    // Keeps the balloon's size on screen when the parent's scale changes.
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

private:
    GMsgBalloon() = default;
    void addSlices(engine::Size size, bool flip);
    void onChangeFocus();

    float m_parentScale = 1.0f;
    engine::Ref<engine::EventListenerCustom> m_focusListener;
};

} // namespace DenGame
