// Fuzzes the stage reader and the stage model's loader with arbitrary file text: neither may
// crash, and a document that the reader accepts must keep every cell, link and size inside
// its grid.
#include "stage/GStageInfoCenter.h"
#include "stage/StageReader.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Sends the same text down two paths. The reader may refuse it, but a document it accepts is
// checked cell by cell and any breach aborts. The loader then gets the text even when the reader
// refused it, and its results are ignored, so there only a crash counts.
bool inside(const DenGame::StageDocument& doc, const DenGame::MRowcol& cell)
{
    return cell.row >= 0 && cell.row < doc.mapSize.row && cell.col >= 0 && cell.col < doc.mapSize.col;
}

void checkDocument(const DenGame::StageDocument& doc)
{
    // The order matters: both sides are bounded before they are multiplied, and the cell count
    // must match before the loops below read any cell.
    const bool sane = doc.mapSize.row >= 1 && doc.mapSize.row <= DenGame::kMaxStageSide && doc.mapSize.col >= 1
        && doc.mapSize.col <= DenGame::kMaxStageSide && inside(doc, doc.enter) && inside(doc, doc.exit)
        && doc.cells.size() == static_cast<std::size_t>(doc.mapSize.row * doc.mapSize.col);
    if (!sane)
        std::abort();
    for (int row = 0; row < doc.mapSize.row; ++row) {
        for (int col = 0; col < doc.mapSize.col; ++col) {
            const DenGame::StageCell& cell = doc.cell(row, col);
            // A cell without a teleport has an invalid link, which is allowed; only a set link
            // must lie in the grid.
            if (cell.teleportLink.isValid() && !inside(doc, cell.teleportLink))
                std::abort();
            for (const auto& link : cell.switchLinks)
                if (!inside(doc, link.cell))
                    std::abort();
            // The size counts from this cell: at row 3 a height of 2 takes rows 3 and 4, so the
            // map needs at least 5 rows.
            if (cell.hasHigh && cell.high.code == 1100
                && (cell.highSize.row < 1 || cell.highSize.col < 1 || row + cell.highSize.row > doc.mapSize.row
                    || col + cell.highSize.col > doc.mapSize.col))
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<DenGame::StageProblem> problems;
    if (const auto doc = DenGame::readStageDocument(text, &problems))
        checkDocument(*doc);

    DenGame::StageFieldContent content;
    std::array<int, 2> pillar { -1, -1 };
    std::array<int, 2> pillarIndex { -1, -1 };
    float minScale = 0;
    float maxScale = 0;
    auto* center = DenGame::GStageInfoCenter::getInstance();
    center->loadStageText(text, content, pillar, pillarIndex, minScale, maxScale);
    DenGame::GStageInfoCenter::release();
    return 0;
}
