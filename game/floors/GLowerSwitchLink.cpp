// The switch-link floor rising and sinking with its switch.
#include "floors/GLowerSwitchLink.h"

#include "engine/action/Actions.h"
#include "floors/GLowerSwitch.h"
#include "stage/GStageInfoCenter.h"
#include "text/GAVCenter.h"

namespace DenGame {
namespace {

// Both moves and the down position use this distance, so a rise ends where a later sink begins.
constexpr float kTravel = 100;
constexpr float kMoveSeconds = 0.8f;
constexpr float kRiseFadeSeconds = 0.6f;
constexpr float kSinkFadeSeconds = 1.1f;
constexpr const char* kFloorSound = "sounds/switch_floor.mp3";

} // namespace

void GLowerSwitchLink::setMapPosition(int row, int col)
{
    // The offset is 64 - 100 = -36, so a rise of 100 ends at +64.
    setPosition(
        GStageInfoCenter::getInstance()->getMapPosition(row, col, anchorPoint()) + engine::Vec2(0, 64 - kTravel));
}

void GLowerSwitchLink::risefall(bool rise, GLowerSwitch* controller)
{
    // A call during a move is dropped here, not queued: followController() reads the switch again
    // when the move ends.
    if (m_busy || rise == m_risen)
        return;
    m_controller = controller;
    if (rise)
        this->rise();
    else
        sink();
}

void GLowerSwitchLink::rise()
{
    stopAllActions();
    m_risen = true;
    m_busy = true;
    setOpacity(0);
    const MRowcol& cell = getCurrentRowcol();
    setMapPosition(cell.row, cell.col);
    // The floor is opaque after 0.6 s, but the callback waits for the longer move, 0.8 s.
    runAction(engine::Sequence::create(engine::Spawn::create(engine::MoveBy::create(kMoveSeconds, { 0, kTravel }),
                                           engine::FadeIn::create(kRiseFadeSeconds)),
        engine::CallFunc::create([this] { onRiseDone(); })));
    GAVCenter::getInstance()->playSound(kFloorSound);
}

void GLowerSwitchLink::onRiseDone()
{
    const MRowcol& cell = getCurrentRowcol();
    // Exactly where a normal floor stands, whatever the steps of the move added up to.
    GLower::setMapPosition(cell.row, cell.col);
    GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    // The cell gets its floor at the end of the rise; until then this floor is not entered there.
    if (center.isVerifyPosition(cell.row, cell.col))
        center.getMapData()[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.col)].setLowObject(this);
    // Cleared first, because risefall() returns at once while the floor is busy.
    m_busy = false;
    followController();
}

void GLowerSwitchLink::sink()
{
    stopAllActions();
    m_risen = false;
    // Must run before the move, since the falling copy is placed from the floor's raised position.
    dropVictim();
    // Here the fade is the longer part, so the floor stays busy for 1.1 s.
    runAction(engine::Sequence::create(engine::Spawn::create(engine::MoveBy::create(kMoveSeconds, { 0, -kTravel }),
                                           engine::FadeOut::create(kSinkFadeSeconds)),
        engine::CallFunc::create([this] { onDropDone(); })));
    m_busy = true;
    GAVCenter::getInstance()->playSound(kFloorSound);
}

void GLowerSwitchLink::onDropDone()
{
    m_busy = false;
    followController();
}

void GLowerSwitchLink::followController()
{
    // If the switch is released during a rise, m_risen is true and the switch is off, so the floor
    // sinks straight away.
    if (m_controller && m_controller->isSwitchOn() != m_risen)
        risefall(m_controller->isSwitchOn(), m_controller);
}

} // namespace DenGame
