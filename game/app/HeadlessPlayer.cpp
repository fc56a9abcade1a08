// The headless player: starting the game, playing the script through injected input, and the
// lines it writes.
#include "app/HeadlessPlayer.h"

#include "app/GGameScene.h"
#include "app/GGlobals.h"
#include "app/GPlayerView.h"
#include "app/GameEvents.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "field/GBaseField.h"
#include "field/GBaseStage.h"
#include "field/GStageExit.h"
#include "fox/GFox.h"
#include "map/GGameProgress.h"
#include "stage/FoxDeathInfo.h"
#include "stage/GObject.h"
#include "stage/GStageInfoCenter.h"
#include "text/GMsgCenter.h"

#include <cstdio>

namespace DenGame {
namespace {

// A pinch starts with the fingers this far apart, either side of the window centre.
constexpr float kPinchStartDistance = 200;
constexpr int kDragSteps = 10;

std::string formatNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The payload as its event's kind makes sense of it; "-" for none.
std::string formatPayload(const engine::CustomEvent& event)
{
    if (!event.userData)
        return "-";
    switch (gameEventPayload(event.name)) {
    case GameEventPayload::Sender:
        return "sender";
    case GameEventPayload::FoxDeath: {
        const auto* death = gameEventPayloadAs<FoxDeathInfo>(event);
        return std::to_string(death->kind) + " " + formatNumber(death->angle);
    }
    case GameEventPayload::TrophyIndex:
    case GameEventPayload::CellIndex:
        return std::to_string(*gameEventPayloadAs<int>(event));
    case GameEventPayload::Duration:
        return std::to_string(*gameEventPayloadAs<unsigned int>(event));
    case GameEventPayload::None:
    case GameEventPayload::Unknown:
        break;
    }
    return "-";
}

// The text between double quotes, its line breaks as \n and its quotes and backslashes escaped,
// so that every message stays on one line.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else if (c != '\r')
            out += c;
    }
    return out + "\"";
}

std::string objectCode(const GObject* object)
{
    return object ? std::to_string(object->getObjectId()) : "-";
}

} // namespace

GBaseField* HeadlessPlayer::stageField()
{
    return g_stage ? g_stage->getFieldLayer() : nullptr;
}

// The first scene is on screen and taking input: not the loading scene, no transition, and a
// stage laid out and running.
bool HeadlessPlayer::isFirstSceneReady()
{
    const engine::Director& director = engine::Director::instance();
    const engine::Scene* scene = director.runningScene();
    if (!scene || director.transition() || scene->childByTag<GGameScene>(GGameScene::kLayerTag))
        return false;
    return !g_stage || (stageField() && g_stage->isRunning());
}

HeadlessPlayer::HeadlessPlayer(std::ostream& out, Options options)
    : m_out(out)
    , m_options(options)
{
    // Every frame ends with a look at the scene on screen.
    engine::Director& director = engine::Director::instance();
    m_previousDrawHook = director.drawHook();
    director.setDrawHook([this](engine::Node& root) {
        if (m_previousDrawHook)
            m_previousDrawHook(root);
        reportScene();
    });
    for (const std::string_view name : gameEventNames())
        m_listeners.push_back(addGameEventListener(name, [this](const engine::CustomEvent& e) { onEvent(e); }));
    GMsgCenter::setShownObserver(
        [this](const std::string& section, const std::string& key, const std::string& folder, const std::string& text) {
            writeLine("message " + section + " " + key + " " + folder + " " + quoted(text));
        });
    GGameProgress::setTrophyObserver([this](int index) { writeLine("trophy " + std::to_string(index)); });
}

HeadlessPlayer::~HeadlessPlayer()
{
    if (engine::Director* director = engine::Director::ifAlive())
        director->setDrawHook(m_previousDrawHook);
    GGameProgress::setTrophyObserver({});
    for (const auto& listener : m_listeners)
        removeGameEventListener(listener.get());
    GMsgCenter::setShownObserver({});
}

void HeadlessPlayer::writeLine(const std::string& text)
{
    // A line written while a scene comes in (a text its entry puts on screen) follows the
    // scene's own line.
    if (!m_writingScene)
        reportScene();
    if (m_options.times) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "t=%.3f ", engine::Director::instance().totalTime());
        m_out << stamp;
    }
    // Written out at once, so that a replay that crashes still shows how far it came.
    m_out << text << std::endl;
}

bool HeadlessPlayer::start(engine::Application& app)
{
    return m_driver.launch(app) && waitForFirstScene();
}

bool HeadlessPlayer::waitForFirstScene()
{
    reportScene();
    const bool onScreen = m_driver.runUntil(isFirstSceneReady, kStartLimitSeconds);
    return onScreen && !engine::Director::instance().hasEnded();
}

std::optional<PlayScriptError> HeadlessPlayer::play(const std::vector<PlayCommand>& commands)
{
    std::optional<PlayScriptError> error;
    for (const PlayCommand& command : commands) {
        // Once the game has ended (the quit dialog's OK) nothing more reaches it.
        if (engine::Director::instance().hasEnded())
            break;
        if (std::string why = run(command); !why.empty()) {
            if (m_options.keepGoing) {
                writeLine("skipped " + std::to_string(command.line) + ": " + why);
                continue;
            }
            error = PlayScriptError { command.line, std::move(why) };
            break;
        }
    }
    reportScene();
    writeState();
    if (m_options.dumpStore)
        dumpStore();
    return error;
}

void HeadlessPlayer::dumpStore()
{
    const engine::KeyValueStore& store = engine::KeyValueStore::instance();
    for (const std::string& key : store.keys())
        writeLine("store " + key + " " + std::to_string(store.getInt(key, 0)));
}

std::string HeadlessPlayer::run(const PlayCommand& command)
{
    switch (command.kind) {
    case PlayCommandKind::Tap:
        tapCell(command.row, command.col);
        break;
    case PlayCommandKind::Drag:
        m_driver.drag(command.from, command.to, kDragSteps);
        break;
    case PlayCommandKind::Pinch:
        pinch(command.scale);
        break;
    case PlayCommandKind::Wait:
        m_driver.runSeconds(command.seconds);
        break;
    case PlayCommandKind::Idle:
        idle();
        break;
    case PlayCommandKind::Back:
        m_driver.backKey();
        break;
    case PlayCommandKind::Resize:
        // As the desktop window reports a new size: the design width stays, the height follows.
        engine::Director::instance().setFrameSize(
            { static_cast<float>(command.width), static_cast<float>(command.height) });
        break;
    case PlayCommandKind::Item:
        return tapItemButton(command.number);
    case PlayCommandKind::Place:
        return dragSelectedItem(command.row, command.col);
    case PlayCommandKind::Select:
        return tapPlacedItem(command.number);
    case PlayCommandKind::Button:
        return tapActionButton(command.number);
    case PlayCommandKind::Hint:
        return tapHint(command.number);
    case PlayCommandKind::Press:
        return press(command);
    case PlayCommandKind::Swipe:
        swipe(command);
        break;
    case PlayCommandKind::Until:
        until(command);
        break;
    }
    return {};
}

void HeadlessPlayer::tapCell(int row, int col)
{
    // Cells outside the grid have a centre too: the tap lands beside the board.
    if (const GBaseField* field = stageField()) {
        const engine::Vec2 centre = GStageInfoCenter::getInstance()->getMapCenterPosition(row, col);
        m_driver.tap(field->convertToWorldSpace(centre));
    }
}

void HeadlessPlayer::pinch(float scale)
{
    const engine::Size window = engine::Director::instance().visibleSize();
    m_driver.pinch({ window.width / 2, window.height / 2 }, kPinchStartDistance, kPinchStartDistance * scale);
}

void HeadlessPlayer::idle()
{
    const bool settled = m_driver.runUntil([] { return isSettled(); }, kIdleLimitSeconds);
    if (!settled)
        writeLine("idle timeout " + formatNumber(kIdleLimitSeconds));
    if (!m_options.dump)
        return;
    if (const GPlayerView* view = playerViewOf(sceneOnScreen())) {
        if (const std::string line = view->playerDump(); !line.empty())
            writeLine(line);
    } else {
        dumpGrid();
    }
}

void HeadlessPlayer::dumpGrid()
{
    GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    const MRowcol size = center.getMapSize();
    if (size.row < 1 || size.col < 1)
        return;
    writeLine("grid " + std::to_string(size.row) + " " + std::to_string(size.col));
    for (int row = 0; row < size.row; ++row) {
        std::string line = "row " + std::to_string(row);
        for (int col = 0; col < size.col; ++col) {
            const MCellData cell = center.getMapData(row, col);
            line += " " + objectCode(cell.getLowObject()) + ":" + objectCode(cell.getHighObject());
            // A cell that a laser beam crosses.
            if (center.isCollisionLaser(row, col))
                line += "*";
        }
        writeLine(line);
    }
}

void HeadlessPlayer::writeState()
{
    const unsigned int state = g_fox ? g_fox->getState() : GFox::kStateNotPlaced;
    // A fox struck down mid-walk lies in the cell it was crossing, not the one its walk set out from.
    const MRowcol cell = !g_fox ? MRowcol()
        : state == GFox::kStateDying ? g_fox->getPassingRowcol()
                                      : g_fox->getCurrentRowcol();
    writeLine("state fox=" + std::to_string(cell.row) + "," + std::to_string(cell.col) + " fox_state="
        + std::to_string(state) + " result=" + m_result + " items=" + panelItems() + exitGate());
}

std::string HeadlessPlayer::exitGate()
{
    const GBaseField* field = stageField();
    const auto* gate = field ? field->childByTag<GStageExit>(GBaseField::kExitGateTag) : nullptr;
    if (!gate)
        return {};
    return gate->isOpen() ? " exit=open" : " exit=closed";
}

void HeadlessPlayer::onEvent(const engine::CustomEvent& event)
{
    writeLine("event " + std::string(event.name) + " " + formatPayload(event));
    // A retry is a new play.
    if (event.name == EVT_RETRY_STAGE)
        m_result = "playing";
    if (m_result != "playing")
        return;
    if (event.name == EVT_CLEAR_GAME)
        m_result = "cleared";
    else if (event.name == EVT_FOX_DIE && event.userData)
        m_result = "died:" + std::to_string(gameEventPayloadAs<FoxDeathInfo>(event)->kind);
}

} // namespace DenGame
