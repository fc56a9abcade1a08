// The fragments, the fade and the release of a broken obstacle's cell.
#include "obstacles/BreakableParts.h"

#include "app/GameEvents.h"
#include "engine/action/Actions.h"
#include "floors/GLowerSwitch.h"
#include "stage/DepthBands.h"
#include "stage/GHigher.h"
#include "stage/GStageInfoCenter.h"
#include "stage/ObjectCodes.h"

#include <algorithm>
#include <array>

namespace DenGame::Breakable {
namespace {

// A fragment's "turn" is half a revolution: 8 turns of 0.15 s make 8 x 180 = 1440 degrees, four
// full revolutions in 1.2 s.
constexpr float kSpinPerTurn = 180;
constexpr float kWaitBeforeFade = 0.6f;
constexpr engine::Vec2 kBrokenRise { 0, 20 };
// Behind the objects of the board while the broken wood fades.
constexpr int kBrokenDepth = 900;

// Matched to the wood pieces by index, so reordering the rows changes which picture flies where.
// The number of rows is also the most pieces throwWoodFragments can throw.
constexpr std::array<engine::BezierPath, 11> kWoodPaths { {
    { { 100, 170 }, { 180, 450 }, { 220, 150 } },
    { { 0, 150 }, { -10, 310 }, { -15, 40 } },
    { { 0, 120 }, { -80, 310 }, { -205, -70 } },
    { { -20, 170 }, { -50, 280 }, { -105, 90 } },
    { { -90, 580 }, { -200, 310 }, { -300, -10 } },
    { { 10, 90 }, { 30, 390 }, { 80, 150 } },
    { { 10, 90 }, { 30, 520 }, { 45, 180 } },
    { { -10, 120 }, { -70, -70 }, { -110, -120 } },
    { { -70, 100 }, { -150, -100 }, { -220, -180 } },
    { { 10, 220 }, { 90, -10 }, { 140, -100 } },
    { { -40, 300 }, { -160, 500 }, { -300, 100 } },
} };

} // namespace

void throwFragments(engine::Node* layer, engine::Vec2 from, std::span<const Fragment> fragments, Flight flight,
    float firstRotation)
{
    if (!layer)
        return;
    bool first = true;
    for (const Fragment& fragment : fragments) {
        auto piece = engine::Sprite::createWithFrameName(fragment.frame);
        // The flag is used up before the picture is checked: when the first frame is missing, no
        // later piece takes over firstRotation.
        const bool turned = first;
        first = false;
        if (!piece)
            continue;
        piece->setAnchorPoint({ 0.5f, 0.5f });
        piece->setPosition(from);
        piece->setScale(flight.scale);
        if (turned)
            piece->setRotation(firstRotation);
        layer->addChild(piece, DepthBand::kEffectBatch);
        const float spinSeconds = fragment.turnTime * static_cast<float>(fragment.turns);
        // The piece must outlive its slowest part. With a flight and fade of 0.8 s and 8 turns of
        // 0.15 s, longest is 1.2 s, so RemoveSelf comes after the spin although the piece is fully
        // faded at 0.8 s.
        const float longest = std::max({ flight.seconds, flight.fadeSeconds, spinSeconds });
        piece->runAction(engine::Sequence::create(
            engine::Spawn::create(
                engine::Ease::create(engine::BezierBy::create(flight.seconds, fragment.path), engine::Easing::in(flight.easeRate)),
                engine::FadeOut::create(flight.fadeSeconds),
                engine::Repeat::create(engine::RotateBy::create(fragment.turnTime, kSpinPerTurn),
                    static_cast<unsigned>(fragment.turns)),
                engine::DelayTime::create(longest)),
            engine::RemoveSelf::create()));
    }
}

void fadeAway(GHigher& obstacle, float fadeSeconds, float stepAfter, std::function<void()> step)
{
    // The step comes 0.6 s plus stepAfter from now, beside the fade and not after it. RemoveSelf
    // waits for both: with a fade of 1 s and stepAfter 1.5 s, the step runs at 2.1 s and the
    // removal follows it.
    obstacle.runAction(engine::Sequence::create(engine::DelayTime::create(kWaitBeforeFade),
        engine::Spawn::create(engine::FadeOut::create(fadeSeconds),
            engine::Sequence::create(engine::DelayTime::create(stepAfter), engine::CallFunc::create(std::move(step)))),
        engine::RemoveSelf::create()));
}

void throwWoodFragments(engine::Node* layer, engine::Vec2 from, std::span<const WoodPiece> pieces, Flight flight)
{
    std::array<Fragment, kWoodPaths.size()> fragments {};
    // Pieces beyond the eleventh are dropped. With fewer pieces the rest of the array stays empty,
    // with null frames, which is why the span passed on covers just the first count entries.
    const std::size_t count = std::min(pieces.size(), kWoodPaths.size());
    for (std::size_t i = 0; i < count; ++i)
        fragments[i] = { pieces[i].frame, kWoodPaths[i], pieces[i].turnTime, pieces[i].turns };
    throwFragments(layer, from, std::span<const Fragment>(fragments.data(), count), flight);
}

void breakWood(GHigher& obstacle, const char* brokenFrame, float fadeSeconds, float clearAfter)
{
    obstacle.setSpriteFrame(brokenFrame);
    // The rise is added to the current position, so a second call would lift the obstacle by
    // another 20.
    obstacle.setPosition(obstacle.position() + kBrokenRise);
    if (engine::Node* layer = obstacle.parent())
        layer->reorderChild(&obstacle, kBrokenDepth);
    // The obstacle runs the step itself: it is there when the step comes.
    fadeAway(obstacle, fadeSeconds, clearAfter, [&obstacle] {
        // The cell is cleared before it is released, so whoever answers the laser event finds the
        // obstacle gone from the map.
        leaveCell(obstacle);
        releaseCell(obstacle);
    });
}

void leaveCell(GHigher& obstacle)
{
    const MRowcol& cell = obstacle.getCurrentRowcol();
    GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    // The map is indexed directly below, so the cell must be checked first; an obstacle without a
    // valid cell changes nothing.
    if (!center.isVerifyPosition(cell.row, cell.col))
        return;
    // A reference to the map's own pointer: assigning null to a copy would leave the obstacle in
    // the cell.
    GObject*& upper
        = center.getMapData()[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.col)].highObject;
    // Another object may have taken the cell by now, and its entry must stay.
    if (upper == &obstacle)
        upper = nullptr;
}

void releaseCell(const GHigher& obstacle)
{
    const MRowcol& cell = obstacle.getCurrentRowcol();
    GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    if (!center.isVerifyPosition(cell.row, cell.col))
        return;
    // The cast gives null for an empty cell and for a floor of another kind, so only a switch is
    // let go. The upper object is not looked at here; clearing it is the work of leaveCell.
    if (auto* floor = dynamic_cast<GLowerSwitch*>(center.getMapData(cell.row, cell.col).lowObject))
        floor->onoff(false);
    if (center.getLaserLinkerCount() > 0)
        sendGameEvent(EVT_CHANGE_LASER);
}

} // namespace DenGame::Breakable
