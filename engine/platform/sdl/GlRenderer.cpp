// The OpenGL renderer: shader set-up, texture uploads and the execution of draw commands.
#include "engine/platform/sdl/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/resource/PngDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

namespace engine {

namespace {

// GLSL 1.20 and GLSL ES 1.00 share this body; only the header differs.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec4 u_view;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_view.xy + u_view.zw, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
}
)";

// A discarded fragment leaves the stencil untouched as well as the colour, which lets a picture's
// alpha shape a clipping mask. A negative threshold discards nothing, as alpha does not go below
// 0.
constexpr const char* kFragmentShader = R"(
uniform sampler2D u_texture;
uniform float u_discardAtOrBelow;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    vec4 color = texture2D(u_texture, v_uv) * v_color;
    if (color.a <= u_discardAtOrBelow)
        discard;
    gl_FragColor = color;
}
)";

// Fixed attribute locations: init() binds the shader's names to them and render() points the
// vertex data at the same numbers.
enum Attribute : GLuint { kPosition = 0, kUv = 1, kColor = 2 };

using GetStatus = decltype(&::glGetShaderiv);
using GetInfoLog = decltype(&::glGetShaderInfoLog);

// True when the shader or program reached `status`; otherwise one error line with the driver's
// reason. Shaders and programs report the same way through their own pair of entry points.
bool reached(GLuint object, GLenum status, GetStatus getStatus, GetInfoLog getInfoLog, const char* failure)
{
    GLint ok = 0;
    getStatus(object, status, &ok);
    if (ok)
        return true;
    // Zero-filled, so the message is a valid string even if the driver writes nothing; a longer
    // log is cut to fit.
    char info[1024] = {};
    getInfoLog(object, sizeof info, nullptr, info);
    log::error("gl", std::string(failure) + info);
    return false;
}

// Hands GL two strings that it reads as one source. The header goes first because #version must
// precede the rest of the shader. Returns 0 on failure, with the shader object already deleted.
GLuint compile(const gl::Functions& gl, GLenum type, const std::string& header, const char* body)
{
    const GLuint shader = gl.CreateShader(type);
    const char* sources[] = { header.c_str(), body };
    gl.ShaderSource(shader, 2, sources, nullptr);
    gl.CompileShader(shader);
    if (!reached(shader, GL_COMPILE_STATUS, gl.GetShaderiv, gl.GetShaderInfoLog, "shader does not compile: ")) {
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

// Uses plain new because the constructor is private and out of reach of make_unique. If init()
// fails, the destructor cleans up a half-built renderer; names that are still 0 are ignored by the
// GL delete calls.
std::unique_ptr<GlRenderer> GlRenderer::create()
{
    gl::Functions functions;
    if (!functions.load())
        return nullptr;
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(functions));
    if (!renderer->init())
        return nullptr;
    return renderer;
}

GlRenderer::GlRenderer(const gl::Functions& functions)
    : m_gl(functions)
{
}

// The context must still be current here. Clearing the handles in the textures matters because
// they can outlive the renderer, and a stale handle would pass for a finished upload in
// textureFor().
GlRenderer::~GlRenderer()
{
    for (const Ref<const Texture>& texture : m_uploaded)
        forget(*texture);
    const GLuint own[] = { m_white, m_missing };
    m_gl.DeleteTextures(2, own);
    m_gl.DeleteBuffers(1, &m_vertexBuffer);
    m_gl.DeleteBuffers(1, &m_indexBuffer);
    m_gl.DeleteProgram(m_program);
}

bool GlRenderer::init()
{
    const auto* version = reinterpret_cast<const char*>(m_gl.GetString(GL_VERSION));
    // GLES contexts begin their version string with this prefix. They need the ES header with a
    // default float precision, which fragment shaders there do not have on their own.
    const bool es = version && std::strncmp(version, "OpenGL ES", 9) == 0;
    const std::string header = es ? "#version 100\nprecision mediump float;\n" : "#version 120\n";
    const GLuint vs = compile(m_gl, GL_VERTEX_SHADER, header, kVertexShader);
    const GLuint fs = compile(m_gl, GL_FRAGMENT_SHADER, header, kFragmentShader);
    if (!vs || !fs)
        return false;
    m_program = m_gl.CreateProgram();
    m_gl.AttachShader(m_program, vs);
    m_gl.AttachShader(m_program, fs);
    // Locations take effect at the next link, so these calls must come before LinkProgram.
    m_gl.BindAttribLocation(m_program, kPosition, "a_position");
    m_gl.BindAttribLocation(m_program, kUv, "a_uv");
    m_gl.BindAttribLocation(m_program, kColor, "a_color");
    m_gl.LinkProgram(m_program);
    // Deleting an attached shader just marks it; GL frees it once the program goes too.
    m_gl.DeleteShader(vs);
    m_gl.DeleteShader(fs);
    if (!reached(m_program, GL_LINK_STATUS, m_gl.GetProgramiv, m_gl.GetProgramInfoLog,
                 "shader program does not link: "))
        return false;
    m_viewUniform = m_gl.GetUniformLocation(m_program, "u_view");
    m_discardUniform = m_gl.GetUniformLocation(m_program, "u_discardAtOrBelow");
    m_gl.UseProgram(m_program);
    // Uniform calls act on the program in use, hence UseProgram first. The 0 is the texture unit
    // that render() makes active.
    m_gl.Uniform1i(m_gl.GetUniformLocation(m_program, "u_texture"), 0);

    m_gl.GenBuffers(1, &m_vertexBuffer);
    m_gl.GenBuffers(1, &m_indexBuffer);
    const std::uint8_t white[4] = { 255, 255, 255, 255 };
    const std::uint8_t clear[4] = { 0, 0, 0, 0 };
    // Lets commands without a texture share the one shader: white times the vertex colour is the
    // vertex colour.
    m_white = makeTexture(1, 1, white);
    m_missing = makeTexture(1, 1, clear);
    return m_gl.GetError() == GL_NO_ERROR;
}

// Leaves the new texture bound, so a caller that wants to draw must bind its own choice
// afterwards. The filters are set because GL's default minifying filter expects mipmaps, and
// without them the texture would count as incomplete.
GLuint GlRenderer::makeTexture(int width, int height, const std::uint8_t* rgba)
{
    GLuint id = 0;
    m_gl.GenTextures(1, &id);
    m_gl.BindTexture(GL_TEXTURE_2D, id);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    m_gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return id;
}

// Null gives the white texture and a non-zero handle is returned at once; otherwise the texture is
// uploaded here and its handle stored in the texture itself. Uploading can therefore happen in the
// middle of drawing a frame.
GLuint GlRenderer::textureFor(const Texture* texture)
{
    if (!texture)
        return m_white;
    if (texture->backendHandle)
        return texture->backendHandle;
    const auto width = static_cast<int>(texture->size().width);
    const auto height = static_cast<int>(texture->size().height);
    GLuint id = m_missing;
    const std::vector<std::uint8_t>& pixels = texture->pixels();
    // In-memory textures come this way even without pixels, as there is no file to fall back on.
    // The buffer must hold four bytes per pixel: 64 x 32 needs 8192. On any other size the upload
    // is skipped, since GL would read past the end or show garbage.
    if (!pixels.empty() || texture->isInMemory()) {
        if (pixels.size() == static_cast<std::size_t>(width) * height * 4)
            id = makeTexture(width, height, pixels.data());
        else
            log::error("gl", "texture " + texture->path() + " has the wrong pixel count");
    } else if (DecodedImage image = decodePngFile(texture->path()); !image.empty()) {
        // A picture file whose decoded pixels were released (or never kept).
        id = makeTexture(image.width, image.height, image.rgba.data());
    }
    // Must follow the upload: TexImage2D has copied the pixels by the time it returns.
    texture->releasePixels();
    if (id != m_missing && m_gl.GetError() != GL_NO_ERROR) {
        log::error("gl", "cannot upload " + texture->path() + " (too large for this GL?)");
        m_gl.DeleteTextures(1, &id);
        id = m_missing;
    }
    // A texture that failed keeps the stand-in so that it is not decoded again every frame.
    texture->backendHandle = id;
    // The reference keeps the texture alive until forget() has deleted its GL copy, and is the one
    // collectUnusedTextures() discounts.
    m_uploaded.emplace_back(texture);
    return id;
}

// Does not take the texture out of m_uploaded; callers do that or are discarding the list anyway.
void GlRenderer::forget(const Texture& texture)
{
    if (texture.backendHandle != m_missing)
        m_gl.DeleteTextures(1, &texture.backendHandle);
    texture.backendHandle = 0;
}

void GlRenderer::collectUnusedTextures()
{
    // The renderer's own reference is the last one: nothing can draw the texture again.
    auto unused = std::partition(
        m_uploaded.begin(), m_uploaded.end(), [](const Ref<const Texture>& t) { return t->refCount() > 1; });
    // Must run before the erase, which drops the last references and with them the handles to
    // delete.
    for (auto it = unused; it != m_uploaded.end(); ++it)
        forget(**it);
    m_uploaded.erase(unused, m_uploaded.end());
}

// Sets what the command depends on, whatever the command before it left behind. Stencil passes
// leave the blend function alone, since their colour writes are masked off.
void GlRenderer::applyCommandState(const DrawCommand& command)
{
    const bool stencilPass = command.kind != DrawCommand::Kind::Triangles;
    // Only a stencil with a threshold below 1 drops fragments.
    const bool alphaTest = stencilPass && command.alphaThreshold < 1;
    // -1 switches the shader's discard off, so ordinary triangles keep their fully transparent
    // fragments too.
    m_gl.Uniform1f(m_discardUniform, alphaTest ? command.alphaThreshold : -1.0f);
    const GLboolean colour = stencilPass ? GL_FALSE : GL_TRUE;
    m_gl.ColorMask(colour, colour, colour, colour);
    switch (command.kind) {
    case DrawCommand::Kind::Triangles:
        if (command.stencilLevel == 0) {
            m_gl.Disable(GL_STENCIL_TEST);
        } else {
            m_gl.Enable(GL_STENCIL_TEST);
            // Content at level n shows just where n nested masks overlap, as those are the pixels
            // counted up to n.
            m_gl.StencilFunc(GL_EQUAL, command.stencilLevel, 0xff);
            m_gl.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        }
        m_gl.BlendFunc(command.blend.src, command.blend.dst);
        break;
    case DrawCommand::Kind::StencilPush:
        m_gl.Enable(GL_STENCIL_TEST);
        // The command carries the new level. Pushing level 2 passes where the stencil is 1 and
        // raises it to 2, so a nested mask cannot reach outside its parent. Overlapping triangles
        // of one mask count once, because the pixel no longer equals 1 the second time.
        m_gl.StencilFunc(GL_EQUAL, command.stencilLevel - 1, 0xff);
        m_gl.StencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        break;
    case DrawCommand::Kind::StencilPop:
        m_gl.Enable(GL_STENCIL_TEST);
        // Carries the level being left: pixels at 2 go back to 1. The shape must cover what its
        // push covered, or pixels stay at the old level.
        m_gl.StencilFunc(GL_EQUAL, command.stencilLevel, 0xff);
        m_gl.StencilOp(GL_KEEP, GL_KEEP, GL_DECR);
        break;
    }
}

void GlRenderer::render(const DrawList& list, const Rect& view, int pixelWidth, int pixelHeight, Color4F clearColor)
{
    collectUnusedTextures();
    m_gl.Viewport(0, 0, pixelWidth, pixelHeight);
    // Clear obeys the colour and stencil masks, so both are opened first.
    m_gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    m_gl.StencilMask(0xff);
    m_gl.ClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    m_gl.ClearStencil(0);
    m_gl.Clear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Comes after the clear, so an empty scene still shows the clear colour, and before the
    // divisions by the view size.
    if (list.commands().empty() || view.size.width <= 0 || view.size.height <= 0)
        return;

    m_gl.UseProgram(m_program);
    // Scale and offset that take design points to GL's -1 to 1 range. With origin x -100 and width
    // 1000 the scale is 0.002 and the offset -0.8, so x = -100 lands on -1 and x = 900 on 1.
    m_gl.Uniform4f(m_viewUniform, 2 / view.size.width, 2 / view.size.height, -1 - 2 * view.origin.x / view.size.width,
        -1 - 2 * view.origin.y / view.size.height);
    m_gl.Disable(GL_DEPTH_TEST);
    m_gl.Disable(GL_CULL_FACE);
    m_gl.Enable(GL_BLEND);
    m_gl.ActiveTexture(GL_TEXTURE0);

    m_gl.BindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    m_gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(Vertex)),
        list.vertices().data(), GL_STREAM_DRAW);
    m_gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    m_gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)),
        list.indices().data(), GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    m_gl.EnableVertexAttribArray(kPosition);
    m_gl.EnableVertexAttribArray(kUv);
    m_gl.EnableVertexAttribArray(kColor);
    m_gl.VertexAttribPointer(
        kPosition, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
    m_gl.VertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    // GL_TRUE maps colour bytes 0 to 255 onto 0 to 1. With a buffer bound, the last argument is a
    // byte offset into it, not an address.
    m_gl.VertexAttribPointer(
        kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(Vertex, color)));

    for (const DrawCommand& command : list.commands()) {
        applyCommandState(command);
        // textureFor() may bind a texture of its own while uploading, so the bind has to come
        // after it, as it does here.
        m_gl.BindTexture(GL_TEXTURE_2D, textureFor(command.texture));
        // The start is given in bytes: firstIndex 6 becomes offset 24.
        m_gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(command.firstIndex * sizeof(std::uint32_t)));
    }
    m_gl.Disable(GL_STENCIL_TEST);
    m_gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

std::vector<std::uint8_t> GlRenderer::readPixels(int pixelWidth, int pixelHeight) const
{
    const auto rowBytes = static_cast<std::size_t>(pixelWidth) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * pixelHeight);
    m_gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    m_gl.ReadPixels(0, 0, pixelWidth, pixelHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // GL delivers the bottom row first. With a height of 3, output row 0 is taken from row 2 of
    // what was read.
    for (int y = 0; y < pixelHeight; ++y)
        std::memcpy(&topDown[y * rowBytes], &bottomUp[(pixelHeight - 1 - y) * rowBytes], rowBytes);
    return topDown;
}

} // namespace engine
