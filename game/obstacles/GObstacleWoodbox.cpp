// The wooden box: broken by the first blast, its planks thrown, its cell freed 1.6 s later.
#include "obstacles/GObstacleWoodbox.h"

#include "obstacles/BreakableParts.h"

#include <array>

namespace DenGame {
namespace {

// One blast of either size breaks the box: shockwave sets m_broken, hands the frame change, the
// fade and the freeing of the cell to breakWood, and then throws the planks from where the box
// stands.
constexpr engine::Vec2 kLift { 0, 10 };
constexpr float kFadeSeconds = 2.5f;
constexpr float kClearAfter = 1.0f;
constexpr Breakable::Flight kFlight { 0.8f, 0.4f, 0.8f };

// Eight pieces from six images; the second and third frames are used twice.
constexpr std::array<Breakable::WoodPiece, 8> kPieces { {
    { "fragment_woodpiece1.png", 0.15f, 8 },
    { "fragment_woodpiece2.png", 0.4f, 5 },
    { "fragment_woodpiece3.png", 0.2f, 10 },
    { "fragment_woodpiece4.png", 1.0f, 1 },
    { "fragment_woodpiece5.png", 0.4f, 4 },
    { "fragment_woodpiece6.png", 0.1f, 20 },
    { "fragment_woodpiece3.png", 0.25f, 7 },
    { "fragment_woodpiece2.png", 0.3f, 5 },
} };

} // namespace

void GObstacleWoodbox::setMapPosition(int row, int col)
{
    GObstacle::setMapPosition(row, col);
    setPosition(position() + kLift);
}

void GObstacleWoodbox::shockwave(GObject*, int, int, bool)
{
    if (m_broken)
        return;
    // Set once and never cleared, so blasts that come while the broken box still holds its cell
    // throw no more planks.
    m_broken = true;
    Breakable::breakWood(*this, "obstacle_woodbox2.png", kFadeSeconds, kClearAfter);
    showFragments(parent(), position());
}

void GObstacleWoodbox::showFragments(engine::Node* layer, engine::Vec2 at)
{
    Breakable::throwWoodFragments(layer, at, kPieces, kFlight);
}

} // namespace DenGame
