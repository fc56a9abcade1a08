// The jackhammer at work: the fox walks onto the dig cell, drills it into a hole with cracks and
// shaking, and walks back; the action it holds is released when the fox is back.
#include "items/GItemDigger.h"

#include "app/GGlobals.h"
#include "app/GameEvents.h"
#include "engine/action/Actions.h"
#include "field/GBaseField.h"
#include "floors/GLowerHole.h"
#include "floors/GLowerNormal.h"
#include "fox/GFox.h"
#include "stage/GResourceUtil.h"
#include "stage/GStageInfoCenter.h"
#include "stage/ObjectCodes.h"


namespace DenGame {
namespace {

constexpr float kDecorationWait = 0.5f;
constexpr float kDecorationFade = 1.5f;
constexpr float kHoleWait = 3.5f;
constexpr float kHoleFade = 1.5f;
constexpr float kOldFloorStays = 5.0f;

} // namespace

void GItemDigger::onEnter()
{
    GItemShortRange::onEnter();
    m_digPending = true;
    if (!m_foxListener)
        m_foxListener = addGameEventListener(
            *this, EVT_FOX_CHANGEDPOS, [this](const engine::CustomEvent& event) { onFoxChangePosition(event); });
}

void GItemDigger::onExit()
{
    dropEventListener(m_foxListener);
    // A stage being left has forgotten its placed items first and counts no actions any more.
    GBaseField* board = field();
    if (m_working && board && board->isPlacedItem(this)) {
        m_working = false;
        board->decreaseActionObject();
    }
    GItemShortRange::onExit();
}

void GItemDigger::onFunction(engine::Node* sender, int tag)
{
    GBaseField* board = field();
    if (!board || isUsedUp() || isPlace())
        return;
    if (tag != kFunctionConfirm)
        return GItemShortRange::onFunction(sender, tag);
    if (!g_fox || !g_fox->isEnableOperation())
        return;

    const MRowcol cell = confirmableCell();
    if (!cell.isValid())
        return;
    setCurrentRowcol(cell.row, cell.col);
    m_working = true;
    board->increaseActionObject();
    board->hideEnablePlace();
    hideFunctionButtons();
    board->unselectItem(this);

    m_returnCell = g_fox->getCurrentRowcol();
    m_digPending = true;
    setOpacity(0);
    if (g_fox->run(cell.row, cell.col) != GFox::kRunWalking) {
        g_fox->stand();
        finish();
    }
}

void GItemDigger::onFoxChangePosition(const engine::CustomEvent&)
{
    if (!g_fox || !m_working)
        return;
    const MRowcol fox = g_fox->getCurrentRowcol();
    if (m_digPending && fox == getCurrentRowcol()) {
        g_fox->dig();
        digHole();
        scheduleOnce(&GItemDigger::onDigDone, kDrillSeconds);
    } else if (!m_digPending && fox == m_returnCell) {
        finish();
    }
}

void GItemDigger::digHole()
{
    GBaseField* board = field();
    GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    const MRowcol cell = getCurrentRowcol();
    MCellData& data = center.getMapData()[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.col)];
    auto* floor = dynamic_cast<GLowerNormal*>(data.lowObject);
    engine::Node* batch = board ? board->childByTag(GBaseField::kFloorBatchTag) : nullptr;
    auto hole = GResourceUtil::createLowObject(ObjectCode::kLowerHole, 1);
    auto* newHole = dynamic_cast<GLowerHole*>(hole.get());
    if (!floor || !batch || !newHole)
        return;
    floor->vibrate();

    newHole->setAnchorPoint(floor->anchorPoint());
    newHole->setOpacity(0);
    newHole->setPosition(floor->position());
    newHole->setCurrentRowcol(cell.row, cell.col);
    batch->addChild(hole, floor->localZOrder());
    const MRowcol fox = g_fox->getCurrentRowcol();
    newHole->loadCrackPieces(fox.row, fox.col);

    // A decoration may lie over neighbouring floors too: they forget it before it goes, so that
    // freezing or digging one of them later never reaches it.
    for (GDecoration* decoration : floor->getDistinctDecorations()) {
        GLowerNormal::replaceDecorationEverywhere(decoration, nullptr);
        decoration->runAction(engine::Sequence::create(engine::DelayTime::create(kDecorationWait),
            engine::FadeOut::create(kDecorationFade), engine::RemoveSelf::create()));
    }

    data.lowObject = newHole;
    newHole->runAction(engine::Sequence::create(engine::DelayTime::create(kHoleWait), engine::FadeIn::create(kHoleFade)));
    floor->runAction(engine::Sequence::create(engine::DelayTime::create(kOldFloorStays), engine::RemoveSelf::create()));
}

void GItemDigger::onDigDone(float)
{
    m_digPending = false;
    if (!g_fox || !m_working)
        return;
    // A way back that is refused (its cell taken meanwhile, no route) must not hold play for good.
    if (g_fox->run(m_returnCell.row, m_returnCell.col) != GFox::kRunWalking) {
        g_fox->stand();
        finish();
    }
}

void GItemDigger::finish()
{
    GBaseField* board = field();
    if (!board || isUsedUp())
        return;
    markUsedUp();
    const engine::Ref<GItemDigger> keep(this);
    board->removePlaceItem(this, false, true);
    if (m_working) {
        m_working = false;
        board->decreaseActionObject();
    }
    removeFromParent(true);
}

} // namespace DenGame
