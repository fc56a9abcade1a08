// The normal stage: setting the field up and the failure of a stage that cannot be loaded.
#include "field/GGameStage.h"

#include "app/GGlobals.h"
#include "app/GStageLoadFailure.h"
#include "engine/audio/AudioEngine.h"
#include "field/GGameField.h"
#include "field/GStageFile.h"
#include "text/GAVCenter.h"

namespace DenGame {
namespace {

constexpr int kFieldDepth = 4;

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
    removeAllChildren(true);
    GBaseStage::onExit();
}

void GGameStage::createStageUi()
{
}

} // namespace DenGame
