// The hole: passability, freezing, being filled, and the crack pieces of a dug hole.
#include "floors/GLowerHole.h"

#include "effects/GResourceEffects.h"
#include "engine/action/Actions.h"
#include "engine/scene/ClippingNode.h"
#include "floors/FloorParts.h"
#include "stage/GResourceUtil.h"
#include "stage/GStageInfoCenter.h"
#include "stage/ObjectCodes.h"
#include "text/GAVCenter.h"

#include <array>
#include <string>

namespace DenGame {
namespace {

namespace Code = ObjectCode;

constexpr int kIcePicture = 2;
constexpr int kCrackDepth = 11;
// The pieces are fully visible after 2 s (1.5 of waiting, 0.5 of fading in), so the cracked floor
// lies still for 2.5 s before it breaks.
constexpr float kFallStart = 4.5f;

struct CrackPiece {
    engine::Vec2 anchor;
    engine::Vec2 position;
    int depth;
    // Seconds the piece waits before it falls.
    float fallDelay;
};

constexpr engine::Vec2 kBottomLeft { 0, 0 };
constexpr engine::Vec2 kBottomRight { 1, 0 };

// Pieces 1 to 6, tagged by their number.
constexpr std::array<CrackPiece, 6> kPieces { {
    { kBottomLeft, { 12, 60 }, 5, 0.2f },
    { kBottomLeft, { 30, 47 }, 6, 0.3f },
    { kBottomLeft, { 89, 43 }, 7, 0.15f },
    { kBottomRight, { 240, 57 }, 6, 0.4f },
    { kBottomLeft, { 107, 77 }, 4, 0.1f },
    { kBottomLeft, { 81, 100 }, 3, 0.25f },
} };

} // namespace

bool GLowerHole::isPassable()
{
    // Goes by the object code, which full() changes, so the answer turns as soon as the hole is
    // filled.
    return getObjectId() != Code::kLowerHole;
}

bool GLowerHole::isEnableFreeze(int& iceType)
{
    // The code alone is not enough: a hole filled by an air mattress has the same one. iceType is
    // left untouched when the answer is false.
    if (getObjectId() != Code::kLowerHoleFilled || m_fillState != kFillStoneBlock)
        return false;
    iceType = kIcePicture;
    return true;
}

void GLowerHole::full(unsigned int fillerCode, unsigned int)
{
    const char* suffix = nullptr;
    if (fillerCode == Code::kObstacleStoneBlock) {
        // Every block fills the hole with the one block picture there is.
        m_fillState = kFillStoneBlock;
        suffix = "_block.png";
    } else if (fillerCode == Code::kItemAirMattress) {
        m_fillState = kFillAirMattress;
        suffix = "_airmattress.png";
    } else {
        // Leaves before the code or the picture is touched, so an unknown filler keeps the hole
        // open.
        return;
    }
    setObjectId(Code::kLowerHoleFilled);
    // For example, type 2 filled by a block shows "lower_hole2_block.png".
    setSpriteFrame("lower_hole" + std::to_string(getObjectType()) + suffix);
}

void GLowerHole::loadCrackPieces(int row, int col)
{
    GBaseField* field = floors::fieldLayer();
    if (!field)
        return;
    const int columns = GStageInfoCenter::getInstance()->getMapSize().col;
    // One tag per cell: row 2, column 3 on a map 10 columns wide is index 23. It is kept for
    // onStartFallPieces, which finds the pieces by it.
    m_crackTag = GBaseField::crackPiecesTag(row * columns + col);
    // Pieces left from an earlier call for this cell would share the tag and could be found in
    // place of the new ones.
    field->removeChildByTag(m_crackTag);

    const engine::Size size = contentSize();
    const float W = size.width;
    const float H = size.height;
    // A diamond inside the floor picture. With W = 200 its side corners are (13, 90) and (187, 90)
    // and its lower corner (100, 47). Falling pieces vanish at its lower edges, as if dropping
    // into the hole.
    const std::array<engine::Vec2, 4> stencil { engine::Vec2 { 13, W / 4 + 40 }, engine::Vec2 { W / 2, 47 },
        engine::Vec2 { W - 13, W / 4 + 40 }, engine::Vec2 { W / 2, H - 6 } };
    auto clip
        = GResourceUtil::createClippingNode(position(), anchorPoint(), size, *field, kCrackDepth, m_crackTag, stencil);
    for (std::size_t i = 0; i < kPieces.size(); ++i) {
        auto piece = engine::Sprite::createWithFrameName("lower_normal_piece" + std::to_string(i + 1) + ".png");
        if (!piece)
            continue;
        piece->setAnchorPoint(kPieces[i].anchor);
        piece->setPosition(kPieces[i].position);
        piece->setOpacity(0);
        // The tag is the piece's number even when another picture is missing, so each piece still
        // gets its own delay when it falls.
        clip->addChild(piece, kPieces[i].depth, static_cast<int>(i + 1));
        piece->runAction(engine::Sequence::create(engine::DelayTime::create(1.5f), engine::FadeIn::create(0.5f)));
    }
    scheduleOnce(&GLowerHole::onStartFallPieces, kFallStart);
}

void GLowerHole::onStartFallPieces(float)
{
    GBaseField* field = floors::fieldLayer();
    // Looked up again because the field may have dropped the pieces during the wait; then there is
    // no smoke or sound either.
    engine::Node* clip = field ? field->childByTag(m_crackTag) : nullptr;
    if (!clip)
        return;
    for (std::size_t i = 0; i < kPieces.size(); ++i) {
        engine::Node* piece = clip->childByTag(static_cast<int>(i + 1));
        if (!piece)
            continue;
        piece->runAction(engine::Sequence::create(engine::DelayTime::create(kPieces[i].fallDelay),
            engine::Ease::create(engine::MoveBy::create(0.5f, { 0, -200 }), engine::Easing::out(0.2f)),
            engine::RemoveSelf::create()));
    }
    // Put on the field and not in the clipping node, so the smoke may spread past the diamond.
    GResourceEffects::showSmoke(field, "effect_smoke_type2.png", position() - engine::Vec2 { 0, 90 }, { 0, 55 },
        localZOrder() + 1, engine::Color3B { 253, 217, 176 }, 0.7f, 0.4f, 1.7f, 2.0f, 0.8f, 1.7f);
    // The slowest piece is done after 0.4 + 0.5 = 0.9 s, so the clipping node outlasts them all.
    clip->runAction(engine::Sequence::create(engine::DelayTime::create(1.5f), engine::RemoveSelf::create()));
    GAVCenter::getInstance()->playSound("sounds/cracking_floor.mp3");
}

} // namespace DenGame
