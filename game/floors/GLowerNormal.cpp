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

void GLowerNormal::vibrate()
{
    GResourceEffects::vibration(this, kShake, kShakes);
    // A decoration over several points of the floor is listed more than once; shakes add up,
    // so each one shakes once.
    std::vector<GDecoration*> shaken;
    for (GDecoration* decoration : m_decorations) {
        if (std::find(shaken.begin(), shaken.end(), decoration) != shaken.end())
            continue;
        shaken.push_back(decoration);
        GResourceEffects::vibration(decoration, kShake, kShakes);
    }
}

void GLowerNormal::onExit()
{
    m_decorations.clear();
    GLower::onExit();
}

} // namespace DenGame
