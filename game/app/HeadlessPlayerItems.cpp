// The headless player's item commands: the panel's buttons, dragging the selected item, tapping
// placed items and their action buttons, the hint panel's buttons, all through the engine's
// touch path; and what the player waits for and reports about items.
#include "app/HeadlessPlayer.h"

#include "app/GGlobals.h"
#include "engine/director/Director.h"
#include "field/GBaseField.h"
#include "field/GBaseStage.h"
#include "items/GItem.h"
#include "items/GItemPanel.h"
#include "stage/GStageInfoCenter.h"
#include "ui/GHintPanel.h"
#include "ui/GSpriteButton.h"

namespace DenGame {
namespace {

// Separate from the step count of the plain drag command, so either can change alone.
constexpr int kPlaceDragSteps = 10;

GBaseField* playField()
{
    return g_stage ? g_stage->getFieldLayer() : nullptr;
}

// Null both without a stage and for a stage that has no panel, so callers test only the result.
GItemPanel* panel()
{
    return g_stage ? g_stage->childByTag<GItemPanel>(GItemPanel::kTag) : nullptr;
}

// The window point over the middle of a node's picture.
engine::Vec2 middleOnScreen(const engine::Node& node)
{
    const engine::Size size = node.contentSize();
    // The point is in the node's own coordinates: a picture of 80 by 60 gives (40, 30) before the
    // conversion to the window.
    return node.convertToWorldSpace({ size.width / 2, size.height / 2 });
}

// Looks at direct children only; actions on the node itself or on deeper descendants do not count.
bool hasRunningActions(const engine::Node& node)
{
    for (const auto& child : node.children())
        if (child->runningActionCount() > 0)
            return true;
    return false;
}

} // namespace

std::string HeadlessPlayer::tapItemButton(int code)
{
    int count = 0;
    GItemPanel* items = panel();
    GSpriteButton* button = items ? items->findItem(code, count) : nullptr;
    // A missing stage, panel or button all end here, and the returned text makes play() stop or
    // write a skipped line.
    if (!button)
        return "the item panel holds no item " + std::to_string(code);
    m_driver.tap(middleOnScreen(*button));
    return {};
}

std::string HeadlessPlayer::dragSelectedItem(int row, int col)
{
    GBaseField* field = playField();
    GItem* item = field ? field->getSelectedItem() : nullptr;
    if (!item || item->isPlace())
        return "no item is being placed";
    const engine::Vec2 target = GStageInfoCenter::getInstance()->getMapCenterPosition(row, col);
    // The offset is added while both points are still in field coordinates. With a cell centre of
    // (100, 200) and an offset of (0, 30), the finger lifts at field point (100, 230).
    const engine::Vec2 to = field->convertToWorldSpace(target + item->getDragTouchOffset());
    m_driver.drag(middleOnScreen(*item), to, kPlaceDragSteps);
    return {};
}

std::string HeadlessPlayer::tapPlacedItem(int code)
{
    const GBaseField* field = playField();
    if (field)
        for (GItem* item : field->getPlacedItems())
            if (static_cast<int>(item->getObjectId()) == code) {
                // The first match in list order is tapped and the loop left at once, so one
                // command taps one item even when several share the code.
                m_driver.tap(middleOnScreen(*item));
                return {};
            }
    return "no item " + std::to_string(code) + " lies on the field";
}

std::string HeadlessPlayer::tapActionButton(int tag)
{
    const GBaseField* field = playField();
    const engine::Node* batch = field ? field->childByTag(GBaseField::kButtonBatchTag) : nullptr;
    engine::Node* button = batch ? batch->childByTag(tag) : nullptr;
    if (!button)
        return "no action button " + std::to_string(tag) + " is shown";
    tapWhenSettled(*button);
    return {};
}

std::string HeadlessPlayer::tapHint(int step)
{
    const auto* hints = g_stage ? g_stage->childByTag<GHintPanel>(GHintPanel::kTag) : nullptr;
    if (!hints)
        return "the stage has no hint panel";
    engine::Node* hint = hints->childByTag(GHintPanel::kHintTag);
    // Step 0 asks for the hint button itself and needs a closed panel. A higher step taps that
    // button first only when the panel is closed, and goes straight to its step button when it is
    // open.
    if (step == 0 || !hints->isOpen()) {
        if (hints->isOpen() || !hint)
            return "the hint button is not shown";
        tapWhenSettled(*hint);
    }
    if (step == 0)
        return {};
    // Steps count from 1 and tags from kStepTag, so step 3 has the tag kStepTag + 2. A step that
    // is not found is reported after the hint button may already have been tapped.
    engine::Node* stepButton = hints->childByTag(GHintPanel::kStepTag + step - 1);
    if (!stepButton)
        return "the stage has no hint step " + std::to_string(step);
    tapWhenSettled(*stepButton);
    return {};
}

void HeadlessPlayer::tapWhenSettled(engine::Node& node)
{
    // A button flies, swings or fades in first; a finger meets it where it stops.
    const engine::Ref<engine::Node> keep(&node);
    // The result is ignored: a button still moving at the time limit is tapped where it then is,
    // since its middle is worked out after the wait.
    m_driver.runUntil([&node] { return node.runningActionCount() == 0; }, kButtonLimitSeconds);
    m_driver.tap(middleOnScreen(node));
}

// One of the conditions isSettled() puts together for a stage; a button batch or panel that does
// not exist counts as settled.
bool HeadlessPlayer::itemsSettled()
{
    const GBaseField* field = playField();
    if (!field)
        return true;
    for (const auto& child : field->children())
        if (const auto* item = dynamic_cast<const GItem*>(child.get()); item && item->isInFlight())
            return false;
    const engine::Node* buttons = field->childByTag(GBaseField::kButtonBatchTag);
    const GItemPanel* items = panel();
    return !(buttons && hasRunningActions(*buttons)) && !(items && hasRunningActions(*items));
}

std::string HeadlessPlayer::panelItems()
{
    std::string list;
    if (const GItemPanel* items = panel()) {
        for (const auto& child : items->children()) {
            // Children that are not buttons, have a tag isVerifyItem refuses or have a count of
            // zero or less are left out of the state line.
            const auto* button = dynamic_cast<const GSpriteButton*>(child.get());
            if (!button || !GItemPanel::isVerifyItem(button->tag()) || button->getValue() <= 0)
                continue;
            // Two accepted buttons with tags 3 and 5 and values 2 and 1 give "3:2,5:1"; the comma
            // is put before each entry but the first.
            list
                += (list.empty() ? "" : ",") + std::to_string(button->tag()) + ":" + std::to_string(button->getValue());
        }
    }
    // The word stands in for an empty list, so the items= field of the state line always has a
    // value.
    return list.empty() ? "none" : list;
}

} // namespace DenGame
