// A stage file as read and checked: plain values only, no field objects yet. A document that
// the reader returns is safe to build: every cell, link and size in it lies inside the grid.
#pragma once

#include "stage/MRowcol.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace DenGame {

// The largest grid a stage may have, in rows and in columns.
inline constexpr int kMaxStageSide = 64;
// The largest count of one entry of the player's item list.
inline constexpr int kMaxItemCount = 99;
// Seconds a speed-up or ghost chest grants: without a duration, and the range a duration keeps to.
inline constexpr unsigned int kChestDefaultSeconds = 5;
inline constexpr int kChestMinSeconds = 1;
inline constexpr int kChestMaxSeconds = 99;

struct StageObjectCode {
    unsigned int code = 0;
    unsigned int variant = 0;
};

struct StageSwitchLink {
    MRowcol cell;
    unsigned int variant = 0;
    // Its place in the switch cell's "low_link" list.
    unsigned int entry = 0;
};

struct StageCell {
    // False for a cell whose "low" is null or absent: such a cell has neither floor nor upper object.
    bool hasLow = false;
    StageObjectCode low;
    bool hasHigh = false;
    StageObjectCode high;
    // Third element of "high": the duration of a speed-up or ghost chest, kept to 1 to 99 seconds
    // (5 when absent).
    unsigned int highExtra = kChestDefaultSeconds;
    // Footprint of a multi-cell upper object; unset when absent or when it would leave the grid.
    MRowcol highSize;
    // Partner of a teleport floor; unset when absent or outside the grid.
    MRowcol teleportLink;
    // Floors controlled by a switch floor. Links outside the grid, onto a cell with a floor of
    // its own, or onto a cell linked already are left out.
    std::vector<StageSwitchLink> switchLinks;
    // Timing of a flame floor, in seconds.
    float firerate = 0;
    float duration = 0;
    float delay = 0;
};

struct StageFieldObject {
    StageObjectCode obj;
    // Offset in points from the grid's starting position, x to the right and y downward.
    int x = 0;
    int y = 0;
    // Arrow holes only: seconds between shots and before the first one.
    float firerate = 0;
    float delay = 0;
};

struct StageWallSegment {
    unsigned int variant = 0;
    int index = 0;
    // 2 for a big segment, anything else for a small one.
    int kind = 0;
};

struct StageHintEntry {
    int groupId = 0;
    int row = 0;
    int col = 0;
    unsigned int item = 0;
};

struct StageDocument {
    MRowcol mapSize; // rows in row, columns in col
    MRowcol enter;
    MRowcol exit;
    float minScale = 0;
    float maxScale = 0;
    std::vector<StageHintEntry> hints;
    std::vector<unsigned int> playerItems;
    int tutorial = -1;
    std::vector<StageCell> cells; // row by row
    std::vector<StageFieldObject> decorations;
    std::vector<StageFieldObject> traps;
    std::vector<StageWallSegment> leftWall;
    std::vector<StageWallSegment> rightWall;
    std::optional<std::array<int, 2>> pillar;
    std::optional<std::array<int, 2>> pillarIndex;

    [[nodiscard]] const StageCell& cell(int row, int col) const
    {
        return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(mapSize.col)
            + static_cast<std::size_t>(col)];
    }
};

// One finding about a stage file, with its place in the document ("map_data/r3/c4/high").
struct StageProblem {
    enum class Severity {
        Unloadable, // the stage cannot be loaded at all
        Ignored, // a value or object that the game leaves out; the rest loads
        Warning, // loads as written, but makes no sense in play
    };
    Severity severity = Severity::Unloadable;
    std::string place;
    std::string message;
};

} // namespace DenGame
