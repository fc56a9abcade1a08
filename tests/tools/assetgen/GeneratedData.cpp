// Loading the generated atlases and reading their pixels for the asset tests.
#include "GeneratedData.h"

#include "engine/resource/DataFolder.h"
#include "engine/resource/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace assettest {

// Registers the generated atlases with the engine's shared frame cache and answers questions about
// single pixels of their frames. loadAllAtlases has to run before findFrame, because the lookup
// sees only what has been added to that cache. frameAlpha goes from a frame to its texture through
// picture, which decodes a file on first use and keeps the result. One bad atlas does not stop the
// loading loop, so a single run reports each one that fails.
bool loadAllAtlases()
{
    engine::DataFolder::setRoot(BRUSHTRAIL_TEST_DATA);
    bool ok = true;
    for (const std::string& atlas : kAtlases) {
        const bool loaded = engine::SpriteFrameCache::instance().addFrames(atlas + ".plist");
        EXPECT_TRUE(loaded) << atlas << ".plist does not load";
        ok = ok && loaded;
    }
    return ok;
}

const engine::SpriteFrame* findFrame(const std::string& name)
{
    return engine::SpriteFrameCache::instance().frame(name);
}

const engine::DecodedImage& picture(const std::string& relativePath)
{
    // Map nodes do not move when others are added, so a returned reference stays valid while more
    // pictures are loaded. The result is stored whatever it is, so a failed decode is not tried
    // again.
    static std::map<std::string, engine::DecodedImage> cache;
    auto it = cache.find(relativePath);
    if (it == cache.end()) {
        it = cache.emplace(relativePath, engine::decodePngFile(relativePath)).first;
    }
    return it->second;
}

std::uint8_t frameAlpha(const engine::SpriteFrame& frame, int x, int y)
{
    const engine::DecodedImage& texture = picture(frame.textureFile);
    // The trimmed rectangle sits in the untrimmed picture so that its centre is `offset` (y up)
    // from the untrimmed centre.
    const double left = frame.originalSize.width / 2 + frame.offset.x - frame.rect.size.width / 2;
    // The offset points up while rows count down, hence the minus. With an original height of 100,
    // offset.y 10 and a trimmed height of 40, top is 50 - 10 - 20 = 20.
    const double top = frame.originalSize.height / 2 - frame.offset.y - frame.rect.size.height / 2;
    const int tx = static_cast<int>(std::lround(x - left)), ty = static_cast<int>(std::lround(y - top));
    if (frame.rotated || tx < 0 || ty < 0 || tx >= frame.rect.size.width || ty >= frame.rect.size.height) {
        return 0;
    }
    const int px = static_cast<int>(frame.rect.origin.x) + tx, py = static_cast<int>(frame.rect.origin.y) + ty;
    if (px >= texture.width || py >= texture.height) {
        return 0;
    }
    // Four bytes per pixel with alpha last. The cast comes first so that the whole index is
    // computed as std::size_t.
    return texture.rgba[(static_cast<std::size_t>(py) * texture.width + px) * 4 + 3];
}

} // namespace assettest
