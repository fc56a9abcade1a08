// The hint panel: its buttons and their animations.
#include "ui/GHintPanel.h"

#include "app/GGlobals.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "field/GBaseStage.h"
#include "stage/GStageInfoCenter.h"
#include "text/GAVCenter.h"
#include "ui/GSpriteButton.h"

#include <string>

namespace DenGame {
namespace {

constexpr engine::Vec2 kHintPosition { -82, 60 };
constexpr engine::Vec2 kClosePosition { -82, 430 };
constexpr float kStepTop = 370;
constexpr float kStepSpacing = 70;
constexpr float kFolded = -90;
constexpr float kStepSwing = 0.6f;
constexpr float kStepStagger = 0.1f;
constexpr float kHintBackDelay = 0.75f;
constexpr float kCloseInDelay = 0.5f;

} // namespace

engine::Ref<GHintPanel> GHintPanel::create()
{
    engine::Ref<GHintPanel> panel(new GHintPanel());
    panel->setAnchorPoint({ 1, 0 });
    panel->setPosition(engine::Director::instance().visibleSize().width + 8, 0);
    return panel;
}

GSpriteButton* GHintPanel::button(int tag) const
{
    return childByTag<GSpriteButton>(tag);
}

void GHintPanel::onEnter()
{
    engine::Node::onEnter();
    auto callback = [this](engine::Node* sender, int tag) { onHintButton(sender, tag); };
    if (auto hint = GSpriteButton::create("hint_btn.png", "hint_btn_disable.png")) {
        hint->setPosition(kHintPosition);
        hint->enableButton(false);
        hint->setCallback(callback);
        addChild(hint, 10, kHintTag);
    }
    if (auto closer = GSpriteButton::create("hint_close.png")) {
        closer->setPosition(kClosePosition);
        closer->setScale(0);
        closer->setOpacity(0);
        closer->setCallback(callback);
        addChild(closer, 10, kCloseTag);
    }
    // A step button for every step the stage has, whichever of them are missing before it.
    const GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    for (int n = 1; n <= kMaxSteps; ++n) {
        if (!center.findHintGroup(n))
            continue;
        auto step = GSpriteButton::create("hint_step" + std::to_string(n) + ".png");
        if (!step)
            continue;
        step->setAnchorPoint({ 1, 0.5f });
        step->setPosition(0, kStepTop - kStepSpacing * static_cast<float>(n - 1));
        step->setRotation(kFolded);
        step->setOpacity(0);
        step->setCallback(callback);
        addChild(step, 1, kStepTag + n - 1);
    }
}

void GHintPanel::onExit()
{
    stopBell();
    if (m_shownGroup != -1)
        hideIndicatorWithObject(m_shownGroup);
    m_shownGroup = -1;
    m_open = false;
    removeAllChildren(true);
    engine::Node::onExit();
}

void GHintPanel::onHintButton(engine::Node*, int tag)
{
    if (tag == kHintTag)
        open();
    else if (tag == kCloseTag)
        close();
    else if (tag >= kStepTag && tag < kStepTag + kMaxSteps)
        showStep(tag - kStepTag + 1);
}

void GHintPanel::enableMainButton(bool enable, bool closing)
{
    m_locked = !enable;
    if (GSpriteButton* hint = button(kHintTag))
        hint->enableButton(enable);
    if (closing)
        close();
}

void GHintPanel::open()
{
    if (m_open)
        return;
    showHintButtons(true);
    if (GSpriteButton* hint = button(kHintTag))
        hideButton(*hint);
    if (GSpriteButton* closer = button(kCloseTag))
        showButton(*closer, kCloseInDelay);
    m_open = true;
}

void GHintPanel::close()
{
    if (!m_open)
        return;
    showHintButtons(false);
    if (GSpriteButton* closer = button(kCloseTag))
        hideButton(*closer);
    if (GSpriteButton* hint = button(kHintTag))
        showButton(*hint, kHintBackDelay);
    if (m_shownGroup != -1)
        hideIndicatorWithObject(m_shownGroup);
    m_shownGroup = -1;
    m_open = false;
    stopBell();
}

void GHintPanel::showStep(int group)
{
    GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    const StageHintGroup* hints = center.findHintGroup(group);
    if (!m_open || group == m_shownGroup || !hints)
        return;
    if (m_shownGroup != -1)
        hideIndicatorWithObject(m_shownGroup);
    int k = 1;
    for (const auto& hint : hints->getHints()) {
        showIndicatorWithObject(k, hint->getRow(), hint->getCol(), hint->getItem(), 0.5f * static_cast<float>(k - 1));
        ++k;
    }
    m_shownGroup = group;
    if (m_bellSound == -1)
        m_bellSound = GAVCenter::getInstance()->playSound("sounds/ding_loop.mp3", true, 0.8f);
}

void GHintPanel::stopBell()
{
    if (m_bellSound != -1)
        GAVCenter::getInstance()->stopSound(m_bellSound);
    m_bellSound = -1;
}

void GHintPanel::showHintButtons(bool show)
{
    // Out from the top down; back in from the bottom up.
    float delay = 0;
    for (int n = show ? 1 : kMaxSteps; show ? n <= kMaxSteps : n >= 1; n += show ? 1 : -1) {
        GSpriteButton* step = button(kStepTag + n - 1);
        if (!step)
            continue;
        showStepButton(*step, delay, show);
        delay += kStepStagger;
    }
}

void GHintPanel::showStepButton(GSpriteButton& step, float delay, bool show)
{
    step.stopAllActions();
    auto swing = engine::Spawn::create(show ? engine::FadeIn::create(kStepSwing) : engine::FadeOut::create(kStepSwing),
        engine::RotateTo::create(kStepSwing, show ? 0 : kFolded));
    step.runAction(engine::Sequence::create(engine::DelayTime::create(delay),
        engine::Ease::create(swing, show ? engine::Easing::exponentialOut() : engine::Easing::exponentialIn())));
}

void GHintPanel::showButton(GSpriteButton& target, float delay)
{
    target.stopAllActions();
    target.setScale(0.5f);
    auto squash = engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.1f),
        engine::ScaleTo::create(0.2f, 1.15f, 0.85f), engine::ScaleTo::create(0.17f, 0.9f, 1.1f),
        engine::ScaleTo::create(0.14f, 1.05f, 0.95f), engine::ScaleTo::create(0.1f, 1.0f));
    // Enabled at the end only when the field does not hold it off by then.
    GSpriteButton* button = &target;
    target.runAction(engine::Sequence::create(engine::DelayTime::create(delay),
        engine::Spawn::create(engine::FadeIn::create(0.1f), engine::Ease::create(squash, engine::Easing::bounceOut())),
        engine::CallFunc::create([this, button] { button->enableButton(button->tag() != kHintTag || !m_locked); })));
}

void GHintPanel::hideButton(GSpriteButton& target)
{
    target.stopAllActions();
    target.enableButton(false);
    target.runAction(
        engine::Ease::create(engine::Spawn::create(engine::ScaleTo::create(0.4f, 0), engine::FadeOut::create(0.2f)),
            engine::Easing::out(0.4f)));
}

} // namespace DenGame
