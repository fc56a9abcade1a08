// The switch floor: pressed by the fox passing and by objects standing on it, it raises its
// linked floors; released, it lets them sink.
#include "floors/GLowerSwitch.h"

#include "app/GGlobals.h"
#include "app/GameEvents.h"
#include "floors/GLowerSwitchLink.h"
#include "fox/GFox.h"
#include "stage/GHigher.h"
#include "stage/GStageInfoCenter.h"
#include "stage/ObjectCodes.h"
#include "text/GAVCenter.h"

#include <string>

namespace DenGame {

void GLowerSwitch::onEnter()
{
    GLower::onEnter();
    if (!m_foxEvent)
        m_foxEvent = addGameEventListener(
            *this, EVTMSG_FOX_CHANGINGPOS, [this](const engine::CustomEvent& e) { onFoxChangingPosition(e); });

    const GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    const int rows = center.getMapSize().row;
    for (const auto& linked : m_linkedFloors) {
        const MRowcol& cell = linked->getCurrentRowcol();
        // Down, at its own cell, waiting to rise.
        linked->setMapPosition(cell.row, cell.col);
        if (!linked->parent() && parent())
            parent()->addChild(engine::Ref<engine::Node>(linked), cell.col * rows + cell.row);
    }
    const MRowcol& here = getCurrentRowcol();
    onoff(center.isVerifyPosition(here.row, here.col) && center.getMapData(here.row, here.col).highObject);
}

void GLowerSwitch::onExit()
{
    dropEventListener(m_foxEvent);
    GLower::onExit();
}

bool GLowerSwitch::isPressed() const
{
    const MRowcol& here = getCurrentRowcol();
    if (g_fox && g_fox->getPassingRowcol() == here && g_fox->getState() != GFox::kStateNotPlaced
        && g_fox->getState() != GFox::kStateFadedOut)
        return true;
    const GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    if (!center.isVerifyPosition(here.row, here.col))
        return false;
    auto* upper = dynamic_cast<GHigher*>(center.getMapData(here.row, here.col).highObject);
    if (!upper)
        return false;
    // A block sliding away is still the cell's object until it has entered the next cell.
    MRowcol under;
    return upper->getObjectId() != ObjectCode::kObstacleStoneBlock || !upper->getCenterRowcol(under) || under == here;
}

void GLowerSwitch::onFoxChangingPosition(const engine::CustomEvent&)
{
    if (g_fox && g_fox->getPassingRowcol() == getCurrentRowcol())
        onoff(true);
    else
        onoff(false);
}

void GLowerSwitch::onoff(bool on)
{
    if (on == m_switchOn || (!on && isPressed()))
        return;
    // Set first: a floor that sinks under the fox sends its death, whose listeners may ask again.
    m_switchOn = on;
    setSpriteFrame(std::string(on ? "lower_switch_on" : "lower_switch_off") + std::to_string(getObjectType()) + ".png");
    for (const auto& linked : m_linkedFloors)
        if (auto* floor = dynamic_cast<GLowerSwitchLink*>(linked.get()))
            floor->risefall(on, this);
    GAVCenter::getInstance()->playSound("sounds/switch_onoff.mp3");
}

} // namespace DenGame
