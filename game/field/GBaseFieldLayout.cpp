// Laying a stage out on the field: the exit door, floors and upper objects at their cells,
// decorations, wall traps, walls, columns and the fox.
#include "field/GBaseField.h"

#include "app/GGlobals.h"
#include "effects/GResourceEffects.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/SpriteBatchNode.h"
#include "field/GStageExit.h"
#include "field/GStageFile.h"
#include "floors/GLowerNormal.h"
#include "fox/GFox.h"
#include "stage/DepthBands.h"
#include "stage/GHigher.h"
#include "stage/GLower.h"
#include "stage/ObjectCodes.h"
#include "text/GAVCenter.h"

#include <cmath>

namespace DenGame {
namespace {

// Torches and gate are direct children of the field, so these depths compare with each other: the
// torches are drawn in front of the gate.
constexpr int kTorchDepth = 20;
constexpr int kExitGateDepth = 15;
constexpr float kTorchScale = 0.7f;
// Seconds the fox waits before dropping in.
constexpr float kTutorialFoxDelay = 0.3f;
// The sign hops for 2.8 s and then fades for 0.5 s (showExitSign), so the fox drops in during the
// fade.
constexpr float kFoxDelayAfterSign = 3.0f;
// Seconds until play may begin.
constexpr float kReadyAfterSign = 3.7f;
// Used when no sign is shown; the fox then waits 0 s, or kTutorialFoxDelay in the tutorial.
constexpr float kReady = 1.3f;

// The height of the window the stage is laid out for.
float windowHeight()
{
    // Reads the stored field frame, so loadStage sets that frame before anything is placed.
    return GStageInfoCenter::getInstance()->getFieldFrame().height;
}

// A point of the stage file (an offset from the grid's starting position, y down) on the field.
engine::Vec2 fieldPoint(engine::Vec2 start, int x, int y)
{
    // Flips y, since the field's y runs up: with a height of 768, start.y 100 and y 50, the point
    // lies at 768 - 150 = 618.
    return { start.x + static_cast<float>(x), windowHeight() - (start.y + static_cast<float>(y)) };
}

// A null batch or node is skipped, so callers can pass on a batch lookup or a picture unchecked.
void addToBatch(engine::SpriteBatchNode* batch, engine::Ref<engine::Node> node, int depth)
{
    if (batch && node)
        batch->addChild(std::move(node), depth);
}

} // namespace

engine::SpriteBatchNode* GBaseField::batch(int tag) const
{
    return childByTag<engine::SpriteBatchNode>(tag);
}

// Everything that can fail is checked before the first object is placed, so a false return leaves
// no half-built board, though the scale limits and the scale may already have changed.
bool GBaseField::loadStage(int level)
{
    // Counting starts afresh, so an action cut short before a retry cannot hold touches back
    // through the count.
    m_actionCount = 0;
    GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    StageFieldContent content;
    // -1 in `pillar` means no column on that side; -1 in `pillarIndex` puts the column at the far
    // end of its wall. Entry 0 is the left side, entry 1 the right.
    std::array<int, 2> pillar { -1, -1 };
    std::array<int, 2> pillarIndex { -1, -1 };
    float minScale = getMinimumScale();
    float maxScale = getMaximumScale();
    if (!loadStageFile(g_chapter, level, content, pillar, pillarIndex, minScale, maxScale))
        return false;
    setScaleLimits(minScale, maxScale);

    // The stage opens zoomed out as far as its own limits allow, so the limits have to be set
    // first.
    restInWindow();
    setScale(getMinimumScale());
    const MRowcol size = center.getMapSize();
    if (size.row < 1 || size.col < 1)
        return false;
    // A stage without its pictures or its fox cannot be played.
    if (!batch(kFloorBatchTag) || !batch(kFloorDecoBatchTag) || !batch(kWallBatchTag) || !batch(kEffectBatchTag))
        return false;
    // Levels below 1 are the tutorial and get its own fox.
    engine::Ref<GFox> newFox = level < 1 ? engine::Ref<GFox>(GFoxTutorial::create()) : GFox::create();
    if (!newFox)
        return false;

    const engine::Size window = engine::Director::instance().visibleSize();
    center.setFieldFrame(window);
    // The grid's top corner, with y counted downwards. The board reaches 128 per row to the left
    // and 128 per column to the right, so this centres it across the window and puts its middle 80
    // below the window's. For 1024 x 768 with 6 rows and 8 columns: x = 512 - 128 = 384, y = 384 -
    // 448 + 80 = 16; the board spans -384 to 1408, whose middle is 512.
    center.setLowerStartingPosition({ window.width / 2 + 64.0f * static_cast<float>(size.row - size.col),
        window.height / 2 - 32.0f * static_cast<float>(size.row + size.col) + 80 });

    engine::Ref<engine::Sprite> exitSign;
    // A final stage has no exit door, torches or sign, and therefore takes the short timings
    // below.
    if (!isFinalStage(level))
        exitSign = placeExit(level);
    placeCells();
    placeDecorations(content.decorations);
    placeWallTraps(content.traps);
    placeWalls(content);
    placeColumns(pillar, pillarIndex);

    // A plain pointer: newFox keeps the fox alive until addChild hands it to the field.
    g_fox = newFox.get();
    const float foxDelay = level < 1 ? kTutorialFoxDelay : exitSign ? kFoxDelayAfterSign : 0.0f;
    if (exitSign)
        showExitSign(exitSign);
    const MRowcol enter = center.getEnterPosition();
    // The position comes before addChild because the drawing depth is worked out from it.
    newFox->setFoxPosition(center.getMapCenterPosition(enter.row, enter.col));
    addChild(newFox, GStageInfoCenter::getMapZOrder(newFox->position()) + DepthBand::kGrid, kFoxTag);
    newFox->initPosition(enter.row, enter.col, foxDelay);

    // isStartDue reports whether this timer is still pending.
    scheduleOnce(&GBaseField::onReadyCompleteForGame, exitSign ? kReadyAfterSign : kReady);
    createPanels(content.playerItems);
    preloadItemSounds(content.playerItems);
    return true;
}

engine::Ref<engine::Sprite> GBaseField::placeExit(int level)
{
    const GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    const engine::Vec2 start = center.getLowerStartingPosition();
    const MRowcol exit = center.getExitPosition();
    // An exit in column 0 is in the left wall, every other one in the right wall; a corner exit at
    // row 0, column 0 counts as left.
    const bool leftWall = exit.col == 0;
    const float H = windowHeight();
    // The door's outer bottom corner on the wall's slope. For row 2 in the left wall: x = start.x
    // - 3 * 128 + 14 = start.x - 370, and start.y + 190 measured down from the top. The right wall
    // mirrors this with the column.
    const engine::Vec2 door = leftWall ? engine::Vec2 { start.x - static_cast<float>(exit.row + 1) * 128 + 14,
        H - (start.y + 64.0f * static_cast<float>(exit.row) + 64 - 2) }
                                       : engine::Vec2 { start.x + static_cast<float>(exit.col + 1) * 128 - 14,
                                             H - (start.y + 64.0f * static_cast<float>(exit.col) + 64 - 2) };

    // With laser linkers the exit is a gate that laserLinkerOnOff can open and shut; otherwise a
    // fixed picture in the wall batch is enough.
    if (center.getLaserLinkerCount() > 0) {
        placeExitGate(door, leftWall);
    } else if (auto picture = engine::Sprite::createWithFrameName(leftWall ? "stage_exit1.png" : "stage_exit2.png")) {
        picture->setAnchorPoint(leftWall ? kAnchorBottomLeft : kAnchorBottomRight);
        picture->setPosition(door);
        addToBatch(batch(kWallBatchTag), picture, 1);
    }

    // Turns offsets measured towards the inside of the door around for the right wall. The second
    // torch writes out both values because they differ slightly, 104 and -102.
    const float side = leftWall ? 1.0f : -1.0f;
    GResourceEffects::showTorch(this, kTorchDepth, kTorchScale, door + engine::Vec2 { 20 * side, 104 });
    GResourceEffects::showTorch(
        this, kTorchDepth, kTorchScale, door + engine::Vec2 { leftWall ? 104.0f : -102.0f, 145 });

    // No sign in the tutorial or on a retry. The null result also makes loadStage choose the
    // shorter waits.
    if (level <= 0 || m_reloaded)
        return nullptr;
    auto sign = engine::Sprite::createWithFrameName("etc_exit_sign.png");
    if (sign) {
        sign->setAnchorPoint(leftWall ? kAnchorBottomLeft : kAnchorBottomRight);
        sign->setPosition(door + engine::Vec2 { 30 * side, -10 });
    }
    // Not yet on the field: loadStage passes it to showExitSign once the rest is laid out.
    return sign;
}

void GBaseField::placeExitGate(engine::Vec2 door, bool leftWall)
{
    // Takes the same door point as the fixed picture; the tag is how the gate is found again
    // later.
    auto gate = GStageExit::create();
    gate->setPosition(door);
    gate->setLeftPosition(leftWall);
    addChild(gate, kExitGateDepth, kExitGateTag);
}

void GBaseField::placeCells()
{
    GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    const MRowcol size = center.getMapSize();
    MapData& map = center.getMapData();
    engine::SpriteBatchNode* floors = batch(kFloorBatchTag);
    for (int row = 0; row < size.row; ++row) {
        for (int col = 0; col < size.col; ++col) {
            const MCellData& cell = map[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            auto* floor = dynamic_cast<GLower*>(cell.lowObject);
            // A cell without a floor is left out altogether, including any upper object on it.
            if (!floor)
                continue;
            // A floor that already has a parent was laid out at an earlier cell and keeps that
            // place.
            if (!floor->parent()) {
                floor->setMapPosition(row, col);
                floor->setCurrentRowcol(row, col);
                // Column by column, giving each cell its own depth: with 6 rows, row 2, column 3
                // gets 3 * 6 + 2 = 20. walkTo orders the touch sign by the same formula.
                addToBatch(floors, engine::Ref<engine::Node>(floor), col * size.row + row);
            }
            auto* upper = dynamic_cast<GHigher*>(cell.highObject);
            if (!upper)
                continue;
            const unsigned int code = upper->getObjectId();
            // A multi-cell object is laid out once, at its anchor cell.
            if (ObjectCode::isMulticell(code) && !upper->getCurrentRowcol().isEqual(row, col))
                continue;
            upper->setMapPosition(row, col);
            // A multi-cell object keeps the anchor cell it came with, since the test above relies
            // on it.
            if (ObjectCode::isSingleCellHigher(code))
                upper->setCurrentRowcol(row, col);
            // The depth comes from the position, so setMapPosition has to run first.
            if (!upper->parent())
                addChild(engine::Ref<engine::Node>(upper),
                    GStageInfoCenter::getMapZOrder(upper->position()) + DepthBand::kGrid);
        }
    }
}

void GBaseField::placeDecorations(const std::vector<engine::Ref<GDecoration>>& decorations)
{
    GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    const engine::Vec2 start = center.getLowerStartingPosition();
    MapData& map = center.getMapData();
    for (const auto& decoration : decorations) {
        int x = 0;
        int y = 0;
        decoration->getFieldPosition(x, y);
        const engine::Vec2 at = fieldPoint(start, x, y);
        decoration->setPosition(at);
        addToBatch(batch(kFloorDecoBatchTag), decoration, 1);

        // The decoration belongs to every normal floor under its middle and its two upper
        // corners, once per such point.
        const engine::Size half = decoration->contentSize() * 0.5f;
        // For a picture of 100 x 60 the probes are its position, and the points 50 to the left and
        // right of it, 30 higher.
        const std::array<engine::Vec2, 3> probes { at, at + engine::Vec2 { -half.width, half.height },
            at + engine::Vec2 { half.width, half.height } };
        for (const engine::Vec2 probe : probes) {
            int row = 0;
            int col = 0;
            // A probe that falls outside the board belongs to no floor and is dropped.
            if (!center.hitTest(std::trunc(probe.x), std::trunc(probe.y), row, col))
                continue;
            auto* floor = dynamic_cast<GLowerNormal*>(
                map[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].lowObject);
            // The cast also lets classes derived from GLowerNormal through; the code check narrows
            // it to the normal floor itself.
            if (floor && floor->getObjectId() == ObjectCode::kLowerNormal)
                floor->addDecoration(decoration.get());
        }
    }
}

void GBaseField::placeWallTraps(const std::vector<engine::Ref<GWallTrap>>& traps)
{
    const engine::Vec2 start = GStageInfoCenter::getInstance()->getLowerStartingPosition();
    for (const auto& trap : traps) {
        int x = 0;
        int y = 0;
        trap->getFieldPosition(x, y);
        const engine::Vec2 at = fieldPoint(start, x, y);
        trap->setPosition(at);
        // Replaces the offset from the stage file with the field position, cut to whole numbers. A
        // second run over the same trap would take that result for an offset, so each trap is
        // placed once per load.
        trap->setFieldPosition(static_cast<int>(at.x), static_cast<int>(at.y));
        // Within the wall batch, walls and columns lie at 0, the exit picture at 1 and the traps
        // at 2, in front.
        addToBatch(batch(kWallBatchTag), trap, 2);
    }
}

void GBaseField::placeWalls(const StageFieldContent& content)
{
    const engine::Vec2 start = GStageInfoCenter::getInstance()->getLowerStartingPosition();
    const float H = windowHeight();
    auto place = [&](const engine::Ref<GDecorationWall>& wall, bool left) {
        const auto i = static_cast<float>(wall->getIndex());
        const unsigned int code = wall->getObjectId();
        // A big wall has its bottom edge one cell further down: at index 1 an ordinary wall ends
        // 64 * 2 + 3 = 131 below start.y, a big one 64 * 3 + 3 = 195.
        const float k = code == ObjectCode::kWallLeftBig || code == ObjectCode::kWallRightBig ? 2.0f : 1.0f;
        const float y = H - (start.y + 64 * (i + k) + 3);
        wall->setAnchorPoint(left ? kAnchorBottomRight : kAnchorBottomLeft);
        // Each wall is pushed 3 towards the other side, so the two walls at index 0 overlap by 6
        // at the corner and leave no gap.
        wall->setPosition(left ? start.x - 128 * i + 3 : start.x + 128 * i - 3, y);
        addToBatch(batch(kWallBatchTag), wall, 0);
    };
    for (const auto& wall : content.leftWall)
        place(wall, true);
    for (const auto& wall : content.rightWall)
        place(wall, false);
}

void GBaseField::placeColumns(const std::array<int, 2>& pillar, const std::array<int, 2>& pillarIndex)
{
    const GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    const engine::Vec2 start = center.getLowerStartingPosition();
    const MRowcol size = center.getMapSize();
    const float H = windowHeight();
    for (int side = 0; side < 2; ++side) {
        const int variant = pillar[static_cast<std::size_t>(side)];
        if (variant == -1)
            continue;
        auto column = engine::Sprite::createWithFrameName("stage_column" + std::to_string(variant) + ".png");
        if (!column)
            continue;
        const bool left = side == 0;
        // How far the column is moved back towards the corner; it depends on the picture, 25 for
        // variants below 3 and 10 for the others.
        const float d = variant < 3 ? 25.0f : 10.0f;
        const int index = pillarIndex[static_cast<std::size_t>(side)];
        // Without an index the column stands at the end of its wall. On the left with 6 rows and
        // variant 1, n = 6 and x = start.x - 768 + 25 = start.x - 743; index 2 would give n = 3.
        const auto n = static_cast<float>(index != -1 ? index + 1 : left ? size.row : size.col);
        column->setAnchorPoint(left ? kAnchorBottomRight : kAnchorBottomLeft);
        column->setPosition(left ? start.x - 128 * n + d : start.x + 128 * n - d, H - (start.y + 64 * n + 80));
        addToBatch(batch(kWallBatchTag), column, 0);
    }
}

void GBaseField::showExitSign(const engine::Ref<engine::Sprite>& sign)
{
    sign->setScale(1.5f);
    addToBatch(batch(kEffectBatchTag), sign, DepthBand::kEffectBatch);
    // Five hops of 60 on the spot, as the offset is zero, then the fade; after 3.3 s the sign
    // removes itself, before play begins at kReadyAfterSign.
    sign->runAction(engine::Sequence::create(
        engine::JumpBy::create(2.8f, { 0, 0 }, 60, 5), engine::FadeOut::create(0.5f), engine::RemoveSelf::create()));
    GAVCenter::getInstance()->playSound("sounds/ding_ding.mp3", false, 0.4f);
}

void GBaseField::preloadItemSounds(const std::vector<unsigned int>& items)
{
    // Loads the sounds of the items the player holds ahead of time, so that their first use need
    // not wait for the file. Item kinds not listed here are passed over.
    for (const unsigned int code : items) {
        switch (code) {
        case ObjectCode::kItemIcetank:
            GAVCenter::getInstance()->preloadSound("sounds/emit_spray.mp3");
            break;
        case ObjectCode::kItemAirMattress:
            GAVCenter::getInstance()->preloadSound("sounds/super_mattress.mp3");
            break;
        case ObjectCode::kItemDrone:
            GAVCenter::getInstance()->preloadSound("sounds/drone_propeller.ogg");
            break;
        case ObjectCode::kItemDigger:
            GAVCenter::getInstance()->preloadSound("sounds/jackhammer.mp3");
            break;
        default:
            break;
        }
    }
}

} // namespace DenGame
