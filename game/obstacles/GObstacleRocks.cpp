// Rocks: cracked by one small blast, broken by a second or by one big blast.
#include "obstacles/GObstacleRocks.h"

#include "obstacles/BreakableParts.h"
#include "stage/GStageInfoCenter.h"

#include <array>

namespace DenGame {
namespace {

constexpr int kFragileVariant = 4;
constexpr engine::Vec2 kLift { 0, 15 };
constexpr engine::Vec2 kFragileLift { 0, 25 };
constexpr engine::Vec2 kRubbleRise { 0, 20 };
constexpr float kFadeSeconds = 2.5f;
constexpr float kReleaseAfter = 1.0f;
constexpr float kWoodSplinterTurn = 90;

constexpr Breakable::Flight kFlight { 0.8f, 0.44f, 0.8f };
// The first piece is replaced by a wood splinter while the rocks are whole.
constexpr std::array<Breakable::Fragment, 8> kFragments { {
    { "fragment_stone2.png", { { 40, 350 }, { 100, 570 }, { 180, 170 } }, 0.15f, 8 },
    { "fragment_stone1.png", { { 0, 150 }, { -10, 420 }, { -25, 80 } }, 0.4f, 5 },
    { "fragment_stone2.png", { { 0, 70 }, { -30, 180 }, { -55, -10 } }, 0.2f, 10 },
    { "fragment_stone3.png", { { -20, 170 }, { -90, 480 }, { -160, 90 } }, 1.0f, 1 },
    { "fragment_stone4.png", { { -50, 120 }, { -190, 220 }, { -240, -70 } }, 0.4f, 4 },
    { "fragment_stone5.png", { { 10, 90 }, { 30, 180 }, { 80, 150 } }, 0.1f, 20 },
    { "fragment_stone1.png", { { 10, 90 }, { 30, 520 }, { 45, 180 } }, 0.25f, 7 },
    { "fragment_stone2.png", { { -10, 250 }, { -120, 130 }, { -210, -70 } }, 0.3f, 5 },
} };

} // namespace

void GObstacleRocks::setMapPosition(int row, int col)
{
    GObstacle::setMapPosition(row, col);
    setPosition(position() + (getObjectType() == kFragileVariant ? kFragileLift : kLift));
}

void GObstacleRocks::onEnter()
{
    GObstacle::onEnter();
    if (getObjectType() == kFragileVariant)
        m_hitPoints = 1;
}

void GObstacleRocks::shockwave(GObject*, int, int, bool big)
{
    // Rubble has left its cell; no blast reaches it again.
    if (m_hitPoints <= 0)
        return;
    if (auto* layer = parent())
        showFragments(layer, position());
    m_hitPoints = big ? std::int16_t { 0 } : static_cast<std::int16_t>(m_hitPoints - 1);
    if (m_hitPoints == 1)
        setSpriteFrame("obstacle_rocks2.png");
    else if (m_hitPoints <= 0)
        breakApart();
}

void GObstacleRocks::breakApart()
{
    setSpriteFrame("obstacle_rocks3.png");
    setPosition(position() + kRubbleRise);
    Breakable::leaveCell(*this);
    // The rocks run the step themselves: they are there when it comes.
    Breakable::fadeAway(*this, kFadeSeconds, kReleaseAfter, [this] { Breakable::releaseCell(*this); });
}

void GObstacleRocks::showFragments(engine::Node* layer, engine::Vec2 at)
{
    std::array<Breakable::Fragment, 8> fragments = kFragments;
    const bool whole = m_hitPoints == 2;
    if (whole)
        fragments[0].frame = "fragment_woodpiece3.png";
    Breakable::throwFragments(layer, at, fragments, kFlight, whole ? kWoodSplinterTurn : 0);
}

} // namespace DenGame
