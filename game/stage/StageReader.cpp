// Reads and checks a stage file: every value is tested for presence, type and bounds before it is
// used, and every problem is described with its place in the document.
#include "stage/StageReader.h"

#include "stage/ObjectCodes.h"
#include "stage/StageMeaning.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace DenGame {
namespace {

using rapidjson::Value;
using Severity = StageProblem::Severity;
using KeyList = std::vector<std::string>;

// Names the JSON type for the "expected ..., found ..." messages. Numbers leave the switch with a
// break, because they need a finer answer than their type gives.
std::string describe(const Value& value)
{
    switch (value.GetType()) {
    case rapidjson::kNullType:
        return "null";
    case rapidjson::kFalseType:
    case rapidjson::kTrueType:
        return "a boolean";
    case rapidjson::kObjectType:
        return "an object";
    case rapidjson::kArrayType:
        return "an array";
    case rapidjson::kStringType:
        return "a string";
    case rapidjson::kNumberType:
        break;
    }
    // IsInt holds for values that fit a signed 32-bit int. 3000000000 fails it and is no double
    // either, so it is "an integer out of range"; 2.0 is stored as a double and is called a number
    // with a fraction.
    if (value.IsInt())
        return "an integer";
    return value.IsDouble() ? "a number with a fraction" : "an integer out of range";
}

// Zooms at which the board can be drawn at all, and the range that makes sense in play.
constexpr float kMaxZoom = 100;
constexpr float kUsualZoom[2] = { 0.1f, 10 };
// How far from the grid's starting position a decoration or wall trap may stand, in points:
// twice the widest board.
constexpr int kMaxFieldOffset = 2 * kMaxStageSide * 256;

std::string cellText(int row, int col)
{
    return "(" + std::to_string(row) + ", " + std::to_string(col) + ")";
}

// Reads one document. The read... methods fill m_doc, Scope objects keep m_path at the current
// place, and fail() sets m_unloadable. A failure seldom stops the reading at once, so that one run
// can report several problems; read() refuses the document at the end. As m_doc is moved out on
// success, an instance serves a single read.
class Reader {
public:
    // The list may be null. Then no paths, key lists or findings are recorded, but the values go
    // through the same tests, so the result is the same as with a list.
    explicit Reader(std::vector<StageProblem>* problems)
        : m_problems(problems)
    {
    }

    std::optional<StageDocument> read(std::string_view json)
    {
        // The Value pointers handed around by find and numberedMembers point into this tree, so it
        // must live until the reading and the meaning check are done.
        rapidjson::Document root;
        // Iterative parsing: deeply nested input must not exhaust the stack.
        root.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
        // The offset and error code come from the parser; without a parsed tree there is nothing
        // further to check, so this is one of the two early exits.
        if (root.HasParseError()) {
            fail(parseErrorText(json, root.GetErrorOffset(), root.GetParseError()));
            return std::nullopt;
        }
        if (!root.IsObject()) {
            fail("expected an object, found " + describe(root));
            return std::nullopt;
        }
        readDocument(root);
        // Must come before the meaning check, which indexes the cells with the entrance and exit
        // and relies on the bounds tested here.
        if (m_unloadable)
            return std::nullopt;
        if (m_problems)
            checkStageMeaning(root, m_doc, *m_problems);
        // m_doc is a member, so a plain return would copy all its vectors; the move hands them
        // over.
        return std::move(m_doc);
    }

private:
    // The current place in the document, one segment per nesting level; kept only while
    // problems are collected.
    class Scope {
    public:
        // The key is copied into the path, so a temporary string such as "c" + std::to_string(col)
        // may be passed.
        Scope(Reader& reader, std::string_view key)
            : m_reader(reader)
        {
            if (m_reader.m_problems)
                m_reader.m_path.emplace_back(key);
        }
        // Array elements appear in a place by their zero-based index: "player_items/3/2" is the
        // third element of the fourth entry.
        Scope(Reader& reader, rapidjson::SizeType index)
            : m_reader(reader)
        {
            if (m_reader.m_problems)
                m_reader.m_path.push_back(std::to_string(index));
        }
        // Tests the same pointer as the constructors, so each push is matched by one pop. Nested
        // scopes end in reverse order, which makes the last segment the one that belongs to this
        // scope, also on an early return.
        ~Scope()
        {
            if (m_reader.m_problems)
                m_reader.m_path.pop_back();
        }
        // A copy would remove a second segment for a single push and shift the places of later
        // findings.
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Reader& m_reader;
    };

    // Turns the parser's byte offset into a line and column, both counted from 1. With a line
    // break at byte 1 and the error at byte 4, one break lies before it, so the line is 2; that
    // line starts at byte 2, so the column is 4 - 2 + 1 = 3. Columns count bytes, not characters.
    static std::string parseErrorText(std::string_view json, std::size_t offset, rapidjson::ParseErrorCode code)
    {
        // Keeps the offset within the text, so that substr cannot throw.
        offset = std::min(offset, json.size());
        const auto before = json.substr(0, offset);
        const auto line = 1 + std::count(before.begin(), before.end(), '\n');
        const auto lineStart = before.rfind('\n');
        const auto column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
        return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": "
            + rapidjson::GetParseError_En(code);
    }

    // Joins the open scopes with slashes into a place such as "map_data/r3/c4/high". With no scope
    // open, as for a parse error, the place is empty. The caller must therefore open the scope of
    // the faulty value before reporting.
    void report(Severity severity, std::string message)
    {
        if (!m_problems)
            return;
        std::string place;
        for (const auto& segment : m_path) {
            if (!place.empty())
                place += '/';
            place += segment;
        }
        m_problems->push_back({ severity, std::move(place), std::move(message) });
    }
    void fail(std::string message)
    {
        // Set apart from the report, so that a stage is refused even when no problem list was
        // given.
        m_unloadable = true;
        report(Severity::Unloadable, std::move(message));
    }
    // Records the finding and nothing else; the caller has to drop or correct the value itself.
    // The same goes for warn.
    void ignore(std::string message) { report(Severity::Ignored, std::move(message)); }
    void warn(std::string message) { report(Severity::Warning, std::move(message)); }

    // The member, or null when absent. The key is remembered as read.
    const Value* find(const Value& object, const char* key, KeyList& read)
    {
        // The key is noted even when the object lacks it. That does no harm, since noteUnread
        // looks only at members that exist, and noting a key twice changes nothing either.
        if (m_problems)
            read.emplace_back(key);
        const auto member = object.FindMember(key);
        // A member written as null gives a pointer to a null value, not a null pointer. Callers
        // that treat both alike use isAbsent.
        return member == object.MemberEnd() ? nullptr : &member->value;
    }
    // The members named prefix + 0 .. count - 1 ("r0", "r1", ...) by number, found in one pass
    // over the object; null where absent. The first of two equal names counts, as in a lookup.
    std::vector<const Value*> numberedMembers(const Value& object, char prefix, int count, KeyList& read)
    {
        // Sized by count, so callers can index it with any row or column of the grid. For count 3
        // and the keys "r2", "r0", "r7", slots 2 and 0 are filled, slot 1 stays null, and "r7" is
        // not noted as read, which lets noteUnread report it.
        std::vector<const Value*> found(static_cast<std::size_t>(count), nullptr);
        for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member) {
            const std::string_view name(member->name.GetString(), member->name.GetStringLength());
            const int number = keyNumber(name, prefix);
            if (number >= 0 && number < count && !found[static_cast<std::size_t>(number)]) {
                found[static_cast<std::size_t>(number)] = &member->value;
                if (m_problems)
                    read.emplace_back(name);
            }
        }
        return found;
    }
    // N for a name written exactly as prefix followed by N in decimal; -1 otherwise.
    static int keyNumber(std::string_view name, char prefix)
    {
        // At most five digits are allowed, so the number cannot overflow an int. A leading zero is
        // refused to give each number one spelling: "r0" is 0, but "r00" and "r03" are -1.
        if (name.size() < 2 || name.size() > 6 || name[0] != prefix || (name[1] == '0' && name.size() > 2))
            return -1;
        int number = 0;
        for (const char digit : name.substr(1)) {
            if (digit < '0' || digit > '9')
                return -1;
            // For "r12" the number goes from 0 to 1 and then to 1 * 10 + 2 = 12.
            number = number * 10 + (digit - '0');
        }
        return number;
    }

    // Absent, or null where null counts as absent.
    static bool isAbsent(const Value* value) { return !value || value->IsNull(); }

    // Members of an object that no rule reads.
    void noteUnread(const Value& object, const KeyList& read, const char* why = "key is not read")
    {
        // Without a problem list the key lists stay empty, so every member would look unread here.
        if (!m_problems)
            return;
        for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member) {
            const std::string name(member->name.GetString(), member->name.GetStringLength());
            if (std::find(read.begin(), read.end(), name) == read.end()) {
                // The scope puts the member's own name at the end of the place; the value is not
                // looked at.
                Scope scope(*this, name);
                ignore(why);
            }
        }
    }

    // Type tests at the current place; each reports a wrong type as unloadable.
    bool asInt(const Value& value, int& out)
    {
        // A number written as 2.0 is refused too. On failure `out` keeps its former value, so
        // callers rely on the return value or on their own defaults.
        if (!value.IsInt()) {
            fail("expected an integer, found " + describe(value));
            return false;
        }
        out = value.GetInt();
        return true;
    }
    // Accepts integers as well as fractions and narrows the result to float. Ranges are left to
    // the callers, such as checkZoom.
    bool asNumber(const Value& value, float& out)
    {
        if (!value.IsNumber()) {
            fail("expected a number, found " + describe(value));
            return false;
        }
        out = static_cast<float>(value.GetDouble());
        return true;
    }
    bool asObject(const Value& value)
    {
        if (!value.IsObject())
            fail("expected an object, found " + describe(value));
        return value.IsObject();
    }
    // Sets a lower bound only: further elements are allowed and not reported.
    bool asArray(const Value& value, rapidjson::SizeType minSize)
    {
        if (!value.IsArray()) {
            fail("expected an array, found " + describe(value));
            return false;
        }
        if (value.Size() < minSize) {
            fail("expected at least " + std::to_string(minSize) + " elements, found " + std::to_string(value.Size()));
            return false;
        }
        return true;
    }
    // The first `count` elements of an array, each an integer.
    bool asInts(const Value& value, int* out, rapidjson::SizeType count)
    {
        if (!asArray(value, count))
            return false;
        bool ok = true;
        // The element is read before `ok` is looked at, so a wrong first element does not hide a
        // wrong second one. When the result is false, `out` may be filled in part.
        for (rapidjson::SizeType i = 0; i < count; ++i)
            ok = readElement(value, i, out[i]) && ok;
        return ok;
    }
    // Element `index` of an array known to be long enough, as an integer.
    bool readElement(const Value& array, rapidjson::SizeType index, int& out)
    {
        Scope scope(*this, index);
        return asInt(array[index], out);
    }
    bool asCode(const Value& value, StageObjectCode& out)
    {
        int pair[2] = { 0, 0 };
        if (!asInts(value, pair, 2))
            return false;
        // Reached only when both elements are integers. A negative code wraps to a very large one,
        // which the range tests in ObjectCode refuse.
        out = { static_cast<unsigned int>(pair[0]), static_cast<unsigned int>(pair[1]) };
        return true;
    }

    // A required member: reports "missing" at its place when absent.
    const Value* required(const Value& object, const char* key, KeyList& read)
    {
        // Null counts as present here, so a required member written as null is reported by the
        // type test that follows and not as missing.
        const Value* value = find(object, key, read);
        if (!value) {
            Scope scope(*this, key);
            fail("missing");
        }
        return value;
    }
    bool readInts(const Value& object, const char* key, KeyList& read, int* out, rapidjson::SizeType count)
    {
        const Value* value = required(object, key, read);
        // Opened after required(), which adds the key to the path itself when the member is
        // missing; the other way round, the place would name the key twice.
        Scope scope(*this, key);
        return value && asInts(*value, out, count);
    }
    bool readNumber(const Value& object, const char* key, KeyList& read, float& out)
    {
        const Value* value = required(object, key, read);
        Scope scope(*this, key);
        return value && asNumber(*value, out);
    }

    // The map size stays at -1 x -1 until readGrid accepts one. Without a grid the stage is
    // unloadable already, and position checks are skipped instead of measuring against a size that
    // does not exist.
    [[nodiscard]] bool hasGrid() const { return m_doc.mapSize.row >= 1 && m_doc.mapSize.col >= 1; }
    [[nodiscard]] bool insideGrid(int row, int col) const
    {
        return row >= 0 && row < m_doc.mapSize.row && col >= 0 && col < m_doc.mapSize.col;
    }
    [[nodiscard]] std::string gridText() const
    {
        return std::to_string(m_doc.mapSize.row) + " x " + std::to_string(m_doc.mapSize.col) + " grid";
    }

    // The order matters. The grid comes first, because cells, hints and walls are measured against
    // it. Switch links are checked after the whole map, since a link may point to a cell read
    // later. Unread keys come last, when every reader has added its keys.
    void readDocument(const Value& root)
    {
        KeyList read;
        readGrid(root, read);
        readHints(root, read);
        readPlayerItems(root, read);
        readTutorial(root, read);
        readMapData(root, read);
        checkSwitchLinks();
        readFieldObjects(root, "map_decos", false, read, m_doc.decorations);
        readFieldObjects(root, "map_traps", true, read, m_doc.traps);
        readWall(root, "stage_lwall", read, m_doc.leftWall);
        readWall(root, "stage_rwall", read, m_doc.rightWall);
        readPillars(root, read);
        noteUnread(root, read);
    }

    void readGrid(const Value& root, KeyList& read)
    {
        int size[2] = { 0, 0 };
        if (readInts(root, "map_size", read, size, 2)) {
            // Bounds each side before readMapData allocates the cells, so a stage holds at most 64
            // * 64 = 4096 of them.
            if (size[0] < 1 || size[1] < 1 || size[0] > kMaxStageSide || size[1] > kMaxStageSide) {
                Scope scope(*this, "map_size");
                fail("grid size " + std::to_string(size[0]) + " x " + std::to_string(size[1]) + " is outside 1 x 1 to "
                    + std::to_string(kMaxStageSide) + " x " + std::to_string(kMaxStageSide));
            } else {
                m_doc.mapSize.setRowcol(size[0], size[1]);
            }
        }
        readGridCell(root, "map_enter", read, m_doc.enter);
        readGridCell(root, "map_exit", read, m_doc.exit);
        float scale[2] = { 0, 0 };
        if (const Value* value = required(root, "map_scale", read)) {
            Scope scope(*this, "map_scale");
            if (asArray(*value, 2)) {
                bool ok = true;
                for (rapidjson::SizeType i = 0; i < 2; ++i) {
                    Scope element(*this, i);
                    // The element test stands before `ok`, so both zooms are checked and reported
                    // even when the first one fails.
                    ok = asNumber((*value)[i], scale[i]) && checkZoom(scale[i]) && ok;
                }
                // Compared only when both zooms passed. Equal values are accepted, and a reversed
                // pair keeps its order and loads with a warning.
                if (ok && scale[0] > scale[1])
                    warn("the minimum zoom " + numberText(scale[0]) + " is above the maximum " + numberText(scale[1]));
            }
        }
        m_doc.minScale = scale[0];
        m_doc.maxScale = scale[1];
    }

    // A zoom the board can be drawn at; one far from 1 loads with a warning.
    bool checkZoom(float zoom)
    {
        // Infinity and NaN are refused along with 0 and anything above 100. A zoom of 0.05 passes
        // this test and gets the warning below, while 150 makes the stage unloadable.
        if (!std::isfinite(zoom) || zoom <= 0 || zoom > kMaxZoom) {
            fail("zoom " + numberText(zoom) + " is not a finite number above 0 and at most " + numberText(kMaxZoom));
            return false;
        }
        if (zoom < kUsualZoom[0] || zoom > kUsualZoom[1])
            warn("zoom " + numberText(zoom) + " is outside " + numberText(kUsualZoom[0]) + " to "
                + numberText(kUsualZoom[1]));
        return true;
    }

    void readGridCell(const Value& root, const char* key, KeyList& read, MRowcol& out)
    {
        int cell[2] = { 0, 0 };
        if (!readInts(root, key, read, cell, 2))
            return;
        // Without a grid only the form of the cell can be tested. With one, a cell outside it
        // makes the whole stage unloadable, because later code looks the cell up without checking
        // again.
        if (hasGrid() && !insideGrid(cell[0], cell[1])) {
            Scope scope(*this, key);
            fail("cell " + cellText(cell[0], cell[1]) + " is outside the " + gridText());
        }
        out.setRowcol(cell[0], cell[1]);
    }

    void readHints(const Value& root, KeyList& read)
    {
        const Value* hints = find(root, "stage_hints", read);
        if (isAbsent(hints))
            return;
        Scope scope(*this, "stage_hints");
        if (!asObject(*hints))
            return;
        KeyList steps;
        for (int step = 1; step <= 4; ++step) {
            const std::string key = "h" + std::to_string(step);
            const Value* group = find(*hints, key.c_str(), steps);
            // A missing step ends the list, so with h1 and h3 only h1 is read and h3 is reported
            // below as unread. A step written as null is merely skipped, and the later ones still
            // count.
            if (!group)
                break;
            if (group->IsNull())
                continue;
            Scope stepScope(*this, key);
            if (!asObject(*group))
                continue;
            KeyList groupKeys;
            const Value* entries = required(*group, "inf", groupKeys);
            if (entries) {
                Scope infScope(*this, "inf");
                if (asArray(*entries, 0))
                    readHintEntries(*entries, step);
            }
            noteUnread(*group, groupKeys);
        }
        noteUnread(*hints, steps, "key is not read (steps stop at the first missing one, h1 to h4)");
    }

    void readHintEntries(const Value& entries, int step)
    {
        for (rapidjson::SizeType i = 0; i < entries.Size(); ++i) {
            Scope scope(*this, i);
            int hint[3] = { 0, 0, 0 };
            if (!asInts(entries[i], hint, 3))
                continue;
            const auto item = static_cast<unsigned int>(hint[2]);
            // A wrong item or a cell outside the grid costs just this marker. An entry that is too
            // short or holds something other than integers makes the stage unloadable in asInts.
            if (item != 0 && !ObjectCode::isPlayerItem(item)) {
                ignore("item " + std::to_string(hint[2])
                    + " is neither 0 (the fox) nor an item code 1001-1008; it is left out");
                continue;
            }
            if (hasGrid() && !insideGrid(hint[0], hint[1])) {
                ignore("hint cell " + cellText(hint[0], hint[1]) + " is outside the " + gridText() + "; it is left out");
                continue;
            }
            m_doc.hints.push_back({ step, hint[0], hint[1], item });
        }
    }

    void readPlayerItems(const Value& root, KeyList& read)
    {
        const Value* items = find(root, "player_items", read);
        if (isAbsent(items))
            return;
        Scope scope(*this, "player_items");
        if (!asArray(*items, 0))
            return;
        for (rapidjson::SizeType i = 0; i < items->Size(); ++i) {
            Scope entry(*this, i);
            const Value& item = (*items)[i];
            // An entry needs three elements, of which the first is the code and the third the
            // count; the second is not read.
            if (!asArray(item, 3))
                continue;
            int code = 0;
            int count = 0;
            const bool codeOk = readElement(item, 0, code);
            // The count is read even when the code was wrong, so that both errors are reported in
            // one run.
            if (!readElement(item, 2, count) || !codeOk)
                continue;
            Scope third(*this, rapidjson::SizeType { 2 });
            // Checked before the list grows, since the count is expanded into that many entries.
            // Too large a count refuses the stage, whereas 0 or less only adds nothing.
            if (count > kMaxItemCount) {
                fail("count " + std::to_string(count) + " is above " + std::to_string(kMaxItemCount));
                continue;
            }
            const bool adds = count > 0;
            if (!adds)
                ignore("count " + std::to_string(count) + " adds no item");
            const bool known = ObjectCode::isPlayerItem(static_cast<unsigned int>(code));
            if (!known)
                ignore("code " + std::to_string(code) + " is not a player item");
            if (!adds || !known)
                continue;
            // The item list holds one element per piece: code 1003 with count 2 appends 1003
            // twice. The count is at least 1 here, so the cast cannot wrap.
            m_doc.playerItems.insert(
                m_doc.playerItems.end(), static_cast<std::size_t>(count), static_cast<unsigned int>(code));
        }
    }

    void readTutorial(const Value& root, KeyList& read)
    {
        const Value* tutorial = find(root, "tutorial", read);
        if (isAbsent(tutorial))
            return;
        Scope scope(*this, "tutorial");
        // When the key is absent, null or of a wrong type, the tutorial stays at its default of
        // -1.
        asInt(*tutorial, m_doc.tutorial);
    }

    void readMapData(const Value& root, KeyList& read)
    {
        const Value* data = required(root, "map_data", read);
        if (!data)
            return;
        Scope scope(*this, "map_data");
        // The number of cells follows from the grid, so none are made without one and
        // checkSwitchLinks then has nothing to do.
        if (!asObject(*data) || !hasGrid())
            return;
        const int rows = m_doc.mapSize.row;
        const int cols = m_doc.mapSize.col;
        // One cell for each grid position, with neither floor nor upper object until readCell
        // fills it. The row-by-row order must match StageDocument::cell: in a grid 5 columns wide,
        // row 2, column 3 is at 2 * 5 + 3 = 13.
        m_doc.cells.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), StageCell {});
        KeyList rowKeys;
        const auto rowValues = numberedMembers(*data, 'r', rows, rowKeys);
        for (int row = 0; row < rows; ++row) {
            const std::string rowKey = "r" + std::to_string(row);
            Scope rowScope(*this, rowKey);
            const Value* rowData = rowValues[static_cast<std::size_t>(row)];
            if (!rowData) {
                // Every row and column of the grid must be written out, even for empty cells. The
                // loop goes on after a gap, so one run names all the missing rows.
                fail("missing");
                continue;
            }
            if (!asObject(*rowData))
                continue;
            KeyList colKeys;
            const auto cellValues = numberedMembers(*rowData, 'c', cols, colKeys);
            for (int col = 0; col < cols; ++col) {
                Scope colScope(*this, "c" + std::to_string(col));
                const Value* cell = cellValues[static_cast<std::size_t>(col)];
                if (!cell)
                    fail("missing");
                else if (asObject(*cell))
                    readCell(*cell, row, col, m_doc.cells[static_cast<std::size_t>(row * cols + col)]);
            }
            noteUnread(*rowData, colKeys, "key is not read (outside the grid)");
        }
        noteUnread(*data, rowKeys, "key is not read (outside the grid)");
    }

    void readCell(const Value& cell, int row, int col, StageCell& out)
    {
        KeyList read;
        const Value* low = find(cell, "low", read);
        // A cell without a floor is finished here: an upper object written in it is not read but
        // reported among the unread keys.
        if (isAbsent(low)) {
            noteUnread(cell, read, "not read: the cell has no floor");
            return;
        }
        {
            Scope scope(*this, "low");
            if (!asCode(*low, out.low))
                return;
            // Set for unknown codes and for 903 too, so hasLow means that a code was read. Whoever
            // needs a real floor must also ask makesLowObject, as checkSwitchLinks does.
            out.hasLow = true;
            if (out.low.code == ObjectCode::kLowerHoleFilled)
                ignore("code 903 (a filled hole) makes no floor");
            else if (!ObjectCode::makesLowObject(out.low.code))
                ignore("code " + std::to_string(out.low.code) + " is not a floor");
        }
        // "low_link" has two forms, one cell for a teleport and a list for a switch, so the floor
        // code has to be known before it is read. For other floors the key is reported as unread.
        switch (out.low.code) {
        case ObjectCode::kLowerTeleport:
            readTeleportLink(cell, read, out);
            break;
        case ObjectCode::kLowerSwitch:
            readSwitchLinks(cell, read, out);
            break;
        case ObjectCode::kLowerFlame:
            readFlameTiming(cell, read, out);
            break;
        default:
            break;
        }
        readHigh(cell, row, col, read, out);
        noteUnread(cell, read, "key is not read for this cell");
    }

    void readTeleportLink(const Value& cell, KeyList& read, StageCell& out)
    {
        const Value* link = find(cell, "low_link", read);
        if (!link)
            return;
        Scope scope(*this, "low_link");
        int target[2] = { 0, 0 };
        if (!asInts(*link, target, 2))
            return;
        // A link outside the grid leaves teleportLink unset and the floor in place. A link that is
        // not two integers makes the stage unloadable instead.
        if (insideGrid(target[0], target[1]))
            out.teleportLink.setRowcol(target[0], target[1]);
        else
            ignore("link " + cellText(target[0], target[1]) + " is outside the " + gridText() + "; it is left out");
    }

    // A vent's times are seconds; one that cannot be waited for makes the vent burn or rest
    // for no time at all.
    void readFlameTiming(const Value& cell, KeyList& read, StageCell& out)
    {
        // Reports a time but does not change it: the cell keeps the value as written. A delay of 0
        // is accepted, while a firerate or duration of 0 is reported.
        const auto check = [this](const char* key, float value, bool zeroAllowed, const char* what) {
            if (value > 0 || (zeroAllowed && value == 0))
                return;
            Scope scope(*this, key);
            ignore(std::string(key) + " " + numberText(value) + (zeroAllowed ? " is below 0" : " is not above 0")
                + " seconds: " + what);
        };
        // All three times are required for a flame floor; a missing one makes the stage
        // unloadable. They are read one after another, so each gets its own finding.
        if (readNumber(cell, "firerate", read, out.firerate))
            check("firerate", out.firerate, false, "the vent never rests between its bursts");
        if (readNumber(cell, "duration", read, out.duration))
            check("duration", out.duration, false, "the vent's bursts end as they start");
        if (readNumber(cell, "delay", read, out.delay))
            check("delay", out.delay, true, "it counts as 0, the first burst comes after one firerate");
    }

    // The %g form drops trailing zeros, so 0.5 is shown as "0.5", where std::to_string would give
    // "0.500000".
    static std::string numberText(float value)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
        return text;
    }

    // A switch-link floor takes the place of the cell's floor while it is up, so it needs a cell
    // without one, and one link to it only.
    void checkSwitchLinks()
    {
        if (m_doc.cells.empty())
            return;
        Scope data(*this, "map_data");
        // One flag per grid cell, shared by all switches. If the switches at (0, 1) and (2, 0)
        // both link to (3, 3), the first in row order keeps its link and the second loses it.
        std::vector<bool> linked(m_doc.cells.size(), false);
        for (int row = 0; row < m_doc.mapSize.row; ++row) {
            for (int col = 0; col < m_doc.mapSize.col; ++col) {
                StageCell& cell = m_doc.cells[static_cast<std::size_t>(row * m_doc.mapSize.col + col)];
                if (!cell.hasLow || cell.low.code != ObjectCode::kLowerSwitch)
                    continue;
                std::erase_if(cell.switchLinks, [&](const StageSwitchLink& link) {
                    // The index needs no bounds check, as readSwitchLinks stores only links inside
                    // the grid.
                    const auto index = static_cast<std::size_t>(link.cell.row * m_doc.mapSize.col + link.cell.col);
                    const StageCell& target = m_doc.cells[index];
                    std::string why;
                    // A target whose code is 903 or unknown has hasLow set but no floor object, so
                    // it may still be linked.
                    if (target.hasLow && ObjectCode::makesLowObject(target.low.code))
                        why = " has a floor of its own; the link is left out";
                    else if (linked[index])
                        why = " is linked already; the link is left out";
                    if (why.empty()) {
                        // Marked while the list is being filtered, so a second link to the same
                        // cell within one switch is dropped as well.
                        linked[index] = true;
                        return false;
                    }
                    // The scopes from readMapData are closed by now, so the place is rebuilt. It
                    // uses link.entry, because links left out earlier can make the position in
                    // switchLinks differ from the one in the file.
                    Scope rowScope(*this, "r" + std::to_string(row));
                    Scope colScope(*this, "c" + std::to_string(col));
                    Scope listScope(*this, "low_link");
                    Scope entryScope(*this, link.entry);
                    ignore("cell " + cellText(link.cell.row, link.cell.col) + why);
                    return true;
                });
            }
        }
    }

    void readSwitchLinks(const Value& cell, KeyList& read, StageCell& out)
    {
        const Value* links = find(cell, "low_link", read);
        if (!links)
            return;
        Scope scope(*this, "low_link");
        if (!asArray(*links, 0))
            return;
        for (rapidjson::SizeType i = 0; i < links->Size(); ++i) {
            Scope entry(*this, i);
            int link[3] = { 0, 0, 0 };
            if (!asInts((*links)[i], link, 3))
                continue;
            // An entry is row, column and variant. Its index `i` is kept with the link, so that
            // checkSwitchLinks can name the entry later.
            if (insideGrid(link[0], link[1]))
                out.switchLinks.push_back({ MRowcol(link[0], link[1]), static_cast<unsigned int>(link[2]), i });
            else
                ignore("link " + cellText(link[0], link[1]) + " is outside the " + gridText() + "; it is left out");
        }
    }

    void readHigh(const Value& cell, int row, int col, KeyList& read, StageCell& out)
    {
        const Value* high = find(cell, "high", read);
        // hasHigh stays false when the code is refused, though out.high may already hold that
        // code; hasHigh is therefore the value to test first.
        if (!high || !readHighCode(*high, out))
            return;
        if (out.high.code == ObjectCode::kTreasureAltar)
            out.hasHigh = readHighSize(cell, row, col, read, out.highSize);
        else
            out.hasHigh = true;
    }

    // The code of an upper object (and a pickup's duration); false when no object is made.
    bool readHighCode(const Value& high, StageCell& out)
    {
        Scope scope(*this, "high");
        if (!asCode(high, out.high))
            return false;
        const unsigned int code = out.high.code;
        if (!ObjectCode::makesHighObject(code)) {
            ignore("code " + std::to_string(code) + " is not an upper object");
            return false;
        }
        // Only 1170 and 1171 take a duration. For other codes a third element is passed over, and
        // highExtra keeps its default of 5.
        if ((code == ObjectCode::kFieldItemFirst || code == ObjectCode::kFieldItemFirst + 1) && high.Size() > 2) {
            int duration = 0;
            if (!readElement(high, 2, duration))
                return false;
            // A duration out of range is moved to the nearest limit: 150 becomes 99 and 0 becomes
            // 1. The object stays in either case.
            const int kept = std::clamp(duration, kChestMinSeconds, kChestMaxSeconds);
            if (kept != duration) {
                // The scope inside readElement has ended, so the element is named again for the
                // report.
                Scope element(*this, rapidjson::SizeType { 2 });
                ignore("duration " + std::to_string(duration) + " is outside " + std::to_string(kChestMinSeconds)
                    + " to " + std::to_string(kChestMaxSeconds) + " seconds; it is taken as " + std::to_string(kept));
            }
            out.highExtra = static_cast<unsigned int>(kept);
        }
        return true;
    }

    // The footprint of a multi-cell object; false when the object is to be left out.
    bool readHighSize(const Value& cell, int row, int col, KeyList& read, MRowcol& out)
    {
        const Value* size = find(cell, "high_size", read);
        // Without a size the object is left out and the stage still loads; a size of the wrong
        // form makes the stage unloadable.
        if (!size) {
            ignore("a multi-cell object without \"high_size\" is not placed");
            return false;
        }
        Scope scope(*this, "high_size");
        int extent[2] = { 0, 0 };
        if (!asInts(*size, extent, 2))
            return false;
        // Added as long long, because an extent near the largest int would overflow. The sum is
        // one past the last covered row: in a grid of 5 rows, row 3 with extent 2 gives 5 and
        // fits, while extent 3 gives 6 and does not.
        const long long lastRow = static_cast<long long>(row) + extent[0];
        const long long lastCol = static_cast<long long>(col) + extent[1];
        if (extent[0] < 1 || extent[1] < 1 || lastRow > m_doc.mapSize.row || lastCol > m_doc.mapSize.col) {
            ignore("size " + std::to_string(extent[0]) + " x " + std::to_string(extent[1]) + " at " + cellText(row, col)
                + " does not fit the " + gridText() + "; the object is left out");
            return false;
        }
        out.setRowcol(extent[0], extent[1]);
        return true;
    }

    void readFieldObjects(
        const Value& root, const char* key, bool traps, KeyList& read, std::vector<StageFieldObject>& out)
    {
        const Value* list = find(root, key, read);
        if (isAbsent(list))
            return;
        Scope scope(*this, key);
        if (!asArray(*list, 0))
            return;
        for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
            // An entry that cannot be used is skipped, so positions in `out` can differ from those
            // in the file.
            Scope entry(*this, i);
            if (!asObject((*list)[i]))
                continue;
            if (auto object = readFieldObject((*list)[i], traps))
                out.push_back(*object);
        }
    }

    std::optional<StageFieldObject> readFieldObject(const Value& entry, bool trap)
    {
        KeyList read;
        StageFieldObject object;
        // Becomes true only when a code pair was read. Later steps can clear it, but they still
        // run, so that a bad code and a bad position are both reported.
        bool ok = false;
        if (const Value* obj = required(entry, "obj", read)) {
            Scope scope(*this, "obj");
            ok = asCode(*obj, object.obj);
            const bool known
                = trap ? ObjectCode::isWallTrap(object.obj.code) : ObjectCode::isDecoration(object.obj.code);
            if (ok && !known)
                ignore("code " + std::to_string(object.obj.code)
                    + (trap ? " is not a wall trap" : " is not a floor decoration"));
        }
        int pos[2] = { 0, 0 };
        bool farOff = false;
        if (!readInts(entry, "pos", read, pos, 2))
            ok = false;
        else if ((pos[0] < -kMaxFieldOffset || pos[0] > kMaxFieldOffset || pos[1] < -kMaxFieldOffset
                || pos[1] > kMaxFieldOffset)) {
            Scope scope(*this, "pos");
            ignore("offset (" + std::to_string(pos[0]) + ", " + std::to_string(pos[1]) + ") is more than "
                + std::to_string(kMaxFieldOffset) + " points off the board; the object is left out");
            // Kept apart from `ok`, so the timings of an arrow hole are still read and tested
            // although the object is dropped. The limit itself is accepted: 2 * 64 * 256 = 32768
            // points pass and 32769 do not.
            farOff = true;
        }
        object.x = pos[0];
        object.y = pos[1];
        // Arrow holes must have both timings, and each is read whatever the other gives. On other
        // objects these keys are reported as unread.
        if (ok && object.obj.code == ObjectCode::kTrapArrowHole) {
            ok = readNumber(entry, "frate", read, object.firerate) && ok;
            ok = readNumber(entry, "delay", read, object.delay) && ok;
        }
        noteUnread(entry, read);
        if (!ok || farOff)
            return std::nullopt;
        return object;
    }

    void readWall(const Value& root, const char* key, KeyList& read, std::vector<StageWallSegment>& out)
    {
        const Value* wall = find(root, key, read);
        if (isAbsent(wall))
            return;
        Scope scope(*this, key);
        if (!asObject(*wall))
            return;
        KeyList segments;
        // The member count sets how many segments are expected. With w1 and w3 the count is 2, so
        // w1 is read, w2 is reported as missing and makes the stage unloadable, and w3 ends up
        // among the unread keys. An empty object gives no segments.
        for (rapidjson::SizeType i = 1; i <= wall->MemberCount(); ++i) {
            const std::string name = "w" + std::to_string(i);
            int segment[3] = { 0, 0, 0 };
            if (!readInts(*wall, name.c_str(), segments, segment, 3))
                continue;
            // Indexes count from 0 along this wall. One outside it drops the segment, not the
            // stage; without a grid there is no length to compare with.
            if (hasGrid() && (segment[1] < 0 || segment[1] >= wallLength(key))) {
                Scope place(*this, name);
                Scope index(*this, rapidjson::SizeType { 1 });
                ignore("index " + std::to_string(segment[1]) + " is outside the wall (0 to "
                    + std::to_string(wallLength(key) - 1) + "); the segment is left out");
                continue;
            }
            // The three integers are the variant, the index and the kind, in that order.
            out.push_back({ static_cast<unsigned int>(segment[0]), segment[1], segment[2] });
        }
        noteUnread(*wall, segments, "key is not read (segments are w1 to wN without gaps)");
    }

    void readPillars(const Value& root, KeyList& read)
    {
        const Value* pillar = find(root, "stage_pillar", read);
        if (!pillar) {
            // Positions mean nothing without the variants, so they are reported and left out. The
            // lookup also notes the key as read, which prevents a second finding from noteUnread.
            if (find(root, "stage_pillar_idx", read)) {
                Scope scope(*this, "stage_pillar_idx");
                ignore("not read without \"stage_pillar\"");
            }
            return;
        }
        std::array<int, 2> variants {};
        if (readInts(root, "stage_pillar", read, variants.data(), 2))
            m_doc.pillar = variants;
        // Optional even when the pillars are given: pillarIndex then stays empty, which differs
        // from a stored -1.
        if (!find(root, "stage_pillar_idx", read))
            return;
        std::array<int, 2> indexes {};
        if (!readInts(root, "stage_pillar_idx", read, indexes.data(), 2))
            return;
        // The column stands after index + 1 segments: at most the wall's whole length.
        for (rapidjson::SizeType side = 0; side < 2 && hasGrid(); ++side) {
            const int length = wallLength(side == 0 ? "stage_lwall" : "stage_rwall");
            int& index = indexes[side];
            // The two sides have separate limits: a grid of 5 rows and 8 columns allows -1 to 4 on
            // the left and -1 to 7 on the right. A value outside is replaced through the reference
            // by -1.
            if (index < -1 || index >= length) {
                Scope scope(*this, "stage_pillar_idx");
                Scope element(*this, side);
                ignore("index " + std::to_string(index) + " is outside -1 to " + std::to_string(length - 1)
                    + "; the column stands at the far end");
                index = -1;
            }
        }
        m_doc.pillarIndex = indexes;
    }

    // Segments along a back wall: a row's worth on the left, a column's worth on the right.
    [[nodiscard]] int wallLength(std::string_view wallKey) const
    {
        // Any key other than "stage_lwall" gets the column count, so callers must pass one of the
        // two wall keys.
        return wallKey == "stage_lwall" ? m_doc.mapSize.row : m_doc.mapSize.col;
    }

    // The caller's list, not owned; null when problems are not wanted.
    std::vector<StageProblem>* m_problems;
    // Changed by Scope alone, so it is empty again whenever no scope is open.
    std::vector<std::string> m_path;
    // Once set it is not cleared, whatever is read afterwards.
    bool m_unloadable = false;
    StageDocument m_doc;
};

} // namespace

// Uses a fresh Reader for each call, so nothing carries over between stages. Findings are appended
// without clearing the list. The returned document holds its own values, so the text need not
// outlive the call.
std::optional<StageDocument> readStageDocument(std::string_view json, std::vector<StageProblem>* problems)
{
    return Reader(problems).read(json);
}

} // namespace DenGame
