// Reading Apple XML property lists (the atlas and particle files) over pugixml, for the loaders.
#pragma once

#include "engine/core/Math.h"

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine::plist {

// Parses the text; the root <dict> of the <plist>, or an empty node with `error` set.
[[nodiscard]] pugi::xml_node parse(pugi::xml_document& document, std::string_view text, std::string& error);

// The element that follows the last <key>key</key> in a <dict>; empty when the key is absent.
[[nodiscard]] pugi::xml_node find(pugi::xml_node dict, std::string_view key);
[[nodiscard]] bool isDict(pugi::xml_node node);
[[nodiscard]] bool isArray(pugi::xml_node node);

// A <real> or <integer> (or a <string> holding a number). Empty for anything else, for text that
// is not wholly a number, and for values too large for our floats (beyond +-1e7).
[[nodiscard]] std::optional<double> number(pugi::xml_node value);
// <true/>, <false/>, or an <integer>/<real> (non-zero is true).
[[nodiscard]] std::optional<bool> boolean(pugi::xml_node value);
// The text of a <string>.
[[nodiscard]] std::optional<std::string_view> string(pugi::xml_node value);

// "{x,y}", "{w,h}" and "{{x,y},{w,h}}" as atlases write them (spaces allowed), from a <string>.
[[nodiscard]] std::optional<Vec2> point(pugi::xml_node value);
[[nodiscard]] std::optional<Size> size(pugi::xml_node value);
[[nodiscard]] std::optional<Rect> rect(pugi::xml_node value);

} // namespace engine::plist
