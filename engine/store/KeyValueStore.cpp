// The process-wide key-value store: the installed one, or the SQLite store made on first use.
#include "engine/store/KeyValueStore.h"

#include "engine/store/SqliteStore.h"

#include <utility>

namespace engine {
namespace {
std::unique_ptr<KeyValueStore>& current()
{
    static std::unique_ptr<KeyValueStore> store;
    return store;
}
} // namespace

KeyValueStore& KeyValueStore::instance()
{
    auto& store = current();
    if (!store)
        store = std::make_unique<SqliteStore>(SqliteStore::defaultPath());
    return *store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::install(std::unique_ptr<KeyValueStore> store)
{
    return std::exchange(current(), std::move(store));
}

} // namespace engine
