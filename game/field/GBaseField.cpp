// The play field's life: its atlases and batches, its listeners, releasing and reloading a
// stage, the action counter, pause and the end of play.
#include "field/GBaseField.h"

#include "app/GGlobals.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/scene/SpriteBatchNode.h"
#include "field/GStageExit.h"
#include "fox/GFox.h"
#include "stage/DepthBands.h"
#include "text/GAVCenter.h"

#include <string>

namespace DenGame {
namespace {

// Builds and tears down the play field around a stage, and locks its controls while actions run or
// once play has ended. Entering preloads sounds, loads atlases, adds batches and then registers
// listeners; leaving starts with the listeners and ends with the atlases. A reload repeats only
// the release and the build, so the listeners stay registered. Counted actions and game events
// then decide when buttons, hint and sand clock change.
constexpr int kBatchCapacity = 29;

const char* floorAtlas(int chapter)
{
    // Chapter 2 has its own floors; every other number falls back to the first set, as it does for
    // the walls.
    return chapter == 2 ? "stage_lower2" : "stage_lower";
}
const char* wallAtlas(int chapter)
{
    return chapter == 2 ? "stage_deco2" : "stage_deco";
}

// The atlases every stage uses besides its chapter's floors and walls.
constexpr std::array<const char*, 11> kSharedAtlases { "stage_lower_deco", "stage_higher", "user_item", "field_item",
    "game_effect", "effect_explosion", "stage_button", "stage_etc", "stage_hint", "effect_blend", "effect_flame" };
// The hint pictures stay loaded when the field goes.
constexpr const char* kKeptAtlas = "stage_hint";

constexpr std::array<const char*, 7> kFieldSounds { "sounds/drop_object.mp3", "sounds/footstep.mp3",
    "sounds/firework.mp3", "sounds/small_explosion.mp3", "sounds/big_explosion.mp3", "sounds/applause.mp3",
    "sounds/stage_clear_fanfare.mp3" };
constexpr std::array<const char*, 2> kExtraChapterSounds { "sounds/balloon_explosion.mp3", "sounds/gate_updown.mp3" };

// Frame list and texture of an atlas share a base name: "stage_etc" gives "stage_etc.plist" here
// and "stage_etc.png" from texture().
std::string plist(const char* atlas)
{
    return std::string(atlas) + ".plist";
}
std::string texture(const char* atlas)
{
    return std::string(atlas) + ".png";
}

} // namespace

void GBaseField::onEnter()
{
    GStagePanZoom::onEnter();
    GAVCenter& sound = *GAVCenter::getInstance();
    for (const char* file : kFieldSounds)
        sound.preloadSound(file);
    if (g_chapter == 2)
        for (const char* file : kExtraChapterSounds)
            sound.preloadSound(file);
    g_newclear = 0;
    initStage();
    registerListeners();
}

void GBaseField::onExit()
{
    // Listeners go first, so that no game event reaches the field while its stage is being taken
    // apart.
    removeListeners();
    releaseStage();
    clearMessageQueue();
    // Must follow releaseStage(), which still calls getInstance() on the centre.
    GStageInfoCenter::release();
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    // Removes the atlases of both chapters, so the cleanup does not depend on g_chapter still
    // having the value it had at loading.
    for (const int chapter : { 1, 2 }) {
        frames.removeFrames(plist(floorAtlas(chapter)));
        frames.removeFrames(plist(wallAtlas(chapter)));
    }
    for (const char* atlas : kSharedAtlases)
        if (std::string_view(atlas) != kKeptAtlas)
            frames.removeFrames(plist(atlas));
    GStagePanZoom::onExit();
}

void GBaseField::initStage()
{
    GAVCenter::getInstance()->init();
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    frames.addFrames(plist(floorAtlas(g_chapter)));
    frames.addFrames(plist(wallAtlas(g_chapter)));
    for (const char* atlas : kSharedAtlases)
        frames.addFrames(plist(atlas));

    // Batches are children of the field, so releaseStage() removes them and each initStage() has
    // to add them again. When create() returns null, no node exists under that tag.
    auto addBatch = [this](const std::string& file, int depth, int tag) {
        if (auto batchNode = engine::SpriteBatchNode::create(file, kBatchCapacity))
            addChild(batchNode, depth, tag);
    };
    addBatch(texture(floorAtlas(g_chapter)), DepthBand::kFloorBatch, kFloorBatchTag);
    addBatch(texture("stage_lower_deco"), DepthBand::kFloorDecorationBatch, kFloorDecoBatchTag);
    addBatch(texture(wallAtlas(g_chapter)), DepthBand::kWallBatch, kWallBatchTag);
    addBatch(texture("stage_etc"), DepthBand::kEffectBatch, kEffectBatchTag);
    addBatch(texture("stage_button"), DepthBand::kButtonBatch, kButtonBatchTag);
}

void GBaseField::registerListeners()
{
    m_pauseListener
        = addGameEventListener(*this, EVT_PAUSE_GAME, [this](const engine::CustomEvent& e) { onPauseGame(e); });
    // The field is paused when this comes, so the listener does not hang on the node.
    m_resumeListener = addGameEventListener(EVT_RESUME_GAME, [this](const engine::CustomEvent&) {
        resume();
        enableAllItemButtons(true);
        enableHintButton(true, false);
    });
    m_clearListener
        = addGameEventListener(*this, EVT_CLEAR_GAME, [this](const engine::CustomEvent& e) { onEndGame(e); });
}

void GBaseField::removeListeners()
{
    dropEventListener(m_pauseListener);
    dropEventListener(m_clearListener);
    // This listener is not tied to the node, and its lambda captures `this`. Left registered, it
    // would be called on a field that no longer exists.
    if (m_resumeListener)
        removeGameEventListener(m_resumeListener.get());
    m_resumeListener = nullptr;
}

void GBaseField::releaseStage()
{
    // The field node itself survives a reload, so its own actions and scheduled callbacks must end
    // here or they would run on into the next stage.
    stopAllActions();
    unscheduleAllCallbacks();
    forgetItems();
    GStageInfoCenter::getInstance()->init();
    removeAllChildren(true);
    // The fox was a child of the field and has just been removed, so the global must not go on
    // pointing at it.
    g_fox = nullptr;
}

bool GBaseField::reloadStage()
{
    // Set before the load, so loadStage() already runs with the flag true.
    m_reloaded = true;
    GAVCenter::getInstance()->stopAllSounds();
    releaseStage();
    // Has to come before loadStage(), because releaseStage() has just removed the batches.
    initStage();
    return loadStage(g_level);
}

GFox* GBaseField::fox() const
{
    return childByTag<GFox>(kFoxTag);
}

bool GBaseField::isFoxFinished() const
{
    // A missing fox counts as not finished, so the controls can still be unlocked and play can
    // still end without one.
    const GFox* current = fox();
    return current && current->isFinished();
}

void GBaseField::increaseActionObject()
{
    // Only the step from 0 to 1 locks the controls; actions that begin during another just raise
    // the count.
    if (m_actionCount == 0) {
        enableAllItemButtons(false);
        enableHintButton(false, true);
        sendGameEvent(EVT_ACTION_PLAY);
        showSandClock(true);
    }
    ++m_actionCount;
}

void GBaseField::decreaseActionObject()
{
    // An end without a beginning would unlock play in the middle of another action.
    if (m_actionCount == 0)
        return;
    // With two overlapping actions the count goes 1, 2, 1, 0, and only the last step gets past
    // this line.
    if (--m_actionCount > 0)
        return;
    // After the fox has finished, the buttons stay locked and only the sand clock is put away.
    if (!isFoxFinished()) {
        // A fox that has not landed yet lands by itself.
        if (GFox* current = fox();
            current && current->getState() != GFox::kStateNotPlaced && !current->isEnableOperation())
            current->stand();
        enableAllItemButtons(true);
        enableHintButton(true, false);
        // The same event as at the start of an action, but sent with the field as its second
        // argument.
        sendGameEvent(EVT_ACTION_PLAY, this);
    }
    showSandClock(false);
}

void GBaseField::laserLinkerOnOff(bool linked)
{
    GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    auto* gate = childByTag<GStageExit>(kExitGateTag);
    if (center.getLaserLinkerCount() == 0 || !gate)
        return;
    center.openLaserLinker(linked);
    // Both branches compare the centre's state with the gate's, so a call that changes nothing
    // leaves the gate alone.
    if (center.isOpenExit() && !gate->isOpen()) {
        gate->setOpen(true, true);
        const GFox* current = fox();
        // A fox already standing on the exit cell when the gate opens has no further step to make,
        // so the clear is sent from here.
        if (current && current->getCurrentRowcol() == center.getExitPosition())
            sendGameEvent(EVT_CLEAR_GAME);
    } else if (!center.isOpenExit() && gate->isOpen()) {
        gate->setOpen(false, true);
    }
}

void GBaseField::onPauseGame(const engine::CustomEvent&)
{
    enableAllItemButtons(false);
    enableHintButton(false, true);
    pause();
    putAwaySelectedItem(true);
}

void GBaseField::onEndGame(const engine::CustomEvent&)
{
    // One outcome per play: a dying fox is not cleared, and a cheering one is cleared already.
    if (isFoxFinished())
        return;
    GAVCenter& sound = *GAVCenter::getInstance();
    sound.stopStageBgSound();
    putAwaySelectedItem(false);
    enableAllItemButtons(false);
    enableHintButton(false, true);
    if (GFox* current = fox())
        current->hurray();
    sound.playSound(isFinalStage() ? "sounds/die_exclamation.mp3" : "sounds/applause.mp3", false, 1.0f);
}

void GBaseField::onReadyCompleteForGame(float)
{
}

} // namespace DenGame
