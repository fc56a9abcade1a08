// What the tutorial shows the player: the presenter fox with its balloons, the short refusals
// over the fox, the pointing hands, the item buttons the step allows, and the farewell.
#include "tutorial/GTutorialField.h"

#include "app/GGameScene.h"
#include "app/GGlobals.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "field/GBaseStage.h"
#include "items/GItem.h"
#include "items/GItemPanel.h"
#include "map/GGameProgress.h"
#include "text/GMsgCenter.h"
#include "tutorial/GStageBrushtrail.h"
#include "tutorial/GTutorialBalloon.h"
#include "tutorial/GTutorialIndicator.h"

#include <algorithm>
#include <iterator>

namespace DenGame {
namespace {

constexpr const char* kSection = "once_msg";
// Passed to the balloon as its delay, so the box opens 0.35 s after the presenter fox is told to
// appear.
constexpr float kOpeningSeconds = 0.35f;
constexpr float kBalloonFont = 30;
constexpr float kRefusalFont = 25;
constexpr float kRefusalSeconds = 2.0f;
constexpr int kPointDown = 180;
// Lift from a cell's centre to the hand, so that the hand points at the cell from above without
// covering it.
constexpr float kHandAboveCell = 102;
constexpr float kCentreSeconds = 0.8f;
constexpr float kFinishFade = 1.0f;

// One page of the presenter's balloon: its box, where the box's top-left corner goes, and where
// the text starts inside it.
struct BalloonPage {
    const char* key;
    engine::Size size;
    engine::Vec2 position;
    engine::Vec2 textAt;
};

// Positions are the box's top-left corner, and text offsets run downwards as negative y. For "f5"
// the box spans y 320 down to 90 (320 - 230), and its text starts at (100 + 260, 320 - 40) = (360,
// 280). A taller text needs a larger height and usually a higher top edge, as "f14" has with 400
// and 470.
constexpr BalloonPage kPages[] = {
    { "f5", { 800, 230 }, { 100, 320 }, { 260, -40 } },
    { "f6", { 800, 230 }, { 100, 320 }, { 260, -40 } },
    { "f7", { 900, 240 }, { 100, 320 }, { 260, -33 } },
    { "f8", { 840, 190 }, { 100, 310 }, { 280, -40 } },
    { "f11", { 900, 210 }, { 100, 310 }, { 260, -40 } },
    { "f12", { 800, 210 }, { 100, 310 }, { 260, -40 } },
    { "f13", { 860, 230 }, { 100, 310 }, { 260, -40 } },
    { "f14", { 910, 400 }, { 100, 470 }, { 260, -40 } },
    { "f15", { 900, 260 }, { 100, 370 }, { 260, -40 } },
    { "f16", { 870, 210 }, { 100, 310 }, { 260, -40 } },
    { "f17", { 800, 170 }, { 100, 310 }, { 280, -40 } },
    { "f19", { 800, 210 }, { 100, 310 }, { 260, -40 } },
    { "f20", { 800, 220 }, { 100, 310 }, { 260, -35 } },
    { "f21", { 830, 220 }, { 100, 310 }, { 260, -40 } },
};
// The page about the explosion button shows the button.
constexpr const char* kButtonPageKey = "f14";
constexpr const char* kButtonPicture = "item_button_explosion.png";
constexpr float kButtonPictureScale = 0.9f;
// Relative to the box's top-left corner: with "f14" at (100, 470) the picture's corner lands on
// (540, 240), inside a box that reaches down to y 70.
constexpr engine::Vec2 kButtonPictureAt { 440, -230 };

// A short refusal over the fox: its box (wider in English), where it starts from the fox, and
// whether it opens to the left.
struct Refusal {
    const char* key;
    engine::Size english;
    engine::Size other;
    engine::Vec2 fromFox;
    bool flipped;
};

constexpr Refusal kRefusals[] = {
    { "f9", { 340, 110 }, { 260, 60 }, { -50, 150 }, true },
    { "f10", { 410, 100 }, { 330, 100 }, { -50, 150 }, true },
    { "f18", { 400, 125 }, { 400, 125 }, { 40, 150 }, false },
};

// Compares the characters, not the pointers, so a key from any literal matches. The result points
// into the static table and stays valid; an unknown key gives null.
const BalloonPage* pageOf(std::string_view key)
{
    const auto found = std::find_if(std::begin(kPages), std::end(kPages), [key](const BalloonPage& page) { return key == page.key; });
    return found == std::end(kPages) ? nullptr : found;
}

} // namespace

// Builds one balloon from the pages of the given keys, in their order, and hands control back
// through onCloseMessageBalloon when the last page is closed. Without a stage or a presenter layer
// it returns early: input stays as it was and no closing callback follows.
void GTutorialField::presenterSays(std::initializer_list<const char*> keys)
{
    auto* stage = dynamic_cast<GBaseStage*>(parent());
    auto* presenter = stage ? dynamic_cast<GStageBrushtrail*>(stage->getBrushtrailLayer()) : nullptr;
    if (!presenter)
        return;
    auto balloon = GTutorialBalloon::create();
    const GMsgCenter& messages = *GMsgCenter::getInstance();
    for (const char* key : keys) {
        // A key without a page entry is skipped, and the other pages still show.
        const BalloonPage* page = pageOf(key);
        if (!page)
            continue;
        const bool withButton = std::string_view(key) == kButtonPageKey;
        balloon->addContent(page->size, page->position, withButton ? kButtonPicture : "",
            withButton ? kButtonPictureScale : 1.0f, withButton ? kButtonPictureAt : engine::Vec2 {},
            messages.getShownMsg(kSection, key), page->textAt, kBalloonFont, engine::Color3B::black());
    }
    presenter->showTutorialFox(true, 0);
    // The close handler looks at m_step when the player closes the box, not now, so a caller may
    // set m_step just before or just after calling presenterSays.
    balloon->show(presenter, GStageBrushtrail::kBalloonDepth, std::string(GStageBrushtrail::kBalloonName),
        kOpeningSeconds, [this](engine::Node* sender) { onCloseMessageBalloon(sender); });
    // Play stays off while the pages are read. onCloseMessageBalloon turns it on again, at once
    // or, after the opening balloon, three seconds later; the farewell leaves the scene instead.
    setPlayEnabled(false);
}

void GTutorialField::refuse(const char* key)
{
    const GFox* current = fox();
    const auto found = std::find_if(std::begin(kRefusals), std::end(kRefusals),
        [key](const Refusal& refusal) { return std::string_view(key) == refusal.key; });
    // The balloon is placed from the fox's position, so without a fox, or with a key that has no
    // entry, nothing is shown.
    if (!current || found == std::end(kRefusals))
        return;
    // With the fox at (500, 200), "f9" goes to (450, 350) and opens to the left, while "f18" goes
    // to (540, 350) and does not.
    GMsgCenter::getInstance()->showBalloonMessage(this, g_language == 1 ? found->english : found->other,
        current->position() + found->fromFox, found->flipped, kSection, key, kRefusalFont, engine::Color3B::black(), 0,
        kRefusalSeconds);
}

void GTutorialField::showHandIndicatorInField(int row, int col)
{
    // m_hand holds a single hand for the field and the item buttons alike, so the former one must
    // be hidden before the reference is overwritten.
    removeHandIndicator();
    m_hand = GTutorialIndicator::create();
    const engine::Vec2 centre = GStageInfoCenter::getInstance()->getMapCenterPosition(row, col);
    if (m_hand)
        m_hand->show(this, centre + engine::Vec2 { 0, kHandAboveCell }, kPointDown);
    // The view moves to the cell even when no hand could be made, keeping the field's present
    // scale.
    if (auto* stage = dynamic_cast<GBaseStage*>(parent()))
        stage->centerPosition(centre, scale(), true, kCentreSeconds, false, 0);
}

// Above the index-th button of the item panel. The buttons are spaced by their pictures' width,
// so the hand goes over the button itself where there is one.
void GTutorialField::showHandIndicatorToButton(int index)
{
    removeHandIndicator();
    m_hand = GTutorialIndicator::create();
    engine::Node* stage = parent();
    if (!m_hand || !stage)
        return;
    // Fallback place for when no matching button is found: index 1 gives x = 115 + 95 = 210. The
    // height of 200 is kept in either case; only x is corrected below.
    engine::Vec2 at { 115.0f * static_cast<float>(index) + 95, 200 };
    if (const GItemPanel* panel = itemPanel()) {
        int seen = 0;
        for (const auto& button : panel->children()) {
            // The counter advances only for children that are item buttons, because the tag test
            // comes first and cuts the condition short. For index 1 the first item button raises
            // it to 1 and is passed over, and the second one matches.
            if (!GItemPanel::isVerifyItem(button->tag()) || seen++ != index)
                continue;
            const engine::Size size = button->contentSize();
            // The button's centre goes through world space into the stage's space, because the
            // hand is shown on the stage and not on the panel.
            at.x = stage->convertToNodeSpace(button->convertToWorldSpace({ size.width / 2, size.height / 2 })).x;
            break;
        }
    }
    m_hand->show(stage, at, kPointDown);
}

// The small dynamite slides from where the fox puts it, (1, 3), to its cell, (0, 2).
void GTutorialField::showDragDemonstration()
{
    removeDragHandIndicator();
    m_dragHand = GTutorialIndicator::create();
    if (!m_dragHand)
        return;
    const GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    const engine::Vec2 from = center.getMapPosition(1, 3, { 0.5f, 0 });
    const engine::Vec2 to = center.getMapPosition(0, 2, { 0.5f, 0 });
    // The same lift is added at both ends, so picture and hand travel side by side, the hand 46 to
    // the right of the item's point and 5 above it.
    const engine::Vec2 itemLift { 4, 35 };
    const engine::Vec2 handLift { 50, 40 };
    m_dragHand->showDragitem(this, from + itemLift, from + handLift, to + itemLift, to + handLift);
}

void GTutorialField::removeHandIndicator()
{
    // A hand that has already left the tree is not hidden again; the reference is dropped in both
    // cases.
    if (m_hand && m_hand->parent())
        m_hand->hide();
    m_hand = nullptr;
}

void GTutorialField::removeDragHandIndicator()
{
    if (m_dragHand && m_dragHand->parent())
        m_dragHand->hideDragitem(this);
    m_dragHand = nullptr;
}

void GTutorialField::enableItemButton(bool enable, int itemCode)
{
    if (GItemPanel* panel = itemPanel())
        panel->enableButton(enable, itemCode);
}

// The code is remembered, not just applied, because decreaseActionObject and removePlaceItem call
// applyItemButtons again after the base field has changed the buttons.
void GTutorialField::allowItems(int code)
{
    m_allowedItem = code;
    applyItemButtons();
}

void GTutorialField::applyItemButtons()
{
    // All buttons are set first and the single allowed one is switched on afterwards; the other
    // way round, this call would switch it off again. kAnyItem leaves all on, kNoItem all off.
    enableAllItemButtons(m_allowedItem == kAnyItem);
    if (m_allowedItem != kAnyItem && m_allowedItem != kNoItem)
        enableItemButton(true, m_allowedItem);
}

// Used once a placed item belongs to the lesson: cancelling it would take away what the next step
// needs.
void GTutorialField::lockCancel(GItem& item)
{
    item.setLockedFunctionTag(kFunctionCancel);
    item.enableDisplayButton(kFunctionCancel, false);
}

void GTutorialField::finish()
{
    // Progress is recorded before the scene change that ends this field's part.
    GGameProgress::finishTutorial();
    engine::Director::instance().replaceScene(GGameScene::createScene(GGameScene::kChapterMap), kFinishFade);
}

} // namespace DenGame
