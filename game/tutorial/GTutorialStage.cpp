// The tutorial stage: its texts, its field and interface, and the way on when it cannot be played.
#include "tutorial/GTutorialStage.h"

#include "app/GGameScene.h"
#include "app/GGlobals.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "field/GStageFile.h"
#include "text/GMsgCenter.h"
#include "tutorial/GTutorialField.h"
#include "ui/GStageUi.h"

namespace DenGame {
namespace {

constexpr int kFieldDepth = 4;
constexpr int kUiDepth = 5;
constexpr float kMapFadeSeconds = 1.0f;

} // namespace

engine::Ref<GTutorialStage> GTutorialStage::create()
{
    engine::Ref<GTutorialStage> stage(new GTutorialStage());
    if (!stage->init())
        return nullptr;
    GMsgCenter& messages = *GMsgCenter::getInstance();
    messages.loadMessageData("once_msg");
    messages.loadMessageData("play_msg");
    g_stage = stage.get();
    return stage;
}

GTutorialStage::~GTutorialStage()
{
    if (g_stage == this)
        g_stage = nullptr;
}

void GTutorialStage::onEnter()
{
    GBaseStage::onEnter();
    auto field = GTutorialField::create();
    addChild(field, kFieldDepth, kFieldTag);
    addChild(GStageUi::create(true), kUiDepth, kUiTag);
    if (field->loadStage(g_level))
        return;
    // The lesson is a welcome, not a gate: without it the player still reaches the stages.
    setVisible(false);
    engine::log::warning("stage", "cannot load the tutorial '" + stageFileSource(g_chapter, g_level) + "'; opening the chapter map");
    engine::Director::instance().replaceScene(GGameScene::createScene(GGameScene::kChapterMap), kMapFadeSeconds);
}

void GTutorialStage::onExit()
{
    removeAllChildren(true);
    GBaseStage::onExit();
}

} // namespace DenGame
