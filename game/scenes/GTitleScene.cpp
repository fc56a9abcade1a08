// The title scene: start-up values, the drifting landscape, logo, start button and back key.
#include "scenes/GTitleScene.h"

#include "app/GGameScene.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "map/GGameProgress.h"
#include "scenes/BackKeyEndsGame.h"
#include "scenes/GIntroScene.h"
#include "text/GAVCenter.h"
#include "ui/GSpriteButton.h"

namespace DenGame {
namespace {

// Builds the title in onEnter and then waits for the start button, whose callback onStartGame
// picks the next scene from the saved progress. Start-up values are loaded first, then the sound
// centre is initialised, and only then are the pictures made and the sound played. The landscape
// layers share a tag, by which the resize listener finds them, and m_windowWidth lets it work out
// how far each has drifted. onExit drops both listeners and the atlas frames.
constexpr const char* kAtlas = "game_title.plist";
// The landscape pictures are drawn for a 1600 x 900 screen.
constexpr float kLandscapeWidth = 1600;
constexpr float kLandscapeHeight = 900;
constexpr float kDriftSeconds = 4;
// The front layer covers 55 points in the time the back one covers 40, and this difference in
// speed gives the landscape depth.
constexpr float kFrontDrift = 55;
constexpr float kBackDrift = 40;
constexpr float kFadeInSeconds = 3;
constexpr engine::Vec2 kLogoPosition { 330, 270 };
constexpr float kLogoScale = 0.8f;
constexpr engine::Vec2 kStartPosition { 330, 110 };
constexpr int kBackZ = 1;
constexpr int kFrontZ = 2;
constexpr int kLogoZ = 10;
constexpr int kStartZ = 11;
constexpr float kLogoSoundVolume = 0.7f;
constexpr float kLeaveFadeSeconds = 1;

constexpr int kLandscapeTag = 1;

// Stretches a layer of the landscape to the window, its right edge `drifted` points right of the
// window's right edge.
void fitLandscape(engine::Node& picture, float drifted)
{
    const engine::Size window = engine::Director::instance().visibleSize();
    picture.setPosition(window.width + drifted, window.height / 2);
    // Width and height scale separately, so the picture follows the window's shape: a window of
    // 800 x 900 gives 0.5 across and 1 upwards.
    picture.setScale(window.width / kLandscapeWidth, window.height / kLandscapeHeight);
}

// One layer of the landscape, drifting right by `drift` points once.
void addLandscape(engine::Node& parent, const char* file, int z, float drift)
{
    auto picture = engine::Sprite::createWithFile(file);
    if (!picture)
        return;
    // fitLandscape sets the position of the right edge, so the anchor has to be the middle of that
    // edge.
    picture->setAnchorPoint({ 1, 0.5f });
    fitLandscape(*picture, 0);
    picture->runAction(engine::MoveBy::create(kDriftSeconds, { drift, 0 }));
    parent.addChild(picture, z, kLandscapeTag);
}

} // namespace

engine::Ref<engine::Scene> GTitleScene::createScene()
{
    auto scene = engine::Scene::create();
    scene->addChild(create(), 1, kLayerTag);
    return scene;
}

engine::Ref<GTitleScene> GTitleScene::create()
{
    return engine::Ref<GTitleScene>(new GTitleScene());
}

void GTitleScene::onEnter()
{
    engine::Layer::onEnter();
    // Kept in a member so that onExit can drop it.
    m_keyboardListener = listenBackKeyEndsGame(*this);

    GGameProgress::loadStartupValues();
    // A fresh install has just switched sound back on: the sound centre hears of it.
    GAVCenter::getInstance()->init();

    engine::SpriteFrameCache::instance().addFrames(kAtlas);
    addLandscape(*this, "game_title_front.png", kFrontZ, kFrontDrift);
    addLandscape(*this, "game_title_back.png", kBackZ, kBackDrift);
    if (auto logo = engine::Sprite::createWithFrameName("title_logo.png")) {
        logo->setPosition(kLogoPosition);
        logo->setScale(kLogoScale);
        logo->setOpacity(0);
        logo->runAction(engine::FadeIn::create(kFadeInSeconds));
        addChild(logo, kLogoZ);
    }
    if (auto start = GSpriteButton::create("title_btn_start.png")) {
        start->setPosition(kStartPosition);
        start->setOpacity(0);
        start->setName(kStartButtonName);
        // The callback uses this layer directly; the button is its child.
        start->setCallback([this](engine::Node* sender, int tag) { onStartGame(sender, tag); });
        start->runAction(engine::FadeIn::create(kFadeInSeconds));
        addChild(start, kStartZ);
    }
    GAVCenter::getInstance()->playSound("sounds/game_logo.mp3", false, kLogoSoundVolume);

    // A window resized on the title: the landscape covers the new shape, its drift carried on.
    m_windowWidth = engine::Director::instance().visibleSize().width;
    // The handle is kept because the dispatcher belongs to the Director and not to this layer:
    // onExit must remove the listener, whose callback captures `this`.
    m_resizeListener = engine::Director::instance().eventDispatcher().addCustomListener(
        engine::Director::kVisibleSizeChanged, [this](const engine::CustomEvent&) {
            // The distance from the old right edge is the drift so far. At a width of 1600 a layer
            // at x = 1620 has drifted 20; after a resize to 2000 it is placed at 2020. Logo and
            // button have another tag and keep their fixed positions.
            for (const auto& child : children())
                if (child->tag() == kLandscapeTag)
                    fitLandscape(*child, child->position().x - m_windowWidth);
            // Updated after the loop, since every layer's drift is measured against the old width.
            m_windowWidth = engine::Director::instance().visibleSize().width;
        });
}

void GTitleScene::onExit()
{
    dropEventListener(m_keyboardListener);
    if (m_resizeListener)
        engine::Director::instance().eventDispatcher().removeListener(m_resizeListener.get());
    m_resizeListener = nullptr;
    engine::SpriteFrameCache::instance().removeFrames(kAtlas);
    engine::Layer::onExit();
}

std::optional<GPressTarget> GTitleScene::playerPressTarget(std::string_view name, int index) const
{
    const auto* start = childByName<GSpriteButton>(kStartButtonName);
    if (name != "start" || index > 0 || !start)
        return std::nullopt;
    // The point is converted to world space from the button itself, so it follows the button if
    // that is moved. The target counts as enabled once the 3 s fade has brought the opacity to
    // 255.
    return GPressTarget { start->convertToWorldSpaceAR({}), start->isButtonEnabled() && start->opacity() == 255 };
}

bool GTitleScene::playerIsSettled() const
{
    // Looks at direct children only, which is where all the actions of onEnter run. The 4 s drift
    // is the longest and decides the moment; an endlessly repeating action on a child would keep
    // the title from ever settling.
    for (const auto& child : children())
        if (child->runningActionCount() > 0)
            return false;
    return true;
}

void GTitleScene::onStartGame(engine::Node*, int)
{
    // Stays empty unless a case fills it, so a new value of GTitleNext needs its own case before
    // replaceScene is reached.
    engine::Ref<engine::Scene> next;
    switch (GGameProgress::getTitleNext()) {
    case GTitleNext::Intro:
        next = GIntroScene::createScene();
        break;
    case GTitleNext::TutorialStage:
        next = GGameScene::createScene(GGameScene::kTutorialStage);
        break;
    case GTitleNext::ChapterMap:
        next = GGameScene::createScene(GGameScene::kChapterMap);
        break;
    }
    engine::Director::instance().replaceScene(next, kLeaveFadeSeconds);
}

} // namespace DenGame
