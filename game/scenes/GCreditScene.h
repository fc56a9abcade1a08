// The credits: a black screen on which the game's credits roll upwards. Over a stage a touch or
// the back key closes them; over the ending they lead back to the chapter map.
#pragma once

#include "engine/event/EventListener.h"
#include "engine/scene/Layer.h"

namespace DenGame {

class GCreditScene : public engine::Layer {
public:
    // `fromEnding`: shown by the ending scene, which it leaves for the map when closed.
    static engine::Ref<GCreditScene> create(bool fromEnding);

    // The one way to show the credits over whatever runs (the options view's credits button):
    // adds them on top of `parent`, or gives the credits already rolling there. Null when there is
    // no parent.
    static GCreditScene* showOver(engine::Node* parent);

    // Over the ending: back to the map (when still on the ending). Otherwise the layer goes
    // 0.1 s later. Runs once, however many touches and keys arrive.
    void close();
    [[nodiscard]] bool isFromEnding() const { return m_fromEnding; }
    [[nodiscard]] bool isClosing() const { return m_closing; }
    // The black screen and the lines are fully shown.
    [[nodiscard]] bool hasFadedIn() const;

    void onEnter() override;
    void onExit() override;

protected:
    explicit GCreditScene(bool fromEnding) : m_fromEnding(fromEnding) {}

private:
    void addCredits(float fadeSeconds);

    bool m_fromEnding = false;
    bool m_closing = false;
    engine::Ref<engine::EventListenerKeyboard> m_keyboardListener;
    engine::Ref<engine::EventListenerTouchOneByOne> m_touchListener;
};

} // namespace DenGame
