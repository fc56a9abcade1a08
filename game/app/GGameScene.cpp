// The loading scene: its picture, its label and the hand-over to the next scene.
#include "app/GGameScene.h"

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "field/GBaseStage.h"
#include "map/GMapScene.h"

namespace DenGame {
namespace {

// Shows a loading picture for a moment, then leads on to the scene a code names. createScene()
// stores the code in the layer, onEnter() builds the picture and label and starts a one-shot
// timer, and onNextScene() makes the target and fades to it. The target is made only then, so its
// set-up comes after the loading layer has entered.
constexpr float kShowSeconds = 1.2f;
constexpr float kFadeSeconds = 1.0f;
// The label is always in the English font, whatever the language.
constexpr const char* kLabelFont = "locale/fonts/en/fontr1.ttf";

} // namespace

engine::Ref<engine::Scene> GGameScene::createNextScene(int code)
{
    if (code == kChapterMap)
        return GMapScene::createScene();
    // Any code but kChapterMap, so both 0 and 2, is passed on unchanged.
    return GBaseStage::createScene(code);
}

engine::Ref<engine::Scene> GGameScene::createScene(int code)
{
    auto scene = engine::Scene::create();
    auto layer = create();
    layer->setNextScene(code);
    scene->addChild(layer, 1, kLayerTag);
    return scene;
}

engine::Ref<GGameScene> GGameScene::create()
{
    return engine::Ref<GGameScene>(new GGameScene());
}

void GGameScene::onEnter()
{
    engine::Layer::onEnter();
    const engine::Size window = engine::Director::instance().visibleSize();
    // A picture or label that cannot be made is left out; the timer below starts either way.
    if (auto picture = engine::Sprite::createWithFile("sunglass.png")) {
        picture->setPosition(window.width / 2, window.height / 2);
        addChild(picture);
    }
    if (auto label = engine::Label::create("Loading.....", kLabelFont, 18)) {
        label->setPosition(window.width / 2, 40);
        addChild(label);
    }
    scheduleOnce(&GGameScene::onNextScene, kShowSeconds);
}

std::string GGameScene::playerSceneName() const { return "loading:" + std::to_string(m_nextScene); }

void GGameScene::onNextScene(float)
{
    if (auto scene = createNextScene(m_nextScene))
        engine::Director::instance().replaceScene(scene, kFadeSeconds);
}

} // namespace DenGame
