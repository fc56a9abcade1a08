// The trophy notice of the normal stage: the badge with the trophy's title slides in from the
// right edge over a background stretched to the title, stays 3 s and slides out again.
#include "field/GGameStage.h"

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "text/GAVCenter.h"
#include "text/GLabelUtil.h"

namespace DenGame {
namespace {

constexpr int kBackgroundDepth = 100;
constexpr int kBadgeDepth = 101;
// Titles are the messages "p19" to "p26".
constexpr int kFirstTitle = 19;

// Slides in by `width`, stays, slides back and goes.
engine::Ref<engine::Action> slideInAndOut(float width)
{
    return engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(0.8f, { -width, 0 }), engine::FadeIn::create(0.8f)),
        engine::DelayTime::create(3.0f),
        engine::Spawn::create(engine::MoveBy::create(0.8f, { width, 0 }), engine::FadeOut::create(0.8f)),
        engine::RemoveSelf::create());
}

} // namespace

void GGameStage::obtainTrophy(int index)
{
    const engine::Size W = engine::Director::instance().visibleSize();
    const std::string text = playMessage("p" + std::to_string(index + kFirstTitle));
    auto title = engine::Label::create(text, GLabelUtil::fontPath("fontb1.ttf"), 20);
    float width = 90;
    if (title) {
        title->setTextColor({ 255, 255, 255, 255 });
        title->enableOutline({ 136, 11, 53, 255 }, 1);
        title->setAnchorPoint({ 0, 0 });
        title->setPosition(85, 27);
        width += title->contentSize().width;
    }

    if (auto badge = engine::Sprite::createWithFrameName("trophy_alram_mini.png")) {
        badge->setPosition(W.width, 40);
        badge->setOpacity(0);
        if (title)
            badge->addChild(title);
        addChild(badge, kBadgeDepth);
        badge->runAction(slideInAndOut(width));
    }
    if (auto background = engine::Sprite::createWithFile("trophy_alram_bkgnd.png")) {
        background->setAnchorPoint({ 1, 0 });
        background->setPosition(W.width + width, 10);
        background->setScaleX(width / 5);
        background->setOpacity(0);
        addChild(background, kBackgroundDepth);
        background->runAction(slideInAndOut(width));
    }
    GAVCenter::getInstance()->playSound("sounds/trophy_bell.mp3", false, 1.0f);
}

} // namespace DenGame
