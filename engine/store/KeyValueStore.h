// The persistent key-value store the game keeps its progress and settings in.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Typed reads with a caller's default, writes and deletes. A key holds one value; reading a bool
// key as an int gives 0 or 1, an int key as a bool gives value != 0.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    [[nodiscard]] bool getBool(std::string_view key, bool defaultValue) const
    {
        return getInt(key, defaultValue ? 1 : 0) != 0;
    }
    [[nodiscard]] virtual int getInt(std::string_view key, int defaultValue) const = 0;
    void setBool(std::string_view key, bool value) { setInt(key, value ? 1 : 0); }
    virtual void setInt(std::string_view key, int value) = 0;
    // Removing a missing key does nothing.
    virtual void remove(std::string_view key) = 0;
    [[nodiscard]] virtual bool contains(std::string_view key) const = 0;
    // Every stored key, sorted by byte value.
    [[nodiscard]] virtual std::vector<std::string> keys() const = 0;

    struct IntEntry {
        std::string_view key;
        int value;
    };
    // Writes every entry together: all of them are stored or, when the write fails or the
    // program dies on the way, none. The in-memory base writes them one after another.
    virtual void setInts(std::span<const IntEntry> entries)
    {
        for (const IntEntry& entry : entries)
            setInt(entry.key, entry.value);
    }

    // The process-wide store; the SQLite store at SqliteStore::defaultPath() unless one was
    // installed first.
    static KeyValueStore& instance();
    // Replaces the process-wide store (null restores the default on next use); returns the old one.
    static std::unique_ptr<KeyValueStore> install(std::unique_ptr<KeyValueStore> store);
};

} // namespace engine
