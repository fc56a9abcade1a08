// Shared set-up of the blast tests: the fixture stages with a wall down column 2 (the fox comes in
// at (2, 0)), the script that sets a stick next to the wall's middle cell, and what the field
// shows after a blast.
#pragma once

#include "game/app/PlayerTestSupport.h"

#include "app/GGlobals.h"
#include "engine/director/Director.h"
#include "field/GBaseStage.h"
#include "support/Files.h"
#include "support/Fixtures.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace blasttest {

// From the entrance: the fox steps beside the wall, sets the stick on (1, 1) next to the wall's
// middle cell (1, 2), confirms it and steps back to (2, 0), diagonal to the stick.
inline std::string setStick(unsigned int code)
{
    const std::string item = std::to_string(code);
    return "tap 2 1\nidle\nitem " + item + "\nidle\nplace 1 1\nidle\nbutton 2\nidle\ntap 2 0\nidle\n";
}

// Taps the placed stick and its explosion button.
inline std::string fire(unsigned int code)
{
    return "select " + std::to_string(code) + "\nbutton 3\n";
}

using fieldtest::showsFrame;
using fieldtest::upperAt;

// The sprites on the field layer that show the frame.
inline std::vector<const engine::Sprite*> fieldSpritesShowing(const std::string& name)
{
    std::vector<const engine::Sprite*> found;
    for (const auto& child : DenGame::g_stage->getFieldLayer()->children())
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get()); sprite && showsFrame(*sprite, name))
            found.push_back(sprite);
    return found;
}

// The virtual times ("t=12.350 ...") of the lines that end with `tail`.
inline std::vector<double> timesOf(const std::vector<std::string>& lines, const std::string& tail)
{
    std::vector<double> times;
    for (const std::string& line : lines)
        if (line.starts_with("t=") && line.ends_with(tail))
            times.push_back(std::strtod(line.c_str() + 2, nullptr));
    return times;
}

using support::lastLine;

// The virtual clock's time.
inline double now()
{
    return engine::Director::instance().totalTime();
}

// One frame of the virtual clock, and a little more.
inline constexpr double kFrame = 1.0 / 60 + 1e-3;

} // namespace blasttest
