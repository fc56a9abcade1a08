// The tutorial field's life: its atlas and listeners, the start of the lesson, the actions and
// the end of play as the lesson hears them, and the touches it lets through.
#include "tutorial/GTutorialField.h"

#include "app/GameEvents.h"
#include "engine/resource/SpriteFrameCache.h"
#include "items/GItem.h"
#include "text/GAVCenter.h"
#include "tutorial/GTutorialIndicator.h"

namespace DenGame {
namespace {

constexpr const char* kAtlas = "game_tutorial.plist";
constexpr float kFirstStepDelay = 1.0f;
constexpr float kFarewellDelay = 1.5f;

} // namespace

engine::Ref<GTutorialField> GTutorialField::create()
{
    return engine::Ref<GTutorialField>(new GTutorialField());
}

void GTutorialField::onEnter()
{
    GBaseField::onEnter();
    m_step = 0;
    setPlayEnabled(false);
    engine::SpriteFrameCache::instance().addFrames(kAtlas);
    // The end of play comes through the base field's own listener (onEndGame).
    m_foxListener
        = addGameEventListener(*this, EVT_FOX_CHANGEDPOS, [this](const engine::CustomEvent&) { onFoxChangedPosition(); });
    m_placedListener
        = addGameEventListener(*this, EVT_PLACED_ITEM, [this](const engine::CustomEvent& e) { onPlacedItem(e); });
}

void GTutorialField::onExit()
{
    dropEventListener(m_foxListener);
    dropEventListener(m_placedListener);
    m_hand = nullptr;
    m_dragHand = nullptr;
    if (auto* lessonFox = dynamic_cast<GFoxTutorial*>(fox()))
        lessonFox->setDelegate(nullptr);
    GBaseField::onExit();
    engine::SpriteFrameCache::instance().removeFrames(kAtlas);
}

void GTutorialField::onReadyCompleteForGame(float)
{
    if (auto* lessonFox = dynamic_cast<GFoxTutorial*>(fox()))
        lessonFox->setDelegate(this);
    scheduleOnce(&GTutorialField::onNextTutorialStep, kFirstStepDelay);
    GAVCenter::getInstance()->playStageBgSound();
    sendGameEvent(EVT_START_GAME);
}

void GTutorialField::decreaseActionObject()
{
    const bool running = getActionObjectCount() > 0;
    GBaseField::decreaseActionObject();
    // The base field unlocks every item button when play is free again; the lesson keeps them
    // to its step.
    applyItemButtons();
    if (running && getActionObjectCount() == 0)
        onBlastOver();
}

void GTutorialField::removePlaceItem(GItem* item, bool returnToPanel, bool clearSelection)
{
    GBaseField::removePlaceItem(item, returnToPanel, clearSelection);
    if (!returnToPanel)
        return;
    applyItemButtons();
    onItemBackInPanel();
}

void GTutorialField::onEndGame(const engine::CustomEvent& event)
{
    if (isFoxFinished())
        return;
    GBaseField::onEndGame(event);
    m_step = kStepFarewell;
    unschedule(&GTutorialField::onCheckItemButton);
    removeHandIndicator();
    removeDragHandIndicator();
    scheduleOnce(&GTutorialField::onNextTutorialStep, kFarewellDelay);
}

bool GTutorialField::onBeforeWorkFunction(unsigned int, GItem*)
{
    // In the small dynamite's step the fox waits on (1, 3); (2, 2) is too close to the blast.
    if (m_step == kStepBlastSmall && foxStandsOn(2, 2)) {
        refuse("f18");
        return false;
    }
    return true;
}

// The lesson keeps no item of its own: the field's list of placed items is all it reads.
void GTutorialField::onExitItem() { }

void GTutorialField::onTouchesEnded(const std::vector<engine::Touch>& touches)
{
    const GFox* current = fox();
    const unsigned int state = current ? current->getState() : GFox::kStateNotPlaced;
    if (state == GFox::kStateNotPlaced || current->isFinished() || touches.empty()) {
        GStagePanZoom::onTouchesEnded(touches);
        return;
    }
    const bool holding = isHolding();
    GStagePanZoom::onTouchesEnded(touches);
    if (holding || !isPlayEnabled())
        return;
    if (getActionObjectCount() > 0) {
        showBusyBalloon();
        return;
    }
    if (itemsTakeTouch(touches.front(), engine::TouchPhase::Ended))
        return;
    walkTo(touches.front().location, [this](int row, int col) { return acceptsTap(row, col); });
    putAwaySelectedItem(false);
}

} // namespace DenGame
