// The field's meeting points with parts of the stage that join the game later: the item panel
// and the placed items, the hint panel, the sand clock, and message balloons. Until those parts exist there is nothing for these to talk to.
#include "field/GBaseField.h"

#include "fox/GFox.h"
#include "text/GMsgCenter.h"

namespace DenGame {

// The item panel (tag 9) has no buttons yet.
void GBaseField::enableAllItemButtons(bool)
{
}

// There is no hint panel (tag 10) yet.
void GBaseField::enableHintButton(bool, bool)
{
}

// The item panel and the hint panel are made by the field once they exist.
void GBaseField::createPanels()
{
}

// No items can be placed yet, so none takes a touch.
bool GBaseField::itemsTakeTouch(const engine::Touch&, engine::TouchPhase)
{
    return false;
}

// No items can be placed yet: there is no list, selection or panel to clean.
void GBaseField::forgetItems()
{
}

// No items can be selected yet.
void GBaseField::putAwaySelectedItem(bool)
{
}

// "Wait until the action is over", over the fox.
void GBaseField::showBusyBalloon()
{
    if (const GFox* current = fox())
        GMsgCenter::getInstance()->showBalloonMessage(this, { 160, 70 }, current->position() + engine::Vec2 { 40, 150 },
            false, "play_msg", "p3", 24, engine::Color3B::black(), 0, 1.8f);
}

// The sand clock comes with the stage interface.
void GBaseField::showSandClock(bool)
{
}

void GBaseField::clearMessageQueue() { GMsgCenter::getInstance()->clearQueue(); }

} // namespace DenGame
