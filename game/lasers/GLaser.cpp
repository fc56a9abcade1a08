// The laser network's shared half: finding targets, contacts, beam pictures, and what a beam
// that comes on does to the fox and the placed items.
#include "lasers/GLaser.h"

#include "app/GGlobals.h"
#include "app/GameEvents.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "field/GBaseField.h"
#include "field/GBaseStage.h"
#include "fox/GFox.h"
#include "items/GItem.h"
#include "stage/FoxDeathInfo.h"
#include "stage/ObjectCodes.h"
#include "text/GAVCenter.h"

#include <algorithm>
#include <string>

namespace DenGame {
namespace {

namespace Code = ObjectCode;

// Indexed by direction, as (row, column) steps. Opposite directions must stay two entries apart,
// because getInverseDirection finds the other end's slot by adding 2.
constexpr std::array<std::array<int, 2>, GLaser::kDirections> kSteps { { { 0, -1 }, { -1, 0 }, { 0, 1 }, { 1, 0 } } };
// Where a beam leaves its emitter's cell centre, by the target's receiving slot.
constexpr std::array<engine::Vec2, GLaser::kDirections> kBeamStarts { {
    { -2, 40 },
    { 6, 40 },
    { 30, 24 },
    { -27, 20 },
} };
// Beam angles (degrees, clockwise) by direction.
constexpr float kAngleColumnDown = 206.43f;
// Opposite directions differ by half a turn: 333.43 - 180 = 153.43 for rows and 206.43 - 180 =
// 26.43 for columns. Change both of a pair together, or the beams on one axis stop being parallel.
constexpr float kAngleRowDown = 333.43f;
constexpr float kAngleColumnUp = 26.43f;
constexpr float kAngleRowUp = 153.43f;

// The beam picture: start cap, a body stretched to the length, end cap.
constexpr float kCapWidth = 21;
// The texture is cut from left to right: x 0 to 21 is the start cap, 21 to 31 the body and 31 to
// 52 the end cap.
constexpr float kBodyWidth = 10;
constexpr float kBeamHeight = 23;
constexpr float kShootSeconds = 0.1f;
constexpr float kFoxCutDelay = 0.2f;

bool isLaserTarget(unsigned int code)
{
    return code == Code::kObstacleLaserLinker || code == Code::kObstaclePrism;
}

// Placed items a beam passes through: all but the prism.
bool letsBeamPass(unsigned int code)
{
    return code >= 1000 && code <= Code::kItemAirBlocker;
}

engine::Ref<engine::Sprite> beamPart(const engine::Ref<engine::Texture>& texture, float x, float width)
{
    auto part = engine::Sprite::createWithTexture(texture, engine::Rect(x, 0, width, kBeamHeight));
    part->setAnchorPoint({ 0, 0.5f });
    part->setBlendFunc(engine::BlendFunc::additive());
    return part;
}

// Checks the grid first, so an object without a valid cell simply counts as unlit.
bool isLit(const MRowcol& cell)
{
    const GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    return center.isVerifyPosition(cell.row, cell.col) && center.isCollisionLaser(cell.row, cell.col);
}

} // namespace

// --- Beam records ----------------------------------------------------------------------------------

void GLaser::GLaserInfo::removeLaser()
{
    if (laserNode)
        laserNode->removeFromParent(true);
    laserNode = nullptr;
}

// The index already combines row and column, so the map size is not needed here; the other
// overload uses it to build the index.
bool GLaser::GLaserInfo::isContain(const MRowcol&, int index) const
{
    return std::find(cells.begin(), cells.end(), index) != cells.end();
}

bool GLaser::GLaserInfo::isContain(const MRowcol& mapSize, int row, int column) const
{
    return isContain(mapSize, row * mapSize.col + column);
}

// --- Contacts --------------------------------------------------------------------------------------

GLaser::~GLaser() = default;

// Directions outside 0 to 3 are ignored here and read as kContactNone by getLaserContact. The
// delay has no use in this base version; overrides time their effects by it.
void GLaser::setLaserContact(int direction, std::int16_t value, float)
{
    if (direction >= 0 && direction < kDirections)
        m_contacts[static_cast<std::size_t>(direction)] = value;
}

std::int16_t GLaser::getLaserContact(int direction) const
{
    return direction >= 0 && direction < kDirections ? m_contacts[static_cast<std::size_t>(direction)] : kContactNone;
}

int GLaser::getSendCount() const
{
    return static_cast<int>(std::count(m_contacts.begin(), m_contacts.end(), kContactSending));
}

int GLaser::getReceiveCount() const
{
    return static_cast<int>(std::count(m_contacts.begin(), m_contacts.end(), kContactReceiving));
}

// Maps 0 to 2, 1 to 3, 2 to 0 and 3 to 1: a beam sent towards column + 1 arrives in its target's
// column - 1 slot.
int GLaser::getInverseDirection(int direction)
{
    return (direction + 2) % kDirections;
}

GLaser* GLaser::laserAt(int row, int column)
{
    const GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    if (!center.isVerifyPosition(row, column))
        return nullptr;
    // GLaser is not derived from GObject, so the emitter is found by a cast across the object's
    // bases; an empty cell or another kind of object gives null.
    return dynamic_cast<GLaser*>(center.getMapData(row, column).highObject);
}

void GLaser::dropBeam(std::size_t index)
{
    // The record leaves the list first but lives until the end of this method, so its cells and
    // picture can still be cleared. Callers that need the target's cell or slot must copy them
    // before the call, and later beams move down one index.
    std::unique_ptr<GLaserInfo> beam = std::move(m_beams[index]);
    m_beams.erase(m_beams.begin() + static_cast<long>(index));
    GStageInfoCenter::getInstance()->setLaserCell(beam->cells, false);
    beam->removeLaser();
}

// Unlike dropBeam, this neither clears the lit cells nor tells the targets, whose receiving
// contacts stay as they were.
void GLaser::forgetBeams()
{
    m_beams.clear();
    m_contacts.fill(kContactNone);
}

// --- Finding targets and making beams -------------------------------------------------------------

bool GLaser::findLinker(const MRowcol& mapSize, MapData& map, int direction, int row, int column, int& foundRow,
    int& foundColumn, std::vector<int>& cells)
{
    if (direction < 0 || direction >= kDirections)
        return false;
    const auto [dRow, dCol] = kSteps[static_cast<std::size_t>(direction)];
    // Starts with the emitter's own cell, then grows as the beam advances. With 8 columns, an
    // emitter at (2, 1), direction 2 and a linker at (2, 4), it holds 17, 18 and 19; the target's
    // 20 is left out. The output arguments are written only when a target is found, so a blocked
    // beam leaves them untouched.
    std::vector<int> crossed { row * mapSize.col + column };
    for (int r = row + dRow, c = column + dCol; r >= 0 && c >= 0 && r < mapSize.row && c < mapSize.col;
         r += dRow, c += dCol) {
        const GObject* upper = map[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].highObject;
        if (upper) {
            const unsigned int code = upper->getObjectId();
            if (isLaserTarget(code)) {
                foundRow = r;
                foundColumn = c;
                cells.insert(cells.end(), crossed.begin(), crossed.end());
                return true;
            }
            if (!letsBeamPass(code))
                return false;
        }
        crossed.push_back(r * mapSize.col + c);
    }
    return false;
}

// Expects two different cells on one row or column. Cells that share neither are judged by their
// rows alone.
float GLaser::beamAngle(const MRowcol& from, const MRowcol& to)
{
    if (from.row == to.row)
        return to.col > from.col ? kAngleColumnUp : kAngleColumnDown;
    return to.row > from.row ? kAngleRowUp : kAngleRowDown;
}

engine::Ref<engine::Node> GLaser::createLaser(
    engine::Node* layer, engine::Vec2 start, int depth, float length, float angle, float delay)
{
    if (!layer)
        return nullptr;
    auto picture = engine::Sprite::createWithFile("trap_laser.png");
    if (!picture)
        return nullptr;
    const engine::Ref<engine::Texture>& texture = picture->texture();
    auto beam = engine::Node::create();
    beam->addChild(beamPart(texture, 0, kCapWidth));
    auto body = beamPart(texture, kCapWidth, kBodyWidth);
    body->setPosition(kCapWidth, 0);
    // The body is stretched from its left edge, so the end cap starts where it stops. For a length
    // of 100 the scale is 10, the body spans x 21 to 121 and the whole picture reaches 142: the
    // caps come on top of the length.
    body->setScaleX(length / kBodyWidth);
    beam->addChild(body);
    auto end = beamPart(texture, kCapWidth + kBodyWidth, kCapWidth);
    end->setPosition(length + kCapWidth, 0);
    beam->addChild(end);
    beam->setPosition(start);
    beam->setRotation(angle);
    layer->addChild(beam, depth);
    // A zero x scale hides the beam during the wait; it then grows from its start point to full
    // length in 0.1 s. Without a delay it is complete at once and makes no sound.
    if (delay > 0) {
        beam->setScaleX(0);
        beam->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([] {
            GAVCenter::getInstance()->playSound("sounds/fire_laser.mp3", false, 0.5f);
        }),
            engine::ScaleTo::create(kShootSeconds, 1, 1)));
    }
    return beam;
}

// Tries the four directions in turn and makes at most one beam in each. A used contact at either
// end rules a direction out, so repeated calls add only what is new, and a target never sends a
// beam back along the one it receives.
bool GLaser::findLinkerAroundAndCreateLaser(engine::Node* layer, int row, int column, float delay)
{
    GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    const MRowcol mapSize = center.getMapSize();
    if (!center.isVerifyPosition(row, column))
        return false;
    auto* self = dynamic_cast<engine::Node*>(this);
    bool made = false;
    for (int d = 0; d < kDirections; ++d) {
        if (getLaserContact(d) != kContactNone)
            continue;
        int targetRow = -1;
        int targetColumn = -1;
        std::vector<int> cells;
        if (!findLinker(mapSize, center.getMapData(), d, row, column, targetRow, targetColumn, cells))
            continue;
        const int t = getInverseDirection(d);
        GLaser* target = laserAt(targetRow, targetColumn);
        if (!target || target == this || target->getLaserContact(t) != kContactNone)
            continue;
        // Both ends are marked before the beam record exists. The target's override may power it
        // at once, and its receiving slot is then already taken when it looks for targets of its
        // own.
        setLaserContact(d, kContactSending, delay);
        target->setLaserContact(t, kContactReceiving, delay);

        const engine::Vec2 from = center.getMapCenterPosition(row, column);
        const engine::Vec2 to = center.getMapCenterPosition(targetRow, targetColumn);
        const auto* targetNode = dynamic_cast<engine::Node*>(target);
        // The beam is drawn 10 above the lower z-order of its two ends; an end that is not a node
        // counts as 0.
        const int depth = std::min(self ? self->localZOrder() : 0, targetNode ? targetNode->localZOrder() : 0) + 10;
        const float length = (to - from).length() - 2;
        auto beam = std::make_unique<GLaserInfo>();
        beam->targetRow = targetRow;
        beam->targetColumn = targetColumn;
        beam->targetDirection = t;
        beam->cells = std::move(cells);
        // The start offset goes by the receiving slot, not the sending direction: a beam towards
        // column + 1 has t = 0 and takes the first entry, (-2, 40).
        beam->laserNode = createLaser(layer, from + kBeamStarts[static_cast<std::size_t>(t)], depth, length,
            beamAngle(MRowcol(row, column), MRowcol(targetRow, targetColumn)), delay);
        // The cells are marked while the record is still held here; the next line moves it into
        // the list and leaves the local pointer null.
        center.setLaserCell(beam->cells, true);
        m_beams.push_back(std::move(beam));
        made = true;
    }
    return made;
}

// --- The field ---------------------------------------------------------------------------------------

GBaseField* GLaser::fieldLayer()
{
    return g_stage ? g_stage->getFieldLayer() : nullptr;
}

void GLaser::holdFieldAction(float seconds)
{
    GBaseField* field = fieldLayer();
    if (!field)
        return;
    // Each hold has a timer of its own: a second hold never replaces the first one's release.
    static unsigned int holds = 0;
    field->increaseActionObject();
    // The timer belongs to the field whose counter it lowers. The growing number gives successive
    // holds different keys, such as "decrease_action#1" and "decrease_action#2".
    field->scheduleOnce([field](float) { field->decreaseActionObject(); }, "decrease_action#" + std::to_string(++holds),
        seconds);
}

void GLaser::strikeWhatBeamsCross()
{
    GBaseField* field = fieldLayer();
    if (!field)
        return;
    if (g_fox && isLit(g_fox->getPassingRowcol())) {
        field->scheduleOnce(
            [](float) {
                // The fox may have moved on, left by a teleport or met another end meanwhile.
                if (!g_fox)
                    return;
                // The cell is read again when the timer fires, so a fox that has left the beam is
                // spared, while one that has moved to another lit cell is still hit.
                const MRowcol cell = g_fox->getPassingRowcol();
                if (!isLit(cell) || !g_fox->isHit(cell.row, cell.col))
                    return;
                FoxDeathInfo death(kFoxDeathLaser, 0);
                sendGameEvent(EVT_FOX_DIE, &death);
            },
            "fox_death", kFoxCutDelay);
    }
    // Works on a snapshot because passLaser may change the field's items. Each one is checked
    // again just before its turn, so an item taken off by an earlier call is skipped.
    for (const engine::Ref<GItem>& item : field->placedItemsSnapshot())
        if (field->isPlacedItem(item.get()) && isLit(item->getCurrentRowcol()))
            item->passLaser();
}

} // namespace DenGame
