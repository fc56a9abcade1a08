// The pillar's see-through state while an item stands behind it.
#include "obstacles/GObstaclePillar.h"

#include "app/GameEvents.h"
#include "engine/action/Actions.h"
#include "field/GBaseField.h"
#include "items/GItem.h"
#include "stage/GStageInfoCenter.h"

namespace DenGame {
namespace {

constexpr float kFade = 0.4f;
// Out of 255, so about 70 percent opaque.
constexpr std::uint8_t kSeeThrough = 180;
// The fade's action tag: a new fade replaces it without stopping a shake.
constexpr int kFadeAction = 1;

} // namespace

void GObstaclePillar::fadeTo(std::uint8_t opacity)
{
    // A fade still running towards the other opacity would fight the new one.
    stopActionByTag(kFadeAction);
    auto fade = engine::FadeTo::create(kFade, opacity);
    fade->setTag(kFadeAction);
    runAction(fade);
}

bool GObstaclePillar::onBeforeWorkFunction(unsigned int, GItem*)
{
    return true;
}

void GObstaclePillar::onEnter()
{
    GObstacleDecoration::onEnter();
    const MRowcol cell = getCurrentRowcol();
    const GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    // The cell behind is one row and one column less: a pillar at (3, 5) watches (2, 4). In row or
    // column 0, or where that cell has no floor, it never listens and stays opaque. The cell is
    // read here, so it must be set before the pillar enters.
    if (cell.row <= 0 || cell.col <= 0 || !center.isVerifyPosition(cell.row - 1, cell.col - 1)
        || !center.getMapData(cell.row - 1, cell.col - 1).lowObject)
        return;
    m_placedListener
        = addGameEventListener(*this, EVT_PLACED_ITEM, [this](const engine::CustomEvent& e) { onPlacedItem(e); });
}

void GObstaclePillar::onPlacedItem(const engine::CustomEvent& event)
{
    auto* item = gameEventPayloadAs<GItem>(event);
    const MRowcol cell = getCurrentRowcol();
    if (!item || !item->getCurrentRowcol().isEqual(cell.row - 1, cell.col - 1))
        return;
    // From here on the item reports to the pillar, which is how onExitItem gets called.
    item->addDelegate(this);
    m_watched.emplace_back(item);
    fadeTo(kSeeThrough);
}

void GObstaclePillar::onExitItem()
{
    const auto* board = dynamic_cast<const GBaseField*>(parent());
    // The call does not say which item left, so the whole list is checked again. Items no longer
    // placed or without a parent are dropped, and without a board all of them are.
    std::erase_if(m_watched, [board](const engine::Ref<GItem>& item) {
        return !board || !board->isPlacedItem(item.get()) || !item->parent();
    });
    // With two items behind it, the pillar stays see-through until the second has gone too.
    if (!m_watched.empty())
        return;
    fadeTo(255);
}

void GObstaclePillar::onExit()
{
    // The listener goes first, so no newly placed item can join the list while it is being
    // emptied.
    dropEventListener(m_placedListener);
    // The items were given a plain pointer to this pillar and may outlive it, so each must forget
    // it before the list is cleared.
    for (const auto& item : m_watched)
        item->removeDelegate(this);
    m_watched.clear();
    GObstacleDecoration::onExit();
}

} // namespace DenGame
