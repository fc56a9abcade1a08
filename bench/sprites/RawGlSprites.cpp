// The limit: the same sprites written straight into one vertex buffer and drawn with one call,
// no scene graph, no batching, no state changes between frames. What this GL can do at all.
#include "Contender.h"

#include "engine/platform/sdl/DesktopWindow.h"
#include "engine/platform/sdl/GlFunctions.h"

#include <cmath>
#include <cstdio>

namespace spritebench {

namespace {

// The divisors are half of kWidth and kHeight and must change with them: (0, 0) maps to (-1, -1),
// the bottom left, and (1136, 640) to (1, 1). So y points up here.
constexpr const char* kVertexShader = "#version 120\n"
                                      "attribute vec2 a_position; attribute vec2 a_uv; attribute vec4 a_color;\n"
                                      "varying vec2 v_uv; varying vec4 v_color;\n"
                                      "void main() {\n"
                                      "  gl_Position = vec4(a_position / vec2(568.0, 320.0) - 1.0, 0.0, 1.0);\n"
                                      "  v_uv = a_uv; v_color = a_color;\n"
                                      "}\n";
// u_texture is never set from outside, so it keeps its initial value 0, which selects texture unit
// 0.
constexpr const char* kFragmentShader = "#version 120\n"
                                        "uniform sampler2D u_texture; varying vec2 v_uv; varying vec4 v_color;\n"
                                        "void main() {\n"
                                        "  vec4 c = texture2D(u_texture, v_uv) * v_color;\n"
                                        "  if (c.a <= 0.0) discard;\n" // as our renderer does: no blending of empty texels
                                        "  gl_FragColor = c;\n"
                                        "}\n";

// Uploaded as it lies in memory. The attribute offsets 0, 8 and 16 in the constructor depend on
// this order, so a changed field means changed offsets.
struct RawVertex {
    float x, y, u, v;
    std::uint8_t r, g, b, a;
};

class RawGlSprites final : public Contender {
public:
    // Needs the window's GL context to be current. It sets up all the state that drawing uses, and
    // frame() relies on the program, texture and buffers staying bound.
    RawGlSprites(std::unique_ptr<engine::DesktopWindow> window, const engine::gl::Functions& gl)
        : m_window(std::move(window))
        , m_gl(gl)
    {
        const GLuint program = m_gl.CreateProgram();
        for (const auto& [type, source] : { std::pair { GL_VERTEX_SHADER, kVertexShader },
                 std::pair { GL_FRAGMENT_SHADER, kFragmentShader } }) {
            const GLuint shader = m_gl.CreateShader(type);
            m_gl.ShaderSource(shader, 1, &source, nullptr);
            m_gl.CompileShader(shader);
            m_gl.AttachShader(program, shader);
        }
        // Attribute locations take effect at link time, so they are bound before LinkProgram. The
        // numbers match those given to VertexAttribPointer below.
        m_gl.BindAttribLocation(program, 0, "a_position");
        m_gl.BindAttribLocation(program, 1, "a_uv");
        m_gl.BindAttribLocation(program, 2, "a_color");
        m_gl.LinkProgram(program);
        m_gl.UseProgram(program);

        std::vector<std::uint8_t> atlas = makeAtlasPixels();
        // Colours are multiplied by alpha to suit the blend function below, which adds the source
        // colour unscaled.
        for (std::size_t i = 0; i < atlas.size(); i += 4)
            for (int c = 0; c < 3; ++c)
                atlas[i + c] = static_cast<std::uint8_t>(atlas[i + c] * atlas[i + 3] / 255);
        GLuint texture = 0;
        m_gl.GenTextures(1, &texture);
        m_gl.BindTexture(GL_TEXTURE_2D, texture);
        // The default minifying filter expects mipmaps; with the single level uploaded here the
        // texture would count as incomplete.
        m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        m_gl.TexImage2D(
            GL_TEXTURE_2D, 0, GL_RGBA, kAtlasPixels, kAtlasPixels, 0, GL_RGBA, GL_UNSIGNED_BYTE, atlas.data());
        m_gl.Enable(GL_BLEND);
        m_gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

        m_gl.GenBuffers(1, &m_vertexBuffer);
        m_gl.GenBuffers(1, &m_indexBuffer);
        // VertexAttribPointer records the buffer bound at the time of the call, so the vertex
        // buffer has to be bound before the attributes are described.
        m_gl.BindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
        m_gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
        const auto stride = GLsizei(sizeof(RawVertex));
        m_gl.EnableVertexAttribArray(0);
        m_gl.EnableVertexAttribArray(1);
        m_gl.EnableVertexAttribArray(2);
        m_gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        m_gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8));
        // GL_TRUE maps the bytes 0 to 255 onto 0.0 to 1.0 for the shader.
        m_gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(16));
        m_gl.Viewport(0, 0, GLsizei(kWidth), GLsizei(kHeight));
    }

    std::string name() const override { return "raw GL, one buffer, one draw call"; }

    // Sizes the vertex array and the index buffer for this number of movers; frame() then has to
    // be given the same number.
    void setup(const std::vector<Mover>& movers, float size) override
    {
        m_half = size / 2;
        m_vertices.resize(movers.size() * 4);
        // The indices never change: built once.
        std::vector<std::uint32_t> indices(movers.size() * 6);
        for (std::uint32_t q = 0; q < movers.size(); ++q) {
            const std::uint32_t v = q * 4;
            // Two triangles share the diagonal of the quad: sprite 1 has the vertices 4 to 7 and
            // the indices 4, 5, 6, 6, 7, 4. With 16-bit indices 16384 sprites would be the limit.
            const std::uint32_t quad[6] = { v, v + 1, v + 2, v + 2, v + 3, v };
            std::copy(std::begin(quad), std::end(quad), indices.begin() + q * 6);
        }
        m_gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
            GL_STATIC_DRAW);
    }

    void frame(const std::vector<Mover>& movers) override
    {
        const float h = m_half;
        // Counter-clockwise from the bottom left, as y points up; the texture corners below follow
        // the same order.
        const float corners[4][2] = { { -h, -h }, { h, -h }, { h, h }, { -h, h } };
        const float texel = 1.0f / kAtlasPixels;
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const Mover& m = movers[i];
            const float rad = m.angle * 3.14159265f / 180;
            const float c = std::cos(rad), s = std::sin(rad);
            // Pixels become texture coordinates from 0 to 1: frame 3 starts at 16 / 32 = 0.5 in
            // both directions and ends at 1.
            const float u0 = float((m.frame % 2) * kFramePixels) * texel, v0 = float((m.frame / 2) * kFramePixels) * texel;
            const float u1 = u0 + kFramePixels * texel, v1 = v0 + kFramePixels * texel;
            // The atlas has its top row first, so v0 is the picture's upper edge. The two bottom
            // corners therefore take v1, or the pictures would stand on their heads.
            const float uv[4][2] = { { u0, v1 }, { u1, v1 }, { u1, v0 }, { u0, v0 } };
            for (int k = 0; k < 4; ++k) {
                const float x = corners[k][0], y = corners[k][1];
                // Rotates the corner about the sprite's centre, then moves it to the mover's
                // position. With a vertex alpha of 255 the tint needs no multiplying by alpha.
                m_vertices[i * 4 + std::size_t(k)]
                    = { m.x + x * c - y * s, m.y + x * s + y * c, uv[k][0], uv[k][1], m.r, m.g, m.b, 255 };
            }
        }
        m_gl.ClearColor(0, 0, 0, 1);
        m_gl.Clear(GL_COLOR_BUFFER_BIT);
        // Respecifies the whole buffer instead of overwriting it, so the driver can supply new
        // storage while the old one is still in use.
        m_gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_vertices.size() * sizeof(RawVertex)), m_vertices.data(),
            GL_STREAM_DRAW);
        // With an element buffer bound, the last argument is an offset into it, so null means its
        // beginning.
        m_gl.DrawElements(GL_TRIANGLES, GLsizei(movers.size() * 6), GL_UNSIGNED_INT, nullptr);
        // Makes the frame time include the drawing itself, not just the submission.
        glFinish();
        m_window->present();
    }

private:
    // Declared first, so it is destroyed after the other members.
    std::unique_ptr<engine::DesktopWindow> m_window;
    // A copy of the function table, since the factory's own is a local variable.
    engine::gl::Functions m_gl;
    GLuint m_vertexBuffer = 0;
    GLuint m_indexBuffer = 0;
    float m_half = 8;
    std::vector<RawVertex> m_vertices;
};

} // namespace

std::unique_ptr<Contender> makeRawGlSprites()
{
    engine::WindowConfig config;
    config.vsync = false;
    auto window = engine::DesktopWindow::open(config);
    engine::gl::Functions gl;
    // The functions are loaded after the window is opened because they need its context; without a
    // window, load() is not called at all.
    if (!window || !gl.load())
        return nullptr;
    return std::make_unique<RawGlSprites>(std::move(window), gl);
}

} // namespace spritebench
