// The field's meeting points with parts of the stage that join the game later: the sand clock,
// and message balloons. Until those parts exist there is nothing for these to
// talk to.
#include "field/GBaseField.h"

#include "fox/GFox.h"
#include "text/GMsgCenter.h"

namespace DenGame {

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
