// The fox's timed statuses (speed-up and ghosting) and the hit tests of whatever can harm it.
#include "fox/GFox.h"

#include "app/GameEvents.h"
#include "fox/GFoxPictures.h"
#include "stage/FoxDeathInfo.h"
#include "stage/GStageInfoCenter.h"
#include "text/GAVCenter.h"

#include <cmath>

namespace DenGame {
namespace {

// The tick handlers take one off their counter per call, so this interval has to stay at one
// second for the counters to mean seconds.
constexpr float kStatusTick = 1.0f;
constexpr std::uint8_t kGhostOpacity = 140;
constexpr float kGhostDeathAngle = 90;

// Adds as floats, then cuts toward zero: 3 seconds plus 2.7 gives 5. The sum must fit
// std::int16_t, since converting a float outside that range is undefined.
std::int16_t addWholeSeconds(std::int16_t seconds, float more)
{
    return static_cast<std::int16_t>(std::trunc(static_cast<float>(seconds) + more));
}

} // namespace

void GFox::addSpecialStatus(FoxSpecialStatus status, float seconds)
{
    if (status & kStatusSpeedup) {
        // Only the first grant starts the timer. A further grant while the status is active just
        // lengthens the countdown, without disturbing the tick in progress.
        if (!(m_specialFlags & kStatusSpeedup)) {
            schedule(&GFox::onSpeedupTick, kStatusTick);
            m_specialFlags |= kStatusSpeedup;
        }
        // This test must come before the seconds are added, because a zero counter marks a
        // speed-up that is only now starting. The straight run under way keeps its pace; startRun
        // reads the flag for the next one.
        if (m_state == kStateRunning && m_footstepSoundId != -1 && m_speedupSeconds == 0) {
            stopFootstep();
            m_footstepSoundId = GAVCenter::getInstance()->playSound(FoxPictures::kFootstepFastSound, true, 1.0f);
        }
        m_speedupSeconds = addWholeSeconds(m_speedupSeconds, seconds);
    }
    if (status & kStatusGhosting) {
        if (!(m_specialFlags & kStatusGhosting)) {
            schedule(&GFox::onGhostTick, kStatusTick);
            m_specialFlags |= kStatusGhosting;
            if (auto* picture = sprite())
                picture->setOpacity(kGhostOpacity);
        }
        m_ghostSeconds = addWholeSeconds(m_ghostSeconds, seconds);
    }
}

void GFox::removeSpecialStatus(FoxSpecialStatus status)
{
    if ((status & kStatusSpeedup) && (m_specialFlags & kStatusSpeedup)) {
        unschedule(&GFox::onSpeedupTick);
        m_specialFlags &= ~static_cast<unsigned int>(kStatusSpeedup);
        m_speedupSeconds = 0;
        if (m_footstepSoundId != -1) {
            stopFootstep();
            if (m_state == kStateRunning)
                m_footstepSoundId = GAVCenter::getInstance()->playSound(FoxPictures::kFootstepSound, true, 1.0f);
        }
        unschedule(&GFox::leaveAfterImage);
        // The track keeps the cells of the current run until it ends, so a single entry means the
        // last step, which finishes at the fast pace.
        if (m_state == kStateRunning && m_track.size() >= 2)
            slowDownRun();
    }
    if ((status & kStatusGhosting) && (m_specialFlags & kStatusGhosting)) {
        unschedule(&GFox::onGhostTick);
        m_specialFlags &= ~static_cast<unsigned int>(kStatusGhosting);
        if (auto* picture = sprite())
            picture->setOpacity(255);
        m_ghostSeconds = 0;
        // A ghost may end up where something stands; solid again, it cannot survive there.
        auto* center = GStageInfoCenter::getInstance();
        // The ghosting flag is already cleared here, so the fox no longer counts as untouchable
        // for that reason when the death event goes out.
        if (center->isVerifyPosition(m_cell.row, m_cell.col) && center->getMapData(m_cell.row, m_cell.col).highObject) {
            FoxDeathInfo death(kDieBomb, kGhostDeathAngle);
            sendGameEvent(EVT_FOX_DIE, &death);
        }
    }
}

void GFox::onSpeedupTick(float)
{
    // With 3 seconds granted, two ticks lower the counter to 1 and the third removes the status. A
    // grant cut to 0 still lasts until the first tick.
    if (m_speedupSeconds <= 1)
        removeSpecialStatus(kStatusSpeedup);
    else
        --m_speedupSeconds;
}

void GFox::onGhostTick(float)
{
    if (m_ghostSeconds <= 1)
        removeSpecialStatus(kStatusGhosting);
    else
        --m_ghostSeconds;
}

// --- Hit tests -----------------------------------------------------------------------------------

bool GFox::isUntouchable() const
{
    return m_state == kStateFadedOut || m_state == kStateDying || m_state == kStateCheering
        || (m_specialFlags & kStatusGhosting) != 0;
}

bool GFox::isHit(int row, int col) const
{
    // Uses the cell under the fox while it moves; m_cell stays at the start of a straight run
    // until that run ends.
    return !isUntouchable() && m_passingCell.isEqual(row, col);
}

bool GFox::isHit(const engine::Rect& area, int row, int col) const
{
    const auto* picture = sprite();
    if (!picture || !isHit(row, col))
        return false;
    const engine::Size size = picture->contentSize();
    const engine::Vec2 at = position();
    // For a picture 100 wide, the box reaches from 30 left of the fox's position to 70 right of
    // it.
    return area.intersects(engine::Rect(at.x - 0.3f * size.width, at.y, size.width, size.height - 30));
}

bool GFox::isHit(engine::Vec2 p) const
{
    const auto* picture = sprite();
    if (!picture || isUntouchable())
        return false;
    const engine::Size size = picture->contentSize();
    const engine::Vec2 at = position();
    // A picture 100 wide gives 35 to either side. This test compares points only and checks no
    // cell.
    const float halfWidth = size.width / 2 - 15;
    return p.x >= at.x - halfWidth && p.x <= at.x + halfWidth && p.y >= at.y + 10 && p.y <= at.y + size.height - 10;
}

} // namespace DenGame
