// Names of the fox's atlas, frames and sounds, shared by the fox's source files.
#pragma once

#include "engine/action/Animate.h"
#include "engine/resource/SpriteFrameCache.h"

#include <string>

namespace DenGame::FoxPictures {

inline constexpr const char* kAtlas = "fox_action.plist";
inline constexpr const char* kTexture = "fox_action.png";

// Frame prefixes per action: front (directions 1 and 2) and back (3 and 4).
struct FramePrefix {
    const char* front;
    const char* back;
};
inline constexpr FramePrefix kStand { "fox_front_stand", "fox_back_stand" };
inline constexpr FramePrefix kRun { "fox_run_front", "fox_run_back" };
inline constexpr FramePrefix kFalling { "fox_front_falling", "fox_back_falling" };
inline constexpr FramePrefix kPumping { "fox_front_pumping", "fox_back_pumping" };
inline constexpr FramePrefix kBurn { "fox_front_burn", "fox_back_burn" };
inline constexpr int kRunFrames = 5;
inline constexpr const char* kHurray = "fox_hurray";
// Single frames of the scripted actions.
inline constexpr FramePrefix kEvacuate { "fox_evacuate_front.png", "fox_evacuate_back.png" };
inline constexpr FramePrefix kDig { "fox_front_dig1.png", "fox_back_dig1.png" };
inline constexpr FramePrefix kDrone { "fox_front_drone1.png", "fox_back_drone1.png" };

inline constexpr const char* kDropSound = "sounds/fox_drop.mp3";
inline constexpr const char* kFootstepSound = "sounds/footstep.mp3";
inline constexpr const char* kFootstepFastSound = "sounds/footstep_fast.ogg";

// "<prefix><number>.png".
[[nodiscard]] inline std::string frameName(const char* prefix, int number)
{
    return std::string(prefix) + std::to_string(number) + ".png";
}

// Directions 1 and 2 show the fox from the front.
[[nodiscard]] inline const char* prefixFor(const FramePrefix& prefix, int direction)
{
    return direction <= 2 ? prefix.front : prefix.back;
}

// The frames "<prefix>1.png" to "<prefix><count>.png" that exist, each shown for
// `secondsPerFrame`, the whole list `loops` times.
[[nodiscard]] inline engine::Animation numberedAnimation(
    const char* prefix, int count, float secondsPerFrame, unsigned loops = 1)
{
    engine::Animation animation;
    for (int i = 1; i <= count; ++i)
        if (const auto* frame = engine::SpriteFrameCache::instance().frame(frameName(prefix, i)))
            animation.frames.push_back(*frame);
    animation.delayPerFrame = secondsPerFrame;
    animation.loops = loops;
    return animation;
}

} // namespace DenGame::FoxPictures
