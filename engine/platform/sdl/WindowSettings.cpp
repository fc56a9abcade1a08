// Reading and writing the remembered window.
#include "engine/platform/sdl/WindowSettings.h"

#include "engine/store/KeyValueStore.h"

namespace engine {

// Restores the remembered window into the start options and stores it again later. Width and
// height count only as a pair: 800 x 150 is ignored on loading and leaves the stored size alone on
// saving. Options already given win over the store.
void applySavedWindow(DesktopOptions& options, const KeyValueStore& store)
{
    if (!options.windowGiven) {
        const int width = store.getInt(kWindowWidthKey, 0);
        const int height = store.getInt(kWindowHeightKey, 0);
        if (width >= kSmallestWindowSide && height >= kSmallestWindowSide) {
            options.windowWidth = width;
            options.windowHeight = height;
        }
    }
    // The current value is the fallback, so a missing key changes nothing.
    if (!options.fullscreenGiven)
        options.fullscreen = store.getBool(kWindowFullscreenKey, options.fullscreen);
}

void saveWindow(KeyValueStore& store, const WindowSettings& settings)
{
    if (settings.width >= kSmallestWindowSide && settings.height >= kSmallestWindowSide) {
        store.setInt(kWindowWidthKey, settings.width);
        store.setInt(kWindowHeightKey, settings.height);
    }
    store.setBool(kWindowFullscreenKey, settings.fullscreen);
}

} // namespace engine
