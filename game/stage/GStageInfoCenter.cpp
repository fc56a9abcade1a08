// The stage model's lifecycle, accessors, geometry, laser matrix, linker counters and hints.
#include "stage/GStageInfoCenter.h"

#include "engine/director/Director.h"

#include <algorithm>
#include <cmath>

namespace DenGame {
namespace {

// Holds the one instance for both getInstance and release. Being a local static, the slot is
// constructed on the first call, whichever of the two makes it.
std::unique_ptr<GStageInfoCenter>& instanceSlot()
{
    static std::unique_ptr<GStageInfoCenter> instance;
    return instance;
}

} // namespace

GStageInfoCenter* GStageInfoCenter::getInstance()
{
    auto& slot = instanceSlot();
    // Plain new is used because the constructor is private and std::make_unique could not reach
    // it.
    if (!slot)
        slot.reset(new GStageInfoCenter);
    return slot.get();
}

void GStageInfoCenter::release()
{
    auto& slot = instanceSlot();
    if (!slot)
        return;
    // Clearing first lets objects freed here still find this instance through getInstance().
    // During reset() the slot is already empty, so such a call would make a second instance.
    slot->init();
    slot.reset();
}

GStageInfoCenter::~GStageInfoCenter() = default;

void GStageInfoCenter::init()
{
    if (!hasGrid())
        return;
    clearGrid();
    m_mapSize.setRowcol(0, 0);
    m_hintGroups.clear();
}

// Leaves hints, tutorial step, entrance, exit and starting position alone. Only init() empties the
// hint groups, so without it a following load adds its hints to the old ones.
void GStageInfoCenter::clearGrid()
{
    m_mapData.clear();
    m_laserMatrix.clear();
    m_stageObjects.clear();
    m_openedLinkerCount = 0;
    m_laserLinkerCount = 0;
    m_fieldFrame = {};
}

engine::Size GStageInfoCenter::getFieldFrame() const
{
    if (m_fieldFrame.width > 0 && m_fieldFrame.height > 0)
        return m_fieldFrame;
    return engine::Director::instance().visibleSize();
}

MCellData GStageInfoCenter::getMapData(int row, int col) const
{
    return m_mapData[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

bool GStageInfoCenter::isVerifyPosition(int row, int col) const
{
    return row >= 0 && row < m_mapSize.row && col >= 0 && col < m_mapSize.col;
}

engine::Vec2 GStageInfoCenter::getMapCenterPosition(int row, int col) const
{
    const float height = getFieldFrame().height;
    const engine::Vec2 start = m_lowerStartingPosition;
    // One column on is 128 right and 64 down, one row on 128 left and 64 down. With start (640,
    // 100) and height 720, cell (1, 2) is centred at (768, 364).
    return { start.x + 128.0f * static_cast<float>(col - row),
        height - start.y - 64.0f * static_cast<float>(row + col) - 64.0f };
}

engine::Vec2 GStageInfoCenter::getMapPosition(int row, int col, engine::Vec2 anchor) const
{
    engine::Vec2 position = getMapCenterPosition(row, col);
    if (anchor.y == 0.0f)
        position.y -= 64.0f;
    return position;
}

int GStageInfoCenter::getMapZOrder(float x, float y)
{
    // A point of y outweighs 49 of x: (100, 500) gives 75100 and (100, 499) gives 75150.
    return static_cast<int>((2000.0f - y) * 50.0f + x);
}

bool GStageInfoCenter::hitTest(float x, float y, int& row, int& col) const
{
    const engine::Size window = getFieldFrame();
    const auto rows = static_cast<float>(m_mapSize.row);
    const auto cols = static_cast<float>(m_mapSize.col);
    // Inverts getMapCenterPosition for a centred grid, not for the stored start: it assumes start
    // x = W/2 + 64 * (rows - cols) and y = H/2 + 80 - 32 * (rows + cols). The field must set that
    // same start for both to agree.
    const float half = (window.height - y) + 64.0f * rows - window.height / 2 - 80.0f - (x - window.width / 2) / 2;
    // ceil minus 1 gives borders to the smaller index: 128 yields row 0, 129 yields row 1.
    const float foundRow = std::ceil(half / 128.0f) - 1.0f;
    const float foundCol = std::ceil((x - window.width / 2 - 64.0f * (rows - cols) + half) / 128.0f) - 1.0f;
    if (foundRow < 0 || foundRow >= rows || foundCol < 0 || foundCol >= cols)
        return false;
    row = static_cast<int>(foundRow);
    col = static_cast<int>(foundCol);
    return true;
}

void GStageInfoCenter::setLaserCell(const std::vector<int>& cells, bool on)
{
    if (m_laserMatrix.empty())
        return;
    const int count = m_mapSize.row * m_mapSize.col;
    for (const int index : cells) {
        // Indexes outside the grid are skipped; with 6 columns, index 13 is row 2, column 1.
        if (index < 0 || index >= count)
            continue;
        m_laserMatrix[static_cast<std::size_t>(index / m_mapSize.col)][static_cast<std::size_t>(index % m_mapSize.col)]
            = on ? 1 : 0;
    }
}

bool GStageInfoCenter::isCollisionLaser(int row, int col) const
{
    if (m_laserMatrix.empty())
        return false;
    return m_laserMatrix[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] != 0;
}

int GStageInfoCenter::openLaserLinker(bool open)
{
    // Each direction stops at its limit, so surplus calls leave the count unchanged.
    if (open && m_openedLinkerCount != m_laserLinkerCount)
        ++m_openedLinkerCount;
    else if (!open && m_openedLinkerCount != 0)
        --m_openedLinkerCount;
    return m_openedLinkerCount;
}

void GStageInfoCenter::addHint(int groupId, int row, int col, unsigned int item)
{
    if (StageHintGroup* group = findHintGroup(groupId)) {
        group->addHint(row, col, item);
        return;
    }
    m_hintGroups.push_back(engine::makeRef<StageHintGroup>(groupId, row, col, item));
}

StageHintGroup* GStageInfoCenter::findHintGroup(int groupId) const
{
    const auto found = std::find_if(m_hintGroups.begin(), m_hintGroups.end(),
        [groupId](const engine::Ref<StageHintGroup>& group) { return group->getGroupId() == groupId; });
    return found == m_hintGroups.end() ? nullptr : found->get();
}

} // namespace DenGame
