// Property-list helpers: key lookup in dictionaries and the value and geometry syntaxes.
#include "engine/resource/Plist.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace engine::plist {
namespace {
// Turns property-list text into a pugixml tree and single elements into checked values. A caller
// keeps the document, gets the root dictionary from parse, looks up keys with find and hands the
// node it gets to a typed reader. Empty nodes may be passed along freely: they have no children
// and an empty name, so find and the readers answer with nothing. Numbers, alone or inside braces,
// go through parseNumber, so this limit holds for coordinates as well.
constexpr double kLargest = 1e7;

bool named(pugi::xml_node node, const char* name) { return std::strcmp(node.name(), name) == 0; }

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank text has to leave here, since substr throws when its start is npos.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::optional<double> parseNumber(std::string_view text)
{
    text = trimmed(text);
    // from_chars takes a minus sign but no plus, so one is dropped: "+5" reads as 5, "++5" still
    // fails.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    // from_chars also accepts "inf" and "nan"; NaN would slip past the size comparison alone.
    if (!std::isfinite(value) || std::abs(value) > kLargest)
        return std::nullopt;
    return value;
}

// Reads "{a,b}" from the front of `text` (spaces already removed) and advances past it.
std::optional<Vec2> takePair(std::string_view& text)
{
    if (text.empty() || text.front() != '{')
        return std::nullopt;
    const auto comma = text.find(',');
    const auto close = text.find('}');
    // On failure `text` is left as it was. For "{1,2},{3,4}" the first comma is at 2 and the first
    // closing brace at 4, giving 1 and 2 and leaving ",{3,4}".
    if (comma == std::string_view::npos || close == std::string_view::npos || comma > close)
        return std::nullopt;
    const auto a = parseNumber(text.substr(1, comma - 1));
    const auto b = parseNumber(text.substr(comma + 1, close - comma - 1));
    if (!a || !b)
        return std::nullopt;
    text.remove_prefix(close + 1);
    return Vec2(float(*a), float(*b));
}

std::string withoutSpaces(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            out.push_back(c);
    return out;
}
} // namespace

// The returned node points into `document`, which must outlive it; the text itself is copied by
// load_buffer and may go.
pugi::xml_node parse(pugi::xml_document& document, std::string_view text, std::string& error)
{
    const auto result = document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        error = std::string("not well-formed XML (") + result.description() + " at byte " +
                std::to_string(result.offset) + ")";
        return {};
    }
    const auto plist = document.child("plist");
    if (!plist) {
        error = "no <plist> element";
        return {};
    }
    const auto dict = plist.child("dict");
    if (!dict) {
        error = "the <plist> does not hold a <dict>";
        return {};
    }
    return dict;
}

pugi::xml_node find(pugi::xml_node dict, std::string_view key)
{
    // Like a dictionary, a key given twice keeps its last value.
    pugi::xml_node value;
    for (auto child = dict.first_child(); child; child = child.next_sibling()) {
        // Only the node directly after the key counts, so a key followed by loose text or by
        // nothing gives an empty value, even when an earlier duplicate had one.
        if (named(child, "key") && key == child.text().get())
            value = child.next_sibling().type() == pugi::node_element ? child.next_sibling() : pugi::xml_node{};
    }
    return value;
}

bool isDict(pugi::xml_node node) { return node.type() == pugi::node_element && named(node, "dict"); }
bool isArray(pugi::xml_node node) { return node.type() == pugi::node_element && named(node, "array"); }

std::optional<double> number(pugi::xml_node value)
{
    if (named(value, "real") || named(value, "integer") || named(value, "string"))
        return parseNumber(value.text().get());
    return std::nullopt;
}

std::optional<bool> boolean(pugi::xml_node value)
{
    if (named(value, "true"))
        return true;
    if (named(value, "false"))
        return false;
    if (named(value, "integer") || named(value, "real")) {
        if (const auto n = parseNumber(value.text().get()))
            return *n != 0;
    }
    return std::nullopt;
}

std::optional<std::string_view> string(pugi::xml_node value)
{
    if (!named(value, "string"))
        return std::nullopt;
    // The view points into the document and ends with it; an element without text gives an empty
    // view, not an empty optional.
    return std::string_view(value.text().get());
}

std::optional<Vec2> point(pugi::xml_node value)
{
    const auto text = string(value);
    if (!text)
        return std::nullopt;
    const std::string compact = withoutSpaces(*text);
    std::string_view rest = compact;
    const auto pair = takePair(rest);
    // Leftover text such as the 3 in "{1,2}3" makes the whole value unreadable.
    if (!pair || !rest.empty())
        return std::nullopt;
    return pair;
}

std::optional<Size> size(pugi::xml_node value)
{
    const auto pair = point(value);
    if (!pair)
        return std::nullopt;
    return Size(pair->x, pair->y);
}

std::optional<Rect> rect(pugi::xml_node value)
{
    const auto text = string(value);
    if (!text)
        return std::nullopt;
    const std::string compact = withoutSpaces(*text);
    std::string_view rest = compact;
    if (rest.size() < 2 || rest.front() != '{' || rest.back() != '}')
        return std::nullopt;
    // "{{2,3},{40,50}}" loses its outer braces here; takePair then reads 2,3, the comma goes, and
    // a second takePair reads 40,50.
    rest = rest.substr(1, rest.size() - 2);
    const auto origin = takePair(rest);
    if (!origin || rest.empty() || rest.front() != ',')
        return std::nullopt;
    rest.remove_prefix(1);
    const auto extent = takePair(rest);
    if (!extent || !rest.empty())
        return std::nullopt;
    return Rect(*origin, Size(extent->x, extent->y));
}

} // namespace engine::plist
