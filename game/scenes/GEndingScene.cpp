// The ending: the book's two pages, the banner, the credits and the way back to the map.
#include "scenes/GEndingScene.h"

#include "app/GGameScene.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "scenes/BackKeyEndsGame.h"
#include "scenes/GCreditScene.h"
#include "text/GAVCenter.h"
#include "text/GLabelUtil.h"
#include "text/GMsgCenter.h"

namespace DenGame {
namespace {

// Runs the epilogue as one timed chain that onEnter starts. The first picture's action sequence
// calls onStartFadeoutScene1, which brings in the second page and the banner and schedules
// onEndingCredits; that lays a GCreditScene over everything. Counted from entry, the second page
// starts at 6.5 s, the banner at 12.5 s and the credits at 18.5 s. The player-view methods keep no
// state of their own: they look the credits up by name among the layer's children.
constexpr const char* kAtlas = "ending_scene.plist";
constexpr const char* kSection = "play_msg";
constexpr int kTextSize = 18;
constexpr float kTextLineHeight = 24;
constexpr engine::Color3B kFirstTextColor { 88, 52, 47 };
constexpr engine::Color3B kSecondTextColor { 87, 33, 25 };
constexpr float kPictureRaise = 20;
constexpr float kPictureFadeSeconds = 3.5f;
constexpr float kFirstPageSeconds = 3;
constexpr int kBannerZ = 5;
constexpr float kBannerY = 80;
constexpr float kBannerDelay = 6;
constexpr float kBannerFadeSeconds = 2.5f;
constexpr float kBannerSlideSeconds = 1.5f;
constexpr float kCreditsDelay = 12;
constexpr int kCreditsZ = 100;
constexpr float kMapFadeSeconds = 1;

// A picture of the book's atlas, centred a little above the middle of the book, transparent.
engine::Ref<engine::Sprite> bookPicture(const char* frame, engine::Size book)
{
    auto picture = engine::Sprite::createWithFrameName(frame);
    if (!picture)
        return nullptr;
    picture->setPosition(book.width / 2, book.height / 2 + kPictureRaise);
    // Starts at 0 because the callers reveal it with FadeIn; a picture added without that action
    // would stay invisible.
    picture->setOpacity(0);
    return picture;
}

// A text of the book, its top-left corner at `at`, transparent.
engine::Ref<engine::Label> bookText(const char* key, engine::Color3B color, engine::Vec2 at)
{
    const std::string text = GMsgCenter::getInstance()->getShownMsg(kSection, key);
    // The anchor { 0, 1 } makes `at` the top-left corner, so a text with more lines grows
    // downwards from a fixed first line.
    auto label = GLabelUtil::createTTFLabel(text, GLabelUtil::fontPath("fontr1.ttf"), color, kTextSize, at, { 0, 1 });
    if (!label)
        return nullptr;
    label->setLineHeight(kTextLineHeight);
    label->setOpacity(0);
    return label;
}

} // namespace

engine::Ref<engine::Scene> GEndingScene::createScene()
{
    auto scene = engine::Scene::create();
    scene->addChild(create(), 10, kLayerTag);
    return scene;
}

engine::Ref<GEndingScene> GEndingScene::create()
{
    return engine::Ref<GEndingScene>(new GEndingScene());
}

void GEndingScene::onEnter()
{
    engine::Layer::onEnter();
    m_keyboardListener = listenBackKeyEndsGame(*this);
    // The section and the atlas must be loaded before the book is built: bookText reads its texts
    // from the one, and the sprites are created by frame name from the other.
    GMsgCenter::getInstance()->loadMessageData(kSection);
    engine::SpriteFrameCache::instance().addFrames(kAtlas);

    const engine::Size window = engine::Director::instance().visibleSize();
    auto book = engine::Sprite::createWithFrameName("ending_book.png");
    if (!book) {
        // Without its book the epilogue has nothing to show: the credits come at once.
        onEndingCredits(0);
        return;
    }
    book->setPosition(window.width / 2, window.height / 2);
    addChild(book, 1, kBookName);
    const engine::Size b = book->contentSize();
    if (auto picture = bookPicture("ending_scene1.png", b)) {
        // The callback sits between the hold and the fade-out, so the second page starts at 3.5 +
        // 3 = 6.5 s and fades in over the same 3.5 s in which this picture fades out. It is also
        // what leads on to the banner and the credits.
        picture->runAction(engine::Sequence::create(engine::FadeIn::create(kPictureFadeSeconds),
            engine::DelayTime::create(kFirstPageSeconds),
            engine::CallFunc::create([this](engine::Node* sender) { onStartFadeoutScene1(sender); }),
            engine::FadeOut::create(kPictureFadeSeconds)));
        book->addChild(picture, 1);
    }
    if (auto text = bookText("p15", kFirstTextColor, { b.width / 2 + 94, b.height / 2 + 125 })) {
        // Visible from 2.5 s, full at 4.5 s, fading at 7.5 s and gone at 8 s, which is before the
        // second text starts to appear at 6.5 + 3 = 9.5 s.
        text->runAction(engine::Sequence::create(engine::DelayTime::create(2.5f), engine::FadeIn::create(2),
            engine::DelayTime::create(3), engine::FadeOut::create(0.5f), engine::RemoveSelf::create()));
        book->addChild(text, 2);
    }
}

void GEndingScene::onStartFadeoutScene1(engine::Node*)
{
    // The book is found by name because no pointer to it is kept; both pages hang on this same
    // node.
    auto* book = childByName(kBookName);
    if (!book)
        return;
    const engine::Size b = book->contentSize();
    if (auto picture = bookPicture("ending_scene2.png", b)) {
        picture->runAction(engine::FadeIn::create(kPictureFadeSeconds));
        book->addChild(picture, 1);
    }
    if (auto text = bookText("p16", kSecondTextColor, { b.width / 2 - 440, b.height / 2 + 280 })) {
        text->runAction(engine::Sequence::create(engine::DelayTime::create(3), engine::FadeIn::create(2)));
        book->addChild(text, 2);
    }
    if (auto banner = engine::Sprite::createWithFrameName("to_be_continued.png")) {
        const engine::Size window = engine::Director::instance().visibleSize();
        banner->setAnchorPoint({ 0, 0.5f });
        // With the left edge as anchor the banner starts one point outside the window. In a window
        // 1600 wide, a banner of 500 goes from x = 1601 to 1101, so its right edge ends at 1601
        // and no gap shows.
        banner->setPosition(window.width + 1, kBannerY);
        banner->setOpacity(0);
        // Slide and fade start together but the slide is shorter: the banner stands still at 14 s
        // and is fully opaque at 15 s, 3.5 s before the credits.
        banner->runAction(engine::Sequence::create(engine::DelayTime::create(kBannerDelay),
            engine::Spawn::create(engine::FadeIn::create(kBannerFadeSeconds),
                engine::MoveBy::create(kBannerSlideSeconds, { -banner->contentSize().width, 0 }))));
        addChild(banner, kBannerZ);
    }
    // Scheduled on the layer and outside the checks above, so the credits still come when a
    // picture, text or banner of this page could not be created.
    scheduleOnce(&GEndingScene::onEndingCredits, kCreditsDelay);
}

void GEndingScene::onEndingCredits(float)
{
    // The name serves as the guard: a second call while the credits are still a child adds no
    // second layer.
    if (childByName(kCreditsName))
        return;
    addChild(GCreditScene::create(true), kCreditsZ, kCreditsName);
}

std::optional<GPressTarget> GEndingScene::playerPressTarget(std::string_view name, int index) const
{
    const auto* credits = childByName<GCreditScene>(kCreditsName);
    // There is one credits layer, so only index 0 (or below) finds a target, and none exists
    // before the credits are added.
    if (name != "credits" || index > 0 || !credits)
        return std::nullopt;
    const engine::Size window = engine::Director::instance().visibleSize();
    return GPressTarget { { window.width / 2, window.height / 2 }, !credits->isClosing() };
}

bool GEndingScene::playerIsSettled() const
{
    // False through both pages of the book, as the credits are not there yet.
    const auto* credits = childByName<GCreditScene>(kCreditsName);
    return credits && credits->hasFadedIn();
}

void GEndingScene::returnMapScene()
{
    GAVCenter::getInstance()->stopAllSounds();
    // Without a map scene the ending stays on screen, although its sounds have already stopped.
    if (auto map = GGameScene::createNextScene(GGameScene::kChapterMap))
        engine::Director::instance().replaceScene(map, kMapFadeSeconds);
}

void GEndingScene::onExit()
{
    dropEventListener(m_keyboardListener);
    engine::SpriteFrameCache::instance().removeFrames(kAtlas);
    engine::Layer::onExit();
    // onEnter builds book, banner and credits anew, so the old children, including a credits layer
    // that would block onEndingCredits, must not survive the exit.
    removeAllChildren();
}

} // namespace DenGame
