// The tutorial's steps: what opens each one, what it accepts, and what moves the lesson on.
#include "tutorial/GTutorialField.h"

#include "app/GGlobals.h"
#include "app/GameEvents.h"
#include "engine/action/Actions.h"
#include "field/GBaseStage.h"
#include "items/GItem.h"
#include "stage/DepthBands.h"
#include "stage/ObjectCodes.h"
#include "tutorial/GStageBrushtrail.h"

namespace DenGame {
namespace {

namespace Code = ObjectCode;

// The cells of the lesson in the tutorial's stage file.
struct Cell {
    int row;
    int col;
    [[nodiscard]] constexpr bool is(int r, int c) const { return row == r && col == c; }
    [[nodiscard]] constexpr bool is(const MRowcol& cell) const { return is(cell.row, cell.col); }
};
// Also the spot where the fox waits for the small dynamite's blast.
constexpr Cell kWalkCell { 1, 3 };
constexpr Cell kBigDynamiteCell { 2, 3 };
constexpr Cell kWalkAwayCell { 0, 3 };
constexpr Cell kSmallDynamiteCell { 0, 2 };
constexpr Cell kAnyItemCell { 2, 3 };
constexpr Cell kExitHandCell { 2, 0 };
// The item buttons the hands point at: the small dynamite first, the big one second.
constexpr int kSmallButton = 0;
// Counted among the item buttons from zero, as showHandIndicatorToButton expects, so it depends on
// the panel's order.
constexpr int kBigButton = 1;

constexpr float kFirstHandDelay = 3.0f;
constexpr float kCheckInterval = 0.2f;

// The exit sign that hops at the door when the lesson starts.
constexpr float kSignScale = 1.5f;
constexpr float kSignFadeIn = 0.2f;
// Fade-in and hops take 0.2 + 2.8 = 3 s, the same as kFirstHandDelay, so the sign begins to fade
// as the first hand appears. Five hops make 0.56 s each.
constexpr float kSignHopSeconds = 2.8f;
constexpr float kSignHopHeight = 60;
constexpr unsigned kSignHops = 5;
constexpr float kSignFadeOut = 0.5f;

} // namespace

// Covers the delayed start and farewell, which share one timer, and the first hand. The name must
// match the one given to scheduleOnce in onCloseMessageBalloon.
bool GTutorialField::isStepDue() const
{
    return isScheduled(&GTutorialField::onNextTutorialStep) || isScheduled("first_hand");
}

bool GTutorialField::foxStandsOn(int row, int col) const
{
    const GFox* current = fox();
    return current && current->getCurrentRowcol().isEqual(row, col);
}

// Runs from the timer for the opening (step 0) and the farewell, and directly from
// onFoxChangedPosition when the fox has left its cell and must be led back. The other steps are
// opened by closing balloons, so they do nothing here.
void GTutorialField::onNextTutorialStep(float)
{
    switch (m_step) {
    case 0:
        presenterSays({ "f5", "f6", "f7" });
        break;
    case kStepWalk:
        showHandIndicatorInField(kWalkCell.row, kWalkCell.col);
        break;
    case kStepFarewell:
        presenterSays({ "f21" });
        break;
    default:
        break;
    }
}

// The main switch of the lesson, run when the last page is closed. Steps 0, kStepWalk and
// kStepBigDynamite move on here; for the later ones m_step was already advanced by
// acceptPlacement, onBlastOver or onEndGame, and this only opens what the step allows.
void GTutorialField::onCloseMessageBalloon(engine::Node*)
{
    if (auto* stage = dynamic_cast<GBaseStage*>(parent()))
        if (auto* presenter = dynamic_cast<GStageBrushtrail*>(stage->getBrushtrailLayer()))
            presenter->showTutorialFox(false, 0);
    switch (m_step) {
    case 0:
        showExitSign();
        // The step changes at once but play waits for the timer, so for three seconds the lesson
        // is in kStepWalk with input still off.
        m_step = kStepWalk;
        scheduleOnce(
            [this](float) {
                setPlayEnabled(true);
                showHandIndicatorInField(kWalkCell.row, kWalkCell.col);
            },
            "first_hand", kFirstHandDelay);
        break;
    case kStepWalk:
        allowItems(static_cast<int>(Code::kItemDynamiteBig));
        showHandIndicatorToButton(kBigButton);
        setPlayEnabled(true);
        m_step = kStepBigDynamite;
        break;
    case kStepBigDynamite:
        m_step = kStepBlastBig;
        setPlayEnabled(true);
        showHandIndicatorInField(kWalkAwayCell.row, kWalkAwayCell.col);
        // The callback carries no item, so the accepted dynamite is taken from the field's list,
        // which is checked first because front() on an empty list is undefined.
        if (!getPlacedItems().empty())
            lockCancel(*getPlacedItems().front());
        break;
    case kStepSmallDynamite:
        showHandIndicatorToButton(kSmallButton);
        allowItems(static_cast<int>(Code::kItemDynamiteSmall));
        setPlayEnabled(true);
        break;
    case kStepBlastSmall:
        setPlayEnabled(true);
        showHandIndicatorInField(kWalkCell.row, kWalkCell.col);
        break;
    case kStepAnyItem:
        allowItems(kAnyItem);
        showHandIndicatorToButton(kSmallButton);
        setPlayEnabled(true);
        break;
    case kStepWalkOut:
        setPlayEnabled(true);
        showHandIndicatorInField(kExitHandCell.row, kExitHandCell.col);
        break;
    case kStepFarewell:
        finish();
        break;
    default:
        // The balloon of the first blast's step closes with nothing more to do.
        break;
    }
}

void GTutorialField::showExitSign()
{
    auto sign = engine::Sprite::createWithFrameName("etc_exit_sign.png");
    // Without the picture the lesson goes on, just without the sign.
    if (!sign)
        return;
    const GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    const MRowcol exit = center.getExitPosition();
    sign->setAnchorPoint({ 0, 0 });
    // The anchor is the lower-left corner, so the shift of 50 moves the sign left of the exit
    // cell's centre.
    sign->setPosition(center.getMapCenterPosition(exit.row, exit.col) - engine::Vec2 { 50, 0 });
    sign->setScale(kSignScale);
    sign->setOpacity(0);
    addChild(sign, DepthBand::kDraggedItem);
    // JumpBy has no displacement, so the sign hops on the spot. RemoveSelf comes last and takes
    // the node off the field, so no member needs to keep it.
    sign->runAction(engine::Sequence::create(engine::FadeIn::create(kSignFadeIn),
        engine::JumpBy::create(kSignHopSeconds, {}, kSignHopHeight, kSignHops), engine::FadeOut::create(kSignFadeOut),
        engine::RemoveSelf::create()));
}

// Decides whether an item may be picked, and prepares the hands for it. While play is off, or in a
// step that takes no item, the answer is a silent no; a wrong item in a dynamite step also brings
// the "f9" balloon.
bool GTutorialField::onBeforePlaceItem(int itemCode)
{
    if (!isPlayEnabled())
        return false;
    const bool anyItem = m_step == kStepAnyItem;
    const int wanted = m_step == kStepBigDynamite ? static_cast<int>(Code::kItemDynamiteBig)
        : m_step == kStepSmallDynamite           ? static_cast<int>(Code::kItemDynamiteSmall)
                                                 : kNoItem;
    // kStepAnyItem also ends up with kNoItem as its wanted code, hence the separate flag.
    if (!anyItem && wanted == kNoItem)
        return false;
    if (!anyItem && itemCode != wanted) {
        refuse("f9");
        return false;
    }
    removeHandIndicator();
    if (m_step == kStepSmallDynamite) {
        showDragDemonstration();
        // The item's way is followed by polling: onCheckItemButton looks five times a second and
        // ends the demonstration when the item is over its cell, placed or no longer selected.
        schedule(&GTutorialField::onCheckItemButton, kCheckInterval);
    } else {
        // The item lands beside the fox where there is room: the hand shows where it belongs.
        const Cell& target = m_step == kStepBigDynamite ? kBigDynamiteCell : kAnyItemCell;
        showHandIndicatorInField(target.row, target.col);
    }
    return true;
}

void GTutorialField::onPlacedItem(const engine::CustomEvent& event)
{
    auto* item = static_cast<GItem*>(event.userData);
    // The event carries an untyped pointer, so the item's cell is read only after the field has
    // confirmed it as one of its placed items.
    if (!item || !isPlacedItem(item))
        return;
    const MRowcol cell = item->getCurrentRowcol();
    // Step and cell must fit together: (2, 3) is accepted for the big dynamite and the free
    // choice, but in the small dynamite's step only (0, 2) is. A placement in any other step is
    // refused.
    const bool wanted = (m_step == kStepBigDynamite && kBigDynamiteCell.is(cell))
        || (m_step == kStepSmallDynamite && kSmallDynamiteCell.is(cell))
        || (m_step == kStepAnyItem && kAnyItemCell.is(cell));
    if (wanted)
        acceptPlacement(*item);
    else
        refusePlacement(*item);
}

void GTutorialField::acceptPlacement(GItem& item)
{
    // From here on the item asks this field, through onBeforeWorkFunction, before it goes off.
    item.addDelegate(this);
    removeHandIndicator();
    // One item a step: the rest wait in the panel for the steps that ask for them.
    allowItems(kNoItem);
    switch (m_step) {
    case kStepBigDynamite:
        // The step stays at kStepBigDynamite while these five pages are read; closing the last one
        // moves on to kStepBlastBig and locks the cancel button.
        presenterSays({ "f11", "f12", "f13", "f14", "f15" });
        break;
    case kStepSmallDynamite:
        m_step = kStepBlastSmall;
        presenterSays({ "f17" });
        lockCancel(item);
        break;
    default:
        // The free choice gets no balloon: play stays on and the step waits for onBlastOver.
        lockCancel(item);
        break;
    }
}

// The item goes back to the panel and the step stays.
void GTutorialField::refusePlacement(GItem& item)
{
    refuse("f10");
    item.remove();
}

// Called by removePlaceItem after the buttons have been set again. In the free step an item still
// on the field means there is nothing more to pick, so the hand stays away.
void GTutorialField::onItemBackInPanel()
{
    // A step that picks an item points at its button again until one is placed.
    if (m_step == kStepBigDynamite)
        showHandIndicatorToButton(kBigButton);
    else if (m_step == kStepSmallDynamite || (m_step == kStepAnyItem && getPlacedItems().empty()))
        showHandIndicatorToButton(kSmallButton);
}

void GTutorialField::onFoxChangedPosition()
{
    switch (m_step) {
    case kStepWalk:
        // presenterSays turns play off, so a further position event on the same cell cannot open a
        // second balloon. The test also holds the step back until the first hand has appeared.
        if (foxStandsOn(kWalkCell.row, kWalkCell.col) && isPlayEnabled()) {
            removeHandIndicator();
            presenterSays({ "f8" });
        }
        break;
    case kStepBigDynamite:
        // The big dynamite's step needs the fox on (1, 3). If it leaves, the lesson falls back to
        // kStepWalk, locks the items and points at the cell again; arriving there replays "f8" and
        // reopens the step.
        if (!foxStandsOn(kWalkCell.row, kWalkCell.col)) {
            removeHandIndicator();
            m_step = kStepWalk;
            allowItems(kNoItem);
            onNextTutorialStep(0);
        }
        break;
    case kStepBlastBig:
    case kStepBlastSmall: {
        const Cell& target = m_step == kStepBlastBig ? kWalkAwayCell : kWalkCell;
        const Cell& item = m_step == kStepBlastBig ? kBigDynamiteCell : kSmallDynamiteCell;
        // Once the fox has reached its waiting cell, the hand moves to the dynamite: from (0, 3)
        // to (2, 3) for the big one, from (1, 3) to (0, 2) for the small one. While the check is
        // running, further events leave hand and timer alone.
        if (foxStandsOn(target.row, target.col) && !isScheduled(&GTutorialField::onCheckItemButton)) {
            removeHandIndicator();
            showHandIndicatorInField(item.row, item.col);
            schedule(&GTutorialField::onCheckItemButton, kCheckInterval);
        }
        break;
    }
    default:
        break;
    }
}

// One timer with two uses, told apart by m_step: in the small dynamite's step it follows the
// dragged item, in other steps it waits for a selection. Each use stops the timer itself once its
// condition is met.
void GTutorialField::onCheckItemButton(float)
{
    GItem* selected = getSelectedItem();
    if (m_step != kStepSmallDynamite) {
        // Waiting for the player to tap the placed dynamite.
        if (selected) {
            removeHandIndicator();
            unschedule(&GTutorialField::onCheckItemButton);
        }
        return;
    }
    // Nothing is being dragged any more, so the demonstration has no purpose.
    if (!selected || selected->isPlace()) {
        removeDragHandIndicator();
        unschedule(&GTutorialField::onCheckItemButton);
        return;
    }
    const engine::Vec2 at = selected->position();
    int row = 0;
    int col = 0;
    // row and col count only when hitTest reports a hit; their starting zeros are no answer.
    if (GStageInfoCenter::getInstance()->hitTest(at.x, at.y, row, col)
        && kSmallDynamiteCell.is(row, col)) {
        removeDragHandIndicator();
        // Cancel is locked while the item is still in hand over the right cell, ahead of
        // acceptPlacement, which locks it again on placing.
        lockCancel(*selected);
        unschedule(&GTutorialField::onCheckItemButton);
    }
}

// Called by decreaseActionObject when the count of running actions falls from above zero to zero.
// Steps that wait for no blast ignore it, so other actions ending do not move the lesson.
void GTutorialField::onBlastOver()
{
    switch (m_step) {
    case kStepBlastBig:
        // The player may have set off the dynamite before the check saw the selection, so timer
        // and hand are cleared here too.
        unschedule(&GTutorialField::onCheckItemButton);
        removeHandIndicator();
        allowItems(kNoItem);
        m_step = kStepSmallDynamite;
        presenterSays({ "f16" });
        break;
    case kStepBlastSmall:
        unschedule(&GTutorialField::onCheckItemButton);
        removeHandIndicator();
        allowItems(kNoItem);
        presenterSays({ "f19" });
        m_step = kStepAnyItem;
        break;
    case kStepAnyItem:
        removeHandIndicator();
        allowItems(kNoItem);
        m_step = kStepWalkOut;
        presenterSays({ "f20" });
        break;
    default:
        break;
    }
}

// The filter onTouchesEnded passes to walkTo, keeping the fox to the cell each step needs. The
// cells must agree with those onFoxChangedPosition waits for, or the step could not be completed.
bool GTutorialField::acceptsTap(int row, int col) const
{
    switch (m_step) {
    case 0:
    case kStepWalk:
    case kStepBigDynamite:
    case kStepBlastSmall:
        return kWalkCell.is(row, col);
    case kStepBlastBig:
    // The fox still stands where it waited for the big blast, so that cell remains the permitted
    // one.
    case kStepSmallDynamite:
        return kWalkAwayCell.is(row, col);
    case kStepAnyItem: {
        // Until an item is placed only (1, 3) is open; with one on the field the player may walk
        // anywhere to get clear of it.
        for (GItem* item : getPlacedItems())
            if (item->isPlace())
                return true;
        return kWalkCell.is(row, col);
    }
    default:
        return true;
    }
}

} // namespace DenGame
