// The stage's frame: its pictures and number, and the option button, which is enabled only
// while the player may pause (after the start, between actions, with no view open, before the
// stage is cleared or lost).
#include "ui/GStageUi.h"

#include "app/GGlobals.h"
#include "app/GameEvents.h"
#include "engine/director/Director.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "text/GLabelUtil.h"
#include "ui/GSpriteButton.h"

#include <cstdio>

namespace DenGame {
namespace {

constexpr const char* kAtlas = "stage_ui_deco.plist";
constexpr const char* kTexture = "stage_ui_deco.png";
constexpr int kLeftDecoTag = 1;
constexpr int kRightDecoTag = 2;
constexpr int kLevelPanelTag = 3;
constexpr engine::Vec2 kOptionOffset { 140, 77 };
constexpr float kLevelTop = 15;
constexpr float kLevelScale = 0.9f;

engine::Size window() { return engine::Director::instance().visibleSize(); }

} // namespace

engine::Ref<GStageUi> GStageUi::create(bool tutorial)
{
    engine::Ref<GStageUi> ui(new GStageUi());
    ui->loadUi(tutorial);
    return ui;
}

void GStageUi::loadUi(bool tutorial)
{
    m_atlasLoaded = engine::SpriteFrameCache::instance().addFrames(kAtlas);
    auto batch = engine::SpriteBatchNode::create(kTexture, 29);
    if (!batch)
        return;
    addChild(batch, 1, kBatchTag);
    if (tutorial)
        return;

    const std::pair<const char*, int> pictures[] = { { "ui_deco_left.png", kLeftDecoTag },
        { "ui_deco_right.png", kRightDecoTag }, { "ui_deco_levelpanel.png", kLevelPanelTag } };
    for (const auto& [frame, tag] : pictures)
        if (auto picture = engine::Sprite::createWithFrameName(frame))
            batch->addChild(picture, 0, tag);
    if (auto option = GSpriteButton::create("ui_button_option.png", "ui_button_option_disable.png")) {
        option->enableButton(false);
        option->setCallback([this](engine::Node* sender, int tag) { onOption(sender, tag); });
        batch->addChild(option, 1, kOptionButtonTag);
    }
    char number[16];
    std::snprintf(number, sizeof number, "%02d", g_level);
    if (auto label = GLabelUtil::createBMLabel(number, "level_numbers.fnt", kLevelScale, {}, { 0.5f, 1 }))
        addChild(label, 2, kLevelLabelTag);
    layout();
    registerListeners();
    m_resizeListener = engine::Director::instance().eventDispatcher().addCustomListener(
        engine::Director::kVisibleSizeChanged, [this](const engine::CustomEvent&) {
            setContentSize(window());
            layout();
        });
}

void GStageUi::layout()
{
    const auto* batch = childByTag(kBatchTag);
    if (!batch)
        return;
    const float w = window().width;
    const float h = window().height;
    const struct {
        int tag;
        engine::Vec2 anchor;
        engine::Vec2 position;
    } places[] = {
        { kLeftDecoTag, { 0, 1 }, { 0, h } },
        { kRightDecoTag, { 1, 1 }, { w, h } },
        { kLevelPanelTag, { 0.5f, 1 }, { w / 2, h } },
    };
    for (const auto& place : places)
        if (engine::Node* picture = batch->childByTag(place.tag)) {
            picture->setAnchorPoint(place.anchor);
            picture->setPosition(place.position);
        }
    if (GSpriteButton* option = optionButton())
        option->setPosition(w - kOptionOffset.x, h - kOptionOffset.y);
    if (engine::Node* label = childByTag(kLevelLabelTag))
        label->setPosition(w / 2, h - kLevelTop);
}

GSpriteButton* GStageUi::optionButton() const
{
    const auto* batch = childByTag(kBatchTag);
    return batch ? batch->childByTag<GSpriteButton>(kOptionButtonTag) : nullptr;
}

std::string GStageUi::levelText() const
{
    const auto* label = childByTag<engine::BitmapLabel>(kLevelLabelTag);
    return label ? label->string() : std::string();
}

void GStageUi::enableButtons(bool enable)
{
    if (GSpriteButton* option = optionButton())
        option->enableButton(enable);
}

void GStageUi::onOption(engine::Node*, int)
{
    enableButtons(false);
    sendGameEvent(EVT_SHOWHIDE_OPTION, this);
    sendGameEvent(EVT_PAUSE_GAME);
}

void GStageUi::registerListeners()
{
    // Global listeners: the stage pauses the layers under the options view.
    m_listeners = {
        addGameEventListener(EVT_START_GAME, [this](const engine::CustomEvent&) { enableButtons(true); }),
        addGameEventListener(EVT_SHOWHIDE_OPTION,
            [this](const engine::CustomEvent& e) {
                if (!e.userData)
                    enableButtons(true);
            }),
        // With a sender the last running action has ended; without one an action has begun.
        addGameEventListener(
            EVT_ACTION_PLAY, [this](const engine::CustomEvent& e) { enableButtons(e.userData != nullptr); }),
        addGameEventListener(EVT_CLEAR_GAME, [this](const engine::CustomEvent&) { enableButtons(false); }),
        addGameEventListener(EVT_FOX_DIE, [this](const engine::CustomEvent&) { enableButtons(false); }),
    };
}

void GStageUi::removeListeners()
{
    for (auto& listener : m_listeners) {
        if (listener && engine::Director::ifAlive())
            removeGameEventListener(listener.get());
        listener = nullptr;
    }
    if (m_resizeListener && engine::Director::ifAlive())
        engine::Director::instance().eventDispatcher().removeListener(m_resizeListener.get());
    m_resizeListener = nullptr;
}

void GStageUi::onExit()
{
    removeListeners();
    if (m_atlasLoaded)
        engine::SpriteFrameCache::instance().removeFrames(kAtlas);
    m_atlasLoaded = false;
    engine::Layer::onExit();
}

} // namespace DenGame
