// The strip of item buttons at the bottom of the stage screen: one button per kind of item the
// stage gave, with a red counter while more than one is left; a touch asks the fox for an item.
#pragma once

#include "engine/scene/Node.h"
#include "items/GItemDelegate.h"

#include <vector>

namespace DenGame {

class GSpriteButton;

class GItemPanel : public engine::Node {
public:
    // The panel's tag and depth in the stage layer.
    static constexpr int kTag = 9;
    static constexpr int kDepth = 5;
    // The tag of a button's counter.
    static constexpr int kCounterTag = 1;

    // Anchored at its bottom left at (75, 10), as wide as the window and 200 high, scale 0.6.
    static engine::Ref<GItemPanel> create();

    // Told when a button is touched; not owned.
    void setDelegator(ItemSelectDelegate* delegator) { m_delegator = delegator; }
    // One entry per item, a code listed as often as the stage gives it.
    void loadPlayerItems(const std::vector<unsigned int>& codes);
    // Whether the stage gave at least one item.
    [[nodiscard]] bool hasItems() const { return m_hasItems; }
    // One more item of that code: a higher count, or a new button at the end of the row.
    void addItem(int code);
    // One item of that code fewer; the button fades out at 0 (nothing without a button).
    void removeItem(int code);
    // The button for the code, with its remaining count; null when there is none.
    [[nodiscard]] GSpriteButton* findItem(int code, int& count) const;
    [[nodiscard]] static bool isVerifyItem(int code);
    // The number of buttons.
    [[nodiscard]] int getItemCount() const;
    // The items left over all buttons.
    [[nodiscard]] int getRemainItemCount() const;
    void enableButton(bool enable, int code);
    // Every button, and those added later until the next call.
    void enableAllButtons(bool enable);
    // No buttons and no delegator.
    void clean();
    // Lays the buttons out again from the left.
    void arrange();

    void onExit() override;

private:
    GItemPanel() = default;
    void onClickItem(engine::Node* sender, int tag);
    static void addCounter(GSpriteButton& button, int count);

    ItemSelectDelegate* m_delegator = nullptr;
    bool m_hasItems = false;
    bool m_buttonsEnabled = true;
};

} // namespace DenGame
