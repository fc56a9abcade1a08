// Label helpers: the current language's fonts, bitmap labels, and changing a label's text.
#include "text/GLabelUtil.h"

#include "app/GGlobals.h"
#include "engine/action/Actions.h"

namespace {

constexpr float kCrossFadeSeconds = 1.0f;
// Space between the two labels of a re-laid pair.
constexpr float kPairSpacing = 20;

// A copy of `old` with another text: same font, scale, place, anchor, z-order and tag, added to
// the same parent fully transparent. Null when the font cannot be read.
engine::Ref<engine::BitmapLabel> transparentTwin(engine::BitmapLabel& old, const std::string& text)
{
    auto twin = GLabelUtil::createBMLabel(text, old.fontFile(), old.scale(), old.position(), old.anchorPoint());
    if (!twin)
        return nullptr;
    twin->setOpacity(0);
    old.parent()->addChild(twin, old.localZOrder(), old.tag());
    return twin;
}

void crossFade(engine::BitmapLabel& old, engine::BitmapLabel& twin)
{
    // The old label gives up its tag at once, so that the next change finds the new one.
    old.setTag(engine::kNoTag);
    old.runAction(engine::Sequence::create(engine::FadeOut::create(kCrossFadeSeconds), engine::RemoveSelf::create()));
    twin.runAction(engine::FadeIn::create(kCrossFadeSeconds));
}

// Moves the label so that the left edge of its box lies at x.
void placeLeftEdge(engine::Node& label, float x)
{
    label.setPositionX(label.position().x + x - label.boundingBox().minX());
}

} // namespace

std::string GLabelUtil::fontPath(const std::string& file) { return "locale/fonts/" + DenGame::g_fontFolder + "/" + file; }

engine::Ref<engine::Label> GLabelUtil::createTTFLabel(const std::string& text, const std::string& fontFile,
    engine::Color3B color, int fontSize, engine::Vec2 position, engine::Vec2 anchor)
{
    auto label = engine::Label::create(text, fontFile, static_cast<float>(fontSize), engine::TextAlign::Left);
    if (!label)
        return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    label->setColor(color);
    return label;
}

engine::Ref<engine::BitmapLabel> GLabelUtil::createBMLabel(
    const std::string& text, const std::string& fntFile, float scale, engine::Vec2 position, engine::Vec2 anchor)
{
    auto label = engine::BitmapLabel::create(text, fntFile);
    if (!label)
        return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    label->setScale(scale);
    return label;
}

void GLabelUtil::setLabelString(engine::Node* parent, int tag, const std::string& text)
{
    engine::Node* child = parent ? parent->childByTag(tag) : nullptr;
    if (auto* label = dynamic_cast<engine::Label*>(child))
        label->setString(text);
    else if (auto* bitmap = dynamic_cast<engine::BitmapLabel*>(child))
        bitmap->setString(text);
}

void GLabelUtil::setLabelStringWithAnimation(engine::Node* parent, int tag, const std::string& text)
{
    auto* old = parent ? parent->childByTag<engine::BitmapLabel>(tag) : nullptr;
    if (!old)
        return;
    if (auto twin = transparentTwin(*old, text))
        crossFade(*old, *twin);
}

void GLabelUtil::setLabelStringWithAnimation2(
    engine::Node* parent, int tagA, int tagB, float gap, const std::string& text)
{
    auto* oldA = parent ? parent->childByTag<engine::BitmapLabel>(tagA) : nullptr;
    auto* oldB = parent ? parent->childByTag<engine::BitmapLabel>(tagB) : nullptr;
    if (!oldA || !oldB)
        return;
    const engine::Rect boxA = oldA->boundingBox();
    const float centre = boxA.minX() + (boxA.size.width + gap + oldB->boundingBox().size.width) / 2;
    auto newA = transparentTwin(*oldA, text);
    auto newB = transparentTwin(*oldB, oldB->string());
    if (!newA || !newB) {
        if (newA)
            newA->removeFromParent();
        if (newB)
            newB->removeFromParent();
        return;
    }
    const float widthA = newA->boundingBox().size.width;
    const float left = centre - (widthA + kPairSpacing + newB->boundingBox().size.width) / 2;
    placeLeftEdge(*newA, left);
    placeLeftEdge(*newB, left + widthA + kPairSpacing);
    crossFade(*oldA, *newA);
    crossFade(*oldB, *newB);
}
