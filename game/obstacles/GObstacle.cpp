// The obstacle base: copies of its picture, scorch marks, and the blast that reaches the four
// neighbours of a cell.
#include "obstacles/GObstacle.h"

#include "effects/GResourceEffects.h"
#include "engine/action/Actions.h"
#include "stage/GStageInfoCenter.h"

#include <array>

namespace DenGame {
namespace {

constexpr float kMarkFade = 4.5f;
constexpr float kMarkHeight = 6;
constexpr engine::Vec2 kShake { 4, 4 };
constexpr int kShakeTimes = 2;
// Upper objects that answer a blast.
constexpr unsigned int kFirstBlastCode = 1000;
constexpr unsigned int kLastBlastCode = 1399;

} // namespace

engine::Ref<engine::Sprite> GObstacle::cloneSprite()
{
    return copyOfPicture();
}

void GObstacle::showExplosionMark(int dRow, int dCol)
{
    const char* frame = nullptr;
    engine::Vec2 anchor;
    if (dRow == -1) {
        frame = "explosion_block_mark1.png";
        anchor = { 1, 0 };
    } else if (dCol == -1) {
        frame = "explosion_block_mark2.png";
        anchor = { 0, 0 };
    }
    if (!frame)
        return;
    auto mark = engine::Sprite::createWithFrameName(frame);
    if (!mark)
        return;
    mark->setAnchorPoint(anchor);
    mark->setPosition(contentSize().width / 2, kMarkHeight);
    addChild(mark, 1, "explosion_mark");
    mark->runAction(engine::Sequence::create(engine::FadeOut::create(kMarkFade), engine::RemoveSelf::create()));
}

void GObstacle::scorchAndShake(int dRow, int dCol)
{
    showExplosionMark(dRow, dCol);
    GResourceEffects::vibration(this, kShake, kShakeTimes);
}

void sendShockwaves(GObject* blaster, int row, int col, bool big, const std::function<bool(const MRowcol& cell)>& takenFirst)
{
    GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    static constexpr std::array<std::array<int, 2>, 4> kSteps { { { 1, 0 }, { -1, 0 }, { 0, 1 }, { 0, -1 } } };
    // The receivers are taken first: an answer may change what stands in the other cells.
    std::array<engine::Ref<GHigher>, 4> receivers;
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
        const int r = row + kSteps[i][0];
        const int c = col + kSteps[i][1];
        if (!center.isVerifyPosition(r, c) || (takenFirst && takenFirst(MRowcol(r, c))))
            continue;
        auto* upper = dynamic_cast<GHigher*>(center.getMapData(r, c).highObject);
        // A block on its way through a teleport stands in two cells at once and answers neither.
        if (upper && upper->getObjectId() >= kFirstBlastCode && upper->getObjectId() <= kLastBlastCode
            && !upper->isInTransit())
            receivers[i] = upper;
    }
    // The step goes from the blast's cell to the receiver's.
    for (std::size_t i = 0; i < kSteps.size(); ++i)
        if (receivers[i])
            receivers[i]->shockwave(blaster, kSteps[i][0], kSteps[i][1], big);
}

} // namespace DenGame
