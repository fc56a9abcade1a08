// The model of the stage being played: grid size, entrance and exit, the cells with their floor
// and upper objects, the laser matrix, the laser-linker counters, hints and the tutorial step;
// and the mapping between cells and field-layer points (geometry, depth order, hit test).
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "stage/GDecorationWall.h"
#include "stage/GWallTrap.h"
#include "stage/MCellData.h"
#include "stage/MRowcol.h"
#include "stage/StageHint.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace DenGame {

struct StageDocument;

using MapData = std::vector<std::vector<MCellData>>;
using LaserMatrix = std::vector<std::vector<std::uint8_t>>;

// What a stage file hands back to the play field besides the model itself.
struct StageFieldContent {
    std::vector<engine::Ref<GWallTrap>> traps;
    std::vector<engine::Ref<GDecoration>> decorations;
    std::vector<unsigned int> playerItems;
    std::vector<engine::Ref<GDecorationWall>> leftWall;
    std::vector<engine::Ref<GDecorationWall>> rightWall;
};

class GStageInfoCenter {
public:
    // The singleton, made on first use (no stage: map size (-1, -1)).
    static GStageInfoCenter* getInstance();
    // init(), then destroys the singleton; the next getInstance() makes a fresh one.
    static void release();

    virtual ~GStageInfoCenter();
    GStageInfoCenter(const GStageInfoCenter&) = delete;
    GStageInfoCenter& operator=(const GStageInfoCenter&) = delete;

    // Clears the model for a new stage when a grid is loaded (map size becomes (0, 0)); does
    // nothing without a grid.
    void init();

    // Reads "stage/stage<chapter>_<level>.json" from the data folder into the model. Objects that
    // do not live in cells are appended to the output lists; the column pairs are written only
    // when the file has them. False, with the model and every output untouched, when the file is
    // missing or unloadable. Nothing is logged.
    bool loadStageData(int chapter, int level, std::vector<engine::Ref<GWallTrap>>& traps,
        std::vector<engine::Ref<GDecoration>>& decorations, std::vector<unsigned int>& playerItems,
        std::vector<engine::Ref<GDecorationWall>>& leftWall, std::vector<engine::Ref<GDecorationWall>>& rightWall,
        std::array<int, 2>& pillar, std::array<int, 2>& pillarIndex, float& minScale, float& maxScale);
    // The same from a stage file's text.
    bool loadStageText(std::string_view json, StageFieldContent& content, std::array<int, 2>& pillar,
        std::array<int, 2>& pillarIndex, float& minScale, float& maxScale);

    [[nodiscard]] virtual int getLaserLinkerCount() const { return m_laserLinkerCount; }
    [[nodiscard]] virtual MRowcol getEnterPosition() const { return m_enterPosition; }
    [[nodiscard]] virtual MRowcol getExitPosition() const { return m_exitPosition; }
    // Rows in row, columns in col.
    [[nodiscard]] virtual MRowcol getMapSize() const { return m_mapSize; }
    // The cells, [row][col]; empty without a stage.
    [[nodiscard]] virtual MapData& getMapData() { return m_mapData; }
    // Null in a stage without a laser hole.
    [[nodiscard]] virtual LaserMatrix* getLaserMatrix() { return m_laserMatrix.empty() ? nullptr : &m_laserMatrix; }
    // The tutorial advice of the stage; -1 for none.
    [[nodiscard]] virtual int getTutorialStep() const { return m_tutorialStep; }
    // A copy of the hint groups; the copy keeps them alive.
    [[nodiscard]] virtual std::vector<engine::Ref<StageHintGroup>> getStageHints() const { return m_hintGroups; }
    // Field-layer position of the grid's top corner, set by the field after loading.
    [[nodiscard]] virtual engine::Vec2 getLowerStartingPosition() const { return m_lowerStartingPosition; }
    virtual void setLowerStartingPosition(engine::Vec2 position) { m_lowerStartingPosition = position; }
    // The window size (W x H, points) the stage is laid out for, set by the field with the
    // starting position: the geometry and the hit test keep to it when the window changes later
    // (the field moves instead). The present visible size until then, and after a new load.
    [[nodiscard]] engine::Size getFieldFrame() const;
    void setFieldFrame(engine::Size frame) { m_fieldFrame = frame; }

    // A copy of the cell; the coordinate must lie inside the grid.
    [[nodiscard]] MCellData getMapData(int row, int col) const;
    [[nodiscard]] bool isVerifyPosition(int row, int col) const;

    // Centre of the cell on the field layer.
    [[nodiscard]] engine::Vec2 getMapCenterPosition(int row, int col) const;
    // The cell centre, or its bottom vertex (64 points lower) for an anchor whose y is 0.
    [[nodiscard]] engine::Vec2 getMapPosition(int row, int col, engine::Vec2 anchor) const;
    // Drawing depth of an object at (x, y): lower on screen in front, then further right.
    [[nodiscard]] static int getMapZOrder(float x, float y);
    [[nodiscard]] static int getMapZOrder(engine::Vec2 point) { return getMapZOrder(point.x, point.y); }
    // The cell under a field-layer point; false (row and col untouched) outside the grid. A point
    // on a border belongs to the cell with the smaller index.
    bool hitTest(float x, float y, int& row, int& col) const;

    // Marks the cells (indexes row * cols + col) as crossed or not by a beam; nothing without
    // a matrix.
    void setLaserCell(const std::vector<int>& cells, bool on);
    [[nodiscard]] bool isCollisionLaser(int row, int col) const;
    // Counts a linker linked (open) or unlinked, within 0 .. getLaserLinkerCount(). Returns the
    // new count.
    int openLaserLinker(bool open);
    // True when every laser linker is linked (always in a stage without linkers).
    [[nodiscard]] bool isOpenExit() const { return m_openedLinkerCount == m_laserLinkerCount; }

    void addHint(int groupId, int row, int col, unsigned int item);
    [[nodiscard]] StageHintGroup* findHintGroup(int groupId) const;
    [[nodiscard]] int getHintGroupCount() const { return static_cast<int>(m_hintGroups.size()); }
    [[nodiscard]] StageHintGroup* getHintGroup(int index) const
    {
        return m_hintGroups[static_cast<std::size_t>(index)].get();
    }

private:
    GStageInfoCenter() = default;
    [[nodiscard]] bool hasGrid() const { return m_mapSize.row >= 1 && m_mapSize.col >= 1; }
    void clearGrid();
    void buildStage(const StageDocument& doc, StageFieldContent& content);
    void buildCell(const StageDocument& doc, int row, int col);

    int m_openedLinkerCount = 0;
    int m_laserLinkerCount = 0;
    MRowcol m_enterPosition;
    MRowcol m_exitPosition;
    MRowcol m_mapSize;
    MapData m_mapData;
    LaserMatrix m_laserMatrix;
    int m_tutorialStep = -1;
    std::vector<engine::Ref<StageHintGroup>> m_hintGroups;
    engine::Vec2 m_lowerStartingPosition;
    engine::Size m_fieldFrame;
    // Keeps the objects made for the cells alive until the field has put them into the scene;
    // dropped with the grid.
    std::vector<engine::Ref<engine::RefCounted>> m_stageObjects;
};

} // namespace DenGame
