// The font files of the game: which system fonts are copied where, and how the two number
// fonts look.
#include "fonts/Fonts.h"

#include "FileOut.h"
#include "fonts/BitmapFontBaker.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace assetgen {
namespace {

const std::filesystem::path kDejaVu = "/usr/share/fonts/truetype/dejavu";
const std::filesystem::path kNanum = "/usr/share/fonts/truetype/nanum";

struct CopiedFile {
    std::filesystem::path source;
    const char* target;
    // The Debian package that installs the source, named when it is missing.
    const char* package;
};

const CopiedFile kCopies[] = {
    { kDejaVu / "DejaVuSans.ttf", "locale/fonts/en/fontr1.ttf", "fonts-dejavu-core" },
    { kDejaVu / "DejaVuSans-Bold.ttf", "locale/fonts/en/fontb1.ttf", "fonts-dejavu-core" },
    { "/usr/share/doc/fonts-dejavu-core/copyright", "locale/fonts/en/LICENSE-DejaVu.txt", "fonts-dejavu-core" },
    { kNanum / "NanumGothic.ttf", "locale/fonts/kr/fontr1.ttf", "fonts-nanum" },
    { kNanum / "NanumGothicBold.ttf", "locale/fonts/kr/fontb1.ttf", "fonts-nanum" },
    { "/usr/share/doc/fonts-nanum/copyright", "locale/fonts/kr/LICENSE-Nanum.txt", "fonts-nanum" },
};

// Both number fonts are white-hot inside a dark ink outline, like the rest of the interface.
// The stage number sits on the level panel as it is: cream to gold. The pickup countdown is
// tinted by the game (orange, then red near the end), so it is drawn in near-white.
const fonts::BitmapFontSpec kBitmapFonts[] = {
    { "level_numbers", "0123456789:/-+x. ", { 44, 3.0, palette::cream, palette::gold, palette::outline, 2, 0.45 } },
    { "duration_numbers", "0123456789:/-+x. ",
        { 30, 2.5, palette::white, Rgb::bytes(228, 228, 228), palette::ink, 2, 0.4 } },
};

bool copyFile(const CopiedFile& file, const std::filesystem::path& dataDir)
{
    std::ifstream in(file.source, std::ios::binary);
    if (!in) {
        std::cerr << "assetgen: cannot make " << file.target << ": " << file.source.string() << " is missing (install "
                  << file.package << ")\n";
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return writeFileAtomically(dataDir / file.target, bytes.str());
}

} // namespace

bool generateFonts(const std::filesystem::path& dataDir)
{
    bool ok = true;
    for (const auto& file : kCopies)
        ok = copyFile(file, dataDir) && ok;
    for (const auto& font : kBitmapFonts) {
        std::string error;
        if (!fonts::bakeBitmapFont(kDejaVu / "DejaVuSans-Bold.ttf", font, dataDir, error)) {
            std::cerr << "assetgen: cannot make " << font.name << ".fnt: " << error << "\n";
            ok = false;
        }
    }
    return ok;
}

} // namespace assetgen
