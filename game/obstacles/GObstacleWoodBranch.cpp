// The wood branch: broken by the first blast, its twigs thrown, its cell freed 2.1 s later.
#include "obstacles/GObstacleWoodBranch.h"

#include "obstacles/BreakableParts.h"

#include <array>

namespace DenGame {
namespace {

// The first blast swaps in the broken frame, starts the fade through breakWood and throws the
// twigs; later blasts find m_broken set and do nothing. The size and direction of the blast play
// no part.
constexpr engine::Vec2 kLift { 0, 10 };
constexpr float kFadeSeconds = 3.5f;
constexpr float kClearAfter = 1.5f;
constexpr Breakable::Flight kFlight { 1.0f, 0.4f, 3.0f };

// Eleven pieces made from six images: some frames come back with other numbers.
constexpr std::array<Breakable::WoodPiece, 11> kPieces { {
    { "fragment_wood_branch1.png", 0.15f, 6 },
    { "fragment_wood_branch2.png", 0.2f, 5 },
    { "fragment_wood_branch3.png", 0.2f, 6 },
    { "fragment_wood_branch4.png", 1.0f, 1 },
    { "fragment_wood_branch5.png", 0.2f, 4 },
    { "fragment_wood_branch6.png", 0.1f, 6 },
    { "fragment_wood_branch6.png", 0.2f, 6 },
    { "fragment_wood_branch2.png", 0.1f, 5 },
    { "fragment_wood_branch4.png", 0.2f, 4 },
    { "fragment_wood_branch5.png", 0.2f, 5 },
    { "fragment_wood_branch4.png", 0.2f, 5 },
} };

} // namespace

void GObstacleWoodBranch::setMapPosition(int row, int col)
{
    GObstacle::setMapPosition(row, col);
    setPosition(position() + kLift);
}

void GObstacleWoodBranch::shockwave(GObject*, int, int, bool)
{
    if (m_broken)
        return;
    // Never cleared again, so a branch breaks once in its life, also during the time its cell is
    // still taken.
    m_broken = true;
    Breakable::breakWood(*this, "obstacle_wood_branch2.png", kFadeSeconds, kClearAfter);
    showFragments(parent(), position());
}

// Leaves m_broken alone, so a caller can have the twigs thrown without breaking the branch.
void GObstacleWoodBranch::showFragments(engine::Node* layer, engine::Vec2 at)
{
    Breakable::throwWoodFragments(layer, at, kPieces, kFlight);
}

} // namespace DenGame
