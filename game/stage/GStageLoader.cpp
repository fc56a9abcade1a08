// Loading a stage file into the stage model: the checked document becomes cells, objects and
// the lists handed back to the play field.
#include "engine/resource/DataFolder.h"
#include "field/GFieldItem.h"
#include "floors/GLowerFlame.h"
#include "floors/GLowerSwitch.h"
#include "floors/GLowerTeleport.h"
#include "lasers/GWallTrapArrowHole.h"
#include "obstacles/GMulticellHigher.h"
#include "stage/GDecorationLower.h"
#include "stage/GDecorationWall.h"
#include "stage/GHigher.h"
#include "stage/GLower.h"
#include "stage/GResourceUtil.h"
#include "stage/GStageInfoCenter.h"
#include "stage/GWallTrap.h"
#include "stage/ObjectCodes.h"
#include "stage/StageReader.h"

#include <string>

namespace DenGame {
namespace {

namespace Code = ObjectCode;

// Moves the elements behind those already in the target, keeping their order. References change
// hands without a new count, so the source is left with emptied entries and should only be
// discarded.
template <class T> void append(std::vector<T>& to, std::vector<T>& from)
{
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

// Floor settings that come from the cell's other keys.
void configureFloor(GLower& floor, const StageCell& cell)
{
    // The class of the floor decides which keys of the cell are read; a floor of another class
    // ignores them all.
    if (auto* teleport = dynamic_cast<GLowerTeleport*>(&floor)) {
        // Without a valid link in the file the teleport keeps the link it was constructed with.
        if (cell.teleportLink.isValid())
            teleport->setLinkRowcol(cell.teleportLink);
    } else if (auto* flame = dynamic_cast<GLowerFlame*>(&floor)) {
        flame->setFirerate(cell.firerate);
        flame->setDuration(cell.duration);
        flame->setDelay(cell.delay);
    } else if (auto* button = dynamic_cast<GLowerSwitch*>(&floor)) {
        for (const StageSwitchLink& link : cell.switchLinks) {
            // Linked floors are not entered in the map data or m_stageObjects: the reference goes
            // to the switch. Each needs its own cell set here, since it lies elsewhere than the
            // switch. A variant without a picture is skipped.
            if (engine::Ref<GLower> linked = GResourceUtil::createLowObject(Code::kLowerSwitchLink, link.variant)) {
                linked->setCurrentRowcol(link.cell);
                button->addLinkedFloor(std::move(linked));
            }
        }
    }
}

} // namespace

bool GStageInfoCenter::loadStageData(int chapter, int level, std::vector<engine::Ref<GWallTrap>>& traps,
    std::vector<engine::Ref<GDecoration>>& decorations, std::vector<unsigned int>& playerItems,
    std::vector<engine::Ref<GDecorationWall>>& leftWall, std::vector<engine::Ref<GDecorationWall>>& rightWall,
    std::array<int, 2>& pillar, std::array<int, 2>& pillarIndex, float& minScale, float& maxScale)
{
    const std::string path = "stage/stage" + std::to_string(chapter) + "_" + std::to_string(level) + ".json";
    // Tested first so that a missing stage stays silent.
    if (!engine::DataFolder::exists(path))
        return false;
    const auto text = engine::DataFolder::readText(path);
    // Collects the objects locally, so the caller's lists stay as they were if reading or parsing
    // fails.
    StageFieldContent content;
    if (!text || !loadStageText(*text, content, pillar, pillarIndex, minScale, maxScale))
        return false;
    append(traps, content.traps);
    append(decorations, content.decorations);
    append(playerItems, content.playerItems);
    append(leftWall, content.leftWall);
    append(rightWall, content.rightWall);
    return true;
}

bool GStageInfoCenter::loadStageText(std::string_view json, StageFieldContent& content, std::array<int, 2>& pillar,
    std::array<int, 2>& pillarIndex, float& minScale, float& maxScale)
{
    // The whole text is read into a document before the model changes, so a bad file leaves the
    // current stage in place.
    const std::optional<StageDocument> doc = readStageDocument(json);
    if (!doc)
        return false;
    buildStage(*doc, content);
    // The index pair counts only together with the pillar pair; alone in a file it is ignored. The
    // scales below are written on every successful load.
    if (doc->pillar) {
        pillar = *doc->pillar;
        if (doc->pillarIndex)
            pillarIndex = *doc->pillarIndex;
    }
    minScale = doc->minScale;
    maxScale = doc->maxScale;
    return true;
}

void GStageInfoCenter::buildStage(const StageDocument& doc, StageFieldContent& content)
{
    // Must come before the cells and traps are built: the linker count has to start at 0, and an
    // old laser matrix would keep its former size because the trap loop creates one only when it
    // is empty.
    clearGrid();
    m_mapSize = doc.mapSize;
    m_enterPosition = doc.enter;
    m_exitPosition = doc.exit;
    for (const StageHintEntry& hint : doc.hints)
        addHint(hint.groupId, hint.row, hint.col, hint.item);
    content.playerItems.insert(content.playerItems.end(), doc.playerItems.begin(), doc.playerItems.end());
    m_tutorialStep = doc.tutorial;

    const auto rows = static_cast<std::size_t>(doc.mapSize.row);
    const auto cols = static_cast<std::size_t>(doc.mapSize.col);
    // Every cell must exist before the first buildCell, because a multi-cell object writes itself
    // into cells further right and down.
    m_mapData.assign(rows, std::vector<MCellData>(cols));
    for (int row = 0; row < doc.mapSize.row; ++row)
        for (int col = 0; col < doc.mapSize.col; ++col)
            buildCell(doc, row, col);

    for (const StageFieldObject& deco : doc.decorations) {
        // Decorations start unfrozen, whatever the stage.
        if (engine::Ref<GDecoration> made = GResourceUtil::createDecoration(deco.obj.code, deco.obj.variant, false)) {
            made->setFieldPosition(deco.x, deco.y);
            content.decorations.push_back(std::move(made));
        }
    }
    for (const StageFieldObject& trap : doc.traps) {
        // The first laser hole creates the matrix, all zero, and later ones reuse it. A stage
        // without such a hole has none, and then setLaserCell does nothing and isCollisionLaser
        // answers false.
        if (trap.obj.code == Code::kTrapLaserHole && m_laserMatrix.empty())
            m_laserMatrix.assign(rows, std::vector<std::uint8_t>(cols, 0));
        engine::Ref<GWallTrap> made = GResourceUtil::createWallTrap(trap.obj.code, trap.obj.variant);
        if (!made)
            continue;
        made->setFieldPosition(trap.x, trap.y);
        // Of the wall traps, only arrow holes take the timing from the file.
        if (auto* arrowHole = dynamic_cast<GWallTrapArrowHole*>(made.get())) {
            arrowHole->setFirerate(trap.firerate);
            arrowHole->setDelay(trap.delay);
        }
        content.traps.push_back(std::move(made));
    }
    // Shared by both walls, which differ just in their codes and output list. Kind 2 means a big
    // segment and any other kind a small one.
    const auto buildWall = [](const std::vector<StageWallSegment>& segments, unsigned int big, unsigned int small,
                               std::vector<engine::Ref<GDecorationWall>>& out) {
        for (const StageWallSegment& segment : segments) {
            if (engine::Ref<GDecorationWall> wall
                = GResourceUtil::createWall(segment.kind == 2 ? big : small, segment.variant)) {
                // The index comes from the file and not from the list position, so it stays right
                // when an earlier segment could not be made.
                wall->setIndex(segment.index);
                out.push_back(std::move(wall));
            }
        }
    };
    buildWall(doc.leftWall, Code::kWallLeftBig, Code::kWallLeftSmall, content.leftWall);
    buildWall(doc.rightWall, Code::kWallRightBig, Code::kWallRightSmall, content.rightWall);
}

void GStageInfoCenter::buildCell(const StageDocument& doc, int row, int col)
{
    const StageCell& cell = doc.cell(row, col);
    // A cell without a floor entry stays empty, even if the file gives it an upper object.
    if (!cell.hasLow)
        return;
    MCellData& data = m_mapData[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    if (engine::Ref<GLower> floor = GResourceUtil::createLowObject(cell.low.code, cell.low.variant)) {
        configureFloor(*floor, cell);
        // The cell takes the plain pointer before the reference is moved into m_stageObjects;
        // after the move floor is empty.
        data.setLowObject(floor.get());
        m_stageObjects.push_back(std::move(floor));
    }
    if (!cell.hasHigh)
        return;
    engine::Ref<GHigher> high = GResourceUtil::createHighObject(cell.high.code, cell.high.variant);
    if (!high)
        return;
    // Cell (row, col) is the corner with the smallest indexes, and the object covers the cells
    // from there on.
    if (auto* block = dynamic_cast<GMulticellHigher*>(high.get())) {
        block->setSize(cell.highSize.row, cell.highSize.col);
        block->setCurrentRowcol(row, col);
        // Each covered cell gets the same object: size 2 x 2 at (3, 4) fills (3, 4), (3, 5), (4,
        // 4) and (4, 5). The indexes are not checked here, so the area must fit the grid.
        for (int r = row; r < row + cell.highSize.row; ++r)
            for (int c = col; c < col + cell.highSize.col; ++c)
                m_mapData[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].setHighObject(block);
    } else {
        data.setHighObject(high.get());
        // This total is what isOpenExit compares the linked count with; a linker missed here would
        // open the exit too early.
        if (cell.high.code == Code::kObstacleLaserLinker)
            ++m_laserLinkerCount;
        // Only the first two field item codes take the extra value as a duration; other pickups
        // keep their default.
        if (auto* pickup = dynamic_cast<GFieldItem*>(high.get());
            pickup && (cell.high.code == Code::kFieldItemFirst || cell.high.code == Code::kFieldItemFirst + 1))
            pickup->setDuration(cell.highExtra);
    }
    // Stored once per object, also when it covers several cells, and last, since the move empties
    // high.
    m_stageObjects.push_back(std::move(high));
}

} // namespace DenGame
