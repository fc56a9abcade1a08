// The normal stage's meeting points with other parts of the game: the stage interface (tag 2),
// the options view (tag 7), the item panel (tag 9), the message catalogue, the chapter map and the
// ending scene. A cleared stage leads back to the chapter map.
#include "field/GGameStage.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "items/GItemPanel.h"
#include "map/GMapScene.h"
#include "scenes/GEndingScene.h"
#include "text/GMsgCenter.h"
#include "ui/GOptionView.h"
#include "ui/GStageUi.h"

namespace DenGame {
namespace {

constexpr int kUiDepth = 5;

} // namespace

void GGameStage::createStageUi()
{
    addChild(GStageUi::create(false), kUiDepth, kUiTag);
}

engine::Ref<engine::Node> GGameStage::createOptionView()
{
    return GOptionView::create();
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
