// The hint panel's markers on the board: four corner brackets closing in on a cell and a hopping
// picture of what belongs there.
#include "ui/GHintPanel.h"

#include "app/GGlobals.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "field/GBaseField.h"
#include "field/GBaseStage.h"
#include "stage/GStageInfoCenter.h"
#include "stage/ObjectCodes.h"

#include <array>
#include <string>

namespace DenGame {
namespace {

constexpr int kBracketDepth = 9999900;
constexpr int kPictureDepth = 9999950;
constexpr std::uint8_t kBracketOpacity = 220;
constexpr std::uint8_t kPictureOpacity = 180;
constexpr float kHintZoom = 0.7f;
constexpr float kHintPan = 0.6f;

struct HintPicture {
    const char* frame;
    float drop;
    float scale;
};

HintPicture pictureOf(unsigned int item)
{
    namespace Code = ObjectCode;
    switch (item) {
    case 0:
        return { "fox_front_stand1.png", 20, 1 };
    case Code::kItemDynamiteSmall:
        return { "item_dynamite_small.png", 25, 1 };
    case Code::kItemDynamiteBig:
        return { "item_dynamite_big.png", 30, 1 };
    case Code::kItemIcetank:
        return { "item_icetank.png", 30, 1 };
    case Code::kItemAirMattress:
        return { "item_super_airmattress.png", 55, 1 };
    case Code::kItemDrone:
        return { "drone_for_hint.png", 64, 0.9f };
    case Code::kItemDigger:
        return { "item_digger.png", 15, 1 };
    case Code::kItemAirBlocker:
        return { "item_air_blocker3.png", 60, 1 };
    case Code::kItemPrism:
        return { "item_prism.png", 15, 1 };
    default:
        return { "", 0, 1 };
    }
}

std::string bracketName(int k, int j)
{
    return "tag_hint_indicator" + std::to_string(k) + "_" + std::to_string(j);
}

std::string pictureName(int k, unsigned int item)
{
    return std::string(item != 0 ? "tag_hint_item" : "tag_hint_fox") + std::to_string(k);
}

GBaseField* board()
{
    return g_stage ? g_stage->getFieldLayer() : nullptr;
}

// Starts the node's endless loop after `delay` seconds.
void loopAfter(engine::Node& node, float delay, engine::Ref<engine::ActionInterval> loop)
{
    engine::Node* target = &node;
    node.runAction(engine::Sequence::create(engine::DelayTime::create(delay),
        engine::CallFunc::create([target, loop] { target->runAction(engine::RepeatForever::create(loop)); })));
}

} // namespace

void GHintPanel::showIndicatorWithObject(int k, int row, int col, unsigned int item, float delay)
{
    GBaseField* field = board();
    if (!field)
        return;
    const engine::Vec2 p = GStageInfoCenter::getInstance()->getMapCenterPosition(row, col);
    if (k == 1)
        g_stage->centerPosition(p, kHintZoom, true, kHintPan, false, delay);

    struct Corner {
        engine::Vec2 home;
        engine::Vec2 anchor;
    };
    const std::array<Corner, 4> corners { { { p + engine::Vec2 { -50, -20 }, { 1, 1 } },
        { p + engine::Vec2 { 50, -20 }, { 0, 1 } }, { p + engine::Vec2 { 50, 20 }, { 0, 0 } },
        { p + engine::Vec2 { -50, 20 }, { 1, 0 } } } };
    for (int j = 1; j <= 4; ++j) {
        auto bracket = engine::Sprite::createWithFrameName("hint_indicator" + std::to_string(j) + ".png");
        if (!bracket)
            continue;
        const Corner& corner = corners[static_cast<std::size_t>(j - 1)];
        bracket->setOpacity(0);
        bracket->setBlendFunc(engine::BlendFunc::additive());
        bracket->setAnchorPoint(corner.anchor);
        bracket->setPosition(corner.home);
        field->addChild(bracket, kBracketDepth, bracketName(k, j));
        loopAfter(*bracket, delay,
            engine::Sequence::create(engine::DelayTime::create(0.2f),
                engine::Spawn::create(engine::MoveTo::create(0.7f, p), engine::FadeTo::create(0.7f, kBracketOpacity),
                    engine::ScaleTo::create(0.7f, 0.6f)),
                engine::Spawn::create(engine::MoveTo::create(0.5f, corner.home), engine::FadeOut::create(0.5f),
                    engine::ScaleTo::create(0.5f, 1.0f))));
    }

    // An item without a picture is marked by its brackets alone.
    const HintPicture look = pictureOf(item);
    auto picture = *look.frame ? engine::Sprite::createWithFrameName(look.frame) : nullptr;
    if (!picture)
        return;
    picture->setAnchorPoint({ 0.5f, 0 });
    picture->setOpacity(kPictureOpacity);
    picture->setScale(look.scale);
    picture->setPosition(p.x, p.y - look.drop);
    picture->setVisible(false);
    field->addChild(picture, kPictureDepth, pictureName(k, item));
    engine::Node* shown = picture.get();
    picture->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([shown] {
        shown->setVisible(true);
        shown->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::DelayTime::create(0.5f), engine::JumpBy::create(0.7f, { 0, 0 }, 20, 2))));
    })));
}

void GHintPanel::hideIndicatorWithObject(int group)
{
    GBaseField* field = board();
    const StageHintGroup* hints = GStageInfoCenter::getInstance()->findHintGroup(group);
    if (!field || !hints)
        return;
    int k = 1;
    for (const auto& hint : hints->getHints()) {
        for (int j = 1; j <= 4; ++j)
            if (engine::Node* bracket = field->childByName(bracketName(k, j)))
                bracket->removeFromParent(true);
        if (engine::Node* picture = field->childByName(pictureName(k, hint->getItem())))
            picture->removeFromParent(true);
        ++k;
    }
}

} // namespace DenGame
