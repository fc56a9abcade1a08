// Trimming, rectangle packing (stb_rect_pack) and the plist writer for atlases.
#include "Atlas.h"

#include "FileOut.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <cstdio>
#include <sstream>

namespace assetgen {

namespace {

// Added once to each packed width and height. The picture is drawn at the rectangle's top left
// corner, so the free pixels lie to its right and below and keep neighbours apart when the texture
// is filtered.
constexpr int kPadding = 2;
// Sides start at 64 and double, so this limit is reached exactly, after seven doublings.
constexpr int kMaxSide = 8192;

// Widens a trim rectangle by one pixel where needed so that the trimmed centre sits a whole
// number of pixels from the untrimmed centre (the plist's offsets are whole numbers).
PixelRect evenTrim(PixelRect trim, int sourceWidth, int sourceHeight)
{
    // A source 10 wide with a trim at x 7, width 3, differs by 7, which is odd. The width becomes
    // 4, and as 7 + 4 passes the edge, x moves back to 6. An odd difference means the trim is
    // narrower than its source, so there is room for the extra pixel and x does not go below 0.
    if ((sourceWidth - trim.width) % 2 != 0) {
        trim.width += 1;
        if (trim.x + trim.width > sourceWidth) {
            trim.x -= 1;
        }
    }
    if ((sourceHeight - trim.height) % 2 != 0) {
        trim.height += 1;
        if (trim.y + trim.height > sourceHeight) {
            trim.y -= 1;
        }
    }
    return trim;
}

// Makes one attempt at a given size and leaves the positions in the rectangles. It succeeds only
// if every rectangle found a place.
bool tryPack(std::vector<stbrp_rect>& rects, int width, int height)
{
    // One node per pixel of width: with fewer, stb_rect_pack may round widths up or run out of
    // nodes.
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(width));
    stbrp_context context;
    stbrp_init_target(&context, width, height, nodes.data(), static_cast<int>(nodes.size()));
    return stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) == 1;
}

// The plist's nested form, origin before size: a 30 x 12 rectangle at (4, 8) becomes
// {{4,8},{30,12}}.
std::string rectText(const PixelRect& r)
{
    return "{{" + std::to_string(r.x) + "," + std::to_string(r.y) + "},{" + std::to_string(r.width) + ","
        + std::to_string(r.height) + "}}";
}

} // namespace

std::optional<PackedAtlas> Atlas::pack() const
{
    PackedAtlas out;
    std::vector<stbrp_rect> rects;
    long long area = 0;
    for (const auto& [name, picture] : m_pictures) {
        PackedFrame frame;
        frame.name = name;
        frame.sourceWidth = picture.width();
        frame.sourceHeight = picture.height();
        frame.trim = evenTrim(picture.opaqueBounds(), picture.width(), picture.height());
        stbrp_rect rect {};
        // The id is the frame's index in out.frames, which leads from a packed rectangle back to
        // its frame without relying on the order of the rectangles.
        rect.id = static_cast<int>(out.frames.size());
        rect.w = frame.trim.width + kPadding;
        rect.h = frame.trim.height + kPadding;
        // Widened before multiplying, so the sum cannot overflow an int. It includes the padding,
        // because that takes up texture space too.
        area += static_cast<long long>(rect.w) * rect.h;
        rects.push_back(rect);
        out.frames.push_back(std::move(frame));
    }
    // Grow the smaller side first, starting from the first square that could hold the area.
    int width = 64, height = 64;
    // Skips sizes that cannot work. An area of 10000 goes from 64 x 64 (4096) by way of 128 x 64
    // (8192) to 128 x 128 (16384). Enough area does not mean that the shapes fit, so packing may
    // still have to grow it.
    while (static_cast<long long>(width) * height < area) {
        (width <= height ? width : height) *= 2;
    }
    while (!tryPack(rects, width, height)) {
        // Gives up once both sides have reached the limit and the attempt at that size has failed.
        if (width >= kMaxSide && height >= kMaxSide) {
            return std::nullopt;
        }
        (width <= height ? width : height) *= 2;
        for (stbrp_rect& rect : rects) {
            rect.was_packed = 0;
        }
    }
    out.texture = Picture(width, height);
    for (const stbrp_rect& rect : rects) {
        PackedFrame& frame = out.frames[static_cast<std::size_t>(rect.id)];
        // The recorded size is the trimmed one without padding, so the frame does not show the
        // free pixels around it.
        frame.frame = { rect.x, rect.y, frame.trim.width, frame.trim.height };
        m_pictures.at(frame.name).copyTo(out.texture, frame.trim, rect.x, rect.y);
    }
    return out;
}

std::string atlasPlist(const PackedAtlas& atlas, const std::string& textureFile)
{
    std::ostringstream s;
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    for (const PackedFrame& f : atlas.frames) {
        // The distance between the two centres, worked out in doubled units to avoid halves. A
        // source 10 wide with a trim at x 6, width 4, gives (12 + 4 - 10) / 2 = 3. The division is
        // exact because evenTrim made the widths differ by an even number.
        const int offsetX = (2 * f.trim.x + f.trim.width - f.sourceWidth) / 2;
        // The sign is turned round because picture rows count downwards while the plist's offset
        // counts upwards: a trim of height 4 at the top of a source 10 high gives +3.
        const int offsetY = (f.sourceHeight - 2 * f.trim.y - f.trim.height) / 2;
        s << "\t\t<key>" << f.name << "</key>\n\t\t<dict>\n"
          << "\t\t\t<key>frame</key>\n\t\t\t<string>" << rectText(f.frame) << "</string>\n"
          << "\t\t\t<key>offset</key>\n\t\t\t<string>{" << offsetX << "," << offsetY << "}</string>\n"
          << "\t\t\t<key>rotated</key>\n\t\t\t<false/>\n"
          << "\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>" << rectText(f.trim) << "</string>\n"
          << "\t\t\t<key>sourceSize</key>\n\t\t\t<string>{" << f.sourceWidth << "," << f.sourceHeight << "}</string>\n"
          << "\t\t</dict>\n";
    }
    s << "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n"
      << "\t\t<key>format</key>\n\t\t<integer>2</integer>\n"
      << "\t\t<key>realTextureFileName</key>\n\t\t<string>" << textureFile << "</string>\n"
      << "\t\t<key>size</key>\n\t\t<string>{" << atlas.texture.width() << "," << atlas.texture.height()
      << "}</string>\n"
      << "\t\t<key>textureFileName</key>\n\t\t<string>" << textureFile << "</string>\n"
      << "\t</dict>\n</dict>\n</plist>\n";
    return s.str();
}

bool writeAtlas(const Atlas& atlas, const std::filesystem::path& dir)
{
    // Caught here because pack() has no failure for an empty atlas; it would go on with its 64 x
    // 64 starting size and nothing to draw.
    if (atlas.pictures().empty()) {
        std::fprintf(stderr, "assetgen: atlas %s has no frames\n", atlas.name().c_str());
        return false;
    }
    const std::optional<PackedAtlas> packed = atlas.pack();
    if (!packed) {
        std::fprintf(stderr, "assetgen: the frames of atlas %s do not fit into one texture\n", atlas.name().c_str());
        return false;
    }
    const std::string textureFile = atlas.name() + ".png";
    // The texture goes first: a plist is only ever in place beside the texture it describes.
    if (!writePng(dir / textureFile, packed->texture)
        || !writeFileAtomically(dir / (atlas.name() + ".plist"), atlasPlist(*packed, textureFile))) {
        // The condition above stops at the first failure, so when the texture cannot be written
        // the plist is not attempted.
        std::fprintf(stderr, "assetgen: atlas %s was not written\n", atlas.name().c_str());
        return false;
    }
    return true;
}

// Lists the frames whose drawing runs into the picture's border, as "name: edges". An empty list
// means that none does.
std::vector<std::string> Atlas::framesCutAtTheirEdges() const
{
    // Half covered: an outline's soft edge may graze the border, a drawn stroke may not.
    constexpr std::uint8_t kOpaque = 128;
    std::vector<std::string> cut;
    for (const auto& [name, picture] : m_pictures) {
        // Frames listed as tiling are passed over, since their drawing has to run up to the edge
        // to join the next tile.
        if (std::find(m_tiling.begin(), m_tiling.end(), name) != m_tiling.end())
            continue;
        if (const std::string edges = picture.edgesReached(kOpaque); !edges.empty())
            cut.push_back(name + ": " + edges);
    }
    return cut;
}

} // namespace assetgen
