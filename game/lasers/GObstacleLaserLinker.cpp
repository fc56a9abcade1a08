// Laser linkers: power coming and going, their cap and flame, and their answer to changes of
// the network.
#include "lasers/GObstacleLaserLinker.h"

#include "app/GameEvents.h"
#include "effects/GResourceEffects.h"
#include "engine/action/Actions.h"
#include "field/GBaseField.h"
#include "stage/ObjectCodes.h"

#include <string>

namespace DenGame {
namespace {

constexpr int kCapTag = 1;
constexpr int kFlameTag = 2;
constexpr engine::Vec2 kCapPlace { 79.5f, 82 };
constexpr float kCapRaised = 94;
constexpr float kCapSeconds = 0.3f;
constexpr float kFlameY = 77;
constexpr float kFlameScale = 0.8f;
// Seconds from a change until the flame grows or a linker looks again.
constexpr float kLookAgainDelay = 0.2f;
// Passed on with a cut contact. An object that stays powered adds kLookAgainDelay to it, so it
// looks for new targets 0.2 + 0.2 = 0.4 s after the cut.
constexpr float kCutDelay = 0.2f;
constexpr float kBeamShootDelay = 0.1f;
constexpr float kNewBeamsHold = 1.0f;
constexpr engine::Vec2 kLinkerOffset { 8, 22 };

} // namespace

void GObstacleLaserLinker::onEnter()
{
    GObstacle::onEnter();
    m_contacts.fill(kContactNone);
    // Prisms inherit this method but have another object id, so they get no cap. The tag check
    // keeps a linker that enters again from gaining a second one.
    if (getObjectId() == ObjectCode::kObstacleLaserLinker && !childByTag(kCapTag)) {
        if (auto cap = engine::Sprite::createWithFrameName(
                "obstacle_laser_linker" + std::to_string(getObjectType()) + "_cap.png")) {
            cap->setPosition(kCapPlace);
            addChild(cap, 1, kCapTag);
        }
    }
    if (!m_laserEvent)
        m_laserEvent = addGameEventListener(*this, EVT_CHANGE_LASER, [this](const engine::CustomEvent& event) {
            onChangeLaserTrack(gameEventPayloadAs<int>(event));
        });
}

void GObstacleLaserLinker::onExit()
{
    forgetBeams();
    // Cleared directly rather than through setLaserContact, so leaving neither reports an unlink
    // nor cuts the targets' contacts. It has to match the contacts just emptied, or the next
    // incoming beam would not count as a change.
    m_powered = false;
    dropEventListener(m_laserEvent);
    GObstacle::onExit();
}

void GObstacleLaserLinker::setMapPosition(int row, int col)
{
    GObstacle::setMapPosition(row, col);
    // Must follow the base call, since the offset is added to the position that call leaves.
    setPosition(position() + kLinkerOffset);
}

void GObstacleLaserLinker::setLaserContact(int direction, std::int16_t value, float delay)
{
    GLaser::setLaserContact(direction, value, delay);
    // Only a change between no incoming beam and at least one switches the power. With two
    // incoming beams, cutting one leaves a count of 1: the object stays powered and merely looks
    // again later through the now free contact.
    const bool nowPowered = getReceiveCount() > 0;
    if (nowPowered != m_powered) {
        // Stored first: losing power reaches other objects, which may call back here.
        m_powered = nowPowered;
        showPower(nowPowered, delay);
        if (nowPowered) {
            if (!childByTag(kFlameTag))
                lightFlame(delay);
            reportLink(true);
        } else {
            losePower();
        }
        return;
    }
    if (m_powered && value == kContactNone)
        runAction(engine::Sequence::create(engine::DelayTime::create(delay + kLookAgainDelay),
            engine::CallFunc::create([this] { onOpenLaser(); })));
}

void GObstacleLaserLinker::losePower()
{
    removeChildByTag(kFlameTag);
    // Emptied before the targets are told. A call coming back from one of them then finds no
    // receiving contact and m_powered already false, so it does nothing more and a ring of linkers
    // cannot recurse endlessly.
    m_contacts.fill(kContactNone);
    // Taken one at a time: a target that loses its power in turn may reach back here.
    while (!m_beams.empty()) {
        // The target's cell and slot are copied because dropBeam destroys the record.
        const std::size_t last = m_beams.size() - 1;
        const int row = m_beams[last]->targetRow;
        const int col = m_beams[last]->targetColumn;
        const int slot = m_beams[last]->targetDirection;
        dropBeam(last);
        if (GLaser* target = laserAt(row, col))
            target->setLaserContact(slot, kContactNone, kCutDelay);
    }
    reportLink(false);
}

void GObstacleLaserLinker::onChangeLaserTrack(const int* cellIndex)
{
    if (cellIndex) {
        const MRowcol mapSize = GStageInfoCenter::getInstance()->getMapSize();
        // Searches from the newest beam and cuts only the first match. It returns right after
        // telling both ends, because those calls may change m_beams and make the index stale.
        for (std::size_t i = m_beams.size(); i-- > 0;) {
            if (!m_beams[i]->isContain(mapSize, *cellIndex))
                continue;
            const int row = m_beams[i]->targetRow;
            const int col = m_beams[i]->targetColumn;
            const int slot = m_beams[i]->targetDirection;
            dropBeam(i);
            // The beam's own direction is not stored, so it is worked out from the target's slot:
            // slot 0 there means direction 2 here.
            setLaserContact(getInverseDirection(slot), kContactNone, kCutDelay);
            if (GLaser* target = laserAt(row, col))
                target->setLaserContact(slot, kContactNone, kCutDelay);
            return;
        }
        return;
    }
    if (getReceiveCount() == 0)
        return;
    const MRowcol& cell = getCurrentRowcol();
    // The field is held and the fox and items are checked only when a beam was really made, so a
    // fruitless search has no effect.
    if (!findLinkerAroundAndCreateLaser(fieldLayer(), cell.row, cell.col, kBeamShootDelay))
        return;
    holdFieldAction(kNewBeamsHold);
    strikeWhatBeamsCross();
}

void GObstacleLaserLinker::onOpenLaser()
{
    onChangeLaserTrack(nullptr);
}

void GObstacleLaserLinker::showPower(bool powered, float delay)
{
    auto* cap = childByTag(kCapTag);
    if (!cap)
        return;
    // Stops a move still waiting or running, so when power changes quickly the latest state
    // decides where the cap ends.
    cap->stopAllActions();
    cap->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
        engine::MoveTo::create(kCapSeconds, { cap->position().x, powered ? kCapRaised : kCapPlace.y })));
}

void GObstacleLaserLinker::lightFlame(float delay)
{
    const auto* cap = childByTag(kCapTag);
    const float x = cap ? cap->position().x : kCapPlace.x;
    // Beams wait for the flame's callback. Powered by a beam with a delay of 0.1, the flame is
    // given 0.1 + 0.2 = 0.3 s.
    GResourceEffects::showLaserFlame(this, kFlameTag, 1, kFlameScale, { x, kFlameY }, delay + kLookAgainDelay,
        [this](engine::Node*) { onOpenLaser(); });
}

void GObstacleLaserLinker::reportLink(bool linked)
{
    if (GBaseField* field = fieldLayer())
        field->laserLinkerOnOff(linked);
}

} // namespace DenGame
