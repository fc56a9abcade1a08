// The normal stage's field: the start of play, the fox's death and the record of a clear.
#include "field/GGameField.h"

#include "app/GGlobals.h"
#include "map/GGameProgress.h"
#include "obstacles/GMulticellHigher.h"
#include "stage/ObjectCodes.h"
#include "text/GAVCenter.h"

namespace DenGame {

engine::Ref<GGameField> GGameField::create()
{
    return engine::Ref<GGameField>(new GGameField());
}

void GGameField::onEnter()
{
    GBaseField::onEnter();
    m_dieListener = addGameEventListener(*this, EVT_FOX_DIE, [this](const engine::CustomEvent&) { onFoxDie(); });
}

void GGameField::onExit()
{
    dropEventListener(m_dieListener);
    GBaseField::onExit();
}

void GGameField::onReadyCompleteForGame(float)
{
    if (getActionObjectCount() == 0) {
        enableAllItemButtons(true);
        enableHintButton(true, false);
    }
    const int step = GStageInfoCenter::getInstance()->getTutorialStep();
    if (step > 0 && !isReloaded() && showAdvice(step))
        return;
    GAVCenter::getInstance()->playStageBgSound();
    sendGameEvent(EVT_START_GAME);
}

void GGameField::onEndGame(const engine::CustomEvent& event)
{
    if (isFoxFinished())
        return;
    GBaseField::onEndGame(event);
    GGameProgress::recordClearedStage();
    if (isFinalStage())
        startEndingEvent();
}

void GGameField::onFoxDie()
{
    putAwaySelectedItem(false);
    enableAllItemButtons(false);
    enableHintButton(false, true);
    GAVCenter::getInstance()->stopStageBgSound();
}

void GGameField::startEndingEvent()
{
    scheduleOnce(
        [](float) {
            // Only the altar that stands on cell (1, 0) carries the crystal; a stage file without
            // one played as the last stage simply stays cleared.
            GStageInfoCenter& center = *GStageInfoCenter::getInstance();
            if (!center.isVerifyPosition(1, 0))
                return;
            auto* altar = dynamic_cast<GMulticellHigher*>(center.getMapData(1, 0).highObject);
            if (!altar || altar->getObjectId() != ObjectCode::kTreasureAltar)
                return;
            const MRowcol exit = center.getExitPosition();
            altar->treasureMoveToEntrance(exit.row, exit.col);
        },
        "ending_event", 1.5f);
}

} // namespace DenGame
