// The action buttons shown around a selected item: their pictures, where they fly in from, and
// how they go.
#include "items/GItem.h"

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "field/GBaseField.h"
#include "stage/GMathUtil.h"
#include "ui/GSpriteButton.h"

#include <vector>

namespace DenGame {
namespace {

// Creates an item's buttons, lets them fly out of it into the board's button batch, and sends
// their presses back to the item's onFunction. The function tag ties the steps together:
// picturesOf picks it, the button carries it, and enableDisplayButton finds the button by it.
// Hiding strips callback and tag at once, while the picture fades for another moment.
constexpr float kButtonFade = 0.1f;
constexpr float kButtonTravel = 230;
// Room the buttons need above the item.
constexpr float kRoomAbove = 150;

struct ButtonPictures {
    const char* normal;
    const char* disabled;
    ItemFunctionTag tag;
};

// Several kinds share a tag: Ok and Dig both confirm, while Explosion, Blowout and DropBomb all
// trigger. The item sees only the tag, so two kinds with the same tag can't be told apart when
// shown together.
ButtonPictures picturesOf(ItemButton kind)
{
    switch (kind) {
    case ItemButton::Cancel:
        return { "item_button_cancel.png", "item_button_cancel_disable.png", kFunctionCancel };
    case ItemButton::Ok:
        return { "item_button_ok.png", "item_button_ok_disable.png", kFunctionConfirm };
    case ItemButton::Dig:
        return { "item_button_dig.png", "item_button_dig_disable.png", kFunctionConfirm };
    case ItemButton::Explosion:
        return { "item_button_explosion.png", "", kFunctionTrigger };
    case ItemButton::Blowout:
        return { "item_button_blowout.png", "", kFunctionTrigger };
    case ItemButton::DropBomb:
        return { "item_button_drop_bomb.png", "item_button_drop_bomb_disable.png", kFunctionTrigger };
    case ItemButton::Freeze:
        return { "item_button_freeze.png", "", kFunctionFreeze };
    }
    return { "", "", kFunctionNormal };
}

} // namespace

engine::Ref<GSpriteButton> GItem::createFunctionButton(ItemButton kind, bool disabled)
{
    const ButtonPictures pictures = picturesOf(kind);
    auto button = GSpriteButton::create(pictures.normal, pictures.disabled);
    if (!button)
        return nullptr;
    button->setTag(static_cast<int>(pictures.tag));
    if (disabled)
        button->enableButton(false);
    return button;
}

// The tag names the button to show disabled, and only kFunctionConfirm has an effect here: it
// greys the confirm button, while cancel stays usable.
void GItem::showUnplacedButtons(ItemFunctionTag tag, ItemButton confirm)
{
    auto cancel = createFunctionButton(ItemButton::Cancel);
    auto ok = createFunctionButton(confirm, tag == kFunctionConfirm);
    showButtons(position(), { cancel.get(), ok.get() });
}

// Null buttons are dropped, so a missing picture costs one button and not the whole set. There are
// directions for one or two buttons only; with more, none is shown.
void GItem::showButtons(engine::Vec2 position, std::initializer_list<GSpriteButton*> buttons)
{
    GBaseField* board = field();
    engine::Node* batch = board ? board->childByTag(GBaseField::kButtonBatchTag) : nullptr;
    std::vector<GSpriteButton*> shown;
    for (GSpriteButton* button : buttons)
        if (button)
            shown.push_back(button);
    if (!batch || shown.empty() || shown.size() > 2)
        return;

    const float visibleHeight = engine::Director::instance().visibleSize().height;
    // Example: with a visible height of 1000, the board at 0 and an item 100 high, y 750 still has
    // room (750 + 100 + 150 = 1000), and 751 does not.
    const bool roomAbove = visibleHeight >= board->position().y + position.y + contentSize().height + kRoomAbove;
    // Without room above, the buttons start one item height higher and take the opposite
    // directions: 180 instead of 0, and 180 plus or minus 25 instead of 0 plus or minus 25.
    const engine::Vec2 start = roomAbove ? position : position + engine::Vec2 { 0, contentSize().height };
    const float one[] = { roomAbove ? 0.0f : 180.0f };
    const float two[] = { roomAbove ? 335.0f : 205.0f, roomAbove ? 25.0f : 155.0f };
    const float* directions = shown.size() == 1 ? one : two;

    // Each callback holds a reference to the item, so the item outlives any button that can still
    // call it. hideFunctionButtons releases it by clearing the callback.
    const engine::Ref<GItem> owner(this);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        GSpriteButton* button = shown[i];
        button->setCallback([owner](engine::Node* sender, int tag) { owner->onFunction(sender, tag); });
        button->setOpacity(0);
        // A lock tag of 0 means no lock. Otherwise the button with that tag appears but is
        // disabled, whatever the caller asked for.
        if (m_lockedFunctionTag != 0 && static_cast<unsigned int>(button->tag()) == m_lockedFunctionTag)
            button->enableButton(false);
        button->setPosition(start);
        batch->addChild(engine::Ref<engine::Node>(button), 1, button->tag());
        button->runAction(engine::Spawn::create(engine::FadeIn::create(kButtonFade),
            engine::MoveBy::create(kButtonFade, GMathUtil::getPointWithAngle(directions[i], kButtonTravel))));
    }
}

// Clears everything in the batch, not just what this item put there.
void GItem::hideFunctionButtons()
{
    const GBaseField* board = field();
    engine::Node* batch = board ? board->childByTag(GBaseField::kButtonBatchTag) : nullptr;
    if (!batch)
        return;
    for (const auto& child : batch->children()) {
        // A fading button is no longer one of the shown ones: it takes no tag lookups and no taps.
        if (auto* button = dynamic_cast<GSpriteButton*>(child.get()))
            button->setCallback({});
        // With the tag gone, a new button of the same function can be shown during the fade
        // without being mistaken for this one.
        child->setTag(engine::kNoTag);
        // Stops a fly-in still under way, whose fade-in would work against the fade-out. Removal
        // is left to the action, so the list of children isn't changed while the loop walks it.
        child->stopAllActions();
        child->runAction(engine::Sequence::create(engine::FadeOut::create(kButtonFade), engine::RemoveSelf::create()));
    }
}

// Does nothing when no button with this tag is on show.
void GItem::enableDisplayButton(ItemFunctionTag tag, bool enable)
{
    const GBaseField* board = field();
    engine::Node* batch = board ? board->childByTag(GBaseField::kButtonBatchTag) : nullptr;
    if (auto* button = batch ? batch->childByTag<GSpriteButton>(static_cast<int>(tag)) : nullptr)
        button->enableButton(enable);
}

} // namespace DenGame
