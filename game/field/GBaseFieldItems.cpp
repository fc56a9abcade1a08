// The field's side of the player's items: the placed items and the selection, the placement
// marks, the item and hint panels, and the touches that go to items.
#include "field/GBaseField.h"

#include "app/GGlobals.h"
#include "engine/action/Actions.h"
#include "field/GBaseStage.h"
#include "fox/GFox.h"
#include "items/GItem.h"
#include "items/GItemPanel.h"
#include "stage/DepthBands.h"
#include "ui/GHintPanel.h"

#include <algorithm>

namespace DenGame {
namespace {

// About two thirds of full opacity (170 of 255), so a darkened floor still shows through its mark.
constexpr std::uint8_t kMaskOpacity = 170;
constexpr float kMaskFadeIn = 0.4f;
constexpr float kMaskFadeOut = 0.3f;
// Slightly longer than kMaskFadeOut, so the marks' parent is not removed before their own fades
// have finished.
constexpr float kMaskRemoveAfter = 0.32f;

} // namespace

GItemPanel* GBaseField::itemPanel() const
{
    // The panel hangs on g_stage, not on the field, and is looked up by tag at each call; null
    // before the stage or the panel exists, so callers test the result.
    return g_stage ? g_stage->childByTag<GItemPanel>(GItemPanel::kTag) : nullptr;
}

GHintPanel* GBaseField::hintPanel() const
{
    return g_stage ? g_stage->childByTag<GHintPanel>(GHintPanel::kTag) : nullptr;
}

void GBaseField::enableHintButton(bool enable, bool close)
{
    if (GHintPanel* panel = hintPanel())
        panel->enableMainButton(enable, close);
}

void GBaseField::createHintPanel(const GStageInfoCenter& center)
{
    if (GHintPanel* panel = hintPanel()) {
        // A retry lays the board out again: the panel starts closed and locked until play.
        panel->enableMainButton(false, true);
        return;
    }
    // A stage without hint groups gets no panel, and hintPanel() stays null for it.
    if (center.getHintGroupCount() > 0)
        if (auto panel = GHintPanel::create())
            g_stage->addChild(panel, GHintPanel::kDepth, GHintPanel::kTag);
}

void GBaseField::enableAllItemButtons(bool enable)
{
    if (GItemPanel* panel = itemPanel())
        panel->enableAllButtons(enable);
}

void GBaseField::createPanels(const std::vector<unsigned int>& playerItems)
{
    if (!g_stage)
        return;
    GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    if (!itemPanel()) {
        if (auto panel = GItemPanel::create())
            g_stage->addChild(panel, GItemPanel::kDepth, GItemPanel::kTag);
    }
    // Looked up again rather than reusing the created one: this covers a panel kept from before a
    // retry as well as a failed create.
    if (GItemPanel* panel = itemPanel()) {
        // After a retry the panel holds the stage's items again and answers the new fox.
        panel->clean();
        // fox() finds the fox by its tag, so loadStage has to add the fox to the field before it
        // calls this.
        panel->setDelegator(fox());
        panel->loadPlayerItems(playerItems);
        panel->enableAllButtons(false);
    }
    createHintPanel(center);
}

// Call it once per placement: the list does not check for duplicates, and removePlaceItem erases a
// single entry.
void GBaseField::setPlaceItem(GItem* item)
{
    m_placedItems.push_back(item);
    selectItem(item);
    if (GItemPanel* panel = itemPanel())
        panel->removeItem(static_cast<int>(item->getObjectId()));
}

void GBaseField::removePlaceItem(GItem* item, bool returnToPanel, bool clearSelection)
{
    // This runs before the membership test below, so the panel gets the item back even when it is
    // not in the list.
    if (returnToPanel) {
        if (GFox* current = fox())
            current->stand();
        if (GItemPanel* panel = itemPanel())
            panel->addItem(static_cast<int>(item->getObjectId()));
    }
    if (clearSelection)
        unselectItem(item);
    const auto at = std::find(m_placedItems.begin(), m_placedItems.end(), item);
    if (at == m_placedItems.end())
        return;
    m_placedItems.erase(at);
    // Told last, so a watcher that asks isPlacedItem already gets false. The early return above
    // keeps an item that is not in the list from being announced as leaving.
    item->notifyExit();
}

bool GBaseField::isPlacedItem(const GItem* item) const
{
    return std::find(m_placedItems.begin(), m_placedItems.end(), item) != m_placedItems.end();
}

std::vector<engine::Ref<GItem>> GBaseField::placedItemsSnapshot() const
{
    return { m_placedItems.begin(), m_placedItems.end() };
}

void GBaseField::forEachPlacedItem(const std::function<void(GItem&)>& visit) const
{
    // Membership is tested at each step, not when the copy is made. With A, B and C placed, if the
    // visit to A removes B, B is skipped and C comes next. Items added during the walk are not
    // visited.
    for (const auto& item : placedItemsSnapshot())
        if (isPlacedItem(item.get()) && !item->isUsedUp())
            visit(*item);
}

void GBaseField::selectItem(GItem* item)
{
    // Selecting the same item again leaves its buttons as they are.
    if (m_selectedItem && m_selectedItem != item)
        m_selectedItem->hideFunctionButtons();
    m_selectedItem = item;
}

void GBaseField::unselectItem(GItem* item)
{
    if (m_selectedItem == item)
        m_selectedItem = nullptr;
}

// Drops the pointers without notifyExit, unlike removePlaceItem, and leaves the item nodes
// themselves alone.
void GBaseField::forgetItems()
{
    m_placedItems.clear();
    m_selectedItem = nullptr;
    if (GItemPanel* panel = itemPanel())
        panel->clean();
}

void GBaseField::putAwaySelectedItem(bool takeBack)
{
    GItem* item = m_selectedItem;
    if (item) {
        item->hideFunctionButtons();
        // An item already placed only loses its buttons; one still being placed goes back to the
        // panel and leaves the field.
        if (takeBack && !item->isPlace()) {
            // The list does not own the item, and removeFromParent may drop the last other
            // reference to it. The selection is cleared at the end in either case, hence the false
            // passed below.
            const engine::Ref<GItem> keep(item);
            removePlaceItem(item, true, false);
            item->removeFromParent(true);
        }
    }
    hideEnablePlace();
    m_selectedItem = nullptr;
}

void GBaseField::showEnablePlace(bool, const std::vector<unsigned int>* allowed)
{
    // Marks of an earlier item that are still fading give way at once.
    removeChildByTag(kPlaceMaskTag, true);
    const GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    const MRowcol size = center.getMapSize();
    auto marks = engine::Node::create();
    for (int row = 0; row < size.row; ++row) {
        for (int col = 0; col < size.col; ++col) {
            // Must match the numbering of `allowed`: in a map 6 columns wide, row 2, column 3 is 2
            // * 6 + 3 = 15.
            const auto index = static_cast<unsigned int>(row * size.col + col);
            // Cells without a floor object get no mark. A null `allowed` excludes nothing, so
            // every floor cell is darkened.
            if (!center.getMapData(row, col).lowObject
                || (allowed && std::find(allowed->begin(), allowed->end(), index) != allowed->end()))
                continue;
            auto mark = engine::Sprite::createWithFrameName("lower_mask.png");
            if (!mark)
                continue;
            mark->setAnchorPoint(kAnchorMiddleTop);
            // Anchored at its top middle, the picture hangs down from a point 64 above the cell's
            // centre.
            mark->setPosition(center.getMapCenterPosition(row, col) + engine::Vec2 { 0, 64 });
            mark->setColor(engine::Color3B::black());
            mark->setOpacity(0);
            mark->runAction(engine::FadeTo::create(kMaskFadeIn, kMaskOpacity));
            marks->addChild(mark);
        }
    }
    addChild(marks, DepthBand::kPlaceMask, kPlaceMaskTag);
}

void GBaseField::hideEnablePlace()
{
    // No marks, nothing to do: callers may hide them without knowing whether any are shown.
    engine::Node* marks = childByTag(kPlaceMaskTag);
    if (!marks)
        return;
    // The fading marks are no longer the shown ones.
    marks->setTag(engine::kNoTag);
    for (const auto& mark : marks->children())
        mark->runAction(engine::FadeOut::create(kMaskFadeOut));
    marks->runAction(
        engine::Sequence::create(engine::DelayTime::create(kMaskRemoveAfter), engine::RemoveSelf::create()));
}

bool GBaseField::itemsTakeTouch(const engine::Touch& touch, engine::TouchPhase phase)
{
    switch (phase) {
    case engine::TouchPhase::Began:
        return itemsTakeTouchBegan(touch);
    case engine::TouchPhase::Moved:
        return takenByPlacedItem([&touch](GItem& item) { return item.touchMoved(touch); });
    case engine::TouchPhase::Ended: {
        // An item still being placed takes the end of the touch whatever touchEnded returns, so
        // onTouchesEnded does not go on to walk the fox. The fox's state is not asked here, only
        // for placed items below.
        if (m_selectedItem && !m_selectedItem->isPlace()) {
            const engine::Ref<GItem> keep(m_selectedItem);
            keep->touchEnded(touch);
            return true;
        }
        const GFox* current = fox();
        if (!current || !current->isEnableOperation())
            return false;
        return takenByPlacedItem([&touch](GItem& item) { return item.touchEnded(touch); });
    }
    case engine::TouchPhase::Cancelled:
        break;
    }
    return false;
}

bool GBaseField::takenByPlacedItem(const std::function<bool(GItem&)>& offer) const
{
    // Works on a copy because an offer may change the list. Unlike forEachPlacedItem it does not
    // test isUsedUp, and it stops at the first taker.
    for (const auto& item : placedItemsSnapshot())
        if (isPlacedItem(item.get()) && offer(*item))
            return true;
    return false;
}

bool GBaseField::itemsTakeTouchBegan(const engine::Touch& touch)
{
    // Of the items under the finger, the one drawn in front; the first found wins a tie.
    GItem* front = nullptr;
    for (GItem* item : m_placedItems)
        if (item->touchTest(touch) && (!front || item->localZOrder() > front->localZOrder()))
            front = item;
    if (!front)
        return false;
    // Keeps the item alive should touchBegan remove it. Only this item is asked: if it declines,
    // those behind it are not tried.
    const engine::Ref<GItem> keep(front);
    return front->touchBegan(touch);
}

} // namespace DenGame
