// Reads what is left of a damaged store file page by page, without SQLite: the rows of its
// key-value table and the keys its key index lists, each from the pages that still read whole.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

struct SalvagedStore {
    // Key and value of every table row that could be read.
    std::map<std::string, int, std::less<>> rows;
    // The row id under which each key was read.
    std::map<std::int64_t, std::string> rowKeys;
    // Key and row id of every entry of the key index on a page that reads cleanly.
    std::map<std::string, std::int64_t, std::less<>> indexKeys;
    // True when every page of the table (or of the index) was read without a fault.
    bool tableWhole = false;
    bool indexWhole = false;
};

// The bytes of a store file in, what can still be read out. A file that is not an SQLite
// database at all gives nothing and neither part whole.
[[nodiscard]] SalvagedStore salvageStore(std::string_view file);

} // namespace engine
