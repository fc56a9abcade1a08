// The air mattress dropping into its hole: the claim on the hole, the bounce, the dust, and the
// hole filled for good.
#include "items/GItemAirMattress.h"

#include "effects/GResourceEffects.h"
#include "engine/action/Actions.h"
#include "field/GBaseField.h"
#include "floors/GLowerHole.h"
#include "stage/DepthBands.h"
#include "stage/GStageInfoCenter.h"
#include "stage/ObjectCodes.h"
#include "text/GAVCenter.h"

#include <array>

namespace DenGame {
namespace {

// Fills a hole in two phases joined by an action. Confirming enters the mattress in the cell's map
// data, starts the drop and the dust, and takes the buttons and the selection away. When the drop
// ends, onActionDone clears that entry, has the hole filled and removes the item. In between, the
// cell's highObject is what marks the hole as claimed.
constexpr float kStartScale = 0.3f;
constexpr float kStartRaise = 60;
// Falls 5 further than kStartRaise lifted it: confirmed at y 200, the mattress starts at 260 and
// comes to rest at 195.
constexpr engine::Vec2 kDrop { 0, -65 };
constexpr float kDropSeconds = 0.5f;

// One step of the bounce: the scale reached and the seconds it takes.
struct ScaleStep {
    float x, y, seconds;
};
// The times add up to 0.9 s, matching kBounceSeconds in the header. The fall takes only 0.5 s, so
// the last 0.4 s bounce in place. The scales are absolute, so the last step has to be 1, 1 to
// leave the picture at its natural size.
constexpr std::array<ScaleStep, 4> kBounce { {
    { 1.1f, 1.1f, 0.2f },
    { 1.2f, 0.7f, 0.15f },
    { 0.8f, 1.2f, 0.3f },
    { 1.0f, 1.0f, 0.25f },
} };

// One dust puff: picture, start from the dust's base point, drift and the six numbers.
struct DustPuff {
    const char* frame;
    engine::Vec2 start;
    engine::Vec2 drift;
    float delay, startScale, endScale, duration, fadeDelay, fadeDuration;
};
constexpr engine::Color3B kDustColour { 253, 217, 176 };
constexpr engine::Vec2 kDustBase { 20, 50 };
constexpr std::array<DustPuff, 6> kDust { {
    { "effect_smoke_type1.png", { 0, 0 }, { -15, 45 }, 0, 0.5f, 0.9f, 2.3f, 0.5f, 1.7f },
    { "effect_smoke_type1.png", { 35, -20 }, { 5, 45 }, 0, 0.6f, 1.1f, 2.2f, 0.5f, 1.7f },
    { "effect_smoke_type1.png", { 65, -40 }, { 0, 35 }, 0, 0.6f, 1.1f, 1.9f, 0.5f, 1.7f },
    { "effect_smoke_type1.png", { 90, -35 }, { 10, 55 }, 0, 0.6f, 1.0f, 2.1f, 0.5f, 1.7f },
    { "effect_smoke_type2.png", { 130, -22 }, { 30, 35 }, 0, 0.6f, 1.3f, 2.2f, 0.5f, 1.7f },
    { "effect_smoke_type1.png", { 170, -10 }, { 45, 45 }, 0, 0.6f, 1.2f, 2.3f, 0.5f, 1.7f },
} };

} // namespace

void GItemAirMattress::onFunction(engine::Node* sender, int tag)
{
    GBaseField* board = field();
    if (!board || isUsedUp() || isPlace())
        return;
    if (tag != kFunctionConfirm)
        return GItemShortRange::onFunction(sender, tag);

    // Another mattress may have taken the hole first.
    const MRowcol hole = confirmableCell();
    if (!hole.isValid())
        return;
    const int row = hole.row;
    const int col = hole.col;
    GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    // Read before the raise below, so depth and dust follow the confirmed spot and not the point
    // 60 above it.
    const engine::Vec2 at = position();
    // The hole is this mattress's from now on.
    setCurrentRowcol(row, col);
    center.getMapData()[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].highObject = this;
    board->reorderChild(this, GStageInfoCenter::getMapZOrder(at) + DepthBand::kGrid);

    setScale(kStartScale);
    setPosition({ at.x, at.y + kStartRaise });
    std::vector<engine::Ref<engine::ActionInterval>> steps;
    for (const ScaleStep& step : kBounce)
        steps.push_back(engine::ScaleTo::create(step.seconds, step.x, step.y));
    // One easing curve runs over the whole bounce, not over each step. The callback waits for the
    // longer part of the spawn, the bounce.
    runAction(engine::Sequence::create(
        engine::Spawn::create(engine::Ease::create(engine::Sequence::create(std::move(steps)), engine::Easing::bounceInOut()),
            engine::MoveBy::create(kDropSeconds, kDrop)),
        engine::CallFunc::create([this](engine::Node* self) { onActionDone(self); })));
    showDust(at);

    board->hideEnablePlace();
    hideFunctionButtons();
    board->unselectItem(this);
    GAVCenter::getInstance()->playSound("sounds/super_mattress.mp3");
}

void GItemAirMattress::showDust(engine::Vec2 at)
{
    GBaseField* board = field();
    // The anchor is the middle of the bottom edge, so half the width leads back to the left edge.
    // With x 300 and width 160 the base is at 240, and the puffs start between 240 and 410.
    const engine::Vec2 base { at.x - contentSize().width / 2 + kDustBase.x, at.y + kDustBase.y };
    for (const DustPuff& puff : kDust)
        GResourceEffects::showSmoke(board, puff.frame, base + puff.start, puff.drift, localZOrder() + 1, kDustColour,
            puff.delay, puff.startScale, puff.endScale, puff.duration, puff.fadeDelay, puff.fadeDuration);
}

void GItemAirMattress::onActionDone(engine::Node*)
{
    GBaseField* board = field();
    if (!board || isUsedUp())
        return;
    // Marked first, so a second call stops at the test above and the hole is filled once.
    markUsedUp();
    // Holds the mattress until the function ends, since the two removals below may drop the other
    // references to it.
    const engine::Ref<GItemAirMattress> keep(this);
    const MRowcol cell = getCurrentRowcol();
    GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    MCellData& data = center.getMapData()[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.col)];
    // The claim has to go before the item does, or the cell would go on naming a mattress that has
    // left the field.
    data.highObject = nullptr;
    // If the floor is no longer a hole, the filling is skipped but the mattress still goes.
    if (auto* hole = dynamic_cast<GLowerHole*>(data.lowObject))
        hole->full(getObjectId(), getObjectType());
    board->removePlaceItem(this, false, true);
    removeFromParent(true);
}

} // namespace DenGame
