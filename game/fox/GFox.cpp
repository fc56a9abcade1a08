// The fox's life on the stage: creation and listeners, the entrance, standing and the idle
// animation, its pictures and footsteps, pause and resume.
#include "fox/GFox.h"

#include "app/GGlobals.h"
#include "app/GameEvents.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/resource/SpriteFrameCache.h"
#include "field/GBaseStage.h"
#include "fox/GFoxPictures.h"
#include "stage/GStageInfoCenter.h"
#include "text/GAVCenter.h"

namespace DenGame {
namespace {

namespace Pic = FoxPictures;

constexpr int kSpriteTag = 1;
constexpr float kFallHeight = 400;
constexpr float kFoxLowering = 20;
constexpr float kIdleDelay = 5.0f;
constexpr float kIdleFrameSeconds = 0.3f;

} // namespace

GFox::GFox() = default;

// Covers a fox that never entered a stage and so had no onExit. The callbacks hold a bare `this`,
// so none may outlive the fox.
GFox::~GFox()
{
    removeListeners();
}

engine::Ref<GFox> GFox::create()
{
    engine::Ref<GFox> fox(new GFox);
    return fox->init() ? fox : nullptr;
}

bool GFox::init()
{
    if (!engine::SpriteFrameCache::instance().addFrames(Pic::kAtlas, Pic::kTexture))
        return false;
    // The picture stands on the node's point, so copies of it take the same anchor.
    setAnchorPoint({ 0.5f, 0.0f });
    registerListeners();
    return true;
}

void GFox::registerListeners()
{
    // Fixed-priority listeners: a paused fox must still hear its resume.
    m_dieListener = addGameEventListener(EVT_FOX_DIE, [this](const engine::CustomEvent& e) { onBeginFoxDeath(e); });
    m_pauseListener = addGameEventListener(EVT_PAUSE_GAME, [this](const engine::CustomEvent&) { onPauseGame(); });
    m_resumeListener = addGameEventListener(EVT_RESUME_GAME, [this](const engine::CustomEvent&) { onResumeGame(); });
    // With the identifier at -1, onPauseGame leaves the ended loop alone and onResumeGame starts a
    // new one.
    m_soundOffListener
        = addGameEventListener(EVT_SOUND_OFF, [this](const engine::CustomEvent&) { m_footstepSoundId = -1; });
}

void GFox::removeListeners()
{
    // May run twice, from onExit and from the destructor: reset() empties each reference, and
    // empty ones are skipped. Without a living director only the reference is dropped.
    for (auto* listener : { &m_dieListener, &m_pauseListener, &m_resumeListener, &m_soundOffListener }) {
        if (*listener && engine::Director::ifAlive())
            removeGameEventListener(listener->get());
        listener->reset();
    }
}

void GFox::onExit()
{
    removeListeners();
    stopFootstep();
    m_cell = MRowcol();
    engine::SpriteFrameCache::instance().removeFrames(Pic::kAtlas);
    Node::onExit();
}

// --- Entrance ------------------------------------------------------------------------------------

void GFox::setFoxPosition(engine::Vec2 p)
{
    setPosition(p.x, p.y - kFoxLowering);
}

// Needs setFoxPosition first, since the landing point is read from the node. The fox becomes idle,
// and so takes commands, 1.05 s after the delay: 0.35 s of fall and 0.7 s on the ground.
void GFox::initPosition(int row, int col, float delay)
{
    m_cell.setRowcol(row, col);
    m_passingCell.setRowcol(row, col);

    // Face the first free neighbour with a floor.
    auto* center = GStageInfoCenter::getInstance();
    static constexpr int kNeighbours[4][3] = { { 1, 0, kDirectionRowUp }, { 0, 1, kDirectionColUp },
        { 0, -1, kDirectionColDown }, { -1, 0, kDirectionRowDown } };
    m_direction = kDirectionRowUp;
    for (const auto& n : kNeighbours) {
        const int r = row + n[0], c = col + n[1];
        if (!center->isVerifyPosition(r, c))
            continue;
        const MCellData cell = center->getMapData(r, c);
        // For a fox at (3, 3) the cells are tried in the order (4, 3), (3, 4), (3, 2), (2, 3);
        // when none qualifies it keeps kDirectionRowUp.
        if (cell.lowObject && !cell.highObject) {
            m_direction = n[2];
            break;
        }
    }

    removeChildByTag(kSpriteTag);
    auto picture = engine::Sprite::createWithFrameName(Pic::frameName(Pic::prefixFor(Pic::kFalling, m_direction), 1));
    if (!picture)
        return;
    picture->setFlippedX(m_direction == kDirectionColUp || m_direction == kDirectionRowDown);
    picture->setAnchorPoint({ 0.5f, 0.0f });
    picture->setOpacity(0);
    addChild(picture, 1, kSpriteTag);

    // Kept before the node is lifted by 400 points, because the view needs the place where the
    // relative move down will end.
    const engine::Vec2 landing = position();
    setPosition(landing.x, landing.y + kFallHeight);
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
        engine::MoveBy::create(0.35f, { 0, -kFallHeight }), engine::CallFunc::create([this] { onFallDone(); })));
    // The picture runs its own actions, so the fade repeats the delay to begin together with the
    // fall.
    picture->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(0.1f)));
    // The view goes to where the fox lands, not to the top of its fall.
    centerStageOn(landing, 1.0f, 0.4f, false, delay);
}

void GFox::onFallDone()
{
    GAVCenter::getInstance()->playSound(Pic::kDropSound, false, 0.7f);
    showFrame(Pic::kFalling.front, Pic::kFalling.back, 2);
    sendGameEvent(EVTMSG_FOX_CHANGINGPOS);
    scheduleOnce([this](float) { stand(); }, "fox_landed", 0.7f);
}

// --- Standing --------------------------------------------------------------------------------

void GFox::stand()
{
    // Both states are final: a late timer or callback that ends here must not bring the fox back
    // to idling.
    if (m_state == kStateDying || m_state == kStateCheering)
        return;
    m_track.clear();
    // A target left over from a walk that ends here must not hijack the next one.
    m_pendingTarget = MRowcol();
    stopFootstep();
    GAVCenter::getInstance()->stopSound(m_pumpSoundId);
    // A running loop would keep replacing the frame, so it stops before the standing frame is
    // shown.
    if (auto* picture = sprite())
        picture->stopAllActions();
    showFrame(Pic::kStand.front, Pic::kStand.back, 1);
    m_state = kStateIdle;
    startIdleTimer();
}

void GFox::startIdleTimer()
{
    scheduleOnce(&GFox::onIdle, kIdleDelay);
}

// Does not look at the state, so whatever ends the idling must cancel this timer first, or the
// standing loop would play over the next picture.
void GFox::onIdle(float)
{
    if (auto* picture = sprite())
        picture->runAction(engine::RepeatForever::create(engine::Animate::create(
            Pic::numberedAnimation(Pic::prefixFor(Pic::kStand, m_direction), 2, kIdleFrameSeconds))));
}

// --- Pictures --------------------------------------------------------------------------------

engine::Sprite* GFox::sprite() const
{
    // Looked up by tag on each call, as initPosition replaces the picture. The result is null
    // before the entrance, so users must test it.
    return childByTag<engine::Sprite>(kSpriteTag);
}

void GFox::showFrame(const char* frontPrefix, const char* backPrefix, int number)
{
    // Directions 1 and 2 show the front, 3 and 4 the back. The mirror is turnTo's work, so a
    // change of facing needs both calls.
    if (auto* picture = sprite())
        picture->setSpriteFrame(Pic::frameName(m_direction <= 2 ? frontPrefix : backPrefix, number));
}

void GFox::turnTo(int direction)
{
    m_direction = direction;
    if (auto* picture = sprite())
        picture->setFlippedX(direction == kDirectionColUp || direction == kDirectionRowDown);
}

void GFox::loopRunAnimation(float secondsPerFrame)
{
    // Leaves earlier actions of the picture running; a caller that changes pace or facing must end
    // the old loop first, or two loops would set frames in turn.
    if (auto* picture = sprite())
        picture->runAction(engine::RepeatForever::create(engine::Animate::create(
            Pic::numberedAnimation(Pic::prefixFor(Pic::kRun, m_direction), Pic::kRunFrames, secondsPerFrame))));
}

bool GFox::isFlippedX() const
{
    const auto* picture = sprite();
    return picture && picture->isFlippedX();
}

const engine::SpriteFrame* GFox::getCurrentSpriteFrame() const
{
    const auto* picture = sprite();
    return picture ? &picture->spriteFrame() : nullptr;
}

// The mirror is not copied; isFlippedX supplies it. Position and anchor come from the node, so the
// copy covers the fox in a layer that shares the coordinates of the fox's parent.
engine::Ref<engine::Sprite> GFox::cloneSprite() const
{
    const auto* picture = sprite();
    if (!picture)
        return nullptr;
    auto copy = engine::Sprite::createWithFrame(picture->spriteFrame());
    copy->setAnchorPoint(anchorPoint());
    copy->setPosition(position());
    return copy;
}

void GFox::centerStageOn(engine::Vec2 point, float scale, float duration, bool bounce, float delay) const
{
    if (g_stage)
        g_stage->centerPosition(point, scale, true, duration, bounce, delay);
}

// --- Sound, pause and resume ---------------------------------------------------------------------

void GFox::startFootstep()
{
    m_footstepSoundId = GAVCenter::getInstance()->playSound(
        m_speedupSeconds != 0 ? Pic::kFootstepFastSound : Pic::kFootstepSound, true, 1.0f);
}

void GFox::stopFootstep()
{
    GAVCenter::getInstance()->stopSound(m_footstepSoundId);
}

void GFox::onPauseGame()
{
    pause();
    if (auto* picture = sprite())
        picture->pause();
    if (m_state == kStateRunning && m_footstepSoundId != -1)
        engine::AudioEngine::instance().pause(m_footstepSoundId);
}

void GFox::onResumeGame()
{
    resume();
    if (auto* picture = sprite())
        picture->resume();
    if (m_state != kStateRunning)
        return;
    // Sound switched off since the loop began has left -1, so there is nothing to resume. The new
    // loop follows the remaining speed-up: 0 seconds gives the normal footsteps, 1 or more the
    // fast ones.
    if (m_footstepSoundId != -1)
        engine::AudioEngine::instance().resume(m_footstepSoundId);
    else
        m_footstepSoundId = GAVCenter::getInstance()->playSound(
            m_speedupSeconds < 1 ? Pic::kFootstepSound : Pic::kFootstepFastSound, true, 1.0f);
}

} // namespace DenGame
