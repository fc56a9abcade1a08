// The teleport floor's transfers: who may leave, the departure, the hand-over and the arrival.
#include "floors/GLowerTeleport.h"

#include "app/GameEvents.h"
#include "engine/action/Actions.h"
#include "floors/FloorParts.h"
#include "fox/GFox.h"
#include "stage/DepthBands.h"
#include "stage/GHigher.h"
#include "stage/GStageInfoCenter.h"
#include "text/GAVCenter.h"

#include <string>

namespace DenGame {
namespace {

constexpr int kMarkTag = 1;
// GLowerTeleportLights.cpp has the same value for the glowing mark; they must match for the two to
// coincide.
constexpr float kMarkLift = 35;
// The fox fades out after 1.5 s over 0.4 s, and in after 2.0 s over 0.7 s.
constexpr float kFoxOutDelay = 1.5f;
constexpr float kFoxOutSeconds = 0.4f;
constexpr float kFoxInDelay = 2.0f;
constexpr float kFoxInSeconds = 0.7f;
// A block waits 1.7 s and fades out over 0.1 s, and in after 2.0 s over 0.4 s.
constexpr float kBlockOutDelay = 1.7f;
constexpr float kBlockOutSeconds = 0.1f;
constexpr float kBlockInDelay = 2.0f;
constexpr float kBlockInSeconds = 0.4f;
constexpr float kPanSeconds = 0.7f;
constexpr float kPanDelay = 0.3f;

GStageInfoCenter& center()
{
    return *GStageInfoCenter::getInstance();
}

// The hand-over passes null, the end of a transfer the index of the arrival cell. The pointer may
// refer to a local variable, so a listener must not keep it.
void tellLasers(int* cellIndex)
{
    if (center().getLaserLinkerCount() > 0)
        sendGameEvent(EVT_CHANGE_LASER, cellIndex);
}

} // namespace

bool GLowerTeleport::isPassable()
{
    return false;
}

void GLowerTeleport::onEnter()
{
    GLower::onEnter();
    const MRowcol& cell = getCurrentRowcol();
    if (cell.isValid())
        setMapPosition(cell.row, cell.col);
    // The mark stays a child when the floor leaves the scene, so a second entry must not add
    // another.
    if (!childByTag(kMarkTag)) {
        if (auto mark = engine::Sprite::createWithFrameName(
                "lower_teleport" + std::to_string(getObjectType()) + "_mark1.png")) {
            const engine::Size size = contentSize();
            mark->setAnchorPoint({ 0.5f, 0.0f });
            mark->setPosition(size.width / 2, size.height / 2 - kMarkLift);
            addChild(mark, 1, kMarkTag);
        }
    }
    if (!m_foxEvent)
        m_foxEvent = addGameEventListener(*this, EVT_FOX_CHANGEDPOS, [this](const engine::CustomEvent&) {
            // Each teleport hears every fox move; the one whose cell the fox now occupies tries to
            // send it, and teleport1() refuses if the way is not free.
            if (g_fox && g_fox->getCurrentRowcol() == getCurrentRowcol())
                teleport1(true, g_fox);
        });
}

void GLowerTeleport::onExit()
{
    dropEventListener(m_foxEvent);
    m_traveller = nullptr;
    GLower::onExit();
}

GLowerTeleport* GLowerTeleport::linkedTeleport() const
{
    // A floor linked to itself has no partner. The default link cell fails the grid check, and an
    // empty cell gives null through the cast.
    if (!center().isVerifyPosition(m_linkCell.row, m_linkCell.col) || m_linkCell == getCurrentRowcol())
        return nullptr;
    return dynamic_cast<GLowerTeleport*>(center().getMapData(m_linkCell.row, m_linkCell.col).lowObject);
}

bool GLowerTeleport::canSend() const
{
    const GLowerTeleport* partner = linkedTeleport();
    if (!partner || m_busy || partner->isBusy())
        return false;
    if (center().getMapData(m_linkCell.row, m_linkCell.col).highObject)
        return false;
    return !(g_fox && g_fox->getCurrentRowcol() == m_linkCell);
}

bool GLowerTeleport::teleport1(bool isFox, engine::Node* traveller)
{
    GBaseField* field = floors::fieldLayer();
    if (!traveller || !field || !canSend())
        return false;
    // The flag and the real type must agree; a mismatch is refused before any state changes.
    auto* fox = isFox ? dynamic_cast<GFox*>(traveller) : nullptr;
    auto* block = isFox ? nullptr : dynamic_cast<GHigher*>(traveller);
    if (!fox && !block)
        return false;
    m_isFox = isFox;
    m_traveller = traveller;
    // Both ends are locked together, so neither can start another transfer. The partner is not
    // null here because canSend() has just found it.
    m_busy = true;
    linkedTeleport()->m_busy = true;

    // Needs m_isFox and m_traveller set above, as the shines read them.
    showDepartureLights(traveller->localZOrder());
    if (fox) {
        fox->fadeInOut(false, kFoxOutDelay, kFoxOutSeconds, [this] { onTeleport(); });
    } else {
        // The destination is the block's from now on; until it arrives no blast moves it.
        center().getMapData()[static_cast<std::size_t>(m_linkCell.row)][static_cast<std::size_t>(m_linkCell.col)]
            .setHighObject(block);
        block->setInTransit(true);
        // The block is gone after 1.7 + 0.1 = 1.8 s, the fox after 1.5 + 0.4 = 1.9 s; onTeleport()
        // runs then. Until that moment the block is entered in both cells.
        block->runAction(engine::Sequence::create(engine::DelayTime::create(kBlockOutDelay),
            engine::FadeOut::create(kBlockOutSeconds), engine::CallFunc::create([this] { onTeleport(); })));
    }
    // Balanced by the decrease in onTeleportDone(), which runs on the partner floor.
    field->increaseActionObject();
    GAVCenter::getInstance()->playSound("sounds/teleport1.mp3", false, 0.8f);
    return true;
}

void GLowerTeleport::onTeleport()
{
    const engine::Ref<engine::Node> traveller = m_traveller;
    // This floor is free from here, while the partner stays busy until the arrival ends.
    m_busy = false;
    if (!m_isFox) {
        const MRowcol& cell = getCurrentRowcol();
        MCellData& here = center().getMapData()[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.col)];
        // The cell is emptied only if it still holds this block, so another object entered there
        // meanwhile is kept.
        if (here.highObject == dynamic_cast<GObject*>(traveller.get()))
            here.setHighObject(nullptr);
    }
    if (GLowerTeleport* partner = linkedTeleport())
        partner->teleport2(m_isFox, traveller.get());
    tellLasers(nullptr);
}

void GLowerTeleport::teleport2(bool isFox, engine::Node* traveller)
{
    // The partner needs its own copy of this state: its lights and its onTeleportDone() read it.
    // Setting m_busy before the fox gets its new cell also stops a position event from sending it
    // straight back.
    m_isFox = isFox;
    m_traveller = traveller;
    m_busy = true;
    GBaseField* field = floors::fieldLayer();
    const MRowcol& cell = getCurrentRowcol();
    const engine::Vec2 centre = center().getMapCenterPosition(cell.row, cell.col);
    if (auto* fox = isFox ? dynamic_cast<GFox*>(traveller) : nullptr) {
        fox->setFoxPosition(centre);
        fox->setCurrentPosition(cell.row, cell.col);
        // The depth comes from the new position, so the fox must be moved first; the lights below
        // then use that depth.
        fox->setLocalZOrder(GStageInfoCenter::getMapZOrder(fox->position()) + DepthBand::kGrid);
        // The pan ends after 0.3 + 0.7 = 1.0 s, well before the fox starts to fade in at 2.0 s.
        if (g_stage)
            g_stage->centerPosition(fox->position(), field ? field->scale() : 1.0f, true, kPanSeconds, false, kPanDelay);
        showArrivalLights(fox->localZOrder());
        fox->fadeInOut(true, kFoxInDelay, kFoxInSeconds, [this] { onTeleportDone(); });
    } else if (auto* block = dynamic_cast<GHigher*>(traveller)) {
        block->setMapPosition(cell.row, cell.col);
        block->setCurrentRowcol(cell.row, cell.col);
        block->setLocalZOrder(GStageInfoCenter::getMapZOrder(block->position()) + DepthBand::kGrid);
        if (engine::Node* mark = block->childByName("explosion_mark"))
            mark->removeFromParent(true);
        showArrivalLights(block->localZOrder());
        // The block is fully visible after 2.0 + 0.4 = 2.4 s, and the transfer ends then; for the
        // fox it is 2.7 s.
        block->runAction(engine::Sequence::create(engine::DelayTime::create(kBlockInDelay),
            engine::FadeIn::create(kBlockInSeconds), engine::CallFunc::create([this] { onTeleportDone(); })));
    }
    GAVCenter::getInstance()->playSound("sounds/teleport2.mp3", false, 0.8f);
}

// Ends the transfer on the arrival floor. m_traveller keeps its reference until the next transfer
// or onExit().
void GLowerTeleport::onTeleportDone()
{
    m_busy = false;
    if (auto* block = m_isFox ? nullptr : dynamic_cast<GHigher*>(m_traveller.get()))
        block->setInTransit(false);
    if (GBaseField* field = floors::fieldLayer())
        field->decreaseActionObject();
    const MRowcol& cell = getCurrentRowcol();
    // Cells are numbered row by row: with 10 columns, row 2 and column 3 give 23.
    int index = cell.row * center().getMapSize().col + cell.col;
    tellLasers(&index);
}

} // namespace DenGame
