// The chapter map's windows: skipping a stage with its confirmation, and the one-time guide of
// the extra chapter.
#include "map/GMapScene.h"

#include "app/GGlobals.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/resource/Texture.h"
#include "map/GGameProgress.h"
#include "map/GMapSceneParts.h"
#include "text/GAVCenter.h"
#include "text/GLabelUtil.h"
#include "text/GMsgCenter.h"
#include "ui/GSpriteButton.h"

namespace DenGame {
namespace {

// Builds each window as a node at the middle of the map, from three slices of one picture, and
// finds it again by name instead of keeping a pointer. An open window goes with disabled map
// controls and a strip that takes no touches; its answer gives these back. For a skip, onGiveup
// opens the window and sets m_skipPending, then onGivupViewButton spends that flag and either
// restores the skip button or records the skip and plays its stamping. The guide goes from
// showExtraGuide through its OK callback to onExtraGuideButton. Handlers first check that their
// window is still open, which makes a second tap harmless.
constexpr const char* kWindowPicture = "map_black_alertbg.png";
constexpr float kWindowHeight = 273;
constexpr float kCapWidth = 20;
constexpr float kMiddleWidth = 10;
// These tags are for buttons inside a window. The closing tag has the value 1 too, but it is set
// on the window itself, so the two don't meet.
constexpr int kOkTag = 1;
constexpr int kCancelTag = 2;
// A window on its way out keeps its name (its buttons can still be seen and tapped) but answers
// nothing more.
constexpr int kClosingTag = 1;

} // namespace

// The map owns the window as its child; the returned pointer is for adding content right away. If
// the picture can't be had, the window opens without a background.
engine::Node* GMapScene::openWindow(const char* name, float width)
{
    const engine::Size w = mapScreen();
    auto window = engine::Node::create();
    window->setPosition(w.width / 2, w.height / 2);
    if (const auto picture = engine::TextureCache::instance().get(kWindowPicture)) {
        const float half = width / 2;
        // The caps keep their width and the middle alone is stretched. For a width of 540 the caps
        // sit at -270 and 270, and the middle starts at -250, stretched (540 - 40) / 10 = 50 times
        // to fill 500.
        const struct {
            engine::Rect source;
            engine::Vec2 anchor;
            float x;
            float stretch;
        } slices[] = {
            { { 0, 0, kCapWidth, kWindowHeight }, { 0, 0.5f }, -half, 1 },
            { { kCapWidth + kMiddleWidth, 0, kCapWidth, kWindowHeight }, { 1, 0.5f }, half, 1 },
            { { kCapWidth, 0, kMiddleWidth, kWindowHeight }, { 0, 0.5f }, -half + kCapWidth,
                (width - 2 * kCapWidth) / kMiddleWidth },
        };
        for (const auto& slice : slices) {
            auto sprite = engine::Sprite::createWithTexture(picture, slice.source);
            sprite->setAnchorPoint(slice.anchor);
            sprite->setPosition(slice.x, 0);
            sprite->setScaleX(slice.stretch);
            window->addChild(sprite);
        }
    }
    window->setScale(0.4f);
    window->runAction(engine::Ease::create(engine::ScaleTo::create(0.4f, 1), engine::Easing::bounceOut()));
    addChild(window, 100, name);
    return window.get();
}

// A window that is closing doesn't count as open, so another of the same name may be opened while
// the old one still shrinks.
engine::Node* GMapScene::openWindowNamed(const char* name) const
{
    for (const auto& child : children())
        if (child->name() == name && child->tag() != kClosingTag)
            return child.get();
    return nullptr;
}

void GMapScene::closeWindow(engine::Node* window)
{
    // The window answers one button only: its buttons go dead at once.
    window->setTag(kClosingTag);
    // The slices and the text are children as well; the cast picks out the buttons.
    for (const auto& child : window->children())
        if (auto* button = dynamic_cast<GSpriteButton*>(child.get()))
            button->enableButton(false);
    window->runAction(engine::Sequence::create(
        engine::Ease::create(engine::ScaleTo::create(0.2f, 0), engine::Easing::out(0.1f)), engine::RemoveSelf::create()));
}

// The window's origin is its centre, so the text sits 50 above the middle and the buttons 90 below
// it. Without a label the window stays as it is.
void GMapScene::addWindowText(engine::Node* window, const char* key, int fontSize)
{
    const std::string text = GMsgCenter::getInstance()->getShownMsg("play_msg", key);
    auto label = GLabelUtil::createTTFLabel(
        text, GLabelUtil::fontPath("fontb1.ttf"), engine::Color3B::white(), fontSize, { 0, 50 }, { 0.5f, 0.5f });
    if (!label)
        return;
    label->setAlignment(engine::TextAlign::Center);
    label->setLineSpacing(4);
    window->addChild(label, 1);
}

void GMapScene::onGiveup(engine::Node* sender, int tag)
{
    auto* skip = dynamic_cast<GSpriteButton*>(sender);
    if (tag != kSkipButtonTag || !skip || openWindowNamed(kAlertWindowName))
        return;
    if (GScrollNode* shown = currentStrip())
        shown->enableTouch(false);
    enableControls(false);
    // Stays off until the answer: a refusal turns it on again, a skip moves it on or takes it
    // away.
    skip->enableButton(false);
    engine::Node* window = openWindow(kAlertWindowName, 540);
    const std::pair<const char*, int> buttons[] = { { "map_alert_ok.png", kOkTag }, { "map_alert_cancel.png", kCancelTag } };
    for (const auto& [frame, buttonTag] : buttons)
        if (auto button = GSpriteButton::create(frame)) {
            button->setPosition(buttonTag == kOkTag ? -80 : 80, -90);
            button->setCallback([this](engine::Node* pressed, int pressedTag) { onGivupViewButton(pressed, pressedTag); });
            window->addChild(button, 2, buttonTag);
        }
    addWindowText(window, "p13", 26);
    // Armed for one answer; onGivupViewButton clears it.
    m_skipPending = true;
}

void GMapScene::onGivupViewButton(engine::Node*, int tag)
{
    engine::Node* window = openWindowNamed(kAlertWindowName);
    if (!window)
        return;
    closeWindow(window);
    enableControls(true);
    // Controls are back by now whatever was pressed; the rest needs a strip to work on.
    GScrollNode* shown = currentStrip();
    if (!shown)
        return;
    shown->enableTouch(true);
    auto* skip = dynamic_cast<GSpriteButton*>(shown->getCellNodeFromTag(kSkipButtonTag));
    const int count = GGameProgress::getStageCount(g_chapter);
    // With 20 stages, 18 cleared still allows a skip (19 < 20), while 19 cleared leaves just the
    // last stage and the skip is refused.
    const int done = GGameProgress::getClearLevel(g_chapter);
    // One confirmation, one skip; never the chapter's last stage.
    const bool skips = tag == kOkTag && m_skipPending && done + 1 < count;
    m_skipPending = false;
    if (!skips) {
        if (skip)
            skip->enableButton(true);
        return;
    }
    // The cleared count was read before this call, so below it serves as the zero-based page of
    // the stage being skipped.
    GGameProgress::skipStage();
    const engine::Size w = mapScreen();
    // A copy, so the delayed move at the end uses the level of this moment even if g_level has
    // changed by then.
    const int skipped = g_level;
    shown->enableTouch(false);
    shown->setViewCell(done, true, 0.2f);
    if (skip) {
        // The same test as for the skip, one stage further. Of 20 stages with 17 cleared, 19 < 20
        // moves the button to page 18; with 18 cleared no further skip is possible and it goes.
        if (done + 2 < count) {
            skip->setPositionX(static_cast<float>(done + 1) * w.width + w.width / 2 + 120);
            skip->enableButton(true);
        } else {
            // Without its tag the fading button can't be found in the strip as the skip button any
            // more.
            skip->setTag(engine::kNoTag);
            skip->runAction(engine::Sequence::create(engine::FadeOut::create(0.4f), engine::RemoveSelf::create()));
        }
    }
    // The mark starts at four times its size and invisible. It waits 0.3 s, longer than the 0.2 s
    // page turn, then shows and drops to normal size like a stamp.
    if (engine::Sprite* cross = addStageMark(
            *shown, false, skipped, { static_cast<float>(done) * w.width + w.width / 2, w.height / 2 }, 100)) {
        cross->setScale(4);
        cross->setOpacity(0);
        cross->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f), engine::FadeIn::create(0.1f),
            engine::Ease::create(engine::ScaleTo::create(0.15f, 1), engine::Easing::bounceOut())));
    }
    GAVCenter::getInstance()->playSound("sounds/clear_stamping.mp3", false, 1);
    // A white tint leaves a picture in its own colours; it starts along with the stamp.
    if (engine::Node* picture = shown->getCellNodeFromTag(skipped))
        picture->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.3f), engine::TintTo::create(0.5f, engine::Color3B::white())));
    engine::Ref<GScrollNode> keep(shown);
    // Touches stay off until the stamping is over. The level then serves as a cell index: if it is
    // 5, the strip moves to the sixth cell, unless that lies past the last stage.
    later(1.5f, [keep, skipped, count] {
        keep->enableTouch(true);
        if (skipped < count)
            keep->setViewCell(skipped, true, 0.5f);
    });
}

void GMapScene::showExtraGuide()
{
    if (openWindowNamed(kGuideWindowName))
        return;
    engine::Ref<GScrollNode> extra(strip(kExtraChapter));
    if (extra)
        extra->enableTouch(false);
    // Recorded on opening, not on the OK, so leaving the map with the guide unanswered still
    // counts as shown.
    GGameProgress::setExtraGuideShown();
    enableControls(false);
    engine::Node* window = openWindow(kGuideWindowName, 470);
    if (auto ok = GSpriteButton::create("map_alert_ok.png")) {
        // The callback shares ownership of the strip, so it can still be reached at the OK. It may
        // differ from the current strip, which onExtraGuideButton handles itself.
        ok->setPosition(0, -90);
        // The OK gives back the touches of the strip the guide took them from.
        ok->setCallback([this, extra](engine::Node* sender, int tag) {
            if (!openWindowNamed(kGuideWindowName))
                return;
            if (extra)
                extra->enableTouch(true);
            onExtraGuideButton(sender, tag);
        });
        window->addChild(ok, 2, kOkTag);
    }
    addWindowText(window, "p32", 24);
}

// Needs the window still open, so the OK callback must leave the closing to this method.
void GMapScene::onExtraGuideButton(engine::Node*, int)
{
    engine::Node* window = openWindowNamed(kGuideWindowName);
    if (!window)
        return;
    if (GScrollNode* shown = currentStrip())
        shown->enableTouch(true);
    enableControls(true);
    closeWindow(window);
}

} // namespace DenGame
