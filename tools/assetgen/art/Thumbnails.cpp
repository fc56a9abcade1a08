// The chapter map's stage pictures "stage_overview%d_%d.png": each stage file drawn as a little
// board in a round frame (floors, obstacles, entrance and exit). Stages without a file yet show
// the chapter's sealed door, which is also its own picture "stage_sealed%d.png".
#include "Families.h"

#include "Draw.h"
#include "Failure.h"
#include "art/Lettering.h"

#include <rapidjson/document.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace assetgen {

namespace {

using namespace palette;

constexpr int kSize = 240;
// The number of stages in chapters 1 and 2, indexed by chapter - 1. The first number also marks
// the stage whose exit is left out, so it must stay equal to the chapter's last level.
constexpr int kStages[2] = { 59, 18 };

// Zero means empty: no floor when `low` is 0, nothing standing on it when `high` is 0.
struct Cell {
    int low = 0;
    int high = 0;
};

// Cells are stored row by row, so (r, c) is at r * cols + c. An entrance or exit row of -1 means
// there is none to draw.
struct StageSketch {
    int rows = 0;
    int cols = 0;
    std::vector<Cell> cells;
    int enterRow = -1, enterCol = -1, exitRow = -1, exitCol = -1;
};

// Writes to `a` and `b` only once both numbers are known to be integers. Callers that ignore the
// result depend on this, since their defaults then survive a missing or odd value. Further
// elements are ignored.
bool readPair(const rapidjson::Value& v, int& a, int& b)
{
    if (!v.IsArray() || v.Size() < 2 || !v[0].IsInt() || !v[1].IsInt()) {
        return false;
    }
    a = v[0].GetInt();
    b = v[1].GetInt();
    return true;
}

// Returns nothing when the text is not JSON or when map_size or map_data is missing or of the
// wrong kind. Everything else is optional and leaves its default in place.
std::optional<StageSketch> parseStage(std::istream& in)
{
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    // RapidJSON does not allow a missing member to be read with [], so each key is tested with
    // HasMember first.
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("map_size") || !doc.HasMember("map_data")) {
        return std::nullopt;
    }
    StageSketch s;
    // The limit of 64 each way also keeps rows * cols at 4096 or less, so the cell count below
    // cannot overflow.
    if (!readPair(doc["map_size"], s.rows, s.cols) || s.rows < 1 || s.cols < 1 || s.rows > 64 || s.cols > 64) {
        return std::nullopt;
    }
    if (doc.HasMember("map_enter")) {
        readPair(doc["map_enter"], s.enterRow, s.enterCol);
    }
    if (doc.HasMember("map_exit")) {
        readPair(doc["map_exit"], s.exitRow, s.exitCol);
    }
    s.cells.resize(static_cast<std::size_t>(s.rows * s.cols));
    const rapidjson::Value& data = doc["map_data"];
    if (!data.IsObject()) {
        return std::nullopt;
    }
    for (int r = 0; r < s.rows; ++r) {
        const std::string rowKey = "r" + std::to_string(r);
        // Rows and columns are looked up by name, "r0", "c0" and so on. A missing one is no error:
        // its cells stay zero and show as a hole in the board.
        if (!data.HasMember(rowKey.c_str()) || !data[rowKey.c_str()].IsObject()) {
            continue;
        }
        const rapidjson::Value& row = data[rowKey.c_str()];
        for (int c = 0; c < s.cols; ++c) {
            const std::string colKey = "c" + std::to_string(c);
            if (!row.HasMember(colKey.c_str()) || !row[colKey.c_str()].IsObject()) {
                continue;
            }
            const rapidjson::Value& cell = row[colKey.c_str()];
            Cell& out = s.cells[static_cast<std::size_t>(r * s.cols + c)];
            // Takes the second number of each pair, which the picture does not use.
            int variant = 0;
            if (cell.HasMember("low")) {
                readPair(cell["low"], out.low, variant);
            }
            // Needs `low` to have been read already: an object is kept only where there is a floor
            // to carry it.
            if (cell.HasMember("high") && out.low != 0) {
                readPair(cell["high"], out.high, variant);
            }
        }
    }
    return s;
}

// The parts of a stage file the picture needs; empty when there is no such file. A file that is
// there but is not a stage file stops the generator (AssetFailure naming it).
std::optional<StageSketch> readStage(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::optional<StageSketch> sketch = parseStage(in);
    if (!sketch) {
        throw AssetFailure(file.string() + " is not a readable stage file (map_size and map_data are needed)");
    }
    return sketch;
}

// Special floors get a colour of their own. Any other code, including one not known here, falls
// back to the chapter's plain ground.
Rgb floorColour(int code, int chapter)
{
    const ChapterColours c = chapterColours(chapter);
    switch (code) {
    case 902:
        return ink.lighter(0.1);
    case 904:
        return crystal;
    case 905:
        return ice;
    case 906:
        return fireEdge;
    case 907:
        return buttonRed;
    case 908:
        return buttonGreen;
    default:
        return chapter == 2 ? jungleStone.mix(moss, 0.3) : c.ground;
    }
}

Rgb upperColour(int code)
{
    switch (code) {
    case 1201:
        return rock;
    case 1202:
        return gunpowder;
    case 1203:
        return wood;
    case 1204:
        return metal;
    case 1205:
        return templeStone;
    case 1206:
        return bark;
    case 1207:
        return bark.lighter(0.2);
    case 1208:
        return laserRed;
    case 1209:
        return crystal;
    case 1351:
        return templeStoneDark;
    case 1100:
        return gold;
    default:
        return gold.lighter(0.3); // pickups
    }
}

// Works in two passes, all floors first and then all objects. In a single pass the floor of a
// nearer cell would be painted over the object standing behind it.
void drawBoard(cairo_t* cr, const StageSketch& s, int chapter)
{
    // Fit the diamond of rows x cols cells (each 2:1) into the picture.
    const double span = s.rows + s.cols;
    // A board is span * cellW / 2 wide, so this makes it 200 wide unless the cells would pass 60.
    // A 10 x 10 board has a span of 20 and cells of 20 x 10; a 3 x 3 board would get 66.7 and is
    // held at 60, making it 180 wide.
    const double cellW = std::min(200.0 / span * 2, 60.0), cellH = cellW / 2;
    const double boardH = span * cellH / 2;
    // The top corner is off centre when rows and columns differ. For 4 rows and 8 columns cellW is
    // 33.3 and topX is 86.7, so the board runs from x = 20 to 220, centred in the 240 picture.
    const double topX = kSize / 2.0 + (s.rows - s.cols) * cellW / 4, topY = (kSize - boardH) / 2 + 6;
    const auto centre = [&](int r, int c) {
        // Columns go down to the right and rows down to the left. The + 1 moves from the cell's
        // top corner to its middle.
        return Point { topX + (c - r) * cellW / 2, topY + (r + c + 1) * cellH / 2 };
    };
    for (int r = 0; r < s.rows; ++r) {
        for (int c = 0; c < s.cols; ++c) {
            const Cell& cell = s.cells[static_cast<std::size_t>(r * s.cols + c)];
            if (cell.low == 0) {
                continue;
            }
            const Point p = centre(r, c);
            // The two front sides of the slab, 4 pixels deep, the right one darker than the left.
            // The top is laid over them afterwards.
            polygon(cr,
                { { p.x - cellW / 2, p.y }, { p.x, p.y + cellH / 2 }, { p.x, p.y + cellH / 2 + 4 },
                    { p.x - cellW / 2, p.y + 4 } });
            setColour(cr, chapterColours(chapter).accentDark);
            cairo_fill(cr);
            polygon(cr,
                { { p.x, p.y + cellH / 2 }, { p.x + cellW / 2, p.y }, { p.x + cellW / 2, p.y + 4 },
                    { p.x, p.y + cellH / 2 + 4 } });
            setColour(cr, chapterColours(chapter).accentDark.darker(0.3));
            cairo_fill(cr);
            // Slightly smaller than the cell, which leaves a thin seam between neighbouring
            // floors.
            diamond(cr, p.x, p.y, cellW - 1, cellH - 0.5);
            litFill(cr, floorColour(cell.low, chapter), p.x - cellW / 2, p.y - cellH / 2, p.x + cellW / 2,
                p.y + cellH / 2, 1);
        }
    }
    for (int r = 0; r < s.rows; ++r) {
        for (int c = 0; c < s.cols; ++c) {
            const Cell& cell = s.cells[static_cast<std::size_t>(r * s.cols + c)];
            if (cell.high == 0) {
                continue;
            }
            const Point p = centre(r, c);
            isoBox(cr, p.x, p.y - cellH * 0.7, cellW * 0.6, cellH * 0.6, litBox(upperColour(cell.high)), 1);
        }
    }
    // The entrance and exit come after both passes, so no obstacle can hide them.
    if (s.enterRow >= 0) {
        const Point p = centre(s.enterRow, s.enterCol);
        ellipse(cr, p.x, p.y - cellH * 0.3, cellW * 0.22, cellW * 0.22);
        litFill(cr, foxOrange, p.x - 6, p.y - 12, p.x + 6, p.y, 1.5);
    }
    if (s.exitRow >= 0) {
        // The exit door stands in the back wall behind its cell.
        const Point p = centre(s.exitRow, s.exitCol);
        // An exit in column 0 gets its door on the left side of the cell; any other column gets it
        // on the right.
        const double dx = s.exitCol == 0 ? -cellW * 0.35 : cellW * 0.35;
        roundedRect(cr, p.x + dx - cellW * 0.14, p.y - cellH * 1.4, cellW * 0.28, cellH * 1.0, 3);
        litFill(cr, buttonGreen, p.x + dx - 5, p.y - cellH * 1.4, p.x + dx + 5, p.y - cellH * 0.4, 1.5);
    }
}

Picture thumbnail(int chapter, const std::optional<StageSketch>& stage)
{
    return paint(kSize, kSize, [&](cairo_t* cr) {
        const Rgb back = chapter == 2 ? leafDark.lighter(0.2) : ochre.lighter(0.25);
        ellipse(cr, kSize / 2.0, kSize / 2.0, kSize / 2.0 - 2, kSize / 2.0 - 2);
        // The bright centre is set up and to the left of the middle, at (96, 84), so the disc
        // looks rounded.
        cairo_pattern_t* g
            = cairo_pattern_create_radial(kSize * 0.4, kSize * 0.35, 10, kSize / 2.0, kSize / 2.0, kSize / 2.0);
        cairo_pattern_add_color_stop_rgb(g, 0, back.lighter(0.35).r, back.lighter(0.35).g, back.lighter(0.35).b);
        cairo_pattern_add_color_stop_rgb(g, 1, back.r, back.g, back.b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_save(cr);
        // The clip is 2 pixels smaller than the disc, so a rim of background always remains around
        // a board that reaches the edge.
        ellipse(cr, kSize / 2.0, kSize / 2.0, kSize / 2.0 - 4, kSize / 2.0 - 4);
        cairo_clip(cr);
        // An empty sketch is not an error here; it selects the sealed door.
        if (stage) {
            drawBoard(cr, *stage, chapter);
        } else {
            // Not yet charted: a sealed temple door.
            roundedRect(cr, 80, 60, 80, 130, 30);
            litFill(cr, chapterColours(chapter).wall, 80, 60, 160, 190);
            drawWord(cr, "?", 120, 128, 70, cream);
        }
        cairo_restore(cr);
    });
}

} // namespace

void addStageThumbnails(Atlas& files, const std::filesystem::path& stageFolder)
{
    for (int chapter = 1; chapter <= 2; ++chapter) {
        // The map shows it for a stage whose picture or file has gone missing.
        files.add("stage_sealed" + std::to_string(chapter) + ".png", thumbnail(chapter, std::nullopt));
        for (int level = 1; level <= kStages[chapter - 1]; ++level) {
            const std::string name = std::to_string(chapter) + "_" + std::to_string(level);
            // A missing file gives an empty sketch and so a sealed door under the stage's usual
            // picture name, while a damaged file throws and ends the run.
            std::optional<StageSketch> stage = readStage(stageFolder / ("stage" + name + ".json"));
            // The last stage of the temple ruins ends at the treasure altar: the game puts no door there.
            if (stage && chapter == 1 && level == kStages[0])
                stage->exitRow = stage->exitCol = -1;
            files.add("stage_overview" + name + ".png", thumbnail(chapter, stage));
        }
    }
}

} // namespace assetgen
