// The GL renderer on real frames: colours, blending, stencil clips and texture uploads.
#include "GlTestSupport.h"

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/resource/Texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace engine;
using bttest::expectNear;
using bttest::pixelAt;
using bttest::solidPixels;

namespace {

// Draws small lists of quads into the shared 64 x 64 window, reads the frame back and checks
// single pixels. The usual path is a DrawList filled in painting order, draw() to render it and
// fetch the pixels, then pixelAt() and expectNear() for points well inside each area. Stencil
// tests keep a fixed order: begin, shape, end, clipped content, pop. The last tests follow a
// texture from its first use to the moment nobody holds it. Clearing to opaque black makes
// untouched pixels easy to tell from drawn ones.
constexpr Color4F kClear { 0, 0, 0, 1 };

// A rectangle in design points with the given premultiplied colour and full uv.
QuadVertices rect(float x0, float y0, float x1, float y1, Color4B color = { 255, 255, 255, 255 })
{
    // Corners run anticlockwise from the bottom left. The v coordinate is 1 at the bottom because
    // picture rows start at the top, so a picture appears upright.
    return { Vertex { { x0, y0 }, { 0, 1 }, color }, Vertex { { x1, y0 }, { 1, 1 }, color },
        Vertex { { x1, y1 }, { 1, 0 }, color }, Vertex { { x0, y1 }, { 0, 0 }, color } };
}

std::vector<std::uint8_t> draw(DesktopWindow& window, const DrawList& list)
{
    window.render(list, kClear);
    return window.readPixels();
}

TEST(Display, OpensAWindowWithStencil)
{
    GL_WINDOW_OR_SKIP(window);
    // SDL_GL_GetAttribute() asks the current context, so the shared window's must be the current
    // one.
    window->makeCurrent();
    int stencil = 0;
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
    EXPECT_GE(stencil, 8);
    EXPECT_EQ(window->fit().visible, Size(bttest::kWindowSize, bttest::kWindowSize));
}

TEST(GlRenderer, TexelTimesVertexColour)
{
    GL_WINDOW_OR_SKIP(window);
    const auto texture = makeRef<Texture>("memory:orange", Size { 4, 4 }, solidPixels(4, 4, { 200, 100, 50, 255 }));
    DrawList list;
    // Each channel is texel * vertex / 255: 200 * 128 / 255 is about 100, 100 * 255 / 255 stays
    // 100, and 50 * 0 is 0.
    list.addQuad(texture.get(), BlendFunc::alphaPremultiplied(), rect(0, 0, 32, 64, { 128, 255, 0, 255 }));
    // With no texture the vertex colour is drawn as it is.
    list.addQuad(nullptr, BlendFunc::alphaPremultiplied(), rect(32, 0, 64, 64, { 10, 20, 30, 255 }));
    const auto frame = draw(*window, list);
    expectNear(pixelAt(frame, 16, 32), { 100, 100, 0, 255 });
    expectNear(pixelAt(frame, 48, 32), { 10, 20, 30, 255 });
}

TEST(GlRenderer, AdditiveBlendingBrightensWhatIsBelow)
{
    GL_WINDOW_OR_SKIP(window);
    DrawList list;
    list.addQuad(nullptr, BlendFunc::alphaPremultiplied(), rect(0, 0, 64, 64, { 100, 100, 100, 255 }));
    list.addQuad(nullptr, BlendFunc::additive(), rect(0, 0, 32, 64, { 50, 60, 70, 255 }));
    list.addQuad(nullptr, BlendFunc::alphaPremultiplied(), rect(32, 0, 64, 64, { 50, 60, 70, 255 }));
    const auto frame = draw(*window, list);
    // Additive adds the two colours, 100 + 50 = 150 for red. On the right the same colour, being
    // opaque, simply replaces the grey.
    expectNear(pixelAt(frame, 16, 32), { 150, 160, 170, 255 });
    expectNear(pixelAt(frame, 48, 32), { 50, 60, 70, 255 });
}

TEST(GlRenderer, HalfOpacityBlendsOverWhatIsBelow)
{
    GL_WINDOW_OR_SKIP(window);
    DrawList list;
    list.addQuad(nullptr, BlendFunc::alphaPremultiplied(), rect(0, 0, 64, 64, { 0, 0, 200, 255 }));
    // White at half opacity, premultiplied.
    list.addQuad(nullptr, BlendFunc::alphaPremultiplied(), rect(0, 0, 64, 64, { 128, 128, 128, 128 }));
    // Blue is 128 + 200 * (1 - 128 / 255), about 227; red and green have nothing below them and
    // stay 128.
    expectNear(pixelAt(draw(*window, list), 32, 32), { 128, 128, 227, 255 });
}

TEST(GlRenderer, StencilTriangleLeavesPixelsOutsideUntouched)
{
    GL_WINDOW_OR_SKIP(window);
    DrawList list;
    list.addQuad(nullptr, BlendFunc::alphaPremultiplied(), rect(0, 0, 64, 64, { 0, 0, 255, 255 }));
    list.beginStencil();
    // The lower-left half of the window.
    const Vertex tri[] = { { { 0, 0 }, {}, { 255, 255, 255, 255 } }, { { 64, 0 }, {}, { 255, 255, 255, 255 } },
        { { 0, 64 }, {}, { 255, 255, 255, 255 } } };
    const std::uint32_t indices[] = { 0, 1, 2 };
    list.addTriangles(nullptr, BlendFunc::alphaPremultiplied(), tri, indices);
    list.endStencil();
    list.addQuad(nullptr, BlendFunc::alphaPremultiplied(), rect(0, 0, 64, 64, { 255, 0, 0, 255 }));
    list.popStencil();
    // After the pop, drawing reaches everywhere again.
    list.addQuad(nullptr, BlendFunc::alphaPremultiplied(), rect(60, 60, 64, 64, { 0, 255, 0, 255 }));
    const auto frame = draw(*window, list);
    expectNear(pixelAt(frame, 10, 10), { 255, 0, 0, 255 });
    expectNear(pixelAt(frame, 50, 50), { 0, 0, 255, 255 });
    // This point and its mirror (10, 40) are both inside, as their coordinates add up to less than
    // 64. A triangle flipped top to bottom or left to right would lose one of them.
    expectNear(pixelAt(frame, 40, 10), { 255, 0, 0, 255 });
    expectNear(pixelAt(frame, 10, 40), { 255, 0, 0, 255 });
    expectNear(pixelAt(frame, 40, 40), { 0, 0, 255, 255 });
    expectNear(pixelAt(frame, 62, 62), { 0, 255, 0, 255 });
}

TEST(GlRenderer, NestedStencilsClipToTheirIntersection)
{
    GL_WINDOW_OR_SKIP(window);
    DrawList list;
    // The outer clip covers x from 0 to 40 and the inner one 24 to 64, so red may appear only from
    // 24 to 40.
    list.beginStencil();
    list.addQuad(nullptr, BlendFunc::alphaPremultiplied(), rect(0, 0, 40, 64)); // left part
    list.endStencil();
    list.addQuad(nullptr, BlendFunc::alphaPremultiplied(), rect(0, 0, 64, 64, { 0, 0, 255, 255 }));
    list.beginStencil();
    list.addQuad(nullptr, BlendFunc::alphaPremultiplied(), rect(24, 0, 64, 64)); // right part
    list.endStencil();
    list.addQuad(nullptr, BlendFunc::alphaPremultiplied(), rect(0, 0, 64, 64, { 255, 0, 0, 255 }));
    // Pops the inner clip alone; the outer one must still cut the green strip at x = 40.
    list.popStencil();
    // Back in the outer clip only.
    list.addQuad(nullptr, BlendFunc::alphaPremultiplied(), rect(0, 0, 64, 8, { 0, 255, 0, 255 }));
    list.popStencil();
    const auto frame = draw(*window, list);
    expectNear(pixelAt(frame, 10, 32), { 0, 0, 255, 255 }); // outer only
    expectNear(pixelAt(frame, 32, 32), { 255, 0, 0, 255 }); // both
    expectNear(pixelAt(frame, 50, 32), { 0, 0, 0, 255 }); // inner only: outside the outer clip
    expectNear(pixelAt(frame, 10, 4), { 0, 255, 0, 255 });
    expectNear(pixelAt(frame, 50, 4), { 0, 0, 0, 255 });
}

TEST(GlRenderer, AStencilAlphaThresholdDropsTransparentTexels)
{
    GL_WINDOW_OR_SKIP(window);
    // Left column opaque, right column transparent.
    const auto mask
        = makeRef<Texture>("memory:mask", Size { 2, 1 }, std::vector<std::uint8_t> { 255, 255, 255, 255, 0, 0, 0, 0 });
    // A texel counts when its alpha is above the threshold, so even at 0 the fully transparent
    // column is dropped.
    for (float threshold : { 0.0f, 0.5f, 1.0f }) {
        SCOPED_TRACE(threshold);
        DrawList list;
        list.beginStencil(threshold);
        list.addQuad(mask.get(), BlendFunc::alphaPremultiplied(), rect(0, 0, 64, 64));
        list.endStencil();
        list.addQuad(nullptr, BlendFunc::alphaPremultiplied(), rect(0, 0, 64, 64, { 255, 0, 0, 255 }));
        list.popStencil();
        const auto frame = draw(*window, list);
        // Both points lie near the outer edges, far from the middle where filtering could mix the
        // two texels.
        expectNear(pixelAt(frame, 4, 32), { 255, 0, 0, 255 });
        // At 1 every pixel the stencil covers counts, transparent or not.
        expectNear(pixelAt(frame, 60, 32), threshold < 1 ? Color4B { 0, 0, 0, 255 } : Color4B { 255, 0, 0, 255 });
    }
}

TEST(GlRenderer, AnInvertedStencilLetsDrawingThroughOutsideItsShape)
{
    GL_WINDOW_OR_SKIP(window);
    DrawList list;
    list.beginStencil();
    list.addQuad(nullptr, BlendFunc::alphaPremultiplied(), rect(0, 0, 64, 32)); // lower half
    list.endStencil();
    // A threshold of 1 leaves the alpha test out; `true` turns the shape round, so the left half
    // is what gets cut away.
    list.beginStencil(1, true);
    list.addQuad(nullptr, BlendFunc::alphaPremultiplied(), rect(0, 0, 32, 64)); // not the left half
    list.endStencil();
    list.addQuad(nullptr, BlendFunc::alphaPremultiplied(), rect(0, 0, 64, 64, { 255, 0, 0, 255 }));
    list.popStencil();
    list.addQuad(nullptr, BlendFunc::alphaPremultiplied(), rect(0, 0, 64, 4, { 0, 255, 0, 255 }));
    list.popStencil();
    const auto frame = draw(*window, list);
    expectNear(pixelAt(frame, 48, 16), { 255, 0, 0, 255 }); // lower right: inside both
    // The outer shape is a white quad that covers this point, and the pixel is still black: shapes
    // only mark the stencil and leave no colour.
    expectNear(pixelAt(frame, 16, 16), { 0, 0, 0, 255 }); // lower left: inside the inverted shape
    expectNear(pixelAt(frame, 48, 48), { 0, 0, 0, 255 }); // upper right: outside the outer clip
    expectNear(pixelAt(frame, 16, 2), { 0, 255, 0, 255 }); // the inverted clip is gone again
}

TEST(GlRenderer, PictureFilesAreDecodedPremultipliedOnFirstUse)
{
    GL_WINDOW_OR_SKIP(window);
    // Half-transparent red over white gives pink.
    bttest::writePicture("renderer/red-half.png", 2, 2, solidPixels(2, 2, { 255, 0, 0, 128 }));
    // No pixels are given here, only a file name and size, so the picture is read when the quad is
    // first drawn.
    const auto texture = makeRef<Texture>("renderer/red-half.png", Size { 2, 2 });
    DrawList list;
    list.addQuad(nullptr, BlendFunc::alphaPremultiplied(), rect(0, 0, 64, 64, { 255, 255, 255, 255 }));
    list.addQuad(texture.get(), BlendFunc::alphaPremultiplied(), rect(0, 0, 64, 64));
    // Premultiplied, the texel is (128, 0, 0, 128). Over white, red is 128 + 127 = 255 and the
    // other channels keep 127. A texel drawn without premultiplying would also give full red, so
    // the loaded handle is checked as well.
    expectNear(pixelAt(draw(*window, list), 32, 32), { 255, 127, 127, 255 });
    EXPECT_NE(texture->backendHandle, 0u);
    // Freeing textures makes GL calls, which act on whichever context is current.
    window->makeCurrent();
    window->renderer().collectUnusedTextures(); // still held by this test
    EXPECT_NE(texture->backendHandle, 0u);
}

TEST(GlRenderer, AMissingOrBrokenPictureDrawsNothingAndIsReportedOnce)
{
    GL_WINDOW_OR_SKIP(window);
    // A PNG signature and header start, then garbage.
    static constexpr char broken[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x08\0\0\0\x08\x08\x06\0\0\0garbage garbage";
    std::filesystem::create_directories(bttest::scratchData() / "renderer");
    // The data holds zero bytes, so it is written by length; the - 1 leaves out the string's own
    // terminator.
    std::ofstream(bttest::scratchData() / "renderer/broken.png", std::ios::binary).write(broken, sizeof broken - 1);
    for (const char* file : { "renderer/no-such-picture.png", "renderer/broken.png" }) {
        SCOPED_TRACE(file);
        const auto texture = makeRef<Texture>(file, Size { 8, 8 });
        DrawList list;
        list.addQuad(nullptr, BlendFunc::alphaPremultiplied(), rect(0, 0, 64, 64, { 0, 0, 255, 255 }));
        list.addQuad(texture.get(), BlendFunc::alphaPremultiplied(), rect(0, 0, 64, 64));
        log::Capture capture;
        auto frame = draw(*window, list);
        expectNear(pixelAt(frame, 32, 32), { 0, 0, 255, 255 });
        const std::size_t lines = capture.lines().size();
        EXPECT_GE(lines, 1u);
        // Drawn again from the same texture object. The failure has to be remembered with it, or
        // the log would gain a line on each frame.
        frame = draw(*window, list);
        expectNear(pixelAt(frame, 32, 32), { 0, 0, 255, 255 });
        EXPECT_EQ(capture.lines().size(), lines);
    }
}

TEST(GlRenderer, TexturesNobodyHoldsAreFreed)
{
    GL_WINDOW_OR_SKIP(window);
    window->makeCurrent();
    GlRenderer& renderer = window->renderer();
    // Clears out what earlier tests left behind, so that the count taken next changes only through
    // this test's own texture.
    renderer.collectUnusedTextures();
    const std::size_t before = renderer.uploadedTextureCount();
    {
        Ref<Texture> texture
            = makeRef<Texture>("memory:short-lived", Size { 1, 1 }, solidPixels(1, 1, { 1, 2, 3, 255 }));
        DrawList list;
        list.addQuad(texture.get(), BlendFunc::alphaPremultiplied(), rect(0, 0, 8, 8));
        // The upload happens while rendering, not when the texture is made, so the count rises
        // only after this call.
        window->render(list);
        EXPECT_EQ(renderer.uploadedTextureCount(), before + 1);
        renderer.collectUnusedTextures(); // still held here
        EXPECT_EQ(renderer.uploadedTextureCount(), before + 1);
    }
    // The block has ended, and with it the reference and the draw list that used the texture.
    // Nothing is freed until this call asks for it.
    renderer.collectUnusedTextures();
    EXPECT_EQ(renderer.uploadedTextureCount(), before);
}

} // namespace
