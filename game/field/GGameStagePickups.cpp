// The speed-up and ghost countdowns of the normal stage: a mark and a blinking counter for each,
// counting the seconds that the pickups granted.
#include "field/GGameStage.h"

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Sprite.h"
#include "map/GGameProgress.h"
#include "text/GLabelUtil.h"

#include <cstdio>
#include <string>

namespace DenGame {
namespace {

// Keeps one countdown for each of two pickups, with `which` as the index into both m_pickups and
// kLooks. onGetPickup adds the seconds, rebuilds the mark and counter and starts a timer;
// onCountdown takes off one second per tick and clears up at zero. stopPickups ends both early.
constexpr int kMarkDepth = 6;
constexpr int kSprinterTrophy = 3;
constexpr int kBlinkAt = 3;

// Ties a pickup's nodes and timer together: the mark is found again by `name`, the counter by
// `counterTag`, and the timer is cancelled by `timerKey`. These must differ between the entries,
// or one pickup would remove the other's.
struct PickupLook {
    const char* mark;
    const char* name;
    float markHeightFromTop;
    int counterTag;
    const char* timerKey;
};
constexpr PickupLook kLooks[2] {
    { "shoes_duration_mark.png", "speedup", 250, GGameStage::kSpeedupCounterTag, "speedup_countdown" },
    { "ghosting_duration_mark.png", "ghosting", 370, GGameStage::kGhostCounterTag, "ghosting_countdown" },
};

// Pads to two digits, so 7 reads "0:07".
std::string counterText(int seconds)
{
    char text[16];
    std::snprintf(text, sizeof text, "0:%02d", seconds);
    return text;
}

} // namespace

void GGameStage::onGetPickup(int which, unsigned int seconds)
{
    Pickup& pickup = m_pickups[static_cast<std::size_t>(which)];
    const PickupLook& look = kLooks[which];
    const int before = pickup.secondsLeft;
    // The old mark, counter and timer go first, so a repeated pickup leaves one of each. The time
    // left is kept: with 4 s left, a pickup of 10 s gives 14.
    removePickupMark(which);
    unschedule(look.timerKey);
    // Capped while still unsigned, so a huge value cannot turn negative in the cast.
    pickup.secondsLeft = before + static_cast<int>(std::min(seconds, 3600u));
    if (which == 0 && GGameProgress::awardTrophy(kSprinterTrophy))
        obtainTrophy(kSprinterTrophy);
    // Nothing to count down from below one second.
    if (pickup.secondsLeft < 1)
        return;

    const float H = engine::Director::instance().visibleSize().height;
    const engine::Vec2 at { 50, H - look.markHeightFromTop };
    if (auto mark = engine::Sprite::createWithFrameName(look.mark)) {
        mark->setPosition(at);
        addChild(mark, kMarkDepth, look.name);
    }
    if (auto counter = GLabelUtil::createBMLabel(
            counterText(pickup.secondsLeft), "duration_numbers.fnt", 1.0f, { at.x - 46, at.y - 60 }, { 0, 0.5f })) {
        counter->setColor({ 247, 136, 6 });
        addChild(counter, kMarkDepth, look.counterTag);
    }
    // Once a second for every second left.
    schedule([this, which](float) { onCountdown(which); }, look.timerKey, 1.0f,
        static_cast<unsigned>(pickup.secondsLeft - 1));
}

void GGameStage::onCountdown(int which)
{
    Pickup& pickup = m_pickups[static_cast<std::size_t>(which)];
    const PickupLook& look = kLooks[which];
    --pickup.secondsLeft;
    if (pickup.secondsLeft <= 0) {
        pickup.secondsLeft = 0;
        unschedule(look.timerKey);
        removePickupMark(which);
        return;
    }
    if (auto* counter = childByTag<engine::BitmapLabel>(look.counterTag)) {
        counter->setString(counterText(pickup.secondsLeft));
        // Tested for equality so that the blink starts once; its 3 s last for the rest of the
        // count.
        if (pickup.secondsLeft == kBlinkAt) {
            counter->setColor({ 244, 20, 78 });
            counter->runAction(engine::Blink::create(3.0f, 8));
        }
    }
}

void GGameStage::removePickupMark(int which)
{
    const PickupLook& look = kLooks[which];
    if (auto* mark = childByName(look.name))
        removeChild(mark);
    removeChildByTag(look.counterTag);
}

void GGameStage::stopPickups()
{
    for (int which = 0; which < 2; ++which) {
        unschedule(kLooks[which].timerKey);
        // onGetPickup adds to this value, so leftover seconds would lengthen the next pickup.
        m_pickups[static_cast<std::size_t>(which)].secondsLeft = 0;
        removePickupMark(which);
    }
}

} // namespace DenGame
