// Menus and menu items: press, slide and release over items, by one claimed touch.
#include "engine/scene/Menu.h"

#include "engine/event/EventListener.h"

namespace engine {

// Runs buttons from a claimed touch: onTouchBegan() puts the item under the finger in m_pressed,
// onTouchMoved() picks again as the finger slides, and onTouchEnded() fires the item it is
// released on. An item has up to three child pictures, and showPicture() shows one of them
// according to m_enabled and m_selected, so it has to run after either flag changes.
Ref<MenuItem> MenuItem::create(Ref<Node> normal, Callback callback)
{
    return create(std::move(normal), nullptr, nullptr, std::move(callback));
}

Ref<MenuItem> MenuItem::create(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled, Callback callback)
{
    // The constructor reads the normal picture's size, so null must not reach it.
    if (!normal)
        return nullptr;
    return Ref<MenuItem>(new MenuItem(std::move(normal), std::move(selected), std::move(disabled), std::move(callback)));
}

// The three picture members are plain pointers, valid as long as the pictures stay children of the
// item.
MenuItem::MenuItem(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled, Callback callback)
    : m_normalImage(normal.get()), m_selectedImage(selected.get()), m_disabledImage(disabled.get()),
      m_callback(std::move(callback))
{
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(normal->contentSize());
    for (const Ref<Node>& picture : {normal, selected, disabled})
        if (picture) {
            picture->setAnchorPoint({0, 0});
            picture->setPosition(0, 0);
            addChild(picture);
        }
    showPicture();
}

void MenuItem::setEnabled(bool enabled)
{
    m_enabled = enabled;
    // An item disabled while pressed does not come back highlighted when it is enabled again.
    if (!enabled)
        m_selected = false;
    showPicture();
}

void MenuItem::select()
{
    m_selected = m_enabled;
    showPicture();
}

void MenuItem::unselect()
{
    m_selected = false;
    showPicture();
}

void MenuItem::activate()
{
    if (m_enabled && m_callback)
        m_callback(*this);
}

bool MenuItem::contains(Vec2 world) const
{
    const Vec2 local = convertToNodeSpace(world);
    return Rect({}, contentSize()).contains(local);
}

void MenuItem::showPicture()
{
    // Disabled wins over selected, and a state without its own picture falls back to the normal
    // one.
    Node* shown = m_normalImage;
    if (!m_enabled && m_disabledImage)
        shown = m_disabledImage;
    else if (m_selected && m_selectedImage)
        shown = m_selectedImage;
    for (Node* picture : {m_normalImage, m_selectedImage, m_disabledImage})
        if (picture)
            picture->setVisible(picture == shown);
}

Ref<Menu> Menu::create() { return Ref<Menu>(new Menu()); }

Ref<Menu> Menu::create(std::vector<Ref<MenuItem>> items)
{
    Ref<Menu> menu = create();
    for (auto& item : items)
        if (item)
            menu->addChild(std::move(item));
    return menu;
}

Menu::Menu()
{
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The callbacks hold a plain `this`, so the listener must not call them once the menu is gone.
    listener->onTouchBegan = [this](const Touch& t) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](const Touch& t) { onTouchMoved(t); };
    listener->onTouchEnded = [this](const Touch& t) { onTouchEnded(t); };
    listener->onTouchCancelled = [this](const Touch& t) { onTouchCancelled(t); };
    addEventListener(std::move(listener));
}

bool Menu::isShown() const
{
    // A hidden ancestor hides the menu while the menu's own flag stays true, so the whole chain is
    // checked.
    for (const Node* node = this; node; node = node->parent())
        if (!node->isVisible())
            return false;
    return true;
}

MenuItem* Menu::itemAt(Vec2 world) const
{
    const auto& items = children();
    // Searched from the last child back: where items overlap, the later one gets the touch.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->contains(world))
            return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(const Touch& touch)
{
    // While an item is pressed, a second touch is refused.
    if (!m_enabled || m_pressed || !isShown())
        return false;
    m_pressed = itemAt(touch.location);
    if (!m_pressed)
        return false;
    m_pressed->select();
    return true;
}

void Menu::onTouchMoved(const Touch& touch)
{
    // Null when the finger is off the items, so sliding off unselects and sliding onto another
    // item selects that one.
    MenuItem* under = itemAt(touch.location);
    if (under == m_pressed.get())
        return;
    if (m_pressed)
        m_pressed->unselect();
    m_pressed = under;
    if (m_pressed)
        m_pressed->select();
}

void Menu::onTouchEnded(const Touch& touch)
{
    // Moved to a local Ref so the item outlives its own callback, which may remove it; m_pressed
    // is already empty if the callback makes the menu exit.
    const Ref<MenuItem> item = std::move(m_pressed);
    m_pressed = nullptr;
    if (!item)
        return;
    item->unselect();
    // An item taken out of the menu while it was held does not fire.
    if (item->parent() == this && item->contains(touch.location))
        item->activate();
}

void Menu::onTouchCancelled(const Touch&) { dropPressed(); }

void Menu::dropPressed()
{
    if (m_pressed)
        m_pressed->unselect();
    m_pressed = nullptr;
}

void Menu::onExit()
{
    // If the menu left in mid-touch with m_pressed set, the item would stay highlighted and
    // onTouchBegan() would refuse the next touch.
    dropPressed();
    Layer::onExit();
}

} // namespace engine
