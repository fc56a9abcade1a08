// Tappable items and the menu that takes the touches for them: an item fires its callback when
// a touch that began on it ends on it.
#pragma once

#include "engine/scene/Layer.h"

#include <functional>

namespace engine {

class EventListenerTouchOneByOne;
struct Touch;

// Shows `normal`, or `selected` while pressed and `disabled` while disabled (when given). The
// pictures are children anchored at the item's bottom-left; the item takes normal's size and is
// anchored at its centre.
class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem& sender)>;

    static Ref<MenuItem> create(Ref<Node> normal, Callback callback = {});
    static Ref<MenuItem> create(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled, Callback callback = {});

    void setCallback(Callback callback) { m_callback = std::move(callback); }
    [[nodiscard]] bool isEnabled() const noexcept { return m_enabled; }
    void setEnabled(bool enabled);
    [[nodiscard]] bool isSelected() const noexcept { return m_selected; }
    // The pressed look on or off.
    void select();
    void unselect();
    // Fires the callback (when enabled).
    void activate();
    // Whether a world point lies on the item's rectangle.
    [[nodiscard]] bool contains(Vec2 world) const;

protected:
    MenuItem(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled, Callback callback);

private:
    void showPicture();

    // The pictures are children of the item.
    Node* m_normalImage;
    Node* m_selectedImage;
    Node* m_disabledImage;
    Callback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

// A full-screen layer at (0, 0) whose MenuItem children are tapped. It claims and swallows a
// touch that begins on an enabled, visible item (the one in front when they overlap).
class Menu : public Layer {
public:
    static Ref<Menu> create();
    static Ref<Menu> create(std::vector<Ref<MenuItem>> items);

    [[nodiscard]] bool isEnabled() const noexcept { return m_enabled; }
    // A disabled menu claims no touches.
    void setEnabled(bool enabled) noexcept { m_enabled = enabled; }

    void onExit() override;

protected:
    Menu();

private:
    bool onTouchBegan(const Touch& touch);
    void onTouchMoved(const Touch& touch);
    void onTouchEnded(const Touch& touch);
    void onTouchCancelled(const Touch& touch);
    [[nodiscard]] MenuItem* itemAt(Vec2 world) const;
    [[nodiscard]] bool isShown() const;
    void dropPressed();

    // The item under the claimed touch; kept alive in case it is taken away meanwhile.
    Ref<MenuItem> m_pressed;
    bool m_enabled = true;
};

} // namespace engine
