// The headless player's script: one command a line ("tap 2 3", "wait 1.5", "idle"), blank
// lines and '#' comments ignored.
#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace DenGame {

enum class PlayCommandKind { Tap, Drag, Pinch, Wait, Idle, Back, Resize, Item, Place, Select, Button, Hint, Press, Swipe, Until };

struct PlayCommand {
    PlayCommandKind kind = PlayCommandKind::Idle;
    // 1-based line of the script.
    int line = 0;
    // tap, place: the cell.
    int row = 0;
    int col = 0;
    // drag: window points, (0, 0) at the bottom-left.
    engine::Vec2 from;
    engine::Vec2 to;
    // pinch: how much the fingers spread (above 1 zooms in).
    float scale = 1;
    // wait: virtual seconds, 0 to kMaxWaitSeconds.
    double seconds = 0;
    // resize: the window's new size, 1 to kMaxWindowSide on each side.
    int width = 0;
    int height = 0;
    // item, select: the item code; button: the function tag (1 to 4); hint: the step (1 to 4),
    // 0 for the hint button itself; press: which element of the name (0 when not given); swipe:
    // pages, 1 to kMaxSwipePages.
    int number = 0;
    // press: the element's name; swipe: "next" or "prev"; until: the scene's name (its limit in
    // `seconds`, 0 to kMaxWaitSeconds, kUntilDefaultSeconds when not given).
    std::string name;
};

inline constexpr double kMaxWaitSeconds = 3600;
inline constexpr double kUntilDefaultSeconds = 60;
inline constexpr int kMaxSwipePages = 100;
// Tap cells from -kMaxTapCell to kMaxTapCell: twice the largest grid, so that taps beside any
// board stay in reach and the cell arithmetic cannot overflow.
inline constexpr int kMaxTapCell = 128;
inline constexpr double kMaxPinchScale = 100;
inline constexpr int kMaxWindowSide = 16384;

struct PlayScriptError {
    int line = 0;
    std::string message;
};

// The commands of a script, in order; empty and `error` filled at the first line that cannot
// be parsed.
[[nodiscard]] std::optional<std::vector<PlayCommand>> parsePlayScript(std::string_view text, PlayScriptError& error);

// One stored value of a progress file.
struct ProgressValue {
    std::string key;
    int value = 0;
};

// The values of a progress file, one "KEY = VALUE" a line (VALUE a whole number; blank lines and
// '#' comments ignored), in order; empty and `error` filled at the first line that cannot be
// parsed.
[[nodiscard]] std::optional<std::vector<ProgressValue>> parseProgressFile(std::string_view text, PlayScriptError& error);

} // namespace DenGame
