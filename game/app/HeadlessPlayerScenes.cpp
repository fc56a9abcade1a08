// The headless player and the scenes: which one is on screen and its `scene` line, when it has
// settled, and the commands that press its elements, swipe its strip and wait for a scene.
#include "app/HeadlessPlayer.h"

#include "app/GGameScene.h"
#include "app/GGlobals.h"
#include "app/GPlayerView.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/scene/Scene.h"
#include "field/GBaseField.h"
#include "field/GBaseStage.h"
#include "field/GGameStage.h"
#include "floors/GLowerSwitch.h"
#include "floors/GLowerSwitchLink.h"
#include "fox/GFox.h"
#include "stage/GStageInfoCenter.h"
#include "ui/GOptionView.h"
#include "ui/GStageUi.h"

#include <cstdio>

namespace DenGame {
namespace {

// A swipe: the finger crosses this share of the window at a steady pace, then slows to a stop
// before it lifts, so that the strip settles on the next page instead of coasting past it.
constexpr float kSwipeShare = 0.55f;
constexpr int kSwipeMoves = 25;
constexpr int kSlowMoves = 5;
constexpr float kSlowStep = 2;

// The name of a scene whose root layer does not name itself: "stage:C:L", or "tutorial" for
// stage 0 of the main chapter; empty for anything else.
std::string layerName(const engine::Node& layer)
{
    if (dynamic_cast<const GBaseStage*>(&layer))
        return g_level == 0 && g_chapter == 1 ? "tutorial"
                                              : "stage:" + std::to_string(g_chapter) + ":" + std::to_string(g_level);
    return {};
}

std::string sceneName(const engine::Scene* scene)
{
    if (!scene)
        return {};
    if (const GPlayerView* view = playerViewOf(scene))
        return view->playerSceneName();
    for (const auto& child : scene->children())
        if (std::string name = layerName(*child); !name.empty())
            return name;
    return {};
}

// "until stage" waits for any stage, "until stage:1:2" for that one.
bool sceneMatches(const std::string& name, const std::string& wanted)
{
    return name == wanted || (name.starts_with(wanted) && name.size() > wanted.size() && name[wanted.size()] == ':');
}

const GBaseStage* stageLayerOf(const engine::Scene* scene)
{
    if (!scene)
        return nullptr;
    for (const auto& child : scene->children())
        if (const auto* stage = dynamic_cast<const GBaseStage*>(child.get()))
            return stage;
    return nullptr;
}

// An options view on its way in (after its delay) or out.
bool optionViewMoves(const GBaseStage& stage)
{
    for (const auto& child : stage.children())
        if (dynamic_cast<const GOptionView*>(child.get()) && child->runningActionCount() > 0)
            return true;
    return false;
}

// The presenter fox, its veil or its balloon on their way in or out, or a page about to turn.
bool presenterMoves(const GBaseStage& stage)
{
    const engine::Node* top = stage.getBrushtrailLayer();
    if (!top)
        return false;
    for (const auto& child : top->children())
        if (child->runningActionCount() > 0 || child->isScheduled("turn_page"))
            return true;
    return false;
}

std::string pressedName(const PlayCommand& command)
{
    return command.name + (command.number > 0 ? " " + std::to_string(command.number) : "");
}

} // namespace

engine::Scene* HeadlessPlayer::sceneOnScreen()
{
    const engine::Director& director = engine::Director::instance();
    if (const engine::TransitionFade* fade = director.transition())
        return fade->hasSwapped() ? fade->incoming() : fade->outgoing();
    return director.runningScene();
}

void HeadlessPlayer::reportScene()
{
    const engine::Director& director = engine::Director::instance();
    if (m_writingScene)
        return;
    m_writingScene = true;
    if (director.hasEnded()) {
        if (!m_endReported)
            writeLine("scene end");
        m_endReported = true;
    } else if (const engine::Scene* scene = sceneOnScreen(); scene != m_scene) {
        if (std::string name = sceneName(scene); !name.empty()) {
            m_scene = scene;
            m_sceneName = std::move(name);
            writeLine("scene " + m_sceneName);
        }
    }
    m_writingScene = false;
}

bool HeadlessPlayer::switchFloorsSettled()
{
    // A floor that rises or sinks is not yet, or still, the cell's floor.
    for (const auto& row : GStageInfoCenter::getInstance()->getMapData())
        for (const MCellData& cell : row)
            if (const auto* floorSwitch = dynamic_cast<const GLowerSwitch*>(cell.lowObject))
                for (const auto& linked : floorSwitch->getLinkedFloors())
                    if (const auto* floor = dynamic_cast<const GLowerSwitchLink*>(linked.get()); floor && floor->isBusy())
                        return false;
    return true;
}

bool HeadlessPlayer::isSettled()
{
    const engine::Director& director = engine::Director::instance();
    if (director.hasEnded())
        return true;
    if (director.transition())
        return false;
    if (const GPlayerView* view = playerViewOf(director.runningScene()))
        return view->playerIsSettled();
    // Off the stages (the ending) there is no fox to wait for.
    if (!g_stage)
        return true;
    if (optionViewMoves(*g_stage) || presenterMoves(*g_stage))
        return false;
    // The stage under an open options view is paused: nothing happens until the player acts.
    if (g_stage->childByTag(GGameStage::kOptionViewTag))
        return true;
    const GBaseField* field = stageField();
    if (!field || !field->isRunning() || field->isStartDue() || field->isStepDue() || field->getActionObjectCount() > 0 || !g_fox || !itemsSettled()
        || !switchFloorsSettled())
        return false;
    const unsigned int state = g_fox->getState();
    return state == GFox::kStateIdle || state == GFox::kStateDying || state == GFox::kStateCheering;
}

std::string HeadlessPlayer::press(const PlayCommand& command)
{
    const engine::Scene* scene = sceneOnScreen();
    const GPlayerView* view = playerViewOf(scene);
    const GBaseStage* stage = view ? nullptr : stageLayerOf(scene);
    const auto target = view ? view->playerPressTarget(command.name, command.number)
        : stage              ? stagePressTarget(*stage, command.name)
                             : std::nullopt;
    if (!target) {
        writeLine("press " + pressedName(command) + " absent");
        return "the scene on screen has no '" + pressedName(command) + "' to press";
    }
    m_driver.tap(target->point);
    if (!target->enabled)
        writeLine("press " + pressedName(command) + " disabled");
    return {};
}

void HeadlessPlayer::swipe(const PlayCommand& command)
{
    const engine::Size window = engine::Director::instance().visibleSize();
    // Next pages come from the right: the finger moves left.
    const float direction = command.name == "next" ? -1.0f : 1.0f;
    const float step = direction * window.width * kSwipeShare / kSwipeMoves;
    for (int page = 0; page < command.number; ++page) {
        engine::Vec2 finger { window.width / 2 - direction * window.width * kSwipeShare / 2, window.height / 2 };
        m_driver.touchBegan(finger);
        for (int move = 0; move < kSwipeMoves + kSlowMoves; ++move) {
            m_driver.runFrames(1);
            finger.x += move < kSwipeMoves ? step : direction * kSlowStep;
            m_driver.touchMoved(finger);
        }
        m_driver.runFrames(1);
        m_driver.touchEnded(finger);
        m_driver.runUntil([] { return isSettled(); }, kSwipeSettleSeconds);
    }
}

void HeadlessPlayer::until(const PlayCommand& command)
{
    const bool reached = m_driver.runUntil(
        [this, &command] {
            return !engine::Director::instance().transition() && sceneMatches(m_sceneName, command.name);
        },
        command.seconds);
    if (!reached) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", command.seconds);
        writeLine("until " + command.name + " timeout " + seconds);
    }
}

} // namespace DenGame
