// The end of a normal stage's play: the failure notice after the fox's death, the options view
// with its dimming, and the retry that lays the same stage out again.
#include "field/GGameStage.h"

#include "app/GGlobals.h"
#include "app/GameEvents.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "field/GBaseField.h"

namespace DenGame {
namespace {

// Handles the halt of play and the way back into it. procDie pauses, shows the failure notice and
// brings in the options view after a delay; hideOptionView resumes, and onRetry builds on it to
// reset the stage and reload the field. The child tags hold the state: a node under kOptionViewTag
// means that the view is already up.
constexpr int kDimmingDepth = 9;
constexpr int kNoticeDepth = 11;
constexpr int kOptionViewDepth = 11;
constexpr std::uint8_t kOptionDimming = 100;
// The notice lasts 0.9 + 1.0 = 1.9 s, so the view starts to drop in while the notice is still
// showing.
constexpr float kOptionDelayAfterFailure = 1.4f;

engine::Size window()
{
    return engine::Director::instance().visibleSize();
}

} // namespace

void GGameStage::procDie()
{
    pause();
    showFailureNotice();
    showOptionView(kOptionDelayAfterFailure);
}

void GGameStage::showFailureNotice()
{
    auto notice = engine::Sprite::createWithFrameName("gameover_youfail.png");
    if (!notice)
        notice = engine::Sprite::createWithFile("gameover_youfail.png");
    if (!notice)
        return;
    notice->setPosition(window().width / 2, window().height / 2);
    notice->setOpacity(0);
    addChild(notice, kNoticeDepth);
    notice->runAction(engine::Sequence::create(engine::FadeIn::create(0.9f), engine::DelayTime::create(1.0f),
        engine::RemoveSelf::create()));
}

void GGameStage::showOptionView(float delay)
{
    // Leaves before the pause and the dimming are touched, so a repeated request changes nothing.
    if (childByTag(kOptionViewTag))
        return;
    auto view = createOptionView();
    // Without a view there would be nothing to resume from, so this call must not pause.
    if (!view)
        return;
    pause();
    removeChildByTag(kDimmingTag);
    auto dimming = engine::ColorLayer::create({ 0, 0, 0, kOptionDimming }, window());
    addChild(dimming, kDimmingDepth, kDimmingTag);

    view->setPosition(window().width / 2, window().height + 300);
    addChild(view, kOptionViewDepth, kOptionViewTag);
    auto arrive = engine::Ease::create(
        engine::MoveTo::create(0.3f, { window().width / 2, window().height / 2 }), engine::Easing::bounceOut());
    if (delay > 0)
        view->runAction(engine::Sequence::create(engine::DelayTime::create(delay), arrive));
    else
        view->runAction(arrive);
}

void GGameStage::hideOptionView()
{
    resume();
    removeChildByTag(kDimmingTag);
}

void GGameStage::onRetry()
{
    // Countdowns must end before the reload, or their remaining seconds would carry over into the
    // fresh stage.
    stopPickups();
    hideOptionView();
    m_cleared = false;
    if (GBaseField* field = getFieldLayer())
        field->reloadStage();
}

} // namespace DenGame
