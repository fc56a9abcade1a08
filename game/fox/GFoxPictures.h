// Names of the fox's atlas, frames and sounds, shared by the fox's source files.
#pragma once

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
inline constexpr int kRunFrames = 5;
inline constexpr const char* kHurray = "fox_hurray";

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

} // namespace DenGame::FoxPictures
