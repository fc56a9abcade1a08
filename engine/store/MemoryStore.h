// A key-value store that lives only in memory: for tests and tools.
#pragma once

#include "engine/resource/StringHash.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

class MemoryStore final : public KeyValueStore {
public:
    [[nodiscard]] int getInt(std::string_view key, int defaultValue) const override;
    void setInt(std::string_view key, int value) override;
    void remove(std::string_view key) override;
    [[nodiscard]] bool contains(std::string_view key) const override;
    [[nodiscard]] std::vector<std::string> keys() const override;

private:
    StringMap<int> m_values;
};

} // namespace engine
