// The chapter map's reward after a stage: the clear stamp, the stage lighting up, the strip
// moving on, and the one-time all-clear scene once both chapters are complete.
#include "map/GMapScene.h"

#include "app/GGlobals.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "map/GGameProgress.h"
#include "map/GMapSceneParts.h"
#include "text/GAVCenter.h"
#include "text/GMsgCenter.h"
#include "tutorial/GStageBrushtrail.h"
#include "ui/GSpriteButton.h"

namespace DenGame {

// Plays the reward for the stage just finished, then checks whether both chapters are complete.
// showClearAnimation takes the news from g_newclear, locks the strip and animates the nodes that
// loadPage laid out. Its two delayed steps must keep their order: at 2.2 seconds the strip is
// unlocked and moves on, at 2.3 seconds showAllClearScene may lock it again, and a later unlock
// would undo that.
void GMapScene::showClearAnimation()
{
    GScrollNode* shown = currentStrip();
    const int count = GGameProgress::getStageCount(m_shownChapter);
    const int level = g_level;
    const int news = g_newclear;
    // Cleared before the checks, so the news is used up even on an early return.
    g_newclear = 0;
    if (!shown || level < 1 || level > count)
        return;
    const engine::Size w = engine::Director::instance().visibleSize();
    shown->enableTouch(false);
    if (news == 2)
        if (engine::Node* cross = shown->getCellNodeFromTag(level + kMarkTagOffset))
            cross->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.6f), engine::FadeOut::create(1.2f), engine::RemoveSelf::create()));
    if (engine::Node* picture = shown->getCellNodeFromTag(level))
        picture->runAction(engine::Sequence::create(
            engine::DelayTime::create(1.5f), engine::TintTo::create(0.5f, engine::Color3B::white())));
    // At width 1000, level 3 has its cell at 2000: the stamp starts at 3100, beyond the cell's
    // right edge, and lands at 2620, where addStage puts it.
    const float cellX = static_cast<float>(level - 1) * w.width;
    if (engine::Sprite* stamp
        = addStageMark(*shown, true, level, { cellX + w.width + 100, w.height / 2 + 100 }, 10)) {
        stamp->runAction(engine::Sequence::create(engine::DelayTime::create(1),
            engine::Ease::create(engine::MoveTo::create(0.3f, { cellX + w.width / 2 + 120, w.height / 2 + 100 }),
                engine::Easing::bounceOut())));
    }
    GAVCenter::getInstance()->playSound("sounds/tada_clear.mp3", false, 1);
    // The reference keeps the strip alive until the delayed step has run.
    engine::Ref<GScrollNode> keep(shown);
    later(2.2f, [keep, level, count] {
        keep->enableTouch(true);
        // The level used as a zero-based index is the next stage; after the last stage the strip
        // stays.
        if (level < count)
            keep->setViewCell(level, true, 0.5f);
    });
    later(2.3f, [this] { showAllClearScene(); });
}

void GMapScene::showAllClearScene()
{
    // Needs clear levels of at least 59 and 18 with no skipped stage left in either chapter.
    if (GGameProgress::isAllClearShown() || GGameProgress::getClearLevel(kMainChapter) <= 58
        || GGameProgress::getClearLevel(kExtraChapter) <= 17 || hasUncompleteStage(kExtraChapter)
        || hasUncompleteStage(kMainChapter) || childByName(kAllClearName))
        return;
    // The presenter stays beside the all-clear message while it is shown.
    auto presenter = GStageBrushtrail::create();
    addChild(presenter, 1000, kAllClearName);
    presenter->showTutorialFox(true, 0);
    presenter->showTutorialFox(false, 9.5f);
    GMsgCenter::getInstance()->showBalloonMessage(
        presenter.get(), { 510, 230 }, { 400, 300 }, false, "play_msg", "p33", 24, engine::Color3B::black(), 0, 9);
    engine::Ref<GScrollNode> shown(currentStrip());
    if (shown)
        shown->enableTouch(false);
    enableControls(false);
    later(9, [this, shown] {
        if (shown)
            shown->enableTouch(true);
        enableControls(true);
    });
    // Recorded at the start, so leaving the map midway does not bring the scene back.
    GGameProgress::setAllClearShown();
}

} // namespace DenGame
