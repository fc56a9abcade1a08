// The options view: its two panels (the buttons, and the language confirmation), what each button
// does, and the way the view leaves.
#include "ui/GOptionView.h"

#include "app/GGlobals.h"
#include "app/GameEvents.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "field/GBaseStage.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "map/GGameProgress.h"
#include "map/GMapScene.h"
#include "scenes/GCreditScene.h"
#include "scenes/GEndingScene.h"
#include "text/GAVCenter.h"
#include "text/GLabelUtil.h"
#include "text/GMsgCenter.h"
#include "ui/GSpriteButton.h"

namespace DenGame {
namespace {

struct ButtonPlace {
    int tag;
    const char* normal;
    const char* disabled;
    engine::Vec2 position;
};

// The sound switch (tag 3) comes apart: its picture follows the setting.
constexpr ButtonPlace kButtons[] = {
    { GOptionView::kMapTag, "option_btn_map.png", "", { -173, 81 } },
    { GOptionView::kRetryTag, "option_btn_retry.png", "", { -173, -105 } },
    { GOptionView::kEnglishTag, "option_btn_english.png", "option_btn_english_disable.png", { 135, 20 } },
    { GOptionView::kKoreanTag, "option_btn_korean.png", "option_btn_korean_disable.png", { 135, -20 } },
    { GOptionView::kRussianTag, "option_btn_russian.png", "option_btn_russian_disable.png", { 135, -60 } },
    { GOptionView::kCreditsTag, "option_btn_credits.png", "", { 135, -130 } },
    { GOptionView::kCloseTag, "option_btn_close.png", "", { 300, 197 } },
};
constexpr engine::Vec2 kSoundPosition { 133, 116 };
constexpr engine::Vec2 kOkPosition { -80, -90 };
constexpr engine::Vec2 kCancelPosition { 80, -90 };
constexpr engine::Vec2 kQuestionPosition { 0, 20 };
constexpr float kCloseSeconds = 0.35f;
constexpr float kCloseDrop = 500;

const char* soundPicture(bool on) { return on ? "option_switch_on.png" : "option_switch_off.png"; }

int languageOfButton(int tag) { return tag - GOptionView::kEnglishTag + kLanguageEnglish; }

} // namespace

engine::Ref<GOptionView> GOptionView::create() { return engine::Ref<GOptionView>(new GOptionView()); }

void GOptionView::onEnter()
{
    engine::Node::onEnter();
    m_keyboardListener = engine::EventListenerKeyboard::create();
    m_keyboardListener->onKeyReleased = [this](engine::KeyCode key) {
        if (key == engine::KeyCode::Back)
            onTouchedOptionButton(nullptr, kCreditsTag);
    };
    addEventListener(m_keyboardListener);
    buildMainPanel();
    addChild(engine::Node::create(), 1, kConfirmPanelTag);
}

void GOptionView::onExit()
{
    dropEventListener(m_keyboardListener);
    removeAllChildren(true);
    engine::Node::onExit();
}

void GOptionView::buildMainPanel()
{
    auto panel = engine::Node::create();
    addChild(panel, 0, kMainPanelTag);
    if (auto background = engine::Sprite::createWithFrameName("option_bkgnd.png"))
        panel->addChild(background, 0);
    auto callback = [this](engine::Node* sender, int tag) { onTouchedOptionButton(sender, tag); };
    const auto add = [&](engine::Ref<GSpriteButton> button, int tag, engine::Vec2 position) {
        if (!button)
            return;
        button->setPosition(position);
        button->setCallback(callback);
        panel->addChild(button, 1, tag);
    };
    for (const ButtonPlace& place : kButtons) {
        auto button = GSpriteButton::create(place.normal, place.disabled);
        if (button && place.tag >= kEnglishTag && place.tag <= kRussianTag)
            button->enableButton(languageOfButton(place.tag) != g_language);
        add(button, place.tag, place.position);
    }
    auto sound = GSpriteButton::create(soundPicture(GGameProgress::isSoundOn()));
    if (sound)
        sound->setPressScaling(false);
    add(sound, kSoundTag, kSoundPosition);
}

GSpriteButton* GOptionView::mainButton(int tag) const
{
    const engine::Node* panel = childByTag(kMainPanelTag);
    return panel && panel->isVisible() ? panel->childByTag<GSpriteButton>(tag) : nullptr;
}

GSpriteButton* GOptionView::confirmButton(int tag) const
{
    const engine::Node* panel = childByTag(kConfirmPanelTag);
    return panel ? panel->childByTag<GSpriteButton>(tag) : nullptr;
}

void GOptionView::onTouchedOptionButton(engine::Node* sender, int tag)
{
    // A view on its way out has done its work.
    if (m_closing)
        return;
    auto* button = dynamic_cast<GSpriteButton*>(sender);
    switch (tag) {
    case kMapTag:
        if (button)
            button->enableButton(false);
        sendGameEvent(EVT_CHANGE_MAP);
        engine::Director::instance().replaceScene(GMapScene::createScene(), 1.0f);
        break;
    case kRetryTag:
        if (button)
            button->enableButton(false);
        sendGameEvent(EVT_RESUME_GAME);
        sendGameEvent(EVT_RETRY_STAGE);
        close();
        break;
    case kSoundTag:
        if (GGameProgress::isSoundOn()) {
            GAVCenter::getInstance()->soundOff();
            sendGameEvent(EVT_SOUND_OFF);
        } else {
            GAVCenter::getInstance()->soundOn();
        }
        if (button)
            button->changeSprite(soundPicture(GGameProgress::isSoundOn()));
        break;
    case kEnglishTag:
    case kKoreanTag:
    case kRussianTag:
        showConfirmLanguage(languageOfButton(tag));
        break;
    case kCreditsTag:
        if (g_stage && !g_stage->childByName(GEndingScene::kCreditsName))
            GCreditScene::showOver(g_stage);
        break;
    case kCloseTag:
        if (button)
            button->enableButton(false);
        sendGameEvent(EVT_SHOWHIDE_OPTION);
        sendGameEvent(EVT_RESUME_GAME);
        close();
        break;
    default:
        break;
    }
}

void GOptionView::showConfirmLanguage(int language)
{
    engine::Node* confirm = childByTag(kConfirmPanelTag);
    if (!confirm || m_closing)
        return;
    m_language = language;
    confirm->removeAllChildren(true);
    if (auto background = engine::Sprite::createWithFrameName("option_language_bkgnd.png"))
        confirm->addChild(background, 0);
    auto callback = [this](engine::Node* sender, int tag) { onTouchedLanguageButton(sender, tag); };
    const std::pair<const char*, int> answers[] = { { "option_btn_ok.png", kConfirmOkTag },
        { "option_btn_cancel.png", kConfirmCancelTag } };
    for (const auto& [frame, tag] : answers) {
        auto button = GSpriteButton::create(frame);
        if (!button)
            continue;
        button->setPosition(tag == kConfirmOkTag ? kOkPosition : kCancelPosition);
        button->setCallback(callback);
        confirm->addChild(button, 1, tag);
    }
    const std::string question = GMsgCenter::getInstance()->getShownMsg("play_msg", "p6");
    if (auto label = engine::Label::create(question, GLabelUtil::fontPath("fontb1.ttf"), 35, engine::TextAlign::Center)) {
        label->setTextColor({ 56, 44, 23, 255 });
        label->setPosition(kQuestionPosition);
        confirm->addChild(label, 1);
    }
    enableMainPanel(false);
}

void GOptionView::onTouchedLanguageButton(engine::Node*, int tag)
{
    if (m_closing)
        return;
    if (tag == kConfirmOkTag) {
        GGameProgress::changeLanguage(m_language);
        GMsgCenter* messages = GMsgCenter::getInstance();
        messages->clear();
        messages->loadMessageData("play_msg");
        onTouchedOptionButton(nullptr, kCloseTag);
    } else if (tag == kConfirmCancelTag) {
        enableMainPanel(true);
        if (engine::Node* confirm = childByTag(kConfirmPanelTag))
            confirm->removeAllChildren(true);
    }
}

// A hidden panel takes no touches: its buttons are disabled while the confirmation is up (the
// current language's button stays disabled).
void GOptionView::enableMainPanel(bool enable)
{
    engine::Node* panel = childByTag(kMainPanelTag);
    if (!panel)
        return;
    panel->setVisible(enable);
    for (const auto& child : panel->children())
        if (auto* button = dynamic_cast<GSpriteButton*>(child.get()))
            button->enableButton(enable
                && !(child->tag() >= kEnglishTag && child->tag() <= kRussianTag
                    && languageOfButton(child->tag()) == g_language));
}

void GOptionView::close()
{
    if (m_closing)
        return;
    m_closing = true;
    setTag(engine::kNoTag);
    const engine::Size window = engine::Director::instance().visibleSize();
    stopAllActions();
    runAction(engine::Sequence::create(
        engine::Ease::create(
            engine::MoveTo::create(kCloseSeconds, { window.width / 2, window.height + kCloseDrop }), engine::Easing::out(0.2f)),
        engine::RemoveSelf::create()));
}

} // namespace DenGame
