// TexturePacker sprite-sheet lists: parsing the frames of each metadata format, and the cache.
#include "engine/resource/SpriteFrameCache.h"

#include "engine/core/Log.h"
#include "engine/resource/DataFolder.h"
#include "engine/resource/Plist.h"

#include <filesystem>

namespace engine {
namespace {
// Reads sprite-sheet lists into frames and keeps them by name. parseSpriteSheet takes the format
// from the metadata, or leaves it to be told frame by frame, and reads each frame's dictionary
// through a FrameReader; one bad frame rejects the whole sheet. Only a sheet that parsed
// completely enters the cache. The cache's three maps must change together: frames and aliases are
// stored by name and tagged with the list that owns them, while m_lists records the names each
// list brought in, so that removeFrames can undo a load.
constexpr std::string_view kTag = "sprites";

bool positive(Size size) { return size.width > 0 && size.height > 0; }

// Reads the keys of one frame's dictionary. A key that is present must be readable; a missing
// optional key takes its fallback. The first problem is kept for the log line.
class FrameReader {
public:
    explicit FrameReader(pugi::xml_node dict) : m_dict(dict) {}

    float number(const char* key, std::optional<float> fallback = std::nullopt)
    {
        return read<float>(key, fallback, [](pugi::xml_node n) -> std::optional<float> {
            const auto value = plist::number(n);
            return value ? std::optional<float>(float(*value)) : std::nullopt;
        });
    }
    // Without a fallback the key is required; the defaults of point and size make theirs optional,
    // with zeros.
    Rect rect(const char* key, std::optional<Rect> fallback = std::nullopt) { return read(key, fallback, plist::rect); }
    Vec2 point(const char* key, std::optional<Vec2> fallback = Vec2{}) { return read(key, fallback, plist::point); }
    Size size(const char* key, std::optional<Size> fallback = Size{}) { return read(key, fallback, plist::size); }
    bool flag(const char* key) { return read<bool>(key, false, plist::boolean); }
    [[nodiscard]] bool has(const char* key) const { return bool(plist::find(m_dict, key)); }
    [[nodiscard]] const std::string& problem() const noexcept { return m_problem; }

private:
    // A failed read returns a zero value and lets the caller carry on, so the results mean nothing
    // until problem() has been found empty.
    template <class T, class Parse>
    T read(const char* key, std::optional<T> fallback, Parse parse)
    {
        const auto node = plist::find(m_dict, key);
        std::optional<T> value = node ? parse(node) : fallback;
        if (!value && m_problem.empty())
            m_problem = std::string(node ? "\"" : "no \"") + key + (node ? "\" cannot be read" : "\"");
        return value.value_or(T{});
    }

    pugi::xml_node m_dict;
    std::string m_problem;
};

// Format 0: separate numbers for the rectangle, offset and untrimmed size.
SpriteFrame readFormat0(FrameReader& in)
{
    SpriteFrame frame;
    frame.rect = Rect(in.number("x"), in.number("y"), in.number("width"), in.number("height"));
    frame.offset = Vec2(in.number("offsetX", 0), in.number("offsetY", 0));
    frame.originalSize = Size(in.number("originalWidth", 0), in.number("originalHeight", 0));
    return frame;
}

// Formats 1 and 2: "frame", "offset", "rotated", "sourceSize".
SpriteFrame readFormat2(FrameReader& in)
{
    SpriteFrame frame;
    frame.rect = in.rect("frame");
    frame.rotated = in.flag("rotated");
    frame.offset = in.point("offset");
    frame.originalSize = in.size("sourceSize");
    return frame;
}

// Format 3: "textureRect" (its origin), "spriteSize", "spriteOffset", "spriteSourceSize",
// "textureRotated".
SpriteFrame readFormat3(FrameReader& in)
{
    SpriteFrame frame;
    const Rect textureRect = in.rect("textureRect");
    // spriteSize wins over the size inside textureRect, which serves only when spriteSize is
    // missing.
    frame.rect = Rect(textureRect.origin, in.size("spriteSize", textureRect.size));
    frame.rotated = in.flag("textureRotated");
    frame.offset = in.point("spriteOffset");
    frame.originalSize = in.size("spriteSourceSize");
    return frame;
}

// Lists without metadata say nothing of their format: tell it from the frame's keys.
int formatOf(const FrameReader& in)
{
    // Tested first, so a frame holding both keys is read as format 3; one with neither falls to
    // format 0.
    if (in.has("textureRect"))
        return 3;
    return in.has("frame") ? 2 : 0;
}

// `why` must be empty on entry, because any text in it afterwards counts as failure.
std::optional<SpriteFrame> readFrame(pugi::xml_node dict, int format, std::string& why)
{
    FrameReader in(dict);
    if (format < 0)
        format = formatOf(in);
    SpriteFrame frame = format == 0 ? readFormat0(in) : format == 3 ? readFormat3(in) : readFormat2(in);
    // Asking first keeps the default centre anchor: point() would turn a missing key into 0,0.
    if (in.has("anchor")) {
        frame.anchor = in.point("anchor");
        frame.hasAnchor = true;
    }
    // Key problems come first, since they leave zeros behind: a missing "frame" would otherwise be
    // reported as an empty rectangle.
    if (!in.problem().empty())
        why = in.problem();
    else if (!positive(frame.rect.size) || frame.rect.origin.x < 0 || frame.rect.origin.y < 0)
        why = "its rectangle is empty or lies at negative coordinates";
    else if (frame.originalSize.width < 0 || frame.originalSize.height < 0)
        why = "its source size is negative";
    if (!why.empty())
        return std::nullopt;
    // Untrimmed frames may leave the source size out.
    if (!positive(frame.originalSize))
        frame.originalSize = frame.rect.size;
    return frame;
}

// The texture path: the caller's, else the metadata's file name beside the list, else the
// list's own name with ".png".
std::string textureOf(pugi::xml_node metadata, std::string_view plistPath, std::string_view texturePath)
{
    if (!texturePath.empty())
        return std::string(texturePath);
    // The first of the two that holds a non-empty name wins; an absent metadata dictionary simply
    // has neither.
    for (const char* key : {"realTextureFileName", "textureFileName"}) {
        if (const auto name = plist::string(plist::find(metadata, key)); name && !name->empty())
            return DataFolder::sibling(plistPath, *name);
    }
    // "ui/icons.plist" gives "ui/icons.png"; generic_string keeps forward slashes on Windows too.
    return std::filesystem::path(std::string(plistPath)).replace_extension(".png").generic_string();
}

void readAliases(pugi::xml_node dict, const std::string& frameName, SpriteSheet& sheet)
{
    const auto aliases = plist::find(dict, "aliases");
    if (!plist::isArray(aliases))
        return;
    for (auto item = aliases.first_child(); item; item = item.next_sibling()) {
        if (const auto alias = plist::string(item); alias && !alias->empty())
            sheet.aliases.emplace_back(std::string(*alias), frameName);
    }
}

std::optional<SpriteSheet> fail(std::string_view plistPath, std::string_view why)
{
    log::warning(kTag, "no frames from '" + std::string(plistPath) + "': " + std::string(why));
    return std::nullopt;
}
} // namespace

std::optional<SpriteSheet> parseSpriteSheet(std::string_view plistText, std::string_view plistPath,
                                            std::string_view texturePath)
{
    pugi::xml_document document;
    std::string error;
    const auto root = plist::parse(document, plistText, error);
    if (!root)
        return fail(plistPath, error);
    const auto frames = plist::find(root, "frames");
    if (!plist::isDict(frames))
        return fail(plistPath, "no \"frames\" dictionary");
    const auto metadata = plist::find(root, "metadata");
    const auto formatNode = plist::find(metadata, "format");
    // -1 means the list names no format. An unreadable one also becomes -1, but its node exists,
    // so the next check refuses it; 2.5 is refused too, which keeps the later int conversion
    // exact.
    const auto format = formatNode ? plist::number(formatNode).value_or(-1) : -1;
    if (formatNode && format != 0 && format != 1 && format != 2 && format != 3)
        return fail(plistPath, "unsupported metadata format '" + std::string(formatNode.text().get()) + "'");
    const std::string texture = textureOf(metadata, plistPath, texturePath);

    SpriteSheet sheet;
    for (auto key = frames.child("key"); key; key = key.next_sibling("key")) {
        const std::string name = key.text().get();
        const auto dict = key.next_sibling();
        if (name.empty() || !plist::isDict(dict))
            return fail(plistPath, "frame '" + name + "' has no dictionary");
        std::string why;
        auto frame = readFrame(dict, int(format), why);
        if (!frame)
            return fail(plistPath, "frame '" + name + "': " + why);
        frame->textureFile = texture;
        readAliases(dict, name, sheet);
        // A name given twice stays twice in the sheet; the cache then keeps the later one.
        sheet.frames.emplace_back(name, std::move(*frame));
    }
    if (sheet.frames.empty())
        return fail(plistPath, "the list is empty");
    return sheet;
}

// Built on the first call and shared by the whole program; its methods take no lock.
SpriteFrameCache& SpriteFrameCache::instance()
{
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addFrames(std::string_view plistPath, std::string_view texturePath)
{
    // A loaded list is not read again, so a different texturePath has no effect until removeFrames
    // or clear has been called.
    if (hasFrames(plistPath))
        return true;
    if (!DataFolder::exists(plistPath)) {
        log::warning(kTag, "no frames: sprite sheet '" + std::string(plistPath) + "' is not in the data folder");
        return false;
    }
    const auto text = DataFolder::readText(plistPath);
    return text && addFramesFromText(*text, plistPath, texturePath);
}

bool SpriteFrameCache::addFramesFromText(std::string_view plistText, std::string_view plistPath,
                                         std::string_view texturePath)
{
    if (hasFrames(plistPath))
        return true;
    // Parsed before any map is touched, so a bad list leaves the cache as it was and can be tried
    // again.
    auto sheet = parseSpriteSheet(plistText, plistPath, texturePath);
    if (!sheet)
        return false;
    const std::string list(plistPath);
    auto& names = m_lists[list];
    for (auto& [name, frame] : sheet->frames) {
        // Replacing the entry also changes its owner; the older list still has the name in
        // m_lists, which removeFrames allows for.
        m_frames.insert_or_assign(name, Entry{std::move(frame), list});
        names.push_back(name);
    }
    for (auto& [alias, frameName] : sheet->aliases) {
        m_aliases.insert_or_assign(alias, Alias{std::move(frameName), list});
        names.push_back(std::move(alias));
    }
    return true;
}

void SpriteFrameCache::removeFrames(std::string_view plistPath)
{
    const auto list = m_lists.find(plistPath);
    if (list == m_lists.end())
        return;
    for (const auto& name : list->second) {
        // With "coin" loaded by list A and then B, B owns the entry: removing A leaves it, and
        // removing B erases it without bringing A's back.
        if (auto frame = m_frames.find(name); frame != m_frames.end() && frame->second.list == list->first)
            m_frames.erase(frame);
        if (auto alias = m_aliases.find(name); alias != m_aliases.end() && alias->second.list == list->first)
            m_aliases.erase(alias);
    }
    // Erased last, because the loop reads both the key and the names of this entry.
    m_lists.erase(list);
}

void SpriteFrameCache::clear()
{
    // Pointers handed out by frame() end here.
    m_frames.clear();
    m_aliases.clear();
    m_lists.clear();
}

bool SpriteFrameCache::hasFrames(std::string_view plistPath) const { return m_lists.find(plistPath) != m_lists.end(); }

const SpriteFrame* SpriteFrameCache::frame(std::string_view name) const
{
    if (auto found = m_frames.find(name); found != m_frames.end())
        return &found->second.frame;
    // Reached only when no frame has the name itself. Aliases hold a name, not a pointer, so they
    // follow a frame that a newer list replaced and give null once it is gone. The target is
    // looked up among frames only, never through a second alias.
    if (auto alias = m_aliases.find(name); alias != m_aliases.end()) {
        if (auto found = m_frames.find(alias->second.frameName); found != m_frames.end())
            return &found->second.frame;
    }
    return nullptr;
}

} // namespace engine
