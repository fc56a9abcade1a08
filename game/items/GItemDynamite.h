// Small (1001) and big (1002) dynamite.
#pragma once

#include "items/GItemShortRange.h"

namespace DenGame {

class GItemDynamite : public GItemShortRange {
public:
    // Null when the frame does not exist.
    static engine::Ref<GItemDynamite> create(const std::string& frameName, bool small)
    {
        auto dynamite = withFrame(new GItemDynamite, frameName, kAnchorMiddleBottom);
        if (dynamite)
            dynamite->m_small = small;
        return dynamite;
    }

    // The flag given at creation; behaviour keys on the object code.
    [[nodiscard]] bool isSmall() const { return m_small; }

    // Before it is placed cancel and ok; then cancel and explosion.
    void showFunctionButtons(ItemFunctionTag tag) override
    {
        if (!isPlace())
            return showUnplacedButtons(tag);
        auto cancel = createFunctionButton(ItemButton::Cancel);
        auto explosion = createFunctionButton(ItemButton::Explosion);
        showButtons(position(), { cancel.get(), explosion.get() });
    }

protected:
    GItemDynamite() = default;

private:
    bool m_small = true;
};

} // namespace DenGame
