// Fuzzes the headless player's script reader: any text either parses into commands whose numbers
// all lie within the bounds the player can carry out, or stops at a line with a message.
#include "app/HeadlessPlayerScript.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Holds the script parser to its contract: it returns commands with a line number of at least 1
// and numbers in bounds, or an error with a line and a message. Any breach aborts, which the
// fuzzer reports as a crash. The limits come from the game's own constants, so the check follows
// them when they change.
bool within(double value, double limit)
{
    return std::isfinite(value) && value >= -limit && value <= limit;
}

// A new command kind that carries numbers needs its own case here, since kinds not listed pass
// unchecked.
bool sound(const DenGame::PlayCommand& command)
{
    using Kind = DenGame::PlayCommandKind;
    switch (command.kind) {
    case Kind::Tap:
        return within(command.row, DenGame::kMaxTapCell) && within(command.col, DenGame::kMaxTapCell);
    case Kind::Drag:
        return within(command.from.x, DenGame::kMaxWindowSide) && within(command.from.y, DenGame::kMaxWindowSide)
            && within(command.to.x, DenGame::kMaxWindowSide) && within(command.to.y, DenGame::kMaxWindowSide);
    case Kind::Pinch:
        // Zero is refused as well as negative scales, and NaN fails both comparisons.
        return command.scale > 0 && command.scale <= DenGame::kMaxPinchScale;
    case Kind::Wait:
        return command.seconds >= 0 && command.seconds <= DenGame::kMaxWaitSeconds;
    case Kind::Resize:
        return command.width >= 1 && command.width <= DenGame::kMaxWindowSide && command.height >= 1
            && command.height <= DenGame::kMaxWindowSide;
    default:
        return true;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    DenGame::PlayScriptError error;
    const auto commands = DenGame::parsePlayScript(text, error);
    if (!commands) {
        if (error.line < 1 || error.message.empty())
            std::abort();
        return 0;
    }
    for (const auto& command : *commands)
        if (command.line < 1 || !sound(command))
            std::abort();
    return 0;
}
