// Start-up and the app's trips to the background.
#include "app/GAppDelegate.h"

#include "app/GGameScene.h"
#include "app/GGlobals.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "map/GGameProgress.h"
#include "map/GMapScene.h"
#include "scenes/GIntroScene.h"
#include "scenes/GTitleScene.h"
#include "text/GAVCenter.h"
#include "text/GMsgCenter.h"

namespace DenGame {
namespace {

constexpr float kFrameInterval = 1.0f / 60;
constexpr engine::Size kDesignResolution { 1136, 640 };

engine::Ref<engine::Scene> firstScene(GFirstScene first)
{
    switch (first) {
    case GFirstScene::Title:
        break;
    case GFirstScene::Intro:
        return GIntroScene::createScene();
    case GFirstScene::ChapterMap:
        GGameProgress::loadStartupValues();
        return GMapScene::createScene();
    case GFirstScene::Tutorial:
        // The tutorial is stage 0 of the main chapter, whatever the progress.
        GGameProgress::loadStartupValues();
        g_chapter = kMainChapter;
        g_level = 0;
        return GGameScene::createScene(GGameScene::kTutorialStage);
    case GFirstScene::Stage:
        return GGameScene::createScene(GGameScene::kNormalStage);
    }
    return GTitleScene::createScene();
}

} // namespace

bool GAppDelegate::applicationDidFinishLaunching()
{
    // The window itself (named "Brushtrail", RGBA 8, depth 24, stencil 8) is opened by the
    // platform runner before start-up.
    engine::Director& director = engine::Director::instance();
    director.setFrameInterval(kFrameInterval);
    director.setDesignResolution(kDesignResolution);
    GAVCenter::getInstance();
    // The language and the texts of play, for the stages that start without the title.
    GGameProgress::loadLanguage(engine::deviceLanguage());
    GMsgCenter::getInstance()->loadMessageData("play_msg");
    director.runWithScene(firstScene(m_first));
    return true;
}

void GAppDelegate::applicationDidEnterBackground()
{
    engine::Director::instance().stopAnimation();
    engine::AudioEngine::instance().pauseAll();
}

void GAppDelegate::applicationWillEnterForeground()
{
    engine::Director::instance().startAnimation();
    engine::AudioEngine::instance().resumeAll();
}

} // namespace DenGame
