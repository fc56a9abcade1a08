// The tutorial balloon: its nine-slice box, its pages and the button that turns or closes them.
#include "tutorial/GTutorialBalloon.h"

#include "engine/action/Actions.h"
#include "engine/resource/Texture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "text/GLabelUtil.h"

namespace DenGame {
namespace {

constexpr const char* kBoxPicture = "tutorial_balloon_box.png";
constexpr int kContentDepth = 2;
constexpr int kButtonDepth = 3;
constexpr float kGrowSeconds = 0.25f;
constexpr float kButtonInset = 10;

// A slice of the box picture: its pixels, where its top-left corner goes as (a·w + b, c·h + d)
// from the box's top-left corner, and its stretch across and down as ((w − e) / f, (h − g) / k),
// 0 for none.
struct Slice {
    engine::Rect pixels;
    float a, b, c, d;
    float e, f, g, k;
};

// For a 300 by 120 box, the top edge starts at x 35 and is stretched (300 - 70) / 2 = 115 times,
// so its 2 pixels cover 230 and meet the right corner at 265. The left edge covers 54 from y -33
// to -87, where the bottom corner begins. The last slice, the centre, runs from y -32 to -88 and
// so overlaps the edges slightly. A box narrower than 70 or lower than 66 would give negative
// scales.
constexpr Slice kSlices[] = {
    { { 0, 0, 35, 33 }, 0, 0, 0, 0, 0, 0, 0, 0 },
    { { 35, 0, 2, 33 }, 0, 35, 0, 0, 70, 2, 0, 0 },
    { { 37, 0, 35, 33 }, 1, -35, 0, 0, 0, 0, 0, 0 },
    { { 0, 33, 35, 2 }, 0, 0, 0, -33, 0, 0, 66, 2 },
    { { 37, 33, 35, 2 }, 1, -35, 0, -33, 0, 0, 66, 2 },
    { { 0, 35, 35, 33 }, 0, 0, -1, 33, 0, 0, 0, 0 },
    { { 35, 35, 2, 33 }, 0, 35, -1, 33, 70, 2, 0, 0 },
    { { 37, 35, 35, 33 }, 1, -35, -1, 33, 0, 0, 0, 0 },
    { { 27, 20, 5, 3 }, 0, 35, 0, -32, 66, 5, 64, 3 },
};

} // namespace

engine::Ref<GTutorialBalloon> GTutorialBalloon::create() { return engine::Ref<GTutorialBalloon>(new GTutorialBalloon()); }

// Pages are shown in the order they are added, and each leaves the queue when its contents are
// made. Add the first before show().
void GTutorialBalloon::addContent(engine::Size size, engine::Vec2 position, const std::string& picture,
    float pictureScale, engine::Vec2 picturePosition, const std::string& text, engine::Vec2 textPosition,
    float fontSize, engine::Color3B colour)
{
    m_pages.push_back({ size, position, picturePosition, textPosition, colour, text, picture, pictureScale, fontSize });
}

void GTutorialBalloon::show(engine::Node* parent, int zOrder, const std::string& name, float delay, CloseCallback onClose)
{
    // Nothing is kept on this path, so onClose is not called either.
    if (m_pages.empty() || !parent)
        return;
    m_onClose = std::move(onClose);
    parent->addChild(engine::Ref<engine::Node>(this), zOrder, name);
    // The first page is only looked at here, for the box's place and size; onExpanded() takes it
    // off the queue once the box has grown.
    setPosition(m_pages.front().position);
    createBalloon(m_pages.front().size);
    // Set after the slices are added; the whole box then widens from nothing, and text, picture
    // and button come only at full width.
    setScaleX(0);
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::ScaleTo::create(kGrowSeconds, 1),
        engine::CallFunc::create([this] { onExpanded(); })));
}

void GTutorialBalloon::onExpanded()
{
    if (m_pages.empty())
        return;
    // Copied because pop_front() destroys the element. The pop must come before createContents(),
    // which reads an empty queue as the sign of the last page.
    const Page page = m_pages.front();
    m_pages.pop_front();
    createContents(page);
}

void GTutorialBalloon::onButtonCallback(engine::Node*)
{
    if (m_closing)
        return;
    if (!m_pages.empty()) {
        const Page page = m_pages.front();
        m_pages.pop_front();
        // Takes away the old box, contents and button together, since the next page may have
        // another size. The new page appears without the growing animation.
        removeAllChildren(true);
        setPosition(page.position);
        createBalloon(page.size);
        createContents(page);
        return;
    }
    // Set before the callback runs, so a further call arriving during the close returns at the
    // top.
    m_closing = true;
    removeChildByTag(kButtonMenuTag);
    stopAllActions();
    // Removal from the parent may drop the last other reference; this one keeps the object alive
    // until the method ends, even if the callback removes the balloon itself.
    engine::Ref<GTutorialBalloon> keep(this);
    onCloseBalloon();
    removeFromParent();
}

void GTutorialBalloon::onCloseBalloon()
{
    if (m_onClose)
        m_onClose(this);
}

void GTutorialBalloon::createBalloon(engine::Size size)
{
    const engine::Ref<engine::Texture> picture = engine::TextureCache::instance().get(kBoxPicture);
    if (!picture)
        return;
    const float w = size.width;
    const float h = size.height;
    for (const Slice& slice : kSlices) {
        auto sprite = engine::Sprite::createWithTexture(picture, slice.pixels);
        // The node's origin is the box's top-left corner, so positions inside the box have
        // negative y.
        sprite->setAnchorPoint({ 0, 1 });
        sprite->setPosition(slice.a * w + slice.b, slice.c * h + slice.d);
        sprite->setScale(slice.f > 0 ? (w - slice.e) / slice.f : 1, slice.k > 0 ? (h - slice.g) / slice.k : 1);
        addChild(sprite, 1);
    }
}

void GTutorialBalloon::createContents(const Page& page)
{
    // An empty name means a page with text only; an unknown frame is left out in the same way.
    if (!page.picture.empty())
        if (auto picture = engine::Sprite::createWithFrameName(page.picture)) {
            picture->setAnchorPoint({ 0, 1 });
            picture->setPosition(page.picturePosition);
            picture->setScale(page.pictureScale);
            addChild(picture, kContentDepth);
        }
    // The font size loses its fraction but the line height keeps it: 22.5 gives a size of 22 and a
    // line height of 29.5.
    if (auto text = GLabelUtil::createTTFLabel(page.text, GLabelUtil::fontPath("fontr1.ttf"), page.colour,
            static_cast<int>(page.fontSize), page.textPosition, { 0, 1 })) {
        text->setLineHeight(page.fontSize + 7);
        addChild(text, kContentDepth, kTextTag);
    }
    // The page being shown has already left the queue, so an empty queue means that the button
    // will close the balloon.
    m_shownLast = m_pages.empty();
    auto face = engine::Sprite::createWithFrameName(m_shownLast ? "tutorial_btn_close.png" : "tutorial_btn_next.png");
    if (!face)
        return;
    // The page turns a frame later, once the touch has left the button that it removes.
    auto button = engine::MenuItem::create(face, [this](engine::MenuItem&) {
        scheduleOnce([this](float) { onButtonCallback(nullptr); }, "turn_page", 0);
    });
    // At half the box's height, 10 in from its right edge: (290, -60) for a 300 by 120 box.
    button->setPosition(page.size.width - kButtonInset, -page.size.height / 2);
    auto menu = engine::Menu::create({ button });
    menu->setPosition(0, 0);
    button->setTag(kButtonTag);
    addChild(menu, kButtonDepth, kButtonMenuTag);
}

// False, with point left untouched, while the box is still growing and once closing has begun, as
// there is no button then.
bool GTutorialBalloon::buttonOnScreen(engine::Vec2& point) const
{
    const auto* menu = childByTag<engine::Menu>(kButtonMenuTag);
    const auto* button = menu ? menu->childByTag(kButtonTag) : nullptr;
    if (!button)
        return false;
    const engine::Size size = button->contentSize();
    // The button's centre, converted from its own space so that the places and scales of the nodes
    // above it count.
    point = button->convertToWorldSpace({ size.width / 2, size.height / 2 });
    return true;
}

void GTutorialBalloon::onExit()
{
    removeAllChildren(true);
    engine::Node::onExit();
}

} // namespace DenGame
