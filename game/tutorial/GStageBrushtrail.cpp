// The presenter fox and its veil.
#include "tutorial/GStageBrushtrail.h"

#include "engine/action/Actions.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"

namespace DenGame {
namespace {

// The balloon's depth, kBalloonDepth (2), lies between these two: above the veil and below the
// fox.
constexpr int kVeilDepth = 1;
constexpr int kFoxDepth = 5;
constexpr float kFoxScale = 0.75f;
constexpr float kSlideSeconds = 0.4f;
constexpr float kVeilFadeSeconds = 0.2f;
constexpr std::uint8_t kVeilOpacity = 150;

// Just off the left edge.
engine::Vec2 outside(const engine::Node& fox) { return { -(fox.contentSize().width + 30), 0 }; }

} // namespace

engine::Ref<GStageBrushtrail> GStageBrushtrail::create() { return engine::Ref<GStageBrushtrail>(new GStageBrushtrail()); }

void GStageBrushtrail::showTutorialFox(bool show, float delay)
{
    if (show) {
        auto fox = engine::Sprite::createWithFile("tutorial_fox.png");
        if (fox) {
            fox->setAnchorPoint({ 0, 0 });
            // The distance uses the unscaled width: a picture 200 wide starts at -230 and, drawn
            // 150 wide, ends at -80.
            fox->setPosition(outside(*fox));
            fox->setScale(kFoxScale);
            addChild(fox, kFoxDepth, kFoxName);
            fox->runAction(engine::Sequence::create(
                engine::DelayTime::create(delay), engine::MoveTo::create(kSlideSeconds, { 5, 0 })));
        }
        // The veil does not wait for the delay and comes even when the fox picture cannot be read.
        auto veil = engine::ColorLayer::create({ 0, 0, 0, kVeilOpacity });
        addChild(veil, kVeilDepth, kVeilName);
        return;
    }
    // Both give up their names at once, so that a presenter shown next is a new one.
    if (engine::Node* fox = childByName(kFoxName)) {
        fox->setName("");
        // After an immediate show, both sequences run on the same fox, so this delay should exceed
        // the show's delay plus 0.4 s, or the two moves overlap. With 0 for the show and 2 here,
        // the fox arrives at 0.4 s, leaves at 2 s and is gone at 2.4 s.
        fox->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
            engine::MoveTo::create(kSlideSeconds, outside(*fox)), engine::RemoveSelf::create()));
    }
    if (engine::Node* veil = childByName(kVeilName)) {
        veil->setName("");
        veil->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
            engine::FadeOut::create(kVeilFadeSeconds), engine::RemoveSelf::create()));
    }
}

} // namespace DenGame
