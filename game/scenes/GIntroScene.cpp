// The intro: pages, their timings, taps and the hand-over to the tutorial stage.
#include "scenes/GIntroScene.h"

#include "app/GGameScene.h"
#include "app/GGlobals.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "map/GGameProgress.h"
#include "scenes/BackKeyEndsGame.h"
#include "text/GAVCenter.h"
#include "text/GLabelUtil.h"
#include "text/GMsgCenter.h"

#include <array>
#include <string>

namespace DenGame {
namespace {

// Plays the story as a small state machine around m_page and m_touchLocked. showScene builds the
// current page, and the page's own timer or a tap calls onNextScene, which sends the old page out,
// locks touches and shows the next one. onEnableTouch opens the lock again, except after the last
// page, where onIntroSceneDone takes over. m_picture and m_caption point only at the page being
// shown, never at the one leaving.
constexpr const char* kAtlas = "intro_scene.plist";
constexpr const char* kSection = "once_msg";

struct IntroPage {
    const char* picture;
    float scale;
    // The picture's top lies this far below the window's top.
    float pictureDrop;
    const char* caption;
    float captionY;
    // How long the page rests after its slide-in: the first page moves on by itself after 0.5 +
    // 7.5 = 8 s.
    float seconds;
};

constexpr std::array<IntroPage, GIntroScene::kPageCount> kPages { {
    { "intro_image1.png", 0.7f, 20, "f1", 65, 7.5f },
    { "intro_image2.png", 0.9f, 60, "f2", 70, 8.0f },
    { "intro_image3.png", 0.63f, 30, "f3", 70, 8.5f },
    { "intro_image4.png", 0.85f, 30, "f4", 70, 8.5f },
} };

constexpr float kSlideSeconds = 0.5f;
constexpr float kCaptionDelay = 0.4f;
constexpr float kCaptionLeaveDelay = 0.2f;
// Must stay shorter than kSlideSeconds plus the `seconds` of a page. The page timer also goes
// through onNextScene, so if it fired during the lock it would be ignored and the page would wait
// for a tap.
constexpr float kTouchLockSeconds = 1.5f;
// Long enough for the last caption, which is gone after 0.2 + 0.5 = 0.7 s.
constexpr float kLastPageLeaveSeconds = 0.8f;
constexpr float kDoneFadeSeconds = 0.4f;
constexpr int kCaptionSize = 21;
constexpr float kCaptionLineHeight = 28;
constexpr int kPictureZ = 1;
constexpr int kCaptionZ = 2;

} // namespace

engine::Ref<engine::Scene> GIntroScene::createScene()
{
    auto scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

engine::Ref<GIntroScene> GIntroScene::create()
{
    return engine::Ref<GIntroScene>(new GIntroScene());
}

void GIntroScene::onEnter()
{
    engine::Layer::onEnter();
    GMsgCenter::getInstance()->loadMessageData(kSection);
    m_touchListener = engine::EventListenerTouchAllAtOnce::create();
    // One call moves one page, however many fingers were lifted together.
    m_touchListener->onTouchesEnded = [this](const std::vector<engine::Touch>&) { onNextScene(this); };
    addEventListener(m_touchListener);
    m_keyboardListener = listenBackKeyEndsGame(*this);
    // Comes before playSound, since the other order would silence the intro's own music.
    GAVCenter::getInstance()->stopAllSounds();
    GAVCenter::getInstance()->playSound("sounds/journey-success.mp3");
    engine::SpriteFrameCache::instance().addFrames(kAtlas);
    showScene();
}

void GIntroScene::onExit()
{
    dropEventListener(m_touchListener);
    dropEventListener(m_keyboardListener);
    // Plain pointers to children: they are cleared here and in onNextScene, so none is used after
    // its node has gone.
    m_picture = nullptr;
    m_caption = nullptr;
    engine::SpriteFrameCache::instance().removeFrames(kAtlas);
    engine::Layer::onExit();
}

void GIntroScene::showScene()
{
    // m_page counts from 1 and the table from 0; onNextScene never raises it above kPageCount, so
    // the index stays within 0 to 3.
    const IntroPage& page = kPages[static_cast<std::size_t>(m_page - 1)];
    const engine::Size window = engine::Director::instance().visibleSize();
    const float pictureTop = window.height - page.pictureDrop;
    const engine::Vec2 shown { window.width / 2, pictureTop };
    if (auto picture = engine::Sprite::createWithFrameName(page.picture)) {
        picture->setScale(page.scale);
        picture->setOpacity(0);
        // Anchored at the top centre, so the scale leaves the top edge in place: in a window 900
        // high, a drop of 20 puts it at y = 880 for every picture size.
        picture->setAnchorPoint({ 0.5f, 1 });
        picture->setPosition(-window.width / 2, pictureTop);
        // The page's clock is part of the picture's actions, so slideOut stops it along with them
        // when a tap comes first.
        picture->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeIn::create(kSlideSeconds), engine::MoveTo::create(kSlideSeconds, shown)),
            engine::DelayTime::create(page.seconds), engine::CallFunc::create([this] { onNextScene(this); })));
        m_picture = picture.get();
        addChild(picture, kPictureZ, kPictureTag);
    }
    const std::string text = GMsgCenter::getInstance()->getShownMsg(kSection, page.caption);
    const engine::Vec2 captionAt { window.width / 2, page.captionY };
    if (auto caption = GLabelUtil::createTTFLabel(text, GLabelUtil::fontPath("fontb1.ttf"), engine::Color3B::white(),
            kCaptionSize, { -window.width / 2, page.captionY }, { 0.5f, 0.5f })) {
        caption->setAlignment(engine::TextAlign::Center);
        caption->setLineHeight(kCaptionLineHeight);
        caption->setOpacity(0);
        // Starts 0.4 s after the picture and stands in place at 0.9 s. The previous caption leaves
        // between 0.2 and 0.7 s, so for a moment both are moving and carry the same tag.
        caption->runAction(engine::Sequence::create(engine::DelayTime::create(kCaptionDelay),
            engine::Spawn::create(
                engine::FadeIn::create(kSlideSeconds), engine::MoveTo::create(kSlideSeconds, captionAt)),
            engine::DelayTime::create(page.seconds)));
        m_caption = caption.get();
        addChild(caption, kCaptionZ, kCaptionTag);
    }
    // Without its picture the page would wait for a tap forever; it moves on after its time.
    if (!m_picture)
        scheduleOnce([this](float) { onNextScene(this); }, "intro_page_time", kSlideSeconds + page.seconds);
}

void GIntroScene::slideOut(engine::Node* node, float delay)
{
    if (!node)
        return;
    // The page's own timer must not fire once the page is leaving.
    node->stopAllActions();
    // Half a window beyond the right edge at the same height: with a width of 1600 the node goes
    // from x = 800 to 2400, as far as it came from -800.
    const engine::Vec2 gone { engine::Director::instance().visibleSize().width * 1.5f, node->position().y };
    node->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
        engine::Spawn::create(engine::FadeOut::create(kSlideSeconds), engine::MoveTo::create(kSlideSeconds, gone)),
        engine::RemoveSelf::create()));
}

void GIntroScene::onNextScene(engine::Node*)
{
    if (m_touchLocked)
        return;
    // Cancels the timer of a page without a picture, which would otherwise skip the following page
    // after an early tap. It has to precede showScene, which may set the same timer again.
    unschedule("intro_page_time");
    slideOut(m_picture, 0);
    slideOut(m_caption, kCaptionLeaveDelay);
    // Cleared before showScene, which tests m_picture to learn whether the new page has a picture;
    // the old pointer would hide a missing one and leave the page without a timer.
    m_picture = nullptr;
    m_caption = nullptr;
    m_touchLocked = true;
    if (m_page < kPageCount) {
        ++m_page;
        showScene();
        scheduleOnce(&GIntroScene::onEnableTouch, kTouchLockSeconds);
    } else {
        // The last page leaves once: touches stay locked until the tutorial comes.
        scheduleOnce(&GIntroScene::onIntroSceneDone, kLastPageLeaveSeconds);
    }
}

std::optional<GPressTarget> GIntroScene::playerPressTarget(std::string_view name, int index) const
{
    if (name != "next" || index > 0)
        return std::nullopt;
    const engine::Size window = engine::Director::instance().visibleSize();
    return GPressTarget { { window.width / 2, window.height / 2 }, !m_touchLocked };
}

bool GIntroScene::playerIsSettled() const
{
    const float middle = engine::Director::instance().visibleSize().width / 2;
    // The target is the same half width that showScene slides to. The first page settles at about
    // 0.9 s, when its caption arrives; later pages only when the lock opens at 1.5 s.
    return !m_touchLocked && m_picture && m_caption && m_picture->position().x == middle
        && m_caption->position().x == middle;
}

void GIntroScene::onEnableTouch(float)
{
    m_touchLocked = false;
}

void GIntroScene::onIntroSceneDone(float)
{
    GAVCenter::getInstance()->stopAllSounds();
    // Set only after the last page has left, so an intro broken off earlier is not recorded as
    // seen here.
    GGameProgress::setIntroSeen();
    engine::Director::instance().replaceScene(GGameScene::createScene(GGameScene::kTutorialStage), kDoneFadeSeconds);
}

} // namespace DenGame
