// The field of normal stages: play starts with the stage music and "EVT_START_GAME", a fox death
// locks the buttons, and a cleared stage is recorded in the saved progress.
#pragma once

#include "field/GBaseField.h"

namespace DenGame {

class GGameField : public GBaseField {
public:
    static engine::Ref<GGameField> create();

    // Unlocks the buttons, then starts the stage music and sends "EVT_START_GAME".
    void onReadyCompleteForGame(float dt) override;
    // The base end of play, then the stage is recorded as cleared.
    void onEndGame(const engine::CustomEvent& event) override;

    void onEnter() override;
    void onExit() override;

protected:
    GGameField() = default;

private:
    void onFoxDie();
    // The advice a stage may open before play (1 air mattress ... 6 prism): the presenter fox
    // with its pages; true when one is shown, play then waits for it to close.
    bool showAdvice(int step);
    // The advice has closed: play starts.
    void onCloseMessageBalloon(engine::Node* sender);
    // After the last stage of the main chapter the treasure altar carries the crystal to the
    // exit, 1.5 s after the clear.
    void startEndingEvent();

    engine::Ref<engine::EventListenerCustom> m_dieListener;
};

} // namespace DenGame
