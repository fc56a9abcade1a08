// Our engine as a contender: a scene of sprites walked into a DrawList and drawn by GlRenderer.
#include "Contender.h"

#include "engine/platform/sdl/DesktopWindow.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resource/Texture.h"
#include "engine/scene/Sprite.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <random>

namespace spritebench {

namespace {

using namespace engine;

// Takes its own copy and scales the colour by alpha. The product is computed as int, so 255 * 255
// does not overflow; opaque texels keep their colour and transparent ones become black.
std::vector<std::uint8_t> premultiplied(std::vector<std::uint8_t> px)
{
    for (std::size_t i = 0; i < px.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            px[i + c] = static_cast<std::uint8_t>(px[i + c] * px[i + 3] / 255);
    return px;
}

// Pictures are numbered row by row, two to a row: frame 3 starts at (16, 16).
Rect frameRect(int frame)
{
    return Rect(float((frame % 2) * kFramePixels), float((frame / 2) * kFramePixels), kFramePixels, kFramePixels);
}

class OurSprites final : public Contender {
public:
    explicit OurSprites(std::unique_ptr<DesktopWindow> window)
        : m_window(std::move(window))
        , m_atlas(makeRef<Texture>(
              "memory:bench-atlas", Size { kAtlasPixels, kAtlasPixels }, premultiplied(makeAtlasPixels())))
    {
    }

    std::string name() const override { return "brushtrail (scene graph, batched)"; }

    void setup(const std::vector<Mover>& movers, float size) override
    {
        m_root = Node::create();
        m_sprites.clear();
        for (const Mover& m : movers) {
            Ref<Sprite> sprite = Sprite::createWithTexture(m_atlas, frameRect(m.frame));
            // The scale is relative to the 16-pixel picture, so a size of 32 gives 2.
            sprite->setScale(size / kFramePixels);
            m_sprites.push_back(sprite.get());
            m_root->addChild(sprite);
        }
    }

    // Expects the movers that setup saw, in the same order, since sprites are matched by index.
    // The picture is not updated here; setup fixed it.
    void frame(const std::vector<Mover>& movers) override
    {
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const Mover& m = movers[i];
            Sprite& s = *m_sprites[i];
            s.setPosition(m.x, m.y);
            s.setRotation(m.angle);
            s.setColor({ m.r, m.g, m.b });
        }
        // The list is reused from frame to frame, so the previous frame's content is dropped
        // first.
        m_list.clear();
        SceneRenderer::render(*m_root, m_list);
        m_window->render(m_list);
        // Waits until GL has finished drawing, so a timed frame includes the rendering and not
        // just the queuing of commands.
        glFinish();
        m_window->present();
    }

private:
    // Declared first and so destroyed last, after the texture and the scene.
    std::unique_ptr<DesktopWindow> m_window;
    Ref<Texture> m_atlas;
    Ref<Node> m_root;
    // Plain pointers into the tree under m_root, which keeps the sprites alive; both are replaced
    // together in setup.
    std::vector<Sprite*> m_sprites;
    DrawList m_list;
};

} // namespace

std::unique_ptr<Contender> makeOurSprites()
{
    WindowConfig config;
    // With vsync on, the display's refresh rate would cap the measured speed.
    config.vsync = false;
    auto window = DesktopWindow::open(config);
    if (!window)
        return nullptr;
    return std::make_unique<OurSprites>(std::move(window));
}

// Needs no window: the scenes are only walked into a DrawList, whose draw calls are counted
// without being issued.
DrawCallCounts countOurDrawCalls()
{
    const Ref<Texture> textures[]
        = { makeRef<Texture>("memory:t0", Size { 16, 16 }, std::vector<std::uint8_t>(16 * 16 * 4, 255)),
              makeRef<Texture>("memory:t1", Size { 16, 16 }, std::vector<std::uint8_t>(16 * 16 * 4, 255)),
              makeRef<Texture>("memory:t2", Size { 16, 16 }, std::vector<std::uint8_t>(16 * 16 * 4, 255)) };
    const BlendFunc blends[] = { BlendFunc::alphaPremultiplied(), BlendFunc::additive() };
    std::vector<Ref<Sprite>> sprites;
    for (int i = 0; i < 500; ++i) {
        Ref<Sprite> s = Sprite::createWithTexture(textures[i % 3]);
        // Texture and blend mode run through six combinations, and neighbours always differ in
        // texture: sprite 4 gets texture 1 and the additive mode.
        s->setBlendFunc(blends[(i / 3) % 2]);
        s->setPosition(float(i % 50) * 20, float(i / 50) * 20);
        sprites.push_back(s);
    }
    auto calls = [](const std::vector<Ref<Sprite>>& order) {
        Ref<Node> root = Node::create();
        for (const Ref<Sprite>& s : order)
            root->addChild(s);
        DrawList list;
        SceneRenderer::render(*root, list);
        // The same sprites are used again for the second count, under another root, so they are
        // detached from this one.
        root->removeAllChildren();
        return list.drawCallCount();
    };
    std::vector<Ref<Sprite>> grouped = sprites;
    std::stable_sort(grouped.begin(), grouped.end(), [](const Ref<Sprite>& a, const Ref<Sprite>& b) {
        // Sorts by texture address, then by the blend mode's destination factor. The order of the
        // groups may change between runs, but equal sprites still end up side by side.
        return std::pair(a->texture().get(), a->blendFunc().dst) < std::pair(b->texture().get(), b->blendFunc().dst);
    });
    std::vector<Ref<Sprite>> shuffled = sprites;
    // The fixed seed makes the shuffle repeatable within one build.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    return { calls(grouped), calls(shuffled) };
}

} // namespace spritebench
