// The normal stage's life: setting the field and the interface up, the stage's listeners, and the
// failure of a stage that cannot be loaded.
#include "field/GGameStage.h"

#include "app/GGlobals.h"
#include "app/GStageLoadFailure.h"
#include "app/GameEvents.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "field/GGameField.h"
#include "field/GStageFile.h"
#include "text/GAVCenter.h"

namespace DenGame {
namespace {

constexpr int kFieldDepth = 4;
constexpr int kSpeedup = 0;
constexpr int kGhost = 1;

unsigned int durationOf(const engine::CustomEvent& event)
{
    const auto* seconds = gameEventPayloadAs<unsigned int>(event);
    return seconds ? *seconds : 0;
}

} // namespace

engine::Ref<GGameStage> GGameStage::create()
{
    engine::Ref<GGameStage> stage(new GGameStage());
    if (!stage->init())
        return nullptr;
    g_stage = stage.get();
    return stage;
}

GGameStage::~GGameStage()
{
    removeListeners();
    if (g_stage == this)
        g_stage = nullptr;
}

void GGameStage::onEnter()
{
    GBaseStage::onEnter();
    GAVCenter::getInstance()->stopAllSounds();
    engine::AudioEngine::instance().uncacheAll();

    auto field = GGameField::create();
    addChild(field, kFieldDepth, kFieldTag);
    createStageUi();
    registerListeners();
    if (!field->loadStage(g_level)) {
        // No empty board: the stage stays hidden while the game reports the file and ends.
        setVisible(false);
        reportStageLoadFailure(stageFileSource(g_chapter, g_level));
        return;
    }
    GAVCenter::getInstance()->preloadSound("sounds/gamestage_bg.mp3");
}

void GGameStage::onExit()
{
    removeListeners();
    removeAllChildren(true);
    GBaseStage::onExit();
}

void GGameStage::registerListeners()
{
    // The stage hears its events even while it is paused (under the failure or the options).
    m_listeners = {
        addGameEventListener(EVT_CLEAR_GAME, [this](const engine::CustomEvent&) { onClearGame(); }),
        addGameEventListener(EVT_SHOWHIDE_OPTION,
            [this](const engine::CustomEvent& e) {
                if (e.userData)
                    showOptionView(0);
                else
                    hideOptionView();
            }),
        addGameEventListener(EVT_CHANGE_MAP, [this](const engine::CustomEvent&) { resume(); }),
        addGameEventListener(
            EVT_GET_SPEEDUP, [this](const engine::CustomEvent& e) { onGetPickup(kSpeedup, durationOf(e)); }),
        addGameEventListener(
            EVT_GET_GHOSTING, [this](const engine::CustomEvent& e) { onGetPickup(kGhost, durationOf(e)); }),
        addGameEventListener(EVTMSG_GET_TROPHY,
            [this](const engine::CustomEvent& e) {
                if (const auto* index = gameEventPayloadAs<int>(e))
                    obtainTrophy(*index);
            }),
        addGameEventListener(EVT_RETRY_STAGE, [this](const engine::CustomEvent&) { onRetry(); }),
    };
}

void GGameStage::removeListeners()
{
    for (auto& listener : m_listeners) {
        if (listener && engine::Director::ifAlive())
            removeGameEventListener(listener.get());
        listener = nullptr;
    }
}

} // namespace DenGame
