// AngelCode text .fnt reading: one "tag key=value ..." line at a time, checked as a whole at the end.
#include "engine/resource/BitmapFont.h"

#include "engine/core/Log.h"
#include "engine/resource/DataFolder.h"

#include <charconv>
#include <cmath>
#include <map>

namespace engine {
namespace {
// Turns font description text into a BitmapFont and keeps loaded fonts by path. parseBitmapFont
// cuts the text into lines, splitLine breaks each into string views, and Reader copies the values
// into the font being built. A shared `why` string carries the first problem: once it is set, the
// loop ends and the half-built font is dropped. Links between lines, such as a glyph's page, are
// checked only in finish, so lines may come in any order. BitmapFontCache loads a font on request
// and hands out pointers to fonts it owns.
constexpr std::string_view kTag = "font";
// Page ids above this are not a real font, and would make us allocate for nothing.
constexpr int kMaxPages = 1024;
// Highest Unicode code point, 1114111. number() lets values through up to 1e7, so ids need this
// tighter limit as well.
constexpr char32_t kMaxCodePoint = 0x10FFFF;

bool isSpace(char c) { return c == ' ' || c == '\t'; }

// One line's tag and its key=value pairs. Quoted values may hold spaces and quotes; a quote
// ends the value only where a space or the line's end follows it.
struct Line {
    // Views into the text being parsed, so a Line must not outlive that text.
    std::string_view tag;
    std::map<std::string_view, std::string_view, std::less<>> values;
};

std::optional<Line> splitLine(std::string_view text, std::string& why)
{
    Line line;
    std::size_t at = 0;
    while (at < text.size() && !isSpace(text[at]))
        ++at;
    line.tag = text.substr(0, at);
    while (true) {
        while (at < text.size() && isSpace(text[at]))
            ++at;
        if (at == text.size())
            return line;
        // The '=' must come before the next blank, or it belongs to a later pair: `a b=1` is
        // refused at `a`. With no blank left, `space` is npos, larger than any real position.
        const auto equals = text.find('=', at);
        const auto space = text.find_first_of(" \t", at);
        if (equals == std::string_view::npos || equals > space || equals == at) {
            why = "'" + std::string(text.substr(at, space - at)) + "' is not key=value";
            return std::nullopt;
        }
        const auto key = text.substr(at, equals - at);
        at = equals + 1;
        std::size_t end = at;
        if (at < text.size() && text[at] == '"') {
            end = at + 1;
            // In `face="a"b"` the quote before b is followed by a letter and stays in the value;
            // the last one ends it, giving a"b.
            while (end < text.size() && !(text[end] == '"' && (end + 1 == text.size() || isSpace(text[end + 1]))))
                ++end;
            if (end == text.size()) {
                why = "unterminated quoted value of " + std::string(key);
                return std::nullopt;
            }
            line.values[key] = text.substr(at + 1, end - at - 1);
            at = end + 1;
        } else {
            while (end < text.size() && !isSpace(text[end]))
                ++end;
            // Nothing after '=' gives an empty value: `x= 5` stores an empty x, then fails because
            // `5` is no pair.
            line.values[key] = text.substr(at, end - at);
            at = end;
        }
    }
}

// Reads a number attribute; `required` ones must be present.
bool number(const Line& line, std::string_view key, double& out, bool required, std::string& why)
{
    const auto found = line.values.find(key);
    if (found == line.values.end()) {
        if (required)
            why = "'" + std::string(line.tag) + "' has no " + std::string(key);
        // An absent optional key leaves `out` alone, so the caller's initial value is the default.
        return !required;
    }
    const auto text = found->second;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole value must be used up: `12px` fails although from_chars reads 12 from it. Whole
    // numbers within the 1e7 bound also survive the later cast to float unchanged.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(out) ||
        std::abs(out) > 1e7) {
        why = std::string(key) + "=" + std::string(text) + " is not a number";
        return false;
    }
    return true;
}

// Fills a font held by reference, which must outlive the reader. Call finish once, after the last
// line; after a failure the font may hold part of the file.
class Reader {
public:
    Reader(BitmapFont& font, std::string_view fntPath) : m_font(font), m_path(fntPath) {}

    bool read(const Line& line, std::string& why)
    {
        if (line.tag == "info")
            return readInfo(line, why);
        if (line.tag == "common")
            return readCommon(line, why);
        if (line.tag == "page")
            return readPage(line, why);
        if (line.tag == "char")
            return readChar(line, why);
        if (line.tag == "kerning")
            return readKerning(line, why);
        return true; // "chars", "kernings" (counts we do not trust) and unknown tags
    }

    // Whole-file checks once every line is read.
    bool finish(std::string& why) const
    {
        if (!m_sawCommon)
            why = "no common line";
        else if (m_font.pages.empty())
            why = "no page";
        else if (m_font.glyphs.empty())
            why = "no glyph";
        // readPage leaves an empty name for an id that was skipped: pages 0 and 2 make three
        // slots, and slot 1 is reported here.
        for (std::size_t id = 0; why.empty() && id < m_font.pages.size(); ++id) {
            if (m_font.pages[id].empty())
                why = "page " + std::to_string(id) + " is missing";
        }
        // A char line may precede its page line, so the page is compared with the list only now.
        // readChar has refused negative pages, so the cast cannot wrap.
        for (const auto& [code, glyph] : m_font.glyphs) {
            if (why.empty() && std::size_t(glyph.page) >= m_font.pages.size())
                why = "glyph " + std::to_string(std::uint32_t{code}) + " is on page " + std::to_string(glyph.page) +
                      ", which is not listed";
        }
        return why.empty();
    }

private:
    bool readInfo(const Line& line, std::string& why)
    {
        if (const auto face = line.values.find("face"); face != line.values.end())
            m_font.face = std::string(face->second);
        double size = 0;
        if (!number(line, "size", size, false, why))
            return false;
        m_font.size = float(size);
        return true;
    }

    bool readCommon(const Line& line, std::string& why)
    {
        double lineHeight = 0, base = 0;
        if (!number(line, "lineHeight", lineHeight, true, why) || !number(line, "base", base, false, why))
            return false;
        m_font.lineHeight = float(lineHeight);
        m_font.base = float(base);
        m_sawCommon = true;
        return true;
    }

    bool readPage(const Line& line, std::string& why)
    {
        double id = 0;
        if (!number(line, "id", id, true, why))
            return false;
        const auto file = line.values.find("file");
        if (id < 0 || id >= kMaxPages || id != std::floor(id) || file == line.values.end() || file->second.empty()) {
            why = "a page needs an id from 0 and a file";
            return false;
        }
        // The list grows to the highest id seen, and the check above caps it at kMaxPages entries.
        // A repeated id replaces the earlier name.
        if (m_font.pages.size() <= std::size_t(id))
            m_font.pages.resize(std::size_t(id) + 1);
        m_font.pages[std::size_t(id)] = DataFolder::sibling(m_path, file->second);
        return true;
    }

    bool readChar(const Line& line, std::string& why)
    {
        double id = 0, x = 0, y = 0, w = 0, h = 0, dx = 0, dy = 0, advance = 0, page = 0;
        const std::pair<std::string_view, double*> required[] = {
            {"id", &id}, {"x", &x}, {"y", &y}, {"width", &w}, {"height", &h}, {"xoffset", &dx}, {"yoffset", &dy},
            {"xadvance", &advance}};
        for (const auto& [key, value] : required) {
            if (!number(line, key, *value, true, why))
                return false;
        }
        if (!number(line, "page", page, false, why))
            return false;
        // Some exporters write the "missing glyph" picture as id -1; we have no use for it.
        if (id < 0)
            return true;
        // Offsets and advance may be negative, the rectangle may not. An empty rectangle passes,
        // so a glyph can consist of its advance alone.
        if (id > kMaxCodePoint || id != std::floor(id) || x < 0 || y < 0 || w < 0 || h < 0 || page < 0 ||
            page >= kMaxPages) {
            why = "char " + std::to_string(static_cast<long long>(id)) + " has an impossible id, rectangle or page";
            return false;
        }
        BitmapGlyph glyph;
        glyph.codePoint = char32_t(id);
        glyph.rect = Rect(float(x), float(y), float(w), float(h));
        glyph.offset = Vec2(float(dx), float(dy));
        glyph.xAdvance = float(advance);
        glyph.page = int(page);
        // When a code point is listed twice, the later line wins.
        m_font.glyphs.insert_or_assign(glyph.codePoint, glyph);
        return true;
    }

    bool readKerning(const Line& line, std::string& why)
    {
        double first = 0, second = 0, amount = 0;
        if (!number(line, "first", first, true, why) || !number(line, "second", second, true, why) ||
            !number(line, "amount", amount, true, why))
            return false;
        if (first < 0 || second < 0 || first > kMaxCodePoint || second > kMaxCodePoint) {
            why = "kerning between impossible code points";
            return false;
        }
        m_font.setKerning(char32_t(first), char32_t(second), float(amount));
        return true;
    }

    BitmapFont& m_font;
    std::string_view m_path;
    bool m_sawCommon = false;
};
} // namespace

const BitmapGlyph* BitmapFont::glyph(char32_t codePoint) const
{
    const auto found = glyphs.find(codePoint);
    return found == glyphs.end() ? nullptr : &found->second;
}

// Order matters: pairKey puts `first` in the upper 32 bits, so (1, 2) becomes 0x100000002 and (2,
// 1) becomes 0x200000001.
float BitmapFont::kerning(char32_t first, char32_t second) const
{
    const auto found = m_kernings.find(pairKey(first, second));
    return found == m_kernings.end() ? 0.0f : found->second;
}

// Replaces an earlier amount for the same pair. An amount of 0 is stored too and counts in
// kerningCount.
void BitmapFont::setKerning(char32_t first, char32_t second, float amount)
{
    m_kernings.insert_or_assign(pairKey(first, second), amount);
}

std::optional<BitmapFont> parseBitmapFont(std::string_view text, std::string_view fntPath)
{
    BitmapFont font;
    Reader reader(font, fntPath);
    std::string why;
    std::size_t lineNumber = 0;
    while (!text.empty() && why.empty()) {
        ++lineNumber;
        const auto newline = text.find('\n');
        auto lineText = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        // A CR left in place would stick to the last value, and `base=26` would then fail in
        // number().
        if (!lineText.empty() && lineText.back() == '\r')
            lineText.remove_suffix(1);
        // The result of read can be ignored because a failing line has put its reason in `why`,
        // which ends the loop.
        if (const auto line = splitLine(lineText, why); line)
            reader.read(*line, why);
        if (!why.empty())
            why = "line " + std::to_string(lineNumber) + ": " + why;
    }
    // Empty text skips the loop and is refused here with "no common line".
    if (why.empty())
        reader.finish(why);
    if (!why.empty()) {
        log::warning(kTag, "no font from '" + std::string(fntPath) + "': " + why);
        return std::nullopt;
    }
    return font;
}

std::optional<BitmapFont> loadBitmapFont(std::string_view fntPath)
{
    // exists is silent, so a missing file is logged here; a read that fails later is logged by
    // readText, hence the quiet return below.
    if (!DataFolder::exists(fntPath)) {
        log::warning(kTag, "no font: '" + std::string(fntPath) + "' is not in the data folder");
        return std::nullopt;
    }
    const auto text = DataFolder::readText(fntPath);
    if (!text)
        return std::nullopt;
    return parseBitmapFont(*text, fntPath);
}

BitmapFontCache& BitmapFontCache::instance()
{
    static BitmapFontCache cache;
    return cache;
}

const BitmapFont* BitmapFontCache::get(std::string_view fntPath)
{
    if (const auto found = m_fonts.find(fntPath); found != m_fonts.end())
        return found->second.get();
    auto font = loadBitmapFont(fntPath);
    if (!font)
        return nullptr;
    // The slot is made only after loading succeeded, so a failed path leaves no null entry for the
    // lookup above to find. Holding the font by unique_ptr keeps its address fixed when the map
    // grows.
    auto& slot = m_fonts[std::string(fntPath)];
    slot = std::make_unique<BitmapFont>(std::move(*font));
    return slot.get();
}

void BitmapFontCache::clear() { m_fonts.clear(); }

} // namespace engine
