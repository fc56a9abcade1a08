// The item panel: buttons, counts and counters.
#include "items/GItemPanel.h"

#include "app/GGlobals.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "field/GBaseField.h"
#include "field/GBaseStage.h"
#include "stage/ObjectCodes.h"
#include "ui/GSpriteButton.h"

#include <cmath>
#include <string>

namespace DenGame {
namespace {

// Keeps the player's items as a row of buttons in which a button's tag is the item code and its
// value the number left, so the children themselves are the stock. Adding an item raises the value
// or makes a button; removing one lowers it, and at zero the button loses its tag, fades out and
// the row closes up. A tap runs from the button's callback through onClickItem to the delegator,
// unless the field has a selected item.
constexpr float kRowY = 85;
constexpr float kGap = 20;
constexpr float kFadeOut = 0.1f;
constexpr float kCounterCell = 60;
constexpr std::uint8_t kCounterOpacity = 200;

struct PanelPictures {
    const char* normal;
    const char* disabled;
};

PanelPictures picturesOf(int code)
{
    switch (static_cast<unsigned int>(code)) {
    case ObjectCode::kItemDynamiteSmall:
        return { "btn_small_dynamite.png", "btn_small_dynamite_disable.png" };
    case ObjectCode::kItemDynamiteBig:
        return { "btn_big_dynamite.png", "btn_big_dynamite_disable.png" };
    case ObjectCode::kItemIcetank:
        return { "btn_icetank.png", "btn_icetank_disable.png" };
    case ObjectCode::kItemAirMattress:
        return { "btn_super_airmatress.png", "btn_super_airmatress_disable.png" };
    case ObjectCode::kItemDrone:
        return { "btn_drone.png", "btn_drone_disable.png" };
    case ObjectCode::kItemDigger:
        return { "btn_jackhammer.png", "btn_jackhammer_disable.png" };
    case ObjectCode::kItemAirBlocker:
        return { "btn_air_blocker.png", "btn_air_blocker_disable.png" };
    case ObjectCode::kItemPrism:
        return { "btn_prism.png", "btn_prism_disable.png" };
    default:
        return { "", "" };
    }
}

} // namespace

engine::Ref<GItemPanel> GItemPanel::create()
{
    engine::Ref<GItemPanel> panel(new GItemPanel());
    panel->setAnchorPoint({ 0, 0 });
    panel->setPosition(75, 10);
    panel->setContentSize({ engine::Director::instance().visibleSize().width, 200 });
    panel->setScale(0.6f);
    return panel;
}

void GItemPanel::loadPlayerItems(const std::vector<unsigned int>& codes)
{
    // Set only here, so it stays true after the last item has been used.
    m_hasItems = !codes.empty();
    for (const unsigned int code : codes)
        addItem(static_cast<int>(code));
}

bool GItemPanel::isVerifyItem(int code)
{
    // The comparison comes first, so a negative tag is never cast to a large unsigned code.
    return code > 1000 && ObjectCode::isPlayerItem(static_cast<unsigned int>(code));
}

// When there is no button, count is left as it was, so callers set it beforehand.
GSpriteButton* GItemPanel::findItem(int code, int& count) const
{
    auto* button = childByTag<GSpriteButton>(code);
    if (button)
        count = button->getValue();
    return button;
}

// A button fading out has lost its item tag and is no longer counted, though it is still a child.
int GItemPanel::getItemCount() const
{
    int buttons = 0;
    for (const auto& child : children())
        if (isVerifyItem(child->tag()))
            ++buttons;
    return buttons;
}

int GItemPanel::getRemainItemCount() const
{
    int remaining = 0;
    for (const auto& child : children())
        if (auto* button = dynamic_cast<GSpriteButton*>(child.get()); button && isVerifyItem(child->tag()))
            remaining += button->getValue();
    return remaining;
}

void GItemPanel::addItem(int code)
{
    int count = 0;
    if (GSpriteButton* button = findItem(code, count)) {
        button->setValue(count + 1);
        addCounter(*button, count + 1);
        return;
    }
    const PanelPictures pictures = picturesOf(code);
    auto button = GSpriteButton::create(pictures.normal, pictures.disabled);
    if (!button)
        return;
    // Counted before the new button is added, so the first gets slot 0; with buttons 100 wide the
    // third stands at x = 240.
    const int slot = getItemCount();
    button->setCallback([this](engine::Node* sender, int tag) { onClickItem(sender, tag); });
    button->setPosition((button->contentSize().width + kGap) * static_cast<float>(slot), kRowY);
    button->setValue(1);
    // A button made while the panel is disabled starts disabled too.
    button->enableButton(m_buttonsEnabled);
    addChild(button, 1, code);
}

void GItemPanel::removeItem(int code)
{
    int count = 0;
    GSpriteButton* button = findItem(code, count);
    if (!button)
        return;
    --count;
    button->setValue(count);
    // The old counter goes first, and a new one is drawn only from 2 up: going from 3 to 2 shows a
    // counter, going from 2 to 1 leaves the button bare.
    button->removeAllChildren(true);
    if (count >= 2)
        addCounter(*button, count);
    if (count > 0)
        return;
    // Detached at once: an item given back while it fades makes a new button, and a tap on the
    // fading one does nothing.
    button->setTag(engine::kNoTag);
    button->setCallback({});
    // The row is laid out just before the button is removed; arrange skips it all the same,
    // because its tag is no longer an item code.
    button->runAction(engine::Sequence::create(engine::FadeOut::create(kFadeOut),
        engine::CallFunc::create([this] { arrange(); }), engine::RemoveSelf::create()));
}

// Needs a count of at least 2, since the cell index is count - 2. Both callers keep to this:
// addItem raises a value that is at least 1, and removeItem checks first.
void GItemPanel::addCounter(GSpriteButton& button, int count)
{
    button.removeChildByTag(kCounterTag, true);
    auto strip = engine::Sprite::createWithFile("red_number.png");
    if (!strip)
        return;
    // The strip begins with 2; larger counts than it holds show its last cell.
    const float cells = std::floor(strip->contentSize().width / kCounterCell);
    // A strip 480 wide has 8 cells for the counts 2 to 9: 2 shows cell 0, and 12 is held at cell
    // 7.
    const float cell = std::min(static_cast<float>(count - 2), cells - 1);
    strip->setTextureRect({ { kCounterCell * cell, 0 }, { kCounterCell, kCounterCell } });
    strip->setAnchorPoint({ 0.5f, 1.0f });
    strip->setOpacity(kCounterOpacity);
    strip->setPosition(button.contentSize().width / 2 + 40, button.contentSize().height);
    button.addChild(strip, 100, kCounterTag);
}

void GItemPanel::arrange()
{
    float x = 0;
    for (const auto& child : children()) {
        if (!isVerifyItem(child->tag()))
            continue;
        child->setPosition(x, kRowY);
        // Cuts the running position to a whole number, so fractions of button widths do not add up
        // along the row.
        x = std::trunc(x + child->contentSize().width + kGap);
    }
}

void GItemPanel::enableButton(bool enable, int code)
{
    int count = 0;
    if (GSpriteButton* button = findItem(code, count))
        button->enableButton(enable);
}

void GItemPanel::enableAllButtons(bool enable)
{
    // Remembered for buttons that addItem makes later; enableButton changes a single button and
    // leaves this alone.
    m_buttonsEnabled = enable;
    for (const auto& child : children())
        if (auto* button = dynamic_cast<GSpriteButton*>(child.get()); button && isVerifyItem(child->tag()))
            button->enableButton(enable);
}

void GItemPanel::clean()
{
    removeAllChildren(true);
    m_delegator = nullptr;
}

void GItemPanel::onClickItem(engine::Node*, int tag)
{
    // While an item is being placed or shows its buttons, the panel waits.
    const GBaseField* field = g_stage ? g_stage->getFieldLayer() : nullptr;
    // Without a stage or a field there is nothing to wait for, and the touch is passed on.
    if (field && field->getSelectedItem())
        return;
    if (m_delegator)
        m_delegator->itemTouched(this, tag);
}

void GItemPanel::onExit()
{
    // The counts live in the buttons, so a panel that enters a scene again is empty until items
    // are loaded or added.
    removeAllChildren(true);
    engine::Node::onExit();
}

} // namespace DenGame
