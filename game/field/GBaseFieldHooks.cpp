// The field's meeting points with other parts of the stage: the sand clock and the message
// balloons.
#include "field/GBaseField.h"

#include "fox/GFox.h"
#include "text/GMsgCenter.h"
#include "ui/GSandClock.h"

namespace DenGame {

void GBaseField::showBusyBalloon()
{
    if (const GFox* current = fox())
        GMsgCenter::getInstance()->showBalloonMessage(this, { 160, 70 }, current->position() + engine::Vec2 { 40, 150 },
            false, "play_msg", "p3", 24, engine::Color3B::black(), 0, 1.8f);
}

// The sand clock turns on the stage layer while an action runs.
void GBaseField::showSandClock(bool show)
{
    if (show)
        GSandClock::showOn(parent());
    else
        GSandClock::hideOn(parent());
}

void GBaseField::clearMessageQueue() { GMsgCenter::getInstance()->clearQueue(); }

} // namespace DenGame
