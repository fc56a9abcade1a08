// The normal floor: whether it freezes, and its shake when it is dug out.
#include "floors/GLowerNormal.h"

#include "effects/GResourceEffects.h"
#include "stage/GStageInfoCenter.h"
#include "stage/ObjectCodes.h"

#include <algorithm>

namespace DenGame {
namespace {

constexpr engine::Vec2 kShake { 0, 4 };
constexpr int kShakes = 35;
constexpr int kIcePicture = 1;

} // namespace

bool GLowerNormal::isEnableFreeze(int& iceType)
{
    const GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    const MRowcol& cell = getCurrentRowcol();
    if (center.isVerifyPosition(cell.row, cell.col)) {
        const GObject* upper = center.getMapData(cell.row, cell.col).highObject;
        // The linker's beams would be frozen in.
        if (upper && upper->getObjectId() == ObjectCode::kObstacleLaserLinker)
            return false;
    }
    iceType = kIcePicture;
    return true;
}

std::vector<GDecoration*> GLowerNormal::getDistinctDecorations() const
{
    std::vector<GDecoration*> distinct;
    for (GDecoration* decoration : m_decorations)
        if (std::find(distinct.begin(), distinct.end(), decoration) == distinct.end())
            distinct.push_back(decoration);
    return distinct;
}

void GLowerNormal::replaceDecorationEverywhere(GDecoration* decoration, GDecoration* replacement)
{
    GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    for (std::vector<MCellData>& row : center.getMapData()) {
        for (MCellData& cell : row) {
            auto* floor = dynamic_cast<GLowerNormal*>(cell.lowObject);
            if (!floor)
                continue;
            std::vector<GDecoration*>& list = floor->m_decorations;
            if (replacement)
                std::replace(list.begin(), list.end(), decoration, replacement);
            else
                std::erase(list, decoration);
        }
    }
}

void GLowerNormal::vibrate()
{
    GResourceEffects::vibration(this, kShake, kShakes);
    // A decoration over several points of the floor is listed more than once; shakes add up,
    // so each one shakes once.
    for (GDecoration* decoration : getDistinctDecorations())
        GResourceEffects::vibration(decoration, kShake, kShakes);
}

void GLowerNormal::onExit()
{
    m_decorations.clear();
    GLower::onExit();
}

} // namespace DenGame
