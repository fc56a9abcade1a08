// The stage layer: its background, its children by tag, the back key and centring the board.
#include "field/GBaseStage.h"

#include "app/GGlobals.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "field/GBaseField.h"
#include "field/GGameStage.h"
#include "stage/GStageInfoCenter.h"
#include "text/GLabelUtil.h"
#include "text/GMsgCenter.h"
#include "tutorial/GStageBrushtrail.h"
#include "tutorial/GTutorialStage.h"
#include "ui/GSpriteButton.h"

#include <string>

namespace DenGame {
namespace {

// Makes stage scenes and runs what the tutorial and normal stages share: the background, the quit
// dialog behind the back key, and moving the field to show a chosen point. createScene makes the
// stage, and GGameStage::create calls init before the stage joins a scene. onEnter then loads the
// chapter's pictures and follows changes of the window size, and onExit undoes that and also drops
// the key listener added in init. The field, the interface, the top layer and the dialog are
// looked up by tag each time, so callers must expect null.
constexpr int kStageDepth = 1;
constexpr int kBackgroundDepth = 2;
constexpr int kBrushtrailDepth = 7;
constexpr int kQuitDialogDepth = 10000000;
// Windows taller than this stretch the background to their height.
constexpr float kBackgroundHeight = 700;
// The centred point sits this far below the window centre.
constexpr float kCentreDrop = 50;

std::string backgroundAtlas()
{
    return g_chapter == 1 ? "stage_bkgnd1.plist" : "stage_bkgnd2.plist";
}

engine::Ref<GBaseStage> createStage(int code)
{
    // The code picks only the kind of stage: 0 gives the tutorial, 1 or 7 the normal stage, which
    // takes its level from g_level when it enters.
    if (code < 1)
        return GTutorialStage::create();
    return GGameStage::create();
}

} // namespace

engine::Ref<engine::Scene> GBaseStage::createScene(int code)
{
    auto stage = createStage(code);
    if (!stage)
        return nullptr;
    auto scene = engine::Scene::create();
    scene->addChild(stage, kStageDepth);
    return scene;
}

bool GBaseStage::init()
{
    // The stage model is emptied before the stage enters a scene, because GGameStage loads its
    // level in onEnter and a later clear would wipe that board.
    GStageInfoCenter::getInstance()->init();
    engine::SpriteFrameCache::instance().addFrames("option_ui.plist");
    addChild(GStageBrushtrail::create(), kBrushtrailDepth, kBrushtrailTag);
    m_keyboardListener = engine::EventListenerKeyboard::create();
    m_keyboardListener->onKeyReleased = [this](engine::KeyCode key) {
        if (key == engine::KeyCode::Back)
            onBackKey();
    };
    addEventListener(m_keyboardListener);
    return true;
}

GBaseField* GBaseStage::getFieldLayer() const
{
    return childByTag<GBaseField>(kFieldTag);
}

engine::Node* GBaseStage::getUiLayer() const
{
    return childByTag(kUiTag);
}

engine::Layer* GBaseStage::getBrushtrailLayer() const
{
    return childByTag<engine::Layer>(kBrushtrailTag);
}

void GBaseStage::onEnter()
{
    engine::Layer::onEnter();
    // The frames must be in the cache before the sprite is made by name. onExit works the atlas
    // name out again from g_chapter, so both calls need the same chapter to name the same atlas.
    engine::SpriteFrameCache::instance().addFrames(backgroundAtlas());
    if (auto background = engine::Sprite::createWithFrameName("stage_bg" + std::to_string(g_chapter) + ".png")) {
        m_background = background;
        addChild(background, kBackgroundDepth);
        fitBackground();
    }
    // The callback holds a bare this, so onExit has to take it off the dispatcher before the layer
    // goes away.
    m_resizeListener = engine::Director::instance().eventDispatcher().addCustomListener(
        engine::Director::kVisibleSizeChanged, [this](const engine::CustomEvent&) {
            setContentSize(engine::Director::instance().visibleSize());
            fitBackground();
        });
}

void GBaseStage::fitBackground()
{
    if (!m_background)
        return;
    const engine::Size window = engine::Director::instance().visibleSize();
    m_background->setPosition(window.width / 2, window.height / 2);
    // Only the height decides the scale, and it applies to both axes: a window 1050 high gives
    // 1.5, one of 700 or less keeps 1.
    m_background->setScale(window.height > kBackgroundHeight ? window.height / kBackgroundHeight : 1.0f);
}

void GBaseStage::onExit()
{
    dropEventListener(m_keyboardListener);
    if (m_resizeListener)
        engine::Director::instance().eventDispatcher().removeListener(m_resizeListener.get());
    m_resizeListener = nullptr;
    // GGameStage::onExit removes all children before it calls this, so the sprite may already be
    // off the layer; the reference held here keeps it valid until the next line.
    if (m_background)
        m_background->removeFromParent();
    m_background = nullptr;
    engine::SpriteFrameCache::instance().removeFrames(backgroundAtlas());
    engine::Layer::onExit();
}

void GBaseStage::onBackKey()
{
    // A second press while the dialog is up must not stack another one on top.
    if (childByTag(kQuitDialogTag))
        return;
    auto dialog = engine::Sprite::createWithFrameName("option_language_bkgnd.png");
    if (!dialog)
        return;
    const engine::Size window = engine::Director::instance().visibleSize();
    dialog->setPosition(window.width / 2, window.height / 2);
    addChild(dialog, kQuitDialogDepth, kQuitDialogTag);
    const float w = dialog->contentSize().width;
    const std::pair<const char*, int> buttons[] = { { "option_btn_ok.png", 1 }, { "option_btn_cancel.png", 2 } };
    for (const auto& [frame, tag] : buttons) {
        auto button = GSpriteButton::create(frame);
        if (!button)
            continue;
        // Children are placed in the dialog's own space: with a width of 400, OK sits at 120 and
        // cancel at 320 minus 40, which is 280.
        button->setPosition(w / 2 + (tag == 1 ? -80.0f : 80.0f), 70);
        button->setCallback([this](engine::Node* sender, int pressed) { onAlarmButton(sender, pressed); });
        dialog->addChild(button, 1, tag);
    }
    const std::string question = GMsgCenter::getInstance()->getShownMsg("play_msg", "p12");
    if (auto label = engine::Label::create(question, GLabelUtil::fontPath("fontb1.ttf"), 35, engine::TextAlign::Center)) {
        label->setTextColor({ 56, 44, 23, 255 });
        label->setPosition(w / 2, 205);
        dialog->addChild(label, 1);
    }
}

void GBaseStage::onAlarmButton(engine::Node*, int tag)
{
    engine::Node* dialog = childByTag(kQuitDialogTag);
    if (!dialog)
        return;
    if (tag == 1) {
        engine::Director::instance().end();
    } else if (tag == 2) {
        // Once the dialog is off the layer its tag is no longer found, so the next back key can
        // open a new one.
        dialog->removeAllChildren(true);
        removeChild(dialog);
    }
}

void GBaseStage::centerPosition(
    const engine::Vec2& target, float scale, bool animate, float duration, bool bounce, float delay)
{
    GBaseField* field = getFieldLayer();
    if (!field)
        return;
    const float oldScale = field->scale();
    // The final scale is set for a moment so that the window centre is converted into field points
    // as they will lie after the zoom.
    field->setScale(scale);
    const engine::Size window = engine::Director::instance().visibleSize();
    const engine::Vec2 middle = field->convertToNodeSpace({ window.width / 2, window.height / 2 });
    // The gap between centre and target is in field points, so it is multiplied by the scale to
    // become a move of the field. With scale 0.5, middle (600, 400) and target (400, 300), the
    // field moves by (100, 50 - 50), that is (100, 0).
    const engine::Vec2 to = field->position()
        + engine::Vec2 { (middle.x - target.x) * scale, (middle.y - target.y) * scale - kCentreDrop };
    if (!animate) {
        field->setPosition(to);
        return;
    }
    // The animation has to start from the scale the player still sees, so the trial scale is taken
    // back first.
    field->setScale(oldScale);
    const engine::Easing easing = bounce ? engine::Easing::bounceOut() : engine::Easing::out(0.3f * duration);
    // Zoom and move share duration and easing, which keeps them in step until both reach their end
    // values.
    field->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
        engine::Spawn::create(engine::Ease::create(engine::ScaleTo::create(duration, scale), easing),
            engine::Ease::create(engine::MoveTo::create(duration, to), easing))));
}

} // namespace DenGame
