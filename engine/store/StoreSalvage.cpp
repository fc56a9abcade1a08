// The page walker behind store recovery. It follows the file's b-trees from their root pages,
// so that pages SQLite has freed (which may still hold old rows) are never read back as current.
// Every read is bounds-checked: the input is a file that is known to be damaged.
#include "engine/store/StoreSalvage.h"

#include <climits>
#include <functional>
#include <optional>
#include <set>
#include <variant>
#include <vector>

namespace engine {
namespace {

// Reads a store file's raw bytes and sorts out which rows and index entries still decode. Bytes
// does the bounds-checked reads, decodeRecord turns a cell's payload into typed columns, and
// TreeWalker descends a b-tree and hands each decoded record to a callback. salvageStore walks the
// schema tree at page 1 first, because that yields the root pages of the table and index walked
// after it. A fault turns a walk's result false, yet sibling cells are still read. Text columns
// are views into the file's bytes, so the callbacks copy what they keep.
constexpr std::string_view kMagic { "SQLite format 3\0", 16 };
constexpr std::uint8_t kTableInterior = 0x05, kTableLeaf = 0x0d, kIndexInterior = 0x02, kIndexLeaf = 0x0a;
// The root is depth 0, so a chain of pages may go 21 levels deep before walkPage refuses it; this
// bounds the recursion on damaged child pointers.
constexpr int kMaxDepth = 20;

using Value = std::variant<std::monostate, std::int64_t, std::string_view>;
using Record = std::vector<Value>;

class Bytes {
public:
    explicit Bytes(std::string_view data) : m_data(data) { }
    [[nodiscard]] std::size_t size() const { return m_data.size(); }
    [[nodiscard]] std::optional<std::uint64_t> bigEndian(std::size_t at, std::size_t width) const
    {
        // Written as a subtraction because `at + width` could wrap. With 100 bytes, at 98 and
        // width 4, 4 > 2 gives nothing.
        if (at > m_data.size() || width > m_data.size() - at)
            return std::nullopt;
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i)
            value = (value << 8) | static_cast<std::uint8_t>(m_data[at + i]);
        return value;
    }
    // An SQLite variable-length integer at `at`; `at` moves past it.
    [[nodiscard]] std::optional<std::uint64_t> varint(std::size_t& at) const
    {
        std::uint64_t value = 0;
        for (int i = 0; i < 9; ++i) {
            if (at >= m_data.size())
                return std::nullopt;
            const auto byte = static_cast<std::uint8_t>(m_data[at++]);
            // The ninth byte gives all its 8 bits, the eight before it 7 each: 56 + 8 = 64. A
            // shorter case: 0x81 0x00 gives 1, then 1 << 7 | 0 = 128.
            if (i == 8)
                return (value << 8) | byte;
            value = (value << 7) | (byte & 0x7f);
            if (!(byte & 0x80))
                return value;
        }
        return value;
    }
    [[nodiscard]] std::string_view slice(std::size_t at, std::size_t length) const
    {
        // Out of range gives an empty view, which looks like a valid zero-length slice, so callers
        // compare the size with the length they asked for.
        return at <= m_data.size() && length <= m_data.size() - at ? m_data.substr(at, length) : std::string_view();
    }

private:
    std::string_view m_data;
};

// The columns of one record, or nothing when its header or body does not fit the payload.
std::optional<Record> decodeRecord(std::string_view payload)
{
    const Bytes bytes(payload);
    std::size_t at = 0;
    const auto headerSize = bytes.varint(at);
    // The header size counts its own varint, so a value below `at` is impossible. Key "ab" with
    // value 5 has the header 3, 17, 1 and a payload of 3 + 2 + 1 = 6 bytes.
    if (!headerSize || *headerSize > payload.size() || *headerSize < at)
        return std::nullopt;
    std::vector<std::uint64_t> types;
    while (at < *headerSize) {
        const auto type = bytes.varint(at);
        if (!type)
            return std::nullopt;
        types.push_back(*type);
    }
    // A type varint that runs across the header's end leaves `at` beyond it.
    if (at != *headerSize)
        return std::nullopt;
    Record record;
    for (const std::uint64_t type : types) {
        static constexpr std::size_t kIntWidths[] = {0, 1, 2, 3, 4, 6, 8};
        if (type == 0) {
            record.emplace_back();
        } else if (type <= 6) {
            const auto raw = bytes.bigEndian(at, kIntWidths[type]);
            if (!raw)
                return std::nullopt;
            // Shifting to the top and back extends the sign: the one-byte value 0xFF is shifted by
            // 56 both ways and becomes -1.
            const unsigned shift = 64 - 8 * static_cast<unsigned>(kIntWidths[type]);
            record.emplace_back(static_cast<std::int64_t>(*raw << shift) >> shift);
            at += kIntWidths[type];
        } else if (type == 8 || type == 9) {
            // These two types stand for the constants 0 and 1 and take no bytes in the body, so
            // `at` stays put.
            record.emplace_back(static_cast<std::int64_t>(type - 8));
        } else if (type >= 13 && type % 2 == 1) {
            const std::size_t length = (type - 13) / 2;
            const auto text = bytes.slice(at, length);
            if (text.size() != length)
                return std::nullopt;
            record.emplace_back(text);
            at += length;
        } else {
            return std::nullopt; // floats, blobs and reserved types: never written by the store
        }
    }
    // Leftover bytes mean the header and the body disagree, so the whole record is refused.
    if (at != payload.size())
        return std::nullopt;
    return record;
}

class TreeWalker {
public:
    TreeWalker(std::string_view file, std::size_t pageSize, std::size_t usable)
        : m_file(file), m_pageSize(pageSize), m_usable(usable)
    {
    }

    using OnRecord = std::function<bool(std::int64_t rowid, const Record&)>;

    // Visits every record of the tree at `root`; false when any page or cell of it did not read
    // cleanly (or `onRecord` refused a record), but the records that did read are all visited.
    bool walk(std::uint64_t root, bool table, const OnRecord& onRecord)
    {
        std::set<std::uint64_t> seen;
        return walkPage(root, table, 0, seen, onRecord);
    }

private:
    [[nodiscard]] Bytes page(std::uint64_t number) const
    {
        // Pages count from 1. Dividing back exposes a product that wrapped, and a page cut short
        // by the file's end comes back empty, which walkPage takes as a fault.
        const std::size_t offset = (number - 1) * m_pageSize;
        if (number == 0 || offset / m_pageSize != number - 1 || offset > m_file.size() ||
            m_file.size() - offset < m_pageSize)
            return Bytes({});
        return Bytes(m_file.substr(offset, m_usable));
    }

    bool walkPage(std::uint64_t number, bool table, int depth, std::set<std::uint64_t>& seen, const OnRecord& onRecord)
    {
        const Bytes bytes = page(number);
        // `seen` is shared by the whole walk, so a damaged pointer can neither loop nor bring in
        // the same page twice.
        if (bytes.size() == 0 || depth > kMaxDepth || !seen.insert(number).second)
            return false;
        // Page 1 starts with the 100-byte file header. Cell offsets still count from the start of
        // the page.
        const std::size_t header = number == 1 ? 100 : 0;
        const auto type = bytes.bigEndian(header, 1);
        const auto cellCount = bytes.bigEndian(header + 3, 2);
        if (!type || !cellCount)
            return false;
        const bool leaf = *type == (table ? kTableLeaf : kIndexLeaf);
        if (!leaf && *type != (table ? kTableInterior : kIndexInterior))
            return false;
        const std::size_t pointers = header + (leaf ? 8 : 12);
        bool whole = true;
        for (std::size_t i = 0; i < *cellCount; ++i) {
            const auto cell = bytes.bigEndian(pointers + 2 * i, 2);
            // A cell cannot lie inside the page header or the pointer array: on a leaf with 3
            // cells and no file header, offsets below 8 + 2 * 3 = 14 are refused.
            if (!cell || *cell < pointers + 2 * *cellCount) {
                whole = false;
                continue;
            }
            // The call stands before `&& whole` so that a cell is still read after an earlier one
            // failed.
            whole = readCell(bytes, *cell, table, leaf, depth, seen, onRecord) && whole;
        }
        if (!leaf) {
            // An interior page has one child more than it has cells; its number sits in the 4
            // extra header bytes.
            const auto right = bytes.bigEndian(header + 8, 4);
            whole = right && walkPage(*right, table, depth + 1, seen, onRecord) && whole;
        }
        return whole;
    }

    bool readCell(const Bytes& bytes, std::size_t at, bool table, bool leaf, int depth, std::set<std::uint64_t>& seen,
                  const OnRecord& onRecord)
    {
        bool whole = true;
        if (!leaf) {
            const auto child = bytes.bigEndian(at, 4);
            if (!child)
                return false;
            whole = walkPage(*child, table, depth + 1, seen, onRecord);
            at += 4;
            // Interior index cells go on below, since they carry an entry of their own that no
            // leaf repeats.
            if (table)
                return whole && bytes.varint(at).has_value(); // interior table cells hold only a row id
        }
        const auto payloadSize = bytes.varint(at);
        // Index cells have no row id here, so 0 passes the check below; theirs is the last column
        // of the record.
        std::optional<std::uint64_t> rowid = 0;
        if (table)
            rowid = bytes.varint(at);
        // Keys and values are short: a payload that spills onto overflow pages is damage.
        const std::size_t maxLocal = table ? m_usable - 35 : (m_usable - 12) * 64 / 255 - 23;
        // With 4096 usable bytes the limit is 4061 for a table and 1002 for an index.
        if (!payloadSize || !rowid || *payloadSize > maxLocal || *rowid > INT64_MAX)
            return false;
        const auto payload = bytes.slice(at, *payloadSize);
        const auto record = payload.size() == *payloadSize ? decodeRecord(payload) : std::nullopt;
        // `whole` comes last so that a damaged child page does not keep this cell's own record
        // from being visited.
        return record && onRecord(static_cast<std::int64_t>(*rowid), *record) && whole;
    }

    std::string_view m_file;
    std::size_t m_pageSize;
    std::size_t m_usable;
};

template <typename T>
const T* column(const Record& record, std::size_t index)
{
    // Null for a missing column as well as for one of another type, so callers test both at once.
    return index < record.size() ? std::get_if<T>(&record[index]) : nullptr;
}

} // namespace

SalvagedStore salvageStore(std::string_view file)
{
    SalvagedStore salvaged;
    const Bytes header(file);
    // Once 100 bytes are known to be there, the header reads below can be dereferenced unchecked.
    if (file.substr(0, kMagic.size()) != kMagic || file.size() < 100)
        return salvaged;
    std::size_t pageSize = *header.bigEndian(16, 2);
    // 65536 does not fit in the two-byte field, so the format stores it as 1.
    if (pageSize == 1)
        pageSize = 65536;
    const std::size_t reserved = *header.bigEndian(20, 1);
    // The size must be a power of two, and more than 480 usable bytes must remain, which also
    // keeps the payload limits in readCell from wrapping below zero.
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0 || reserved >= pageSize - 480)
        return salvaged;
    TreeWalker walker(file, pageSize, pageSize - reserved);

    std::uint64_t tableRoot = 0, indexRoot = 0;
    // The result is ignored: a root that was not found stays 0, its tree is skipped and its whole
    // flag stays false.
    walker.walk(1, true, [&](std::int64_t, const Record& entry) {
        const auto* kind = column<std::string_view>(entry, 0);
        const auto* name = column<std::string_view>(entry, 1);
        const auto* root = column<std::int64_t>(entry, 3);
        if (kind && name && root && *root > 0) {
            if (*kind == "table" && *name == "kv")
                tableRoot = static_cast<std::uint64_t>(*root);
            else if (*kind == "index" && *name == "sqlite_autoindex_kv_1")
                indexRoot = static_cast<std::uint64_t>(*root);
        }
        return true;
    });
    if (tableRoot) {
        salvaged.tableWhole = walker.walk(tableRoot, true, [&](std::int64_t rowid, const Record& row) {
            const auto* key = column<std::string_view>(row, 0);
            const auto* value = column<std::int64_t>(row, 1);
            if (row.size() != 2 || !key || !value || *value < INT_MIN || *value > INT_MAX)
                return false;
            // A repeated key keeps the first value read and counts as a fault, so tableWhole turns
            // false. Its row id is still recorded, for recovery to match index entries against.
            const bool fresh = salvaged.rows.emplace(std::string(*key), static_cast<int>(*value)).second;
            salvaged.rowKeys.emplace(rowid, std::string(*key));
            return fresh;
        });
    }
    if (indexRoot) {
        // Index records hold the key first and then the row id of its table row.
        salvaged.indexWhole = walker.walk(indexRoot, false, [&](std::int64_t, const Record& entry) {
            const auto* key = column<std::string_view>(entry, 0);
            const auto* rowid = column<std::int64_t>(entry, 1);
            if (entry.size() != 2 || !key || !rowid)
                return false;
            salvaged.indexKeys.emplace(std::string(*key), *rowid);
            return true;
        });
    }
    return salvaged;
}

} // namespace engine
