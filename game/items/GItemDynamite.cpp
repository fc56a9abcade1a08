// The dynamite: the explosion button and its refusal beside the fox, the fuse, the blast with its
// smoke, flash and shake, the shock wave, and the stick a beam sets off or a stone block crushes.
#include "items/GItemDynamite.h"

#include "app/GGlobals.h"
#include "effects/GResourceEffects.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "field/GBaseField.h"
#include "fox/GFox.h"
#include "obstacles/GObstacle.h"
#include "stage/DepthBands.h"
#include "stage/GStageInfoCenter.h"
#include "stage/ObjectCodes.h"
#include "text/GAVCenter.h"

#include <array>

namespace DenGame {
namespace {

// The fuse: sparks at the stick's top that burn down the stick.
constexpr float kFuseFromTop = 30;
constexpr float kFuseX = 3;
// The sparks belong to the stick, so start and drift are in its own coordinates: for a stick 90
// high they begin at (3, 60) and sink to y = 30.
constexpr engine::Vec2 kFuseDrift { 0, -30 };
// The blast's centre above the stick's foot.
constexpr engine::Vec2 kBlastLift { 0, 30 };
constexpr float kExplosionFrameDelay = 0.02f;
constexpr float kExplosionDelay = 0.3f;
constexpr float kScorchScale = 0.7f;
constexpr float kScorchDelay = 0.2f;
constexpr float kScorchHold = 2.5f;
constexpr float kFlashSeconds = 0.2f;
constexpr engine::Vec2 kBigShake { 60, 60 };
constexpr engine::Vec2 kSmallShake { 40, 40 };
constexpr int kShakeTimes = 6;

// One smoke puff of the blast: picture, drift, depth and its six numbers.
struct SmokePuff {
    const char* frame;
    engine::Vec2 drift;
    int depth;
    // The six numbers stand in the order in which showPuff() hands them on.
    float delay, startScale, endScale, duration, fadeDelay, fadeDuration;
};
constexpr const char* kSmoke1 = "effect_smoke_type1.png";
constexpr const char* kSmoke2 = "effect_smoke_type2.png";
// The first seven puffs spread out together after 0.2 seconds; the last one starts 0.1 later and
// climbs 310 points. Higher depths are drawn in front.
constexpr std::array<SmokePuff, 8> kBlastSmoke { {
    { kSmoke1, { 170, 50 }, 10000004, 0.2f, 0.1f, 1.6f, 1.85f, 0.5f, 1.7f },
    { kSmoke1, { 130, -25 }, 10000004, 0.2f, 0.1f, 1.9f, 1.9f, 0.5f, 1.9f },
    { kSmoke1, { 15, -120 }, 10000004, 0.2f, 0.1f, 1.8f, 2.2f, 0.5f, 1.7f },
    { kSmoke1, { -135, -60 }, 10000004, 0.2f, 0.1f, 2.4f, 2.0f, 0.5f, 1.9f },
    { kSmoke1, { -160, 5 }, 10000003, 0.2f, 0.1f, 2.0f, 1.65f, 0.5f, 1.7f },
    { kSmoke1, { 0, 70 }, 10000003, 0.2f, 0.1f, 1.9f, 1.7f, 0.5f, 1.7f },
    { kSmoke1, { 130, -60 }, 10000003, 0.2f, 0.1f, 1.9f, 1.8f, 0.5f, 2.0f },
    { kSmoke2, { 0, 310 }, 10000004, 0.3f, 0.7f, 2.7f, 2.5f, 0.5f, 1.7f },
} };
// The high column of smoke, plainly scaled, from above the blast.
constexpr engine::Vec2 kHighSmokeLift { 0, 130 };
constexpr SmokePuff kHighSmoke { kSmoke2, { -60, 120 }, 10000004, 0.3f, 0.7f, 2.8f, 2.3f, 0.5f, 1.7f };

// The crushed stick: its broken picture's shift, two grey puffs, its fade.
constexpr engine::Color3B kCrushGrey { 140, 140, 140 };
constexpr engine::Vec2 kCrushedBigShift { -15, -30 };
constexpr engine::Vec2 kCrushedSmallShift { -10, -10 };
constexpr engine::Vec2 kCrushSmokeLift { 0, 80 };
constexpr SmokePuff kCrushSmokeLow { kSmoke1, { 0, 310 }, 10000004, 0.1f, 0.7f, 2.7f, 2.5f, 0.7f, 1.9f };
constexpr SmokePuff kCrushSmokeHigh { kSmoke1, { 0, 200 }, 10000004, 0.6f, 0.7f, 2.1f, 2.3f, 0.7f, 1.9f };
constexpr float kCrushedFade = 3.5f;

// Picks one of two effects through a function pointer, so both must keep the same signature, and
// every argument has to be passed because default arguments do not apply through a pointer.
void showPuff(engine::Node* parent, const SmokePuff& puff, engine::Vec2 from, engine::Color3B colour, bool eased)
{
    auto show = eased ? &GResourceEffects::showSmoke4 : &GResourceEffects::showSmoke;
    show(parent, puff.frame, from, puff.drift, puff.depth, colour, puff.delay, puff.startScale, puff.endScale,
        puff.duration, puff.fadeDelay, puff.fadeDuration);
}

} // namespace

bool GItemDynamite::isBig() const
{
    return getObjectId() == ObjectCode::kItemDynamiteBig;
}

void GItemDynamite::showFunctionButtons(ItemFunctionTag tag)
{
    if (!isPlace())
        return showUnplacedButtons(tag);
    auto cancel = createFunctionButton(ItemButton::Cancel);
    auto explosion = createFunctionButton(ItemButton::Explosion);
    // The two references own the buttons until this call has returned; showButtons() itself
    // receives plain pointers.
    showButtons(position(), { cancel.get(), explosion.get() });
}

void GItemDynamite::onFunction(engine::Node* sender, int tag)
{
    // Once the fuse burns, cancel is refused too, so a lit stick cannot be taken back.
    if (isUsedUp() || m_lit)
        return;
    GItem::onFunction(sender, tag);
    // The base class has already dealt with cancel and confirm; only the explosion button on a
    // placed stick goes further.
    if (tag != kFunctionTrigger || !isPlace() || !isReadyForWork())
        return;
    // Both refusals come before lightFuse(), so the stick stays unlit, no action is held, and the
    // button can be used again later.
    if (isFoxBeside())
        return showTooCloseBalloon("p1", { 280, 100 }, { 370, 100 });
    if (!askDelegatesBeforeWork(kFunctionTrigger))
        return;
    lightFuse();
}

void GItemDynamite::lightFuse()
{
    // From here on onFunction(), passLaser() and passThis() all turn away, so a burning stick can
    // be neither lit twice nor crushed.
    m_lit = true;
    const int depth = GStageInfoCenter::getMapZOrder(position()) + DepthBand::kGrid;
    // The sparks are the stick's own: it is there when they have burnt down.
    GResourceEffects::showFireworks(this, depth, 1.0f, { kFuseX, contentSize().height - kFuseFromTop }, kFuseDrift,
        [this](engine::Node* sparks) { onFireworksDone(sparks); });
    GAVCenter::getInstance()->playSound("sounds/firework.mp3");
    // Balanced by onExplosionDone() after the blast, or by onExit() when the stick leaves the
    // field before it explodes.
    field()->increaseActionObject();
    g_fox->evacuate();
}

// Reached by the fuse burning down or straight from passLaser(). Either way the caller has already
// set m_lit and taken one action, which this method passes on to onExplosionDone().
void GItemDynamite::onFireworksDone(engine::Node* sparks)
{
    GBaseField* board = field();
    if (sparks && sparks->parent())
        sparks->removeFromParent(true);
    // A stick that onExit() has already marked used up stops here, because its action was released
    // there.
    if (!board || isUsedUp())
        return;
    // Marked before the shock waves and the removal: whatever they set off finds the stick spent,
    // and onExit() will not release the action that onExplosionDone() still has to release.
    markUsedUp();
    clearOwnCell();
    const engine::Vec2 centre = position() + kBlastLift;
    // The callback holds a copy of this reference, which keeps the stick alive until the
    // explosion's picture is over, even though it leaves the field below.
    const engine::Ref<GItemDynamite> stick(this);
    GResourceEffects::showExplosion(board, centre, DepthBand::kExplosion, kExplosionFrameDelay, kExplosionDelay,
        [stick](engine::Node* explosion) { stick->onExplosionDone(explosion); });
    showBlast(centre);
    // Read after clearOwnCell(), as in showBlast(), so that call has to leave the stick's own row
    // and column intact.
    const MRowcol cell = getCurrentRowcol();
    sendShockwaves(this, cell.row, cell.col, isBig());
    setOpacity(0);
    board->removePlaceItem(this, false, true);
}

void GItemDynamite::showBlast(engine::Vec2 centre)
{
    GBaseField* board = field();
    const GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    const MRowcol cell = getCurrentRowcol();
    // The scorch's depth numbers the cells column by column, starting at 100: with 8 rows, column
    // 3 and row 5 give 3 * 8 + 5 + 100 = 129, and the next row gives 130. No two cells share a
    // depth.
    GResourceEffects::showExplosionMark(board, 1, kScorchScale, centre,
        cell.col * center.getMapSize().row + cell.row + 100, kScorchDelay, kScorchHold);
    for (const SmokePuff& puff : kBlastSmoke)
        showPuff(board, puff, centre, engine::Color3B::white(), true);
    showPuff(board, kHighSmoke, centre + kHighSmokeLift, engine::Color3B::white(), false);
    // The shock ring and the screen-wide flash belong to the big stick alone; the small one
    // differs further only in its sound and a weaker shake.
    if (isBig()) {
        GAVCenter::getInstance()->playSound("sounds/big_explosion.mp3");
        GResourceEffects::showShockwave(board, centre, DepthBand::kExplosion);
        const engine::Size screen = engine::Director::instance().visibleSize();
        GResourceEffects::showBlinkEffect(board, screen.width, screen.height, kFlashSeconds, DepthBand::kFlash);
    } else {
        GAVCenter::getInstance()->playSound("sounds/small_explosion.mp3");
    }
    GResourceEffects::vibration(board, isBig() ? kBigShake : kSmallShake, kShakeTimes);
}

void GItemDynamite::onExplosionDone(engine::Node*)
{
    if (GBaseField* board = field())
        board->decreaseActionObject();
}

void GItemDynamite::onExit()
{
    // A stage being left has forgotten its placed items first and counts no actions any more.
    GBaseField* board = field();
    // Only a stick that is lit but has not exploded still owes its action here. After the blast it
    // is marked used up, and onExplosionDone() does the release. Marking it now also stops a fuse
    // callback that arrives late.
    if (m_lit && !isUsedUp() && board && board->isPlacedItem(this)) {
        markUsedUp();
        board->decreaseActionObject();
    }
    GItemShortRange::onExit();
}

void GItemDynamite::passLaser()
{
    GBaseField* board = field();
    if (!board || !isPlace() || isUsedUp() || m_lit)
        return;
    m_lit = true;
    // The fuse is not needed: the beam is the spark.
    putAwayButtons();
    // onExplosionDone() counts down once for every blast, so the beam's path has to count up just
    // as lightFuse() does.
    board->increaseActionObject();
    // Runs the blast within this call; null says there are no sparks to remove.
    onFireworksDone(nullptr);
}

// Takes no action on the field and leaves m_lit unset, so neither this method nor onExit() has
// anything to release.
void GItemDynamite::passThis(GObject*, float)
{
    GBaseField* board = field();
    if (!board || !isPlace() || isUsedUp() || m_lit)
        return;
    markUsedUp();
    putAwayButtons();
    // Keeps the stick alive through its removal from the field, since its position, picture and
    // fade are still needed below.
    const engine::Ref<GItemDynamite> keep(this);
    board->removePlaceItem(this, false, true);
    clearOwnCell();
    // Saved before the shift, so the smoke rises from where the stick stood: a big stick at (300,
    // 200) moves to (285, 170), while its puffs start at (300, 200) and (300, 280).
    const engine::Vec2 from = position();
    setPosition(from + (isBig() ? kCrushedBigShift : kCrushedSmallShift));
    setSpriteFrame(isBig() ? "item_dynamite_big_broken.png" : "item_dynamite_small_broken.png");
    showPuff(board, kCrushSmokeLow, from, kCrushGrey, true);
    showPuff(board, kCrushSmokeHigh, from + kCrushSmokeLift, kCrushGrey, true);
    // The broken picture stays visible while it fades for 3.5 seconds, then removes itself from
    // its parent.
    runAction(engine::Sequence::create(engine::FadeOut::create(kCrushedFade), engine::RemoveSelf::create()));
}

} // namespace DenGame
