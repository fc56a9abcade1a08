// The pointing hand: bobbing, the drag demonstration, and its size against the parent's zoom.
#include "tutorial/GTutorialIndicator.h"

#include "engine/action/Actions.h"

namespace DenGame {
namespace {

constexpr float kScale = 0.8f;
constexpr float kBob = 70;
constexpr float kBobSeconds = 0.5f;
constexpr float kDragSeconds = 1.0f;
constexpr float kDragPause = 0.4f;
constexpr float kHideSeconds = 0.3f;
constexpr float kDragRotation = 120;
constexpr std::uint8_t kSampleOpacity = 127;

engine::Ref<engine::ActionInterval> slideForever(engine::Vec2 from, engine::Vec2 to)
{
    return engine::Sequence::create(engine::MoveTo::create(kDragSeconds, to), engine::DelayTime::create(kDragPause),
        engine::Place::create(from));
}

} // namespace

engine::Ref<GTutorialIndicator> GTutorialIndicator::create()
{
    engine::Ref<GTutorialIndicator> hand(new GTutorialIndicator());
    if (!hand->initWithFrameName("hand_indicator.png"))
        return nullptr;
    hand->setAnchorPoint({ 0.5f, 0.5f });
    hand->setScale(kScale);
    return hand;
}

void GTutorialIndicator::show(engine::Node* parent, engine::Vec2 position, int direction)
{
    if (!parent)
        return;
    setPosition(position);
    parent->addChild(engine::Ref<engine::Node>(this), kHandDepth);
    engine::Vec2 offset { 0, -kBob };
    switch (direction) {
    case 0:
        setFlippedY(true);
        offset = { 0, kBob };
        break;
    case 90:
        setRotation(270);
        setFlippedX(true);
        offset = { kBob, 0 };
        break;
    case 270:
        setRotation(90);
        offset = { -kBob, 0 };
        break;
    default:
        break;
    }
    auto there = engine::Ease::create(engine::MoveBy::create(kBobSeconds, offset), engine::Easing::out(0.4f));
    auto back = engine::Ease::create(engine::MoveBy::create(kBobSeconds, -offset), engine::Easing::out(0.4f));
    runAction(engine::RepeatForever::create(engine::Sequence::create(there, back)));
}

void GTutorialIndicator::showDragitem(
    engine::Node* parent, engine::Vec2 itemFrom, engine::Vec2 handFrom, engine::Vec2 itemTo, engine::Vec2 handTo)
{
    if (!parent)
        return;
    if (auto sample = engine::Sprite::createWithFrameName("item_dynamite_small.png")) {
        sample->setOpacity(kSampleOpacity);
        sample->setAnchorPoint({ 0.5f, 0 });
        sample->setPosition(itemFrom);
        parent->addChild(sample, kSampleItemDepth, kSampleItemName);
        sample->runAction(engine::RepeatForever::create(slideForever(itemFrom, itemTo)));
    }
    setRotation(kDragRotation);
    setPosition(handFrom);
    parent->addChild(engine::Ref<engine::Node>(this), kHandDepth);
    runAction(engine::RepeatForever::create(slideForever(handFrom, handTo)));
}

void GTutorialIndicator::hide()
{
    stopAllActions();
    runAction(engine::Sequence::create(engine::FadeOut::create(kHideSeconds), engine::RemoveSelf::create()));
}

void GTutorialIndicator::hideDragitem(engine::Node* parent)
{
    if (parent)
        if (engine::Node* sample = parent->childByName(kSampleItemName)) {
            sample->stopAllActions();
            sample->removeFromParent();
        }
    hide();
}

void GTutorialIndicator::onEnter()
{
    engine::Sprite::onEnter();
    m_parentScale = 1.0f;
    scheduleUpdate();
    update(0);
}

void GTutorialIndicator::update(float)
{
    const engine::Node* owner = parent();
    if (!owner || owner->scale() == m_parentScale || owner->scale() == 0)
        return;
    m_parentScale = owner->scale();
    setScale(kScale / m_parentScale);
}

} // namespace DenGame
