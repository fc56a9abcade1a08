// The glowing crystal: on the treasure altar of the main chapter's last stage, and in its ending.
#pragma once

#include "engine/scene/Node.h"

namespace DenGame {

class GTreasure : public engine::Node {
public:
    // Of type 1 until told otherwise.
    static engine::Ref<GTreasure> create();

    // The number of its picture, "treasure_crystal<type>.png".
    [[nodiscard]] int getTreasureType() const { return m_type; }
    void setTreasureType(int type) { m_type = type; }

    // Builds the crystal with its backlight and shines, all glowing for ever.
    void onEnter() override;
    void onExit() override;

protected:
    GTreasure() = default;

private:
    int m_type = 1;
};

} // namespace DenGame
