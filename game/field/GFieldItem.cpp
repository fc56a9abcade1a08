// The treasure chest: its place and sparkle on the grid, the flight to the middle of the window
// when the fox walks onto it, its gift and the pictures it opens with.
#include "field/GFieldItem.h"

#include "app/GGlobals.h"
#include "app/GameEvents.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "field/GBaseStage.h"
#include "fox/GFox.h"
#include "items/GItemPanel.h"
#include "stage/DepthBands.h"
#include "stage/GStageInfoCenter.h"
#include "stage/ObjectCodes.h"
#include "text/GAVCenter.h"

#include <cstdlib>

namespace DenGame {
namespace {

// Runs a chest from its place on the grid to its removal. On entering it starts to sparkle and
// listens for the fox's changes of cell; the first one that matches its own cell frees the map
// cell and starts the flight. When the flight ends, onArrived grants the gift, hangs the gift's
// pictures on the chest and turns on the per-frame update, which holds it in mid-window and
// removes it after two seconds. m_shownFor tells the phases apart: it stays negative until
// arrival.
constexpr float kLiftOnCell = 20;
constexpr float kLiftOnEnter = 10;
constexpr float kScaleOnGrid = 0.65f;
constexpr float kSparkleSeconds = 0.08f;
constexpr float kFlightSeconds = 0.5f;
constexpr float kShownScale = 0.85f;
constexpr const char* kSparkleKey = "sparkle";

// The gift's picture and caption, by code.
struct Gift {
    const char* picture;
    const char* caption;
};
// Codes other than the first two fall to the dynamite, just as in grantGift; the two switches must
// agree, or the picture shown would not match the gift given.
Gift giftOf(unsigned int code)
{
    switch (code) {
    case ObjectCode::kFieldItemFirst:
        return { "fielditem_shoes.png", "fielditem_shoes_speedup.png" };
    case ObjectCode::kFieldItemFirst + 1:
        return { "fielditem_ghost.png", "fielditem_ghost_ghosting.png" };
    default:
        return { "fielditem_reddynamite.png", "fielditem_dynamite_plusone.png" };
    }
}

// The chest's scale while it is shown opened, `t` seconds after it arrived: from 0.3 up to
// 0.85 in 0.3 s, 1.5 s at that, then down to nothing in 0.2 s.
float shownScale(float t)
{
    // Halfway through the growth, at 0.15 s, this gives 0.3 + 0.55 / 2 = 0.575; halfway through
    // the shrinking, at 1.9 s, the last line gives 0.425.
    if (t < 0.3f)
        return 0.3f + (kShownScale - 0.3f) * t / 0.3f;
    if (t < 1.8f)
        return kShownScale;
    return kShownScale * std::max(0.0f, 1 - (t - 1.8f) / 0.2f);
}
// The sum of the three phases of shownScale, 0.3 + 1.5 + 0.2, so it has to change together with
// them.
constexpr float kShownSeconds = 2.0f;

} // namespace

void GFieldItem::setMapPosition(int row, int col)
{
    GHigher::setMapPosition(row, col);
    setPosition(position() + engine::Vec2 { 0, kLiftOnCell });
}

void GFieldItem::onEnter()
{
    GHigher::onEnter();
    // This lift is added to the one from setMapPosition, so a chest placed before it enters stands
    // 30 points up in all.
    setPosition(position() + engine::Vec2 { 0, kLiftOnEnter });
    setScale(kScaleOnGrid);
    schedule([this](float dt) { onSparkle(dt); }, kSparkleKey, kSparkleSeconds);
    m_listener = addGameEventListener(*this, EVTMSG_FOX_CHANGINGPOS, [this](const engine::CustomEvent&) {
        onFoxChangingPosition();
    });
}

void GFieldItem::onExit()
{
    unscheduleUpdate();
    removeListener();
    GHigher::onExit();
}

void GFieldItem::removeListener()
{
    dropEventListener(m_listener);
}

void GFieldItem::onSparkle(float)
{
    auto star = engine::Sprite::createWithFrameName("star_shining.png");
    if (!star)
        return;
    const long r1 = lrand48(), r2 = lrand48(), r3 = lrand48(), r4 = lrand48();
    // k is 0 to 79 and serves twice: as the distance to the left or right of the middle, and in
    // the rise of k + 50. With k = 30 and an even r4 the star starts 30 points to the left and
    // climbs 80.
    const auto k = static_cast<float>(r1 % 80);
    const engine::Size size = contentSize();
    star->setPosition(size.width / 2 + (r4 % 2 == 0 ? -k : k), size.height / 2 + static_cast<float>(r2 % 20));
    // Gives scales from 0.11 to 0.30.
    star->setScale(static_cast<float>(r3 % 20 + 1) / 100 + 0.1f);
    star->setColor({ 255, 234, 188 });
    star->setBlendFunc(engine::BlendFunc::additive());
    addChild(star, 2);
    // The star is removed only after the whole group has run; its longest part is the 2.4 s turn,
    // although the fade is over after 0.9 s.
    star->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(0.9f, { 0, k + 50 }), engine::FadeOut::create(0.9f),
            engine::RotateBy::create(2.4f, 360), engine::TintTo::create(0.6f, { 255, 255, 255 })),
        engine::RemoveSelf::create()));
}

void GFieldItem::onFoxChangingPosition()
{
    if (!g_fox || !(g_fox->getPassingRowcol() == getCurrentRowcol()))
        return;
    stopAllActions();
    // The chest is collected once: without this, another event with the fox still on the cell
    // would start a second flight.
    removeListener();
    // From now on the chest neither blocks the cell nor counts as there.
    GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    const MRowcol& cell = getCurrentRowcol();
    if (center.isVerifyPosition(cell.row, cell.col)) {
        MCellData& data = center.getMapData()[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.col)];
        // The cell is cleared only while it still holds this chest, so that another object put
        // there since is left alone.
        if (data.highObject == this)
            data.setHighObject(nullptr);
    }
    if (parent())
        parent()->reorderChild(this, DepthBand::kDraggedItem);
    flyToTheMiddle();
}

// The chest's position is measured in its parent's space, so the window's middle is converted into
// it and follows any zoom or scroll of the field.
engine::Vec2 GFieldItem::windowMiddleOnField() const
{
    const engine::Size window = engine::Director::instance().visibleSize();
    const engine::Vec2 middle { window.width / 2, window.height / 2 };
    return parent() ? parent()->convertToNodeSpace(middle) : middle;
}

void GFieldItem::flyToTheMiddle()
{
    const engine::Vec2 from = position();
    const engine::Vec2 to = windowMiddleOnField();
    const float fieldScale = parent() ? parent()->scale() : 1.0f;
    // The second control point leans towards the middle. From (500, 200) to a middle at x = 300
    // the path is pulled through (500, 270) and (440, 320).
    const float side = from.x > to.x ? -60.0f : 60.0f;
    const engine::BezierPath flight { { from.x, from.y + 70 }, { from.x + side, from.y + 120 }, to };
    // Scaling to 1 / fieldScale cancels the zoom: on a field at 0.5 the chest grows to 2 and
    // appears at natural size.
    runAction(engine::Sequence::create(
        engine::Spawn::create(engine::BezierTo::create(kFlightSeconds, flight),
            engine::ScaleTo::create(kFlightSeconds, 1 / fieldScale)),
        engine::CallFunc::create([this] { onArrived(); })));
    GAVCenter::getInstance()->playSound("sounds/get_item.mp3");
}

void GFieldItem::onArrived()
{
    // The count must leave its negative value before update(0), which would otherwise return at
    // once; that call sets the place and the first scale without waiting for a frame.
    m_shownFor = 0;
    scheduleUpdate();
    update(0);
    grantGift();
    decorate();
    GAVCenter::getInstance()->playSound("sounds/item_fanfare.mp3");
}

void GFieldItem::update(float dt)
{
    if (m_shownFor < 0)
        return;
    m_shownFor += dt;
    if (m_shownFor >= kShownSeconds) {
        unscheduleUpdate();
        // The parent may hold the last reference, so no member is touched after this.
        removeFromParent();
        return;
    }
    const float fieldScale = parent() ? parent()->scale() : 1.0f;
    setPosition(windowMiddleOnField());
    setScale(shownScale(m_shownFor) / fieldScale);
}

void GFieldItem::grantGift()
{
    switch (getObjectId()) {
    case ObjectCode::kFieldItemFirst + 1:
        if (g_fox)
            g_fox->addSpecialStatus(GFox::kStatusGhosting, static_cast<float>(m_duration));
        // The payload is the address of m_duration, which GGameStage reads as an unsigned int; the
        // type of the field and that of the reader must stay the same.
        sendGameEvent(EVT_GET_GHOSTING, &m_duration);
        break;
    case ObjectCode::kFieldItemFirst:
        if (g_fox)
            g_fox->addSpecialStatus(GFox::kStatusSpeedup, static_cast<float>(m_duration));
        sendGameEvent(EVT_GET_SPEEDUP, &m_duration);
        break;
    default:
        addDynamiteToPanel();
        break;
    }
}

// One more small dynamite in the stage's item panel (a new button when none is left).
void GFieldItem::addDynamiteToPanel()
{
    if (auto* panel = g_stage ? g_stage->childByTag<GItemPanel>(GItemPanel::kTag) : nullptr)
        panel->addItem(static_cast<int>(ObjectCode::kItemDynamiteSmall));
}

void GFieldItem::decorate()
{
    const Gift gift = giftOf(getObjectId());
    const engine::Size size = contentSize();
    // The pictures are children of the chest, so they share its scale and leave with it. They
    // start 60 points below its middle; the caption climbs 180 and ends 120 above.
    const engine::Vec2 at { size.width / 2, size.height / 2 - 60 };
    auto add = [&](const char* frame, int z) -> engine::Sprite* {
        auto part = engine::Sprite::createWithFrameName(frame);
        // A missing frame costs only that one picture; the callers test for null before they
        // animate it.
        if (!part)
            return nullptr;
        part->setPosition(at);
        addChild(part, z);
        return part.get();
    };
    add(gift.picture, 10);
    if (auto* beam = add("fileditem_backbeam.png", 8))
        beam->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360)));
    if (auto* light = add("fileditem_backlight.png", 9))
        light->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(1.3f, 1.1f), engine::ScaleTo::create(1.3f, 0.8f))));
    if (auto* caption = add(gift.caption, 10)) {
        caption->setScale(0.1f);
        caption->runAction(
            engine::Spawn::create(engine::MoveBy::create(0.3f, { 0, 180 }), engine::ScaleTo::create(0.3f, 1.0f)));
    }
}

} // namespace DenGame
