// The air blocker: pumped up by the fox, the wobble when a stone block runs into it, and its burst
// with smoke and rubber pieces.
#include "items/GItemAirBlocker.h"

#include "app/GGlobals.h"
#include "effects/GResourceEffects.h"
#include "engine/action/Actions.h"
#include "field/GBaseField.h"
#include "fox/GFox.h"
#include "text/GAVCenter.h"

#include <array>
#include <string>
#include <string_view>

namespace DenGame {
namespace {

// The two inflation stages over the flat blocker (each named on the field after its picture):
// picture, starting height and the wait before it rises.
struct InflationStage {
    const char* frame;
    float startScaleY;
    float delay;
};
constexpr InflationStage kStage2 { "item_air_blocker2.png", 0.7f, 0.2f };
constexpr InflationStage kStage3 { "item_air_blocker3.png", 0.5f, 0.5f };
constexpr float kStageRise = 0.7f;
constexpr float kStageFadeIn = 0.5f;
constexpr float kStage2FadeOut = 0.3f;
// The flat blocker swells as it fades under the stages.
constexpr float kFlatSwellY = 1.2f;
constexpr float kFlatSwellSeconds = 0.7f;
constexpr float kFlatFadeSeconds = 1.5f;

constexpr const char* kPumpTubeName = "pumptube";

// The wobble of a blocker a stone block runs into.
constexpr float kWobbleSkew = 20;
constexpr float kWobbleSeconds = 0.3f;

// The white smoke of the burst.
constexpr std::array<GResourceEffects::BurstPuff, 2> kBurstSmoke { {
    { "effect_smoke_type2.png", { 0, 20 }, { 0, 310 }, 0, 0.7f, 3, 2.8f, 0.5f, 2 },
    { "effect_smoke_type1.png", { 0, -40 }, { 0, 260 }, 0.4f, 0.4f, 2.3f, 2.8f, 0.5f, 2 },
} };

// The rubber pieces: picture number, start from the blocker's foot, the height of their flight
// and the time of each of their two turns.
struct RubberPiece {
    int picture;
    engine::Vec2 start;
    float v;
    float turnSeconds;
};
constexpr std::array<RubberPiece, 8> kRubberPieces { {
    { 2, { 70, 100 }, 140, 0.7f },
    { 3, { -70, 200 }, -130, 2.2f },
    { 4, { 10, 130 }, -80, 0.5f },
    { 5, { -160, 150 }, 110, 0.6f },
    { 6, { 0, 80 }, 130, 0.5f },
    { 7, { -70, 110 }, -100, 0.7f },
    { 3, { 130, 200 }, -160, 0.6f },
    { 4, { 0, 100 }, 160, 0.9f },
} };
constexpr float kPieceFlightSeconds = 2.5f;
constexpr float kPieceFadeSeconds = 2;
constexpr int kPieceDepthStep = 4;

} // namespace

void GItemAirBlocker::showFunctionButtons(ItemFunctionTag tag)
{
    if (!isPlace())
        return showUnplacedButtons(tag);
    // Nothing to press while the fox pumps or once it has burst.
    if (m_inflating || m_burst)
        return;
    auto blowout = createFunctionButton(ItemButton::Blowout);
    showButtons(position(), { blowout.get() });
}

void GItemAirBlocker::onFunction(engine::Node* sender, int tag)
{
    GBaseField* board = field();
    if (!board || isUsedUp() || m_burst)
        return;
    switch (tag) {
    case kFunctionCancel:
        if (m_inflating)
            stopPumping();
        return GItemShortRange::onFunction(sender, tag);
    case kFunctionConfirm: {
        // The fox pumps.
        if (isPlace() || !isReadyForWork())
            return;
        const MRowcol cell = confirmableCell();
        if (!cell.isValid())
            return;
        GItemShortRange::onFunction(sender, tag);
        if (isPlace())
            startPumping();
        return;
    }
    case kFunctionTrigger:
        if (!isPlace() || m_inflating)
            return;
        GItemShortRange::onFunction(sender, tag);
        if (askDelegatesBeforeWork(kFunctionTrigger))
            shockwave(nullptr, 0, 0, false);
        return;
    default:
        return;
    }
}

void GItemAirBlocker::startPumping()
{
    GBaseField* board = field();
    m_inflating = true;
    const int depth = localZOrder();
    const engine::Vec2 at = position();
    const engine::Vec2 anchor = anchorPoint();
    auto rise = [&](const InflationStage& stage, engine::Ref<engine::ActionInterval> then) {
        auto sprite = engine::Sprite::createWithFrameName(stage.frame);
        if (!sprite)
            return sprite;
        sprite->setAnchorPoint(anchor);
        sprite->setPosition(at);
        sprite->setScaleY(stage.startScaleY);
        sprite->setOpacity(0);
        // Named after its picture without the extension.
        const std::string name(stage.frame, std::string_view(stage.frame).find('.'));
        board->addChild(sprite, depth, name);
        sprite->runAction(engine::Sequence::create(engine::DelayTime::create(stage.delay),
            engine::Spawn::create(engine::ScaleTo::create(kStageRise, 1, 1), engine::FadeIn::create(kStageFadeIn)),
            std::move(then), engine::RemoveSelf::create()));
        return sprite;
    };
    m_stage2 = rise(kStage2, engine::FadeOut::create(kStage2FadeOut));
    // Stage 3 stays until the blocker itself shows it.
    m_stage3 = rise(kStage3, engine::DelayTime::create(kPumpSeconds - kStage3.delay - kStageRise));

    // The blocker's own action ends the pumping, so the end comes even without the stage pictures.
    const engine::Ref<GItemAirBlocker> keep(this);
    runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(kFlatSwellSeconds, 1, kFlatSwellY),
            engine::FadeOut::create(kFlatFadeSeconds)),
        engine::DelayTime::create(kPumpSeconds - kFlatFadeSeconds),
        engine::CallFunc::create([keep](engine::Node* self) { keep->onActionDone(self); })));

    if (g_fox) {
        const MRowcol cell = getCurrentRowcol();
        g_fox->setCurrentDirection(cell.row, cell.col);
        g_fox->pumping();
    }
    board->increaseActionObject();
}

void GItemAirBlocker::onActionDone(engine::Node*)
{
    if (!m_inflating || m_burst)
        return;
    stopPumping();
    setSpriteFrame("item_air_blocker3.png");
}

void GItemAirBlocker::stopPumping()
{
    for (engine::Ref<engine::Sprite>* stage : { &m_stage2, &m_stage3 }) {
        if (*stage && (*stage)->parent())
            (*stage)->removeFromParent(true);
        stage->reset();
    }
    if (g_fox)
        if (engine::Node* tube = g_fox->childByName(kPumpTubeName))
            tube->removeFromParent(true);
    stopAllActions();
    setOpacity(255);
    setScale(1);
    m_inflating = false;
    if (GBaseField* board = field())
        board->decreaseActionObject();
}

void GItemAirBlocker::shockwave(GObject*, int, int, bool)
{
    GBaseField* board = field();
    if (!board || !isPlace() || m_burst)
        return;
    m_burst = true;
    markUsedUp();
    const engine::Ref<GItemAirBlocker> keep(this);
    if (board->getSelectedItem() == this) {
        hideFunctionButtons();
        board->unselectItem(this);
    }
    if (m_inflating)
        stopPumping();
    setSpriteFrame("item_air_blocker4.png");
    const engine::Vec2 at = position();
    showBurstSmoke(at);
    showRubberPieces(at);
    board->removePlaceItem(this, false, true);
    clearOwnCell();
    runAction(engine::Sequence::create(engine::FadeOut::create(kBurstFadeSeconds), engine::RemoveSelf::create()));
    GAVCenter::getInstance()->playSound("sounds/balloon_explosion.mp3", false, 0.7f);
}

void GItemAirBlocker::showBurstSmoke(engine::Vec2 at)
{
    GResourceEffects::showBurstPuffs(field(), kBurstSmoke, at, localZOrder() + 1);
}

void GItemAirBlocker::showRubberPieces(engine::Vec2 at)
{
    GBaseField* board = field();
    for (const RubberPiece& piece : kRubberPieces) {
        auto sprite
            = engine::Sprite::createWithFrameName("item_air_blocker_fragment" + std::to_string(piece.picture) + ".png");
        if (!sprite)
            continue;
        sprite->setAnchorPoint({ 0.5f, 0.5f });
        sprite->setPosition(at + piece.start);
        board->addChild(sprite, localZOrder() + kPieceDepthStep);
        const float v = piece.v;
        const float t = piece.turnSeconds;
        sprite->runAction(engine::Sequence::create(
            engine::Spawn::create(
                engine::BezierBy::create(kPieceFlightSeconds, { { -140, v }, { 0, 2 * v }, { -100, 3 * v } }),
                engine::Sequence::create(engine::ScaleBy::create(t, -1, 0.5f), engine::ScaleBy::create(t, 1, 0)),
                engine::FadeOut::create(kPieceFadeSeconds)),
            engine::RemoveSelf::create()));
    }
}

void GItemAirBlocker::passThis(GObject*, float angle)
{
    if (!isPlace() || m_burst)
        return;
    const float s = angle > 5 && angle < 190 ? -kWobbleSkew : kWobbleSkew;
    runAction(engine::Ease::create(engine::Sequence::create(engine::SkewBy::create(kWobbleSeconds, -s, 0),
                                       engine::SkewBy::create(kWobbleSeconds, s, 0)),
        engine::Easing::bounceOut()));
}

void GItemAirBlocker::passLaser()
{
    shockwave(nullptr, 0, 0, false);
}

void GItemAirBlocker::onExit()
{
    // A stage being left has forgotten its placed items first and counts no actions any more.
    GBaseField* board = field();
    if (m_inflating && board && board->isPlacedItem(this))
        stopPumping();
    GItemShortRange::onExit();
}

} // namespace DenGame
