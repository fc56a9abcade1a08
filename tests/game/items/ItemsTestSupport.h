// Shared set-up of the item tests: the headless player on a fixture stage (or on a small stage
// written for the test), and what the player sees of the item panel and the action buttons.
#pragma once

#include "game/app/PlayerTestSupport.h"
#include "support/TempFolder.h"

#include "items/GItem.h"
#include "items/GItemPanel.h"
#include "ui/GSpriteButton.h"

#include <string>

namespace itemtest {

class ItemPlayerTest : public playertest::PlayerTest {
protected:
    // Starts a stage written from its JSON text.
    bool startText(const std::string& json)
    {
        const auto file = m_folder.place("stage.json");
        support::writeFile(file, json);
        return start(file.string());
    }

    static DenGame::GBaseField& field() { return *DenGame::g_stage->getFieldLayer(); }
    static DenGame::GItemPanel& panel()
    {
        return *DenGame::g_stage->childByTag<DenGame::GItemPanel>(DenGame::GItemPanel::kTag);
    }
    static DenGame::GItem* selected() { return field().getSelectedItem(); }
    // The shown action button with that tag, or null.
    static DenGame::GSpriteButton* actionButton(int tag)
    {
        engine::Node* batch = field().childByTag(DenGame::GBaseField::kButtonBatchTag);
        return batch ? batch->childByTag<DenGame::GSpriteButton>(tag) : nullptr;
    }
    // The cell the item stands on: its position less its lift is the cell's bottom vertex.
    static DenGame::MRowcol cellUnder(const DenGame::GItem& item, engine::Vec2 lift)
    {
        const engine::Vec2 foot = item.position() - lift + engine::Vec2(0, 20);
        int row = -1;
        int col = -1;
        DenGame::GStageInfoCenter::getInstance()->hitTest(foot.x, foot.y, row, col);
        return { row, col };
    }

private:
    support::TempFolder m_folder { "brushtrail-items" };
};

} // namespace itemtest
