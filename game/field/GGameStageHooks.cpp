// The normal stage's meeting points with other parts of the game: the item panel (tag 9), the
// message catalogue, the chapter map and the ending scene, and those that join it later: the stage
// interface (tag 2) and the options view (tag 7). Until the options view exists, the view that the
// stage opens offers the one way on after a failure: the retry. A cleared stage leads back to the
// chapter map.
#include "field/GGameStage.h"

#include "app/GGlobals.h"
#include "app/GameEvents.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "items/GItemPanel.h"
#include "map/GGameProgress.h"
#include "map/GMapScene.h"
#include "scenes/GEndingScene.h"
#include "text/GMsgCenter.h"
#include "ui/GSpriteButton.h"

namespace DenGame {
namespace {

constexpr int kRetryButtonTag = 2;

// The way the options view leaves: up out of the window, then gone.
void closeView(engine::Node* view)
{
    const engine::Size window = engine::Director::instance().visibleSize();
    view->stopAllActions();
    view->runAction(engine::Sequence::create(
        engine::Ease::create(
            engine::MoveTo::create(0.35f, { window.width / 2, window.height + 500 }), engine::Easing::out(0.2f)),
        engine::RemoveSelf::create()));
}

} // namespace

// The stage interface joins the stage later.
void GGameStage::createStageUi()
{
}

engine::Ref<engine::Node> GGameStage::createOptionView()
{
    auto view = engine::Node::create();
    auto retry = GSpriteButton::create("option_btn_retry.png");
    if (!retry)
        return nullptr;
    retry->setTag(kRetryButtonTag);
    retry->setCallback([view = view.get()](engine::Node* sender, int) {
        static_cast<GSpriteButton*>(sender)->enableButton(false);
        sendGameEvent(EVT_RESUME_GAME);
        sendGameEvent(EVT_RETRY_STAGE);
        closeView(view);
    });
    view->addChild(retry, 1, kRetryButtonTag);
    return view;
}

// The items the player did not use, in a stage that gave some.
int GGameStage::remainItemCount() const
{
    const auto* panel = childByTag<GItemPanel>(GItemPanel::kTag);
    return panel && panel->hasItems() ? panel->getRemainItemCount() : 0;
}

std::string GGameStage::playMessage(const std::string& key)
{
    return GMsgCenter::getInstance()->getShownMsg("play_msg", key.c_str());
}

void GGameStage::leaveClearedStage()
{
    engine::Director::instance().replaceScene(GMapScene::createScene(), 1.0f);
}

void GGameStage::showEndingScene()
{
    engine::Director::instance().replaceScene(GEndingScene::createScene(), 2.0f);
}

} // namespace DenGame
