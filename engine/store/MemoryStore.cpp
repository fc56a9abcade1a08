// The in-memory key-value store: a map of integers (booleans are 0 and 1).
#include "engine/store/MemoryStore.h"

#include <algorithm>

namespace engine {

// Answers the store's calls from the single map m_values. Lookups use find, which adds nothing, so
// reading a missing key gives the default and leaves the key missing.
int MemoryStore::getInt(std::string_view key, int defaultValue) const
{
    const auto found = m_values.find(key);
    return found == m_values.end() ? defaultValue : found->second;
}

void MemoryStore::setInt(std::string_view key, int value) { m_values.insert_or_assign(std::string(key), value); }

void MemoryStore::remove(std::string_view key)
{
    if (const auto found = m_values.find(key); found != m_values.end())
        m_values.erase(found);
}

bool MemoryStore::contains(std::string_view key) const { return m_values.find(key) != m_values.end(); }

std::vector<std::string> MemoryStore::keys() const
{
    std::vector<std::string> result;
    result.reserve(m_values.size());
    for (const auto& entry : m_values)
        result.push_back(entry.first);
    // The map promises no order, while the interface promises keys sorted by byte value, which is
    // how std::string compares.
    std::sort(result.begin(), result.end());
    return result;
}

} // namespace engine
