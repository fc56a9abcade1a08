// Executes a DrawList with OpenGL: one shader, one vertex buffer, textures uploaded on first use
// (a picture file's CPU pixels are released once uploaded), stencil clipping. Needs a current GL
// context for its whole life.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/platform/sdl/GlFunctions.h"
#include "engine/render/DrawList.h"
#include "engine/resource/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class GlRenderer {
public:
    // Null (and a log line) when the context lacks what the renderer needs.
    [[nodiscard]] static std::unique_ptr<GlRenderer> create();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Frees unused textures, clears colour and stencil, then draws the list. `view` is the design-point rectangle
    // that fills the drawable of `pixelWidth` x `pixelHeight` pixels.
    void render(
        const DrawList& list, const Rect& view, int pixelWidth, int pixelHeight, Color4F clearColor = { 0, 0, 0, 1 });
    // The drawable's pixels as RGBA8, rows top-down (read from the buffer being drawn).
    [[nodiscard]] std::vector<std::uint8_t> readPixels(int pixelWidth, int pixelHeight) const;
    // Frees the GL copies of textures that nothing but the renderer holds any more.
    void collectUnusedTextures();
    // Textures the renderer holds a GL copy (or the stand-in of a failed decode) for.
    [[nodiscard]] std::size_t uploadedTextureCount() const noexcept { return m_uploaded.size(); }

private:
    explicit GlRenderer(const gl::Functions& functions);
    [[nodiscard]] bool init();
    [[nodiscard]] GLuint textureFor(const Texture* texture);
    [[nodiscard]] GLuint makeTexture(int width, int height, const std::uint8_t* rgba);
    // Deletes the GL copy and clears the texture's handle.
    void forget(const Texture& texture);
    void applyCommandState(const DrawCommand& command);

    gl::Functions m_gl;
    GLuint m_program = 0;
    GLuint m_vertexBuffer = 0;
    GLuint m_indexBuffer = 0;
    GLint m_viewUniform = -1;
    GLint m_discardUniform = -1;
    GLuint m_white = 0;
    // Stands in for a picture that could not be decoded: draws nothing.
    GLuint m_missing = 0;
    std::vector<Ref<const Texture>> m_uploaded;
};

} // namespace engine
