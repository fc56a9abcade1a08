// The chapter map: entering, the pages and their cells, starting a stage, snapping to a page,
// switching chapters and the back key.
#include "map/GMapScene.h"

#include "app/GGameScene.h"
#include "app/GGlobals.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "field/GStageFile.h"
#include "map/GGameProgress.h"
#include "map/GMapSceneParts.h"
#include "text/GAVCenter.h"
#include "text/GLabelUtil.h"
#include "text/GMsgCenter.h"
#include "ui/GSpriteButton.h"

#include <array>
#include <cmath>

namespace DenGame {
namespace {

// Builds the map when the layer enters and takes it down when it leaves. onEnter places one page
// per chapter, one above the other, and loadPage and addStage fill each page's horizontal strip
// cell by cell from the saved progress. A tap on a strip arrives in nodeCellTouched, which filters
// it before startStage changes the scene; the end of a scroll arrives in nodeScrollEnd, which
// snaps to a whole cell. m_shownChapter says which page is on screen, and switchChapter moves the
// pages, highlight and background to match it and reports the choice to GGameProgress.
constexpr std::array<int, 59> kStarsMain { 1, 1, 1, 1, 1, 2, 3, 3, 3, 1, 2, 2, 3, 4, 1, 2, 3, 4, 2, 3, 4, 3, 3, 3, 5, 2,
    4, 3, 5, 4, 4, 5, 2, 3, 4, 4, 4, 4, 3, 4, 2, 3, 5, 4, 3, 4, 2, 4, 3, 4, 4, 5, 5, 4, 4, 5, 4, 5, 2 };
// Both star tables are indexed by stage - 1 and hold 59 and 18 entries, so a chapter's stage count
// must not grow beyond its table.
constexpr std::array<int, 18> kStarsExtra { 1, 1, 2, 3, 4, 4, 3, 1, 2, 4, 1, 2, 4, 5, 3, 4, 3, 4 };

constexpr float kChapterSwitchSeconds = 0.6f;
constexpr float kExtraGuideDelay = 0.7f;
constexpr float kSnapSeconds = 0.5f;
constexpr float kStartFadeSeconds = 1.0f;
// A stage starts only from a tap on the middle of the screen.
constexpr engine::Size kTapArea { 500, 300 };
constexpr const char* kSealedMark = "sealed";

engine::Color3B backgroundColour(int chapter)
{
    return chapter == kExtraChapter ? engine::Color3B { 168, 204, 26 } : engine::Color3B { 210, 152, 40 };
}

engine::Color3B highlightColour(int chapter)
{
    return chapter == kExtraChapter ? engine::Color3B { 50, 83, 7 } : engine::Color3B { 65, 44, 2 };
}

// The rectangle is 172 by 60: for the main chapter it spans height - 75 to height - 15, so its
// middle lies level with the button that addChapterMenu puts at height - 45. The extra chapter's
// 140 matches the button at 110 in the same way.
engine::Vec2 highlightPosition(int chapter) { return { 10, mapScreen().height - (chapter == kExtraChapter ? 140 : 75) }; }

// A null page, or one with another tag, counts as the main chapter.
int chapterOfPage(const engine::Node* page) { return page && page->tag() == GMapScene::kPage2Tag ? kExtraChapter : kMainChapter; }

// The stage's picture, or the chapter's sealed door when the picture or the stage file is missing.
engine::Ref<engine::Sprite> stagePicture(int chapter, int stage)
{
    const std::string file = "stage_overview" + std::to_string(chapter) + "_" + std::to_string(stage) + ".png";
    // The stage file is tested first, so a stage without one gets the sealed door even if its
    // picture exists.
    if (stageFileExists(chapter, stage))
        if (auto picture = engine::Sprite::createWithFile(file))
            return picture;
    auto sealed = engine::Sprite::createWithFile("stage_sealed" + std::to_string(chapter) + ".png");
    // Falls back to an empty sprite because addStage uses the result without a null check.
    if (!sealed)
        sealed = engine::Sprite::create();
    // nodeCellTouched recognises an unplayable stage by this name, so the empty fallback has to
    // carry it too.
    sealed->setName(kSealedMark);
    return sealed;
}

} // namespace

engine::Ref<engine::Scene> GMapScene::createScene()
{
    auto scene = engine::Scene::create();
    if (auto layer = create())
        scene->addChild(layer, kLayerTag, kLayerTag);
    return scene;
}

engine::Ref<GMapScene> GMapScene::create()
{
    engine::Ref<GMapScene> layer(new GMapScene());
    return layer->init() ? layer : nullptr;
}

bool GMapScene::init() { return true; }

int GMapScene::getStars(int chapter, int stage)
{
    // The range check also protects the table lookup. Stage 14 of the extra chapter reads entry 13
    // and gives 5; stage 0 gives 0, which addStage would draw as five blank stars.
    if (stage < 1 || stage > GGameProgress::getStageCount(chapter))
        return 0;
    return chapter == kExtraChapter ? kStarsExtra[static_cast<std::size_t>(stage - 1)]
                                    : kStarsMain[static_cast<std::size_t>(stage - 1)];
}

// The order matters: the atlases come before anything made from a frame name, and m_shownChapter
// is set before the background, pages and highlight that depend on it.
void GMapScene::onEnter()
{
    engine::Layer::onEnter();
    m_keyboardListener = engine::EventListenerKeyboard::create();
    m_keyboardListener->onKeyReleased = [this](engine::KeyCode key) {
        if (key == engine::KeyCode::Back)
            onBackKey();
    };
    addEventListener(m_keyboardListener);
    GAVCenter::getInstance()->stopAllSounds();
    GMsgCenter::getInstance()->loadMessageData("play_msg");

    // Listed in chapter order and read below as cleared[chapter - 1], which relies on the main
    // chapter being 1 and the extra chapter 2.
    const int cleared[] = { GGameProgress::getClearLevel(kMainChapter), GGameProgress::getClearLevel(kExtraChapter) };
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    for (const char* atlas : kMapAtlases)
        (void)frames.addFrames(std::string(atlas) + ".plist", std::string(atlas) + ".png");

    // Any value of g_chapter other than the extra chapter opens the main one.
    m_shownChapter = g_chapter == kExtraChapter ? kExtraChapter : kMainChapter;
    const engine::Size w = mapScreen();
    addChapterMenu();
    auto background = engine::ColorLayer::create(engine::Color4B { 255, 255, 255, 255 }, w);
    background->setColor(backgroundColour(m_shownChapter));
    addChild(background, 0, kBackgroundTag);
    addTrophyButton();

    for (const int chapter : { kMainChapter, kExtraChapter }) {
        auto page = engine::Node::create();
        // The hidden page waits one screen height away, main above and extra below. switchChapter
        // uses the same offsets as its targets.
        const float away = chapter == kMainChapter ? w.height : -w.height;
        page->setPosition(0, chapter == m_shownChapter ? 0 : away);
        addChild(page, 1, chapter == kMainChapter ? kPage1Tag : kPage2Tag);
        loadPage(page.get(), chapter, cleared[chapter - 1]);
    }
    auto highlight = engine::ColorLayer::create(engine::Color4B { 255, 255, 255, 255 }, { 172, 60 });
    highlight->setColor(highlightColour(m_shownChapter));
    highlight->setPosition(highlightPosition(m_shownChapter));
    // Z-order 79 keeps the highlight just below the menu at 80, so the chapter buttons are drawn
    // over it.
    addChild(highlight, 79, kChapterHighlightName);

    // Has to follow the loadPage calls: the animation works on the nodes they create, and it
    // resets g_newclear, which they still read.
    if (g_newclear > 0)
        showClearAnimation();
    GAVCenter::getInstance()->playSound("sounds/mapscene_bg.mp3", true, 0.6f);
}

void GMapScene::onExit()
{
    dropEventListener(m_keyboardListener);
    engine::Layer::onExit();
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    for (const char* atlas : kMapAtlases)
        frames.removeFrames(std::string(atlas) + ".plist");
    // onEnter builds the whole tree anew, so children left here would be there twice after a
    // second entry.
    removeAllChildren();
}

void GMapScene::addChapterMenu()
{
    const engine::Size w = mapScreen();
    auto menu = engine::Menu::create();
    const std::pair<const char*, int> items[] = { { "map_btn_main.png", kMenuItemMainTag },
        { "map_btn_extra.png", kMenuItemExtraTag } };
    for (const auto& [frame, tag] : items) {
        auto picture = engine::Sprite::createWithFrameName(frame);
        if (!picture)
            continue;
        // The init capture gives the callback its own copy of the tag; a structured binding cannot
        // be captured by plain name before C++20.
        auto item = engine::MenuItem::create(picture, [this, tag = tag](engine::MenuItem& sender) {
            if (tag == kMenuItemMainTag)
                menuMainChapter(&sender);
            else
                menuExtraChapter(&sender);
        });
        item->setPosition(97, w.height - (tag == kMenuItemMainTag ? 45 : 110));
        menu->addChild(item, 0, tag);
    }
    menu->setPosition(0, 0);
    addChild(menu, 80, kMenuTag);
}

void GMapScene::addTrophyButton()
{
    auto button = GSpriteButton::create("map_btn_trophy.png");
    if (!button)
        return;
    const engine::Size w = mapScreen();
    button->setPosition(w.width - 70, 70);
    button->setCallback([this](engine::Node* sender, int tag) { onTouchTrophyButton(sender, tag); });
    // The mark is a child of the button, so it is placed relative to the button and moves with it.
    if (GGameProgress::hasNewTrophy())
        if (auto mark = engine::Sprite::createWithFrameName("map_mark_new.png")) {
            mark->setRotation(30);
            mark->setAnchorPoint({ 1, 0.5f });
            mark->setPosition(30, 80);
            button->addChild(mark, 1, kNewTrophyMarkTag);
        }
    addChild(button, 20, kTrophyButtonName);
}

// Each addStage call appends one screen-wide cell, so the stages must be added in increasing
// order. The chapter must already be known to m_shownChapter, which decides the cell the strip
// opens on.
void GMapScene::loadPage(engine::Node* page, int chapter, int clearLevel)
{
    const engine::Size w = mapScreen();
    const int count = GGameProgress::getStageCount(chapter);
    auto strip = GScrollNode::create(w.width, w.height);
    strip->setScrollDirection(GScrollNode::kScrollHorizontal);
    strip->setDelegator(this);
    page->addChild(strip, 10, kStripTag);
    for (int stage = 1; stage <= count; ++stage) {
        int state = kStateNotDone;
        if (stage <= clearLevel) {
            const bool justPlayed = chapter == g_chapter && stage == g_level;
            // A stage just played with g_newclear 2 keeps its cross even when it no longer counts
            // as skipped, so that showClearAnimation has a cross to fade out.
            if (GGameProgress::isStageSkipped(chapter, stage) || (justPlayed && g_newclear == 2))
                state = kStateSkipped;
            else if (justPlayed && g_newclear == 1 && stage == clearLevel)
                state = kStateNotDone; // the clear animation reveals it
            else
                state = kStateCleared;
        }
        // Only the first stage not yet done can be skipped: with clearLevel 4 that is stage 5. The
        // last stage of a chapter never gets the button.
        const bool withSkipButton = stage == clearLevel + 1 && stage < count;
        addStage(strip.get(), chapter, stage, state, withSkipButton, w, getStars(chapter, stage));
    }
    // The height is added once here, while each addStage adds only width.
    strip->addCellSize(0, w.height);
    // Cell indices start at 0, so g_level - 1 is the stage last played. For the other chapter
    // clearLevel itself is the index of the next stage: 4 opens on stage 5.
    strip->setViewCell(chapter == m_shownChapter ? g_level - 1 : clearLevel, false, 0);
}

void GMapScene::addStage(
    GScrollNode* strip, int chapter, int stage, int state, bool withSkipButton, engine::Size w, int stars)
{
    // The strip's width so far is the left edge of the new cell. On a screen 1000 wide the third
    // stage starts at 2000 and has its centre at 2500.
    const float cx = strip->getCellsSize().width + w.width / 2;
    const float cy = w.height / 2;
    auto picture = stagePicture(chapter, stage);
    picture->setPosition(cx, cy);
    // Black hides the picture's content, and playerDump reports a stage as dark by this exact
    // colour.
    if (state == kStateNotDone)
        picture->setColor(engine::Color3B::black());
    // The stage number as tag is how taps, the clear animation and the player's press targets find
    // the picture again.
    strip->addItem(picture, 3, stage);

    auto bar = engine::DrawNode::create();
    // The bar runs from the cell's centre to the top edge in the main chapter and to the bottom
    // edge in the extra one. Z-order 1 puts it behind the circle and the picture.
    bar->drawSolidRect({ cx - 1.5f, cy }, { cx + 1.5f, chapter == kMainChapter ? w.height : 0 }, engine::Color4F {});
    strip->addItem(bar, 1, engine::kNoTag);

    addMapSprite(*strip, "map_thumbnail_circle" + std::to_string(chapter) + ".png", { 0.5f, 0.5f }, { cx, cy }, 2);
    addMapSprite(*strip, "map_text_stage.png", { 1, 0 }, { cx - 130, cy + 57 }, 2);
    const engine::Sprite* units
        = addMapSprite(*strip, "stage_number" + std::to_string(stage % 10) + ".png", { 1, 0 }, { cx - 130, cy + 80 }, 2);
    // The number is set from right to left: the units digit first, then the tens digit to its
    // left, past the width of the units and a gap of 10. Stage 7 shows as 07; two digits allow
    // stages up to 99.
    const float unitsWidth = units ? units->contentSize().width : 0;
    addMapSprite(*strip, "stage_number" + std::to_string(stage / 10) + ".png", { 1, 0 },
        { cx - 130 - (unitsWidth + 10), cy + 80 }, 2);
    // Stars also run from right to left, so the blanks come first: with 2 stars, k 0 to 2 are
    // blank and k 3 and 4, the leftmost, are filled.
    for (int k = 0; k < 5; ++k)
        addMapSprite(*strip, k < 5 - stars ? "map_blank_star.png" : "map_fill_star.png", { 1, 0 },
            { cx - 130 - 60.0f * static_cast<float>(k), cy + 2 }, 2);

    // The skip button and the clear stamp share one place, but a cell never gets both here. A
    // stage waiting for its clear animation has no button either, because it equals clearLevel and
    // the button belongs to clearLevel + 1.
    if (state == kStateNotDone && withSkipButton) {
        if (auto skip = GSpriteButton::create("map_btn_skip.png")) {
            skip->setPosition(cx + 120, cy + 100);
            skip->setCallback([this](engine::Node* sender, int tag) { onGiveup(sender, tag); });
            strip->addItem(skip, 20, kSkipButtonTag);
        }
    } else if (state == kStateCleared) {
        addStageMark(*strip, true, stage, { cx + 120, cy + 100 }, 10);
    } else if (state == kStateSkipped) {
        addStageMark(*strip, false, stage, { cx, cy }, 10);
    }
    // Must stay last: cx above was derived from the width before this cell was counted.
    strip->addCellSize(w.width, 0);
}

// The map is the delegate of more than one strip and tells them apart by tag. A tap anywhere on
// the trophy strip closes the trophy view; a tap on a chapter strip must pass each check below
// before the stage starts.
void GMapScene::nodeCellTouched(GScrollNode* node, long index, engine::Vec2 point)
{
    if (node->tag() == kTrophyStripTag) {
        closeTrophyView();
        return;
    }
    if (node->tag() != kStripTag)
        return;
    const engine::Size w = mapScreen();
    // On a screen of 1000 by 600 the accepted area is 250 to 750 across and 150 to 450 up.
    const engine::Rect middle((w.width - kTapArea.width) / 2, (w.height - kTapArea.height) / 2, kTapArea.width,
        kTapArea.height);
    if (!middle.contains(point))
        return;
    const int chapter = chapterOfPage(node->parent());
    const int stage = static_cast<int>(index) + 1;
    // Cleared stages and the one after them are open: with clear level 4, indices 0 to 4 pass,
    // which are stages 1 to 5. The first test is needed once all stages are cleared, when the next
    // index would lie past the last stage.
    if (stage > GGameProgress::getStageCount(chapter) || GGameProgress::getClearLevel(chapter) < index)
        return;
    // The last main stage stays locked while a stage of that chapter is still skipped; the extra
    // chapter has no such lock.
    if (chapter == kMainChapter && stage == GGameProgress::getStageCount(kMainChapter) && hasUncompleteStage(kMainChapter)) {
        showLockedMessage();
        return;
    }
    // A stage whose picture or file is missing shows the sealed door and cannot be played.
    const engine::Node* picture = node->getCellNodeFromTag(stage);
    if (!picture || picture->name() == kSealedMark)
        return;
    // Stops a second tap during the fade from starting the stage again.
    node->enableTouch(false);
    startStage(stage);
}

void GMapScene::startStage(int stage)
{
    GGameProgress::startStage(stage);
    // From here on playerIsSettled reports false, even if no action is running.
    m_leaving = true;
    engine::Director::instance().replaceScene(GGameScene::createScene(GGameScene::kNormalStage), kStartFadeSeconds);
}

void GMapScene::showLockedMessage()
{
    const std::string text = GMsgCenter::getInstance()->getShownMsg("play_msg", "p14");
    const engine::Size w = mapScreen();
    auto label = GLabelUtil::createTTFLabel(
        text, GLabelUtil::fontPath("fontb1.ttf"), engine::Color3B::white(), 30, { w.width / 2, w.height / 2 }, { 0.5f, 0.5f });
    if (!label)
        return;
    label->setAlignment(engine::TextAlign::Center);
    label->enableOutline({ 0, 0, 0, 245 }, 2);
    label->enableShadow({ 0, 0, 0, 255 }, { 2, -2 });
    addChild(label, 20);
    // The text rests for 1.5 seconds, then rises 200 while fading for 3 seconds, and removes
    // itself after 4.5 seconds in all.
    label->runAction(engine::Sequence::create(engine::DelayTime::create(1.5f),
        engine::Spawn::create(engine::MoveBy::create(3, { 0, 200 }), engine::FadeOut::create(3)),
        engine::RemoveSelf::create()));
}

void GMapScene::nodeScrollEnd(GScrollNode* node)
{
    // Only the chapter strips snap; the trophy strip stays where it comes to rest.
    if (node->tag() != kStripTag)
        return;
    const float x = node->getScrollSize().width;
    // The offset turns negative as the strip moves on, so it is rounded to the nearest cell and
    // the sign dropped. At width 1000, -2600 gives floor(-2.1) = -3 and index 3, while -2400 gives
    // index 2.
    const long index = std::labs(static_cast<long>(std::floor(x / mapScreen().width + 0.5f)));
    node->setViewCell(index, true, kSnapSeconds);
}

bool GMapScene::hasUncompleteStage(int chapter) const { return GGameProgress::hasSkippedStage(chapter); }

void GMapScene::menuMainChapter(engine::Node*) { switchChapter(kMainChapter); }

void GMapScene::menuExtraChapter(engine::Node*) { switchChapter(kExtraChapter); }

void GMapScene::switchChapter(int chapter)
{
    // Pressing the button of the chapter on screen does nothing, so no second set of moves is
    // started.
    if (chapter == m_shownChapter)
        return;
    // Set before the moves begin, so currentStrip and the player's scene name refer to the new
    // chapter while the pages are still travelling.
    m_shownChapter = chapter;
    const engine::Size w = mapScreen();
    if (engine::Node* highlight = childByName(kChapterHighlightName))
        highlight->runAction(engine::Spawn::create(engine::TintTo::create(kChapterSwitchSeconds, highlightColour(chapter)),
            engine::Ease::create(
                engine::MoveTo::create(kChapterSwitchSeconds, highlightPosition(chapter)), engine::Easing::in(0.3f))));
    const bool main = chapter == kMainChapter;
    // Both pages move the same way: for the extra chapter main goes up to +height and extra rises
    // from -height to 0; for the main chapter both come back down.
    const std::pair<int, engine::Vec2> pages[] = { { kPage1Tag, { 0, main ? 0 : w.height } },
        { kPage2Tag, { 0, main ? -w.height : 0 } } };
    for (const auto& [tag, target] : pages)
        if (engine::Node* page = childByTag(tag))
            page->runAction(engine::Ease::create(engine::MoveTo::create(kChapterSwitchSeconds, target), engine::Easing::out(0.2f)));
    if (engine::Node* background = childByTag(kBackgroundTag))
        background->runAction(engine::TintTo::create(kChapterSwitchSeconds, backgroundColour(chapter)));
    GGameProgress::selectChapter(chapter);
    // The delay of 0.7 seconds outlasts the 0.6 second page move. The conditions are tested again
    // when it ends, since the player may have switched back or the guide may have been shown
    // meanwhile.
    if (chapter == kExtraChapter && !GGameProgress::isExtraGuideShown())
        later(kExtraGuideDelay, [this] {
            // Only while the extra chapter is still the one on screen.
            if (m_shownChapter == kExtraChapter && !GGameProgress::isExtraGuideShown())
                showExtraGuide();
        });
}

void GMapScene::onBackKey() { engine::Director::instance().end(); }

// Null before onEnter has built the pages and after onExit has removed them, so callers check the
// result.
GScrollNode* GMapScene::strip(int chapter) const
{
    const engine::Node* page = childByTag(chapter == kExtraChapter ? kPage2Tag : kPage1Tag);
    return page ? page->childByTag<GScrollNode>(kStripTag) : nullptr;
}

GSpriteButton* GMapScene::trophyButton() const { return childByName<GSpriteButton>(kTrophyButtonName); }

// Covers the trophy button and the chapter menu only. Strips are locked separately through
// enableTouch, so a caller that wants everything blocked must do both.
void GMapScene::enableControls(bool enable)
{
    if (GSpriteButton* button = trophyButton())
        button->enableButton(enable);
    if (auto* menu = childByTag<engine::Menu>(kMenuTag))
        menu->setEnabled(enable);
}

void GMapScene::later(float delay, std::function<void()> step)
{
    // A waiting step counts as a running action of the map, which keeps playerIsSettled false
    // until the step has run.
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(std::move(step))));
}

} // namespace DenGame
