// Reading the headless player's script, line by line.
#include "app/HeadlessPlayerScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace DenGame {
namespace {

// The words of a line before any '#'.
std::vector<std::string_view> words(std::string_view line)
{
    // Without a '#', find returns npos and substr keeps the whole line. The words returned are
    // views into the caller's text, which must outlive them.
    line = line.substr(0, line.find('#'));
    std::vector<std::string_view> result;
    std::size_t at = 0;
    while (at < line.size()) {
        // '\r' counts as a blank, so a script with CRLF line ends reads the same: "idle\r" gives
        // the one word "idle".
        const std::size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos)
            break;
        // The last word has no blank after it, so npos is cut down to line.size(); `at` then
        // stands at the end and the loop stops.
        const std::size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
        result.push_back(line.substr(start, end - start));
        at = end;
    }
    return result;
}

bool readInt(std::string_view text, int& value)
{
    // The whole word must be consumed: "12x" stops at the 'x' and is refused, though `value`
    // already holds 12 by then. A leading '+' or a number too big for an int is refused too.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool readNumber(std::string_view text, double& value)
{
    // from_chars also reads "inf" and "nan", so isfinite has to refuse them here: NaN would slip
    // through range tests such as `seconds < 0 || seconds > kMaxWaitSeconds`, where both
    // comparisons are false.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// -limit <= value <= limit.
template <typename T, typename L>
bool within(T value, L limit)
{
    // Two comparisons instead of an absolute value, which would overflow for the smallest int.
    return value >= -limit && value <= limit;
}

// The command of one line's words; an empty message when it parses.
std::string parseCommand(const std::vector<std::string_view>& w, PlayCommand& command)
{
    // There must be at least one word; parsePlayScript skips empty lines before it calls this.
    const std::string_view name = w.front();
    const std::size_t args = w.size() - 1;
    if (name == "tap") {
        command.kind = PlayCommandKind::Tap;
        // The count is tested first here and in the other branches, so that w[1] and w[2] are not
        // touched when the words are missing.
        if (args != 2 || !readInt(w[1], command.row) || !readInt(w[2], command.col)
            || !within(command.row, kMaxTapCell) || !within(command.col, kMaxTapCell))
            return "tap wants a ROW and a COLUMN (whole numbers from -128 to 128)";
    } else if (name == "drag") {
        command.kind = PlayCommandKind::Drag;
        double v[4];
        // `v` starts uninitialised. The || chain stops at the first failure, so all_of reads it
        // only after all four numbers are in.
        if (args != 4 || !readNumber(w[1], v[0]) || !readNumber(w[2], v[1]) || !readNumber(w[3], v[2])
            || !readNumber(w[4], v[3]) || !std::all_of(v, v + 4, [](double p) { return within(p, kMaxWindowSide); }))
            return "drag wants X1 Y1 X2 Y2 (window points from -16384 to 16384)";
        // Narrowed to float only after the range test on the doubles.
        command.from = { static_cast<float>(v[0]), static_cast<float>(v[1]) };
        command.to = { static_cast<float>(v[2]), static_cast<float>(v[3]) };
    } else if (name == "pinch") {
        command.kind = PlayCommandKind::Pinch;
        double scale = 0;
        if (args != 1 || !readNumber(w[1], scale) || scale <= 0 || scale > kMaxPinchScale)
            return "pinch wants a SCALE above 0 and at most 100";
        command.scale = static_cast<float>(scale);
    } else if (name == "wait") {
        command.kind = PlayCommandKind::Wait;
        if (args != 1 || !readNumber(w[1], command.seconds) || command.seconds < 0 || command.seconds > kMaxWaitSeconds)
            return "wait wants SECONDS from 0 to 3600";
    } else if (name == "resize") {
        command.kind = PlayCommandKind::Resize;
        if (args != 2 || !readInt(w[1], command.width) || !readInt(w[2], command.height) || command.width < 1
            || command.height < 1 || command.width > kMaxWindowSide || command.height > kMaxWindowSide)
            return "resize wants a WIDTH and a HEIGHT from 1 to 16384";
    } else if (name == "press") {
        command.kind = PlayCommandKind::Press;
        // A given number must be at least 1, which keeps 0 free to mean "not given": "press x"
        // leaves 0, "press x 0" is refused.
        if (args < 1 || args > 2 || (args == 2 && (!readInt(w[2], command.number) || command.number < 1)))
            return "press wants a NAME and, for some names, which one (a whole number from 1)";
        // The name is copied into the command, so it does not depend on the script's text staying
        // alive.
        command.name = w[1];
    } else if (name == "swipe") {
        command.kind = PlayCommandKind::Swipe;
        // Set before the optional argument is read, since the field's own default is 0: "swipe
        // next" moves 1 page, "swipe prev 3" moves 3.
        command.number = 1;
        if (args < 1 || args > 2 || (w[1] != "next" && w[1] != "prev")
            || (args == 2 && (!readInt(w[2], command.number) || command.number < 1 || command.number > kMaxSwipePages)))
            return "swipe wants next or prev and how many pages (1 to 100)";
        command.name = w[1];
    } else if (name == "until") {
        command.kind = PlayCommandKind::Until;
        // The same pattern: "until map" keeps the default limit, "until map 5" overwrites it with
        // 5. The scene's name is not checked here; any word parses.
        command.seconds = kUntilDefaultSeconds;
        if (args < 1 || args > 2
            || (args == 2 && (!readNumber(w[2], command.seconds) || command.seconds < 0 || command.seconds > kMaxWaitSeconds)))
            return "until wants a SCENE and at most how long (SECONDS from 0 to 3600)";
        command.name = w[1];
    } else if (name == "idle" || name == "back") {
        command.kind = name == "idle" ? PlayCommandKind::Idle : PlayCommandKind::Back;
        if (args != 0)
            return std::string(name) + " takes no arguments";
    } else if (name == "item" || name == "select") {
        command.kind = name == "item" ? PlayCommandKind::Item : PlayCommandKind::Select;
        // Any int passes, negative ones too; whether the code names an item is not decided here.
        if (args != 1 || !readInt(w[1], command.number))
            return std::string(name) + " wants an item CODE (a whole number)";
    } else if (name == "place") {
        command.kind = PlayCommandKind::Place;
        if (args != 2 || !readInt(w[1], command.row) || !readInt(w[2], command.col))
            return "place wants a ROW and a COLUMN (whole numbers)";
    } else if (name == "button") {
        command.kind = PlayCommandKind::Button;
        if (args != 1 || !readInt(w[1], command.number) || command.number < 1 || command.number > 4)
            return "button wants a TAG from 1 to 4 (1 cancel, 2 confirm, 3 trigger, 4 freeze)";
    } else if (name == "hint") {
        command.kind = PlayCommandKind::Hint;
        // With no argument the number keeps its default 0, and an explicit 0 is refused.
        if (args > 1 || (args == 1 && (!readInt(w[1], command.number) || command.number < 1 || command.number > 4)))
            return "hint takes nothing, or a STEP from 1 to 4";
    } else {
        return "unknown command '" + std::string(name) + "'";
    }
    return {};
}

} // namespace

std::optional<std::vector<PlayCommand>> parsePlayScript(std::string_view text, PlayScriptError& error)
{
    std::vector<PlayCommand> commands;
    int lineNumber = 0;
    std::size_t at = 0;
    // `<=` lets the loop handle the empty piece after a final newline, which is then skipped as
    // blank. Empty text therefore gives an empty list, not an error. On the last line `end` is
    // text.size(), so `at` becomes size + 1 and the loop ends.
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // Counted before blank lines are skipped, so that error lines match what an editor shows.
        ++lineNumber;
        const auto w = words(line);
        if (w.empty())
            continue;
        // A fresh command for each line, so no field carries over from the one before.
        PlayCommand command;
        command.line = lineNumber;
        if (std::string message = parseCommand(w, command); !message.empty()) {
            // The message quotes the line with its comment but without trailing blanks or '\r'.
            // The line has at least one word here, so find_last_not_of finds something.
            error = { lineNumber,
                "cannot parse '" + std::string(line.substr(0, line.find_last_not_of(" \t\r") + 1)) + "': " + message };
            return std::nullopt;
        }
        commands.push_back(command);
    }
    return commands;
}

std::optional<std::vector<ProgressValue>> parseProgressFile(std::string_view text, PlayScriptError& error)
{
    std::vector<ProgressValue> values;
    int number = 0;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++number;
        const std::string_view content = line.substr(0, line.find('#'));
        const std::size_t equals = content.find('=');
        // Without an '=' the whole content counts as the key, so a line such as "coins" is refused
        // below and not taken for a blank one.
        const std::vector<std::string_view> key = words(content.substr(0, std::min(equals, content.size())));
        // Only a line with neither '=' nor a word is blank; "= 5" goes on and fails for want of a
        // key.
        if (equals == std::string_view::npos && key.empty())
            continue;
        // The test for npos matters: npos + 1 wraps to 0, and a line holding just "5" would be
        // read again as its own value, giving key "5" and value 5.
        const std::vector<std::string_view> value
            = equals == std::string_view::npos ? std::vector<std::string_view> {} : words(content.substr(equals + 1));
        ProgressValue entry;
        // Exactly one word on each side: "a b = 3" and "a = 3 4" fail, and so does "a = 1 = 2",
        // whose value is the three words after the first '='.
        if (key.size() != 1 || value.size() != 1 || !readInt(value.front(), entry.value)) {
            error = { number, "cannot parse '" + std::string(line.substr(0, line.find_last_not_of(" \t\r") + 1))
                    + "': want KEY = VALUE (a whole number)" };
            return std::nullopt;
        }
        // A repeated key is not merged or refused; each entry stays, in file order.
        entry.key = key.front();
        values.push_back(std::move(entry));
    }
    return values;
}

} // namespace DenGame
