// A cleared normal stage: the fanfare and the trophies of the clear, the clear sequence (the
// cheering fox, the dark bands and "STAGE CLEAR!") and the way on, and the chapter's ending after
// its last level.
#include "field/GGameStage.h"

#include "app/GGlobals.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "field/GTreasure.h"
#include "fox/GFox.h"
#include "map/GGameProgress.h"
#include "stage/GResourceUtil.h"
#include "text/GAVCenter.h"

#include <array>

namespace DenGame {
namespace {

// Runs what follows a cleared stage. onClearGame latches the clear and branches: the final stage
// goes on to onShowEndingScene after 4.9 s, another stage to onShowClearScene after 2 s, with
// trophies awarded before that. Both scenes lay their pictures over the stage as child nodes and
// then schedule the change of scene. The steps are joined only by the delays given to
// scheduleOnce, so a longer animation needs a later change of scene.
constexpr int kFinalTrophy = 5;
constexpr int kRecordTrophy = 7;
// Trophies for clearing these levels of the main chapter.
constexpr std::array<std::pair<int, int>, 3> kLevelTrophies { { { 14, 0 }, { 22, 1 }, { 43, 4 } } };

constexpr int kClearDimmingDepth = 9;
constexpr int kBandsDepth = 12;
constexpr int kLettersDepth = 15;
constexpr int kClearFoxDepth = 20;
constexpr int kEndingDepth = 20;
constexpr float kBandHeight = 150;

engine::Size window()
{
    return engine::Director::instance().visibleSize();
}

// A plain picture file, else the frame of that name.
engine::Ref<engine::Sprite> picture(const char* name)
{
    // The frame is looked up only when no file of that name gives a sprite. The result can still
    // be null, so callers test it before use.
    if (auto sprite = engine::Sprite::createWithFile(name))
        return sprite;
    return engine::Sprite::createWithFrameName(name);
}

} // namespace

void GGameStage::onClearGame()
{
    // One outcome per play: a dying fox is never cleared, and a clear runs once.
    if (m_cleared || (g_fox && g_fox->getState() == GFox::kStateDying))
        return;
    // Set before anything is scheduled, so a second call during the delays stops at the guard
    // above. onRetry resets it, which lets the replayed stage be cleared again.
    m_cleared = true;
    // The final stage returns early: it gets no fanfare, no level trophy and no record of unused
    // items.
    if (isFinalStage()) {
        // The notice appears only when awardTrophy returns true; the other trophies here follow
        // the same pattern.
        if (GGameProgress::awardTrophy(kFinalTrophy))
            obtainTrophy(kFinalTrophy);
        GAVCenter::getInstance()->playSound("sounds/crystal_moving.mp3");
        scheduleOnce([this](float) { onShowEndingScene(); }, "show_ending", 4.9f);
        return;
    }
    scheduleOnce([](float) { GAVCenter::getInstance()->playSound("sounds/stage_clear_fanfare.mp3", false, 0.7f); },
        "clear_fanfare", 1.5f);
    scheduleOnce([this](float) { onShowClearScene(); }, "show_clear", 2.0f);
    // The levels in the table count in chapter 1 only. Clearing level 22 there asks for trophy 1,
    // while level 23 matches no pair and asks for none.
    if (g_chapter == 1) {
        for (const auto& [level, trophy] : kLevelTrophies)
            if (g_level == level && GGameProgress::awardTrophy(trophy))
                obtainTrophy(trophy);
    }
    // A count of 0 also stands for a stage without an item panel, and it is never handed to
    // recordRemainItems. The notice waits 2 s, so it comes up together with the clear scene.
    const int left = remainItemCount();
    if (left > 0 && GGameProgress::recordRemainItems(left))
        scheduleOnce([this](float) { obtainTrophy(kRecordTrophy); }, "obtainTrophy", 2.0f);
}

void GGameStage::onShowClearScene()
{
    const engine::Size W = window();
    // The cheering fox bounces in from the right edge.
    const bool mainChapter = g_chapter == 1;
    if (auto fox = picture(mainChapter ? "stageclear_fox.png" : "stageclear_fox2.png")) {
        fox->setScale(mainChapter ? 0.8f : 0.9f);
        // The width as shown, after scaling. With the right edge as anchor, the fox starts just
        // outside the window and moves in by exactly its width: a 500 point picture at 0.8 is 400
        // wide, so in a 1280 wide window its right edge goes from 1680 to 1280.
        const float width = fox->contentSize().width * fox->scale();
        fox->setAnchorPoint({ 1, 0 });
        fox->setPosition(W.width + width, -50);
        addChild(fox, kClearFoxDepth, "shout_fox");
        fox->runAction(
            engine::Ease::create(engine::MoveBy::create(0.5f, { -width, 0 }), engine::Easing::bounceOut()));
    }
    addClearBand(true);
    addClearBand(false);
    const std::array<std::pair<const char*, float>, 2> letters { { { "stageclear_stage.png", 230 },
        { "stageclear_clear.png", 330 } } };
    for (const auto& [name, below] : letters) {
        auto word = engine::Sprite::createWithFrameName(name);
        if (!word)
            continue;
        // Anchored at the right edge and placed at x 0, each word starts wholly outside the left
        // edge. The move distance is therefore also where its right edge comes to rest.
        word->setAnchorPoint({ 1, 0.5f });
        word->setPosition(0, W.height - below);
        addChild(word, kLettersDepth);
        // The height below the top doubles as the key that tells the two words apart. If 230
        // changes in the table, it must change here too, or the first word also travels 650.
        const float distance = below == 230 ? 500.0f : 650.0f;
        word->runAction(
            engine::Ease::create(engine::MoveBy::create(0.4f, { distance, 0 }), engine::Easing::out(0.2f)));
    }
    // The options view's dimming uses the same tag. Removing it first keeps a single layer under
    // that tag, so two dimmings do not add up.
    removeChildByTag(kDimmingTag);
    addChild(engine::ColorLayer::create({ 0, 0, 0, 140 }, W), kClearDimmingDepth, kDimmingTag);
    // Counted from the start of this scene, so the stage is left 8 s after the clear. Sounds are
    // stopped first so that none runs on into the next scene.
    scheduleOnce(
        [](float) {
            GAVCenter::getInstance()->stopAllSounds();
            leaveClearedStage();
        },
        "leave_stage", 6.0f);
}

void GGameStage::addClearBand(bool upper)
{
    const engine::Size W = window();
    // The upper cut is 150 deep at the left edge and 70 at the right; the lower one is 70 high at
    // the left and 150 at the right. Both slanted edges rise by 80 across the window and so run
    // parallel.
    const std::array<engine::Vec2, 4> upperCut { { { 0, 0 }, { 0, -kBandHeight }, { W.width, -70 }, { W.width, 0 } } };
    const std::array<engine::Vec2, 4> lowerCut { { { 0, 0 }, { W.width, 0 }, { W.width, kBandHeight }, { 0, 70 } } };
    auto clip = GResourceUtil::createClippingNode(upper ? engine::Vec2 { 0, W.height } : engine::Vec2 { 0, 0 },
        { 0, 0 }, { W.width, kBandHeight }, *this, kBandsDepth, kClearBandsTag, upper ? upperCut : lowerCut);
    auto band = engine::ColorLayer::create({ 0, 0, 0, 200 }, { W.width, kBandHeight });
    // The upper band grows from the left, the lower one from the right.
    band->setAnchorPoint(upper ? engine::Vec2 { 0, 0 } : engine::Vec2 { 1, 0 });
    // The upper cut lies below its origin, so the band starts at -150 to fill it; the lower cut
    // begins at 0.
    band->setPosition(upper ? engine::Vec2 { 0, -kBandHeight } : engine::Vec2 { W.width, 0 });
    band->setScaleX(0);
    band->runAction(engine::ScaleTo::create(0.4f, 1, 1));
    clip->addChild(band);
}

// The parts are timed against each other: the caption is gone after 1 + 3.5 + 0.5 = 5 s, the
// crystal starts to rise at 4.5 s and is gone at 5.5 s, just as the fox has faded in. The music
// starts at 5 s and the scene changes at 10 s.
void GGameStage::onShowEndingScene()
{
    const engine::Size W = window();
    GAVCenter::getInstance()->playSound("sounds/fx_shining.mp3");
    addChild(engine::ColorLayer::create({ 0, 0, 0, 210 }, W), kEndingDepth);

    auto crystal = GTreasure::create();
    crystal->setScale(1.2f);
    crystal->setPosition(W.width / 2 - 50, W.height / 2);
    // One depth higher than the dimming, the caption and the fox, so the crystal stays in front as
    // it grows.
    addChild(crystal, kEndingDepth + 1, kCrystalTag);
    crystal->runAction(engine::Sequence::create(engine::DelayTime::create(4.5f),
        engine::Spawn::create(engine::MoveTo::create(1.0f, { W.width / 2 - 63, W.height / 2 + 100 }),
            engine::ScaleTo::create(1.0f, 2.0f)),
        engine::RemoveSelf::create()));

    // Every language other than Korean and Russian gets the English picture.
    const char* caption = g_language == kLanguageKorean ? "get_sword_crystal_kor.png"
        : g_language == kLanguageRussian                ? "get_sword_crystal_rus.png"
                                                        : "get_sword_crystal_eng.png";
    if (auto words = engine::Sprite::createWithFrameName(caption)) {
        words->setPosition(W.width * 3 / 4, W.height / 2);
        words->setOpacity(0);
        addChild(words, kEndingDepth);
        words->runAction(engine::Sequence::create(engine::FadeIn::create(1.0f), engine::DelayTime::create(3.5f),
            engine::FadeOut::create(0.5f), engine::RemoveSelf::create()));
    }
    if (auto fox = picture("ending_fox.png")) {
        fox->setAnchorPoint({ 0.5f, 0 });
        fox->setPosition(W.width / 2, 0);
        fox->setOpacity(0);
        addChild(fox, kEndingDepth);
        fox->runAction(engine::Sequence::create(engine::DelayTime::create(4.5f), engine::FadeIn::create(1.0f)));
    }
    scheduleOnce([](float) { GAVCenter::getInstance()->playSound("sounds/journey-success.mp3"); }, "ending_music",
        5.0f);
    scheduleOnce([](float) { showEndingScene(); }, "ending_scene", 10.0f);
}

} // namespace DenGame
