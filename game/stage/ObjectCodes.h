// Object codes of every field object, and the code ranges that the game tests.
#pragma once

namespace DenGame::ObjectCode {

// The stage reader casts signed file values to unsigned before these codes are compared, so a -1
// turns into 4294967295 and falls outside the ranges tested below.
inline constexpr unsigned int kWallLeftBig = 551;
inline constexpr unsigned int kWallLeftSmall = 552;
inline constexpr unsigned int kWallRightBig = 553;
inline constexpr unsigned int kWallRightSmall = 554;

inline constexpr unsigned int kDecoWeed = 601;
inline constexpr unsigned int kDecoCrack = 602;
inline constexpr unsigned int kDecoPothole = 603;
inline constexpr unsigned int kDecoPebbles = 604;

inline constexpr unsigned int kTrapArrowHole = 751;
inline constexpr unsigned int kTrapLaserHole = 752;

inline constexpr unsigned int kLowerNormal = 901;
inline constexpr unsigned int kLowerHole = 902;
inline constexpr unsigned int kLowerHoleFilled = 903;
inline constexpr unsigned int kLowerTeleport = 904;
inline constexpr unsigned int kLowerIce = 905;
inline constexpr unsigned int kLowerFlame = 906;
inline constexpr unsigned int kLowerSwitch = 907;
inline constexpr unsigned int kLowerSwitchLink = 908;

inline constexpr unsigned int kItemDynamiteSmall = 1001;
inline constexpr unsigned int kItemDynamiteBig = 1002;
inline constexpr unsigned int kItemIcetank = 1003;
inline constexpr unsigned int kItemAirMattress = 1004;
inline constexpr unsigned int kItemDrone = 1005;
inline constexpr unsigned int kItemDigger = 1006;
inline constexpr unsigned int kItemAirBlocker = 1007;
inline constexpr unsigned int kItemPrism = 1008;

inline constexpr unsigned int kTreasureAltar = 1100;
inline constexpr unsigned int kFieldItemFirst = 1170;
inline constexpr unsigned int kFieldItemLast = 1172;

inline constexpr unsigned int kObstacleRocks = 1201;
inline constexpr unsigned int kObstacleBomb = 1202;
inline constexpr unsigned int kObstacleWoodbox = 1203;
inline constexpr unsigned int kObstacleMetalBlock = 1204;
inline constexpr unsigned int kObstaclePillar = 1205;
inline constexpr unsigned int kObstacleDecoration = 1206;
inline constexpr unsigned int kObstacleWoodBranch = 1207;
inline constexpr unsigned int kObstacleLaserLinker = 1208;
inline constexpr unsigned int kObstaclePrism = 1209;
inline constexpr unsigned int kObstacleStoneBlock = 1351;

// Ranges that other parts of the game test.
[[nodiscard]] constexpr bool isWall(unsigned int code)
{
    return code >= 551 && code <= 554;
}
// Holds for the floor decorations alone: kObstacleDecoration (1206) is an obstacle despite its
// name and fails this test.
[[nodiscard]] constexpr bool isDecoration(unsigned int code)
{
    return code >= 601 && code <= 604;
}
[[nodiscard]] constexpr bool isWallTrap(unsigned int code)
{
    return code == 751 || code == 752;
}
// Includes kLowerHoleFilled (903), so passing here does not yet mean that a floor object is made;
// makesLowObject decides that.
[[nodiscard]] constexpr bool isFloor(unsigned int code)
{
    return code >= 901 && code <= 908;
}
[[nodiscard]] constexpr bool isPlayerItem(unsigned int code)
{
    return code >= 1001 && code <= 1008;
}
// The range is wider than the codes that get an object: 1101 passes here, but makesHighObject
// refuses it and accepts only 1100 from this range.
[[nodiscard]] constexpr bool isMulticell(unsigned int code)
{
    return code >= 1100 && code <= 1149;
}
// Spans pickups and obstacles together with the unnamed codes between them: 1300 passes here,
// while isFieldItem and isObstacle both refuse it.
[[nodiscard]] constexpr bool isSingleCellHigher(unsigned int code)
{
    return code >= 1170 && code <= 1399;
}
[[nodiscard]] constexpr bool isFieldItem(unsigned int code)
{
    return code >= kFieldItemFirst && code <= kFieldItemLast;
}
[[nodiscard]] constexpr bool isObstacle(unsigned int code)
{
    // The obstacle codes are not contiguous. 1209 and 1351 pass, but 1210 to 1350 do not, so a new
    // obstacle code in that gap needs a change here as well.
    return (code >= kObstacleRocks && code <= kObstaclePrism) || code == kObstacleStoneBlock;
}

// The codes for which the factory makes an object.
[[nodiscard]] constexpr bool makesLowObject(unsigned int code)
{
    // A filled hole is a floor code without an object of its own, so 901 gives true and 903 gives
    // false.
    return isFloor(code) && code != kLowerHoleFilled;
}
[[nodiscard]] constexpr bool makesHighObject(unsigned int code)
{
    // Built from the narrow tests, not from isMulticell or isSingleCellHigher, so a code such as
    // 1101 or 1300 makes no object.
    return code == kTreasureAltar || isFieldItem(code) || isObstacle(code);
}

} // namespace DenGame::ObjectCode
