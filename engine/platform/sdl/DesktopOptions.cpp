// Parsing the desktop runner's command-line flags.
#include "engine/platform/sdl/DesktopRunner.h"

#include "engine/core/Log.h"

#include <charconv>

namespace engine {

namespace {

// Accepts only text that is a number from end to end: "12px", an empty text, a leading space or
// plus sign and a value too large for int all fail.
bool parseInt(std::string_view text, int& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// "1280x720" with both sides at least 1.
bool parseSize(std::string_view text, int& width, int& height)
{
    const auto x = text.find('x');
    // Splits at the first x, so "1280x720x2" fails on "720x2". The sides may already be
    // overwritten on failure; the caller then drops the whole result.
    return x != std::string_view::npos && parseInt(text.substr(0, x), width) && parseInt(text.substr(x + 1), height)
        && width > 0 && height > 0;
}

} // namespace

// Reads from left to right and stops at the first malformed flag; what was appended to `rest`
// before it stays there. A repeated flag overwrites the earlier value.
std::optional<DesktopOptions> parseDesktopOptions(
    std::span<const std::string_view> args, std::vector<std::string>* rest)
{
    DesktopOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Checked before the branches, so that their ++i cannot run past the last argument.
        const bool takesValue = arg == "--window" || arg == "--screenshot" || arg == "--frames";
        if (takesValue && i + 1 == args.size()) {
            log::error("options", std::string(arg) + " needs a value");
            return std::nullopt;
        }
        if (arg == "--fullscreen") {
            options.fullscreen = true;
            options.fullscreenGiven = true;
        } else if (arg == "--stats") {
            options.stats = true;
        } else if (arg == "--window") {
            // ++i moves to the value, which the message below then names as args[i].
            if (!parseSize(args[++i], options.windowWidth, options.windowHeight)) {
                log::error("options", "--window wants WIDTHxHEIGHT, not " + std::string(args[i]));
                return std::nullopt;
            }
            options.windowGiven = true;
            // A window size asks for a window.
            options.fullscreenGiven = true;
        } else if (arg == "--screenshot") {
            // Takes the next argument whatever it looks like, even another flag.
            options.screenshotFile = args[++i];
        } else if (arg == "--frames") {
            if (!parseInt(args[++i], options.frames) || options.frames < 1) {
                log::error("options", "--frames wants a count of at least 1, not " + std::string(args[i]));
                return std::nullopt;
            }
        } else if (rest) {
            rest->emplace_back(arg);
        }
    }
    return options;
}

std::optional<DesktopOptions> parseDesktopOptions(int argc, const char* const* argv, std::vector<std::string>* rest)
{
    std::vector<std::string_view> args;
    // Starts at 1 to skip the program's name. The views point into argv, and the parser copies
    // what it keeps.
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return parseDesktopOptions(args, rest);
}

} // namespace engine
