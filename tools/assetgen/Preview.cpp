// Stage preview: a 5 x 5 board with walls, a door, torches' places, obstacles, items and the fox.
#include "Preview.h"

#include "Families.h"

#include <algorithm>
#include <string>
#include <vector>

namespace assetgen {

namespace {

// Lays out a small diamond-shaped board as a list of placed pictures, then sorts the list by depth
// and paints it from back to front. The frames come from atlases filled at the start of
// stagePreview, and the list only points at them, so the atlases must live until the painting is
// done. Depths fall into bands: floor tiles and their marks from 10,000, decorations at 11,000,
// walls and columns from 14,000, and standing objects above 1,000,000. The chapter affects the
// floors, the walls and the background colour.
constexpr int kRows = 5, kCols = 5;
constexpr double kSx = 700, kSy = 330; // where the board's top corner lies in the preview

struct Placed {
    const Picture* picture;
    double x, y; // top-left corner in the preview
    long depth;
};

struct Board {
    std::vector<Placed> items;
    // Keeps the address of p, so p must outlive the board; a temporary would leave a dangling
    // pointer.
    void add(const Picture& p, double left, double top, long depth) { items.push_back({ &p, left, top, depth }); }
    // Anchored at the middle bottom at (x, yDown).
    void standing(const Picture& p, double x, double yDown, long depth)
    {
        add(p, x - p.width() / 2.0, yDown - p.height(), depth);
    }
};

// A column step goes 128 right and a row step 128 left: row 0, column 4 is centred on 1212, row 4,
// column 0 on 188.
double centreX(int r, int c)
{
    return kSx + 128.0 * (c - r);
}
// A step along either axis goes 64 down, so cell (2, 2) has its top vertex at 586.
double topY(int r, int c)
{
    return kSy + 64.0 * (r + c);
}
// One pixel down weighs as much as 50 pixels to the right.
long mapDepth(double x, double yDown)
{
    // The game's depth order: lower on screen is in front, then further right.
    return static_cast<long>(yDown * 50 + x);
}

} // namespace

Picture stagePreview(int chapter)
{
    Atlas floors("floors"), walls("walls"), higher("higher"), fox("fox"), items("items"), deco("deco");
    addFloors(floors, chapter);
    addWalls(walls, chapter);
    addObstacles(higher);
    addFox(fox);
    addPlayerItems(items);
    addFloorDecorations(deco);
    const auto& f = floors.pictures();
    const auto& w = walls.pictures();
    const auto& h = higher.pictures();

    Board board;
    // Floors, in the floor batch's order (col * rows + row).
    const auto floorName = [](int r, int c) -> std::string {
        if (r == 2 && c == 0)
            return "lower_ice1.png";
        if (r == 4 && c == 1)
            return "lower_teleport1.png";
        if (r == 3 && c == 4)
            return "lower_hole1.png";
        if (r == 1 && c == 2)
            return "lower_switch_off1.png";
        if (r == 4 && c == 4)
            return "lower_flame1.png";
        // Plain tiles cycle through four variants, shifted by three from row to row: (1, 0) gives
        // 3 % 4 + 1 = 4 and (1, 1) gives 1.
        return "lower_normal" + std::to_string((r * 3 + c) % 4 + 1) + ".png";
    };
    for (int c = 0; c < kCols; ++c) {
        for (int r = 0; r < kRows; ++r) {
            const Picture& p = f.at(floorName(r, c));
            // Depth runs down each column in turn, from 10,000 to 10,024: row 3 of column 2 gets
            // 10,013.
            board.add(p, centreX(r, c) - p.width() / 2.0, topY(r, c), 10'000 + c * kRows + r);
        }
    }
    // The mark's depth of 10,010 is also that of tile (0, 2); being added later, it is painted
    // after that tile.
    board.standing(f.at("lower_teleport1_mark1.png"), centreX(4, 1), topY(4, 1) + (kTileHeight + kTileDepth) / 2.0 + 35,
        10'000 + 1 * kRows + 4 + 1);
    board.standing(f.at("lower_flame1_hole1.png"), centreX(4, 4), topY(4, 4) + (kTileHeight + kTileDepth) / 2.0 + 8,
        10'000 + 4 * kRows + 4 + 1);
    board.add(deco.pictures().at("stage_deco_weed2.png"), centreX(0, 0) - 40, topY(0, 0) + 40, 11'000);
    board.add(deco.pictures().at("stage_deco_rock3.png"), centreX(1, 3) - 60, topY(1, 3) + 30, 11'000);

    // Back walls (above the floors in the wall batch), with the door in the right wall at column 2.
    const auto leftWall = [&](int i, bool big, int variant) {
        const Picture& p
            = w.at(std::string("stage_wall_left_") + (big ? "big" : "small") + std::to_string(variant) + ".png");
        const int k = big ? 2 : 1;
        const double raise = (!big || variant >= 2) ? 4 : 0;
        // i counts tiles from the top corner, and the picture is hung by its lower right corner:
        // leftWall(2, true, 3) puts that corner at (447, 585).
        board.add(p, kSx - 128.0 * i + 3 - p.width(), kSy + 64.0 * (i + k) + 3 - p.height() - raise, 14'000);
    };
    // Mirror of leftWall, hung by the lower left corner: rightWall(3, true, 4) puts it at (1081,
    // 649).
    const auto rightWall = [&](int i, bool big, int variant) {
        const Picture& p
            = w.at(std::string("stage_wall_right_") + (big ? "big" : "small") + std::to_string(variant) + ".png");
        const int k = big ? 2 : 1;
        const double raise = (!big || variant >= 2) ? 4 : 0;
        board.add(p, kSx + 128.0 * i - 3, kSy + 64.0 * (i + k) + 3 - p.height() - raise, 14'000);
    };
    // Big pieces cover two tiles, so each side adds up to five: 2 + 2 + 1 on the left, and 2 + 1 +
    // 2 on the right with the door at the single tile.
    leftWall(0, true, 1);
    leftWall(2, true, 3);
    leftWall(4, false, 1);
    rightWall(0, true, 2);
    rightWall(2, false, 1);
    rightWall(3, true, 4);
    const Picture& door = w.at("stage_exit2.png");
    const int exitCol = 2;
    // The right edge lands at x 1070, 14 short of the tile's far end, and a depth one above the
    // walls draws the door over them.
    board.add(
        door, kSx + (exitCol + 1) * 128.0 - 14 - door.width(), kSy + 64.0 * exitCol + 64 - 2 - door.height(), 14'001);
    const Picture& column = w.at("stage_column1.png");
    board.add(column, kSx - 128.0 * kRows + 25 - column.width(), kSy + 64.0 * kRows + 80 - column.height(), 14'000);
    board.add(column, kSx + 128.0 * kCols - 25, kSy + 64.0 * kCols + 80 - column.height(), 14'000);

    // Upper objects at the cell's bottom vertex raised by their lift, in map depth order.
    struct Upper {
        int r, c;
        const char* frame;
        double lift, dx;
    };
    const Upper uppers[] = { { 1, 1, "obstacle_rocks1.png", 15, 0 }, { 0, 3, "obstacle_gunpowder1.png", 10, 0 },
        { 1, 4, "obstacle_woodbox1.png", 10, 0 }, { 3, 0, "obstacle_metalblock1.png", 10, 0 },
        { 0, 1, "obstacle_pillar1.png", 7, 0 }, { 0, 2, "obstacle_laser_linker1.png", 22, 8 },
        { 4, 3, "obstacle_stoneblock1.png", 10, 0 }, { 2, 3, "obstacle_wood_branch1.png", 10, 0 },
        { 4, 2, "obstacle_prism1.png", 38, 4 } };
    for (const Upper& u : uppers) {
        const Picture& p = h.at(u.frame);
        // The bottom vertex lies 128 below the top one. The rocks at (1, 1) get x 700 and y 571,
        // hence depth 1,029,250.
        const double x = centreX(u.r, u.c) + u.dx, y = topY(u.r, u.c) + 128 - u.lift;
        board.standing(p, x, y, 1'000'000 + mapDepth(x, y));
        // The cap is a picture of its own, centred 79.5 right of the body's left edge and 82 above
        // its foot; one extra depth puts it over the body.
        if (std::string(u.frame) == "obstacle_laser_linker1.png") {
            const Picture& cap = h.at("obstacle_laser_linker1_cap.png");
            board.add(cap, x - p.width() / 2.0 + 79.5 - cap.width() / 2.0, y - 82 - cap.height() / 2.0,
                1'000'000 + mapDepth(x, y) + 1);
        }
    }
    const Picture& dynamite = items.pictures().at("item_dynamite_small.png");
    // 128 - 35 is the 93 handed to mapDepth; the two must change together, or the item sorts as if
    // it stood elsewhere. The fox pairs 64 + 20 with 84 in the same way.
    board.standing(
        dynamite, centreX(2, 1), topY(2, 1) + 128 - 35, 1'000'000 + mapDepth(centreX(2, 1), topY(2, 1) + 93));
    const Picture& foxFrame = fox.pictures().at("fox_front_stand1.png");
    board.standing(foxFrame, centreX(2, 2), topY(2, 2) + 64 + 20, 1'000'000 + mapDepth(centreX(2, 2), topY(2, 2) + 84));

    // Wall pieces share one depth, so the sort must be stable to keep them in the order they were
    // added.
    std::stable_sort(
        board.items.begin(), board.items.end(), [](const Placed& a, const Placed& b) { return a.depth < b.depth; });
    return paint(1400, 1100, [&](cairo_t* cr) {
        cairo_set_source_rgb(cr, chapter == 1 ? 0.82 : 0.5, chapter == 1 ? 0.6 : 0.7, chapter == 1 ? 0.16 : 0.2);
        cairo_paint(cr);
        for (const Placed& p : board.items) {
            cairo_set_source_surface(cr, p.picture->surface(), p.x, p.y);
            cairo_paint(cr);
        }
    });
}

} // namespace assetgen
