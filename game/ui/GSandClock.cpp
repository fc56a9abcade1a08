// The sand clock: half a turn, a pause, again, while an action runs; a short fade when it ends.
#include "ui/GSandClock.h"

#include "engine/action/Actions.h"
#include "engine/director/Director.h"

namespace DenGame {
namespace {

constexpr int kDepth = 10;
constexpr float kTurnSeconds = 0.8f;
constexpr float kPauseSeconds = 0.3f;
constexpr float kFadeSeconds = 0.3f;

GSandClock* clockOn(engine::Node* stage)
{
    return stage ? dynamic_cast<GSandClock*>(stage->childByName(GSandClock::kName)) : nullptr;
}

} // namespace

engine::Ref<GSandClock> GSandClock::create(const std::string& frameName)
{
    engine::Ref<GSandClock> clock(new GSandClock());
    if (!clock->initWithFrameName(frameName))
        return nullptr;
    clock->setAnchorPoint({ 0.5f, 0.5f });
    return clock;
}

void GSandClock::showOn(engine::Node* stage)
{
    if (!stage)
        return;
    GSandClock* clock = clockOn(stage);
    if (!clock) {
        auto made = create("sand_clock.png");
        if (!made)
            return;
        clock = made.get();
        stage->addChild(made, kDepth, kName);
    }
    clock->show(true);
}

void GSandClock::hideOn(engine::Node* stage)
{
    if (GSandClock* clock = clockOn(stage))
        clock->show(false);
}

void GSandClock::onEnter()
{
    engine::Sprite::onEnter();
    const engine::Size window = engine::Director::instance().visibleSize();
    setScale(0.7f);
    setPosition(window.width - 300, window.height - 50);
}

void GSandClock::show(bool visible)
{
    stopAllActions();
    if (visible) {
        setOpacity(255);
        runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::Ease::create(engine::RotateBy::create(kTurnSeconds, 180), engine::Easing::in(0.5f)),
            engine::DelayTime::create(kPauseSeconds))));
        return;
    }
    // It keeps its name while it fades: an action that starts meanwhile finds it and brings it back.
    runAction(engine::Sequence::create(engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()));
}

} // namespace DenGame
