// The OpenGL entry points the renderer uses, loaded through SDL so that one binary runs on
// desktop GL (2.1 and later) and on GLES2-style contexts alike.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>

namespace engine::gl {

// Each entry X(Name) becomes a pointer `Name` loaded from "glName".
// clang-format off
#define BRUSHTRAIL_GL_FUNCTIONS(X) \
    X(ActiveTexture) X(AttachShader) X(BindAttribLocation) X(BindBuffer) X(BindTexture) \
    X(BlendFunc) X(BufferData) X(Clear) X(ClearColor) X(ClearStencil) X(ColorMask) X(CompileShader) \
    X(CreateProgram) X(CreateShader) X(DeleteBuffers) X(DeleteProgram) X(DeleteShader) \
    X(DeleteTextures) X(Disable) X(DrawElements) X(Enable) X(EnableVertexAttribArray) \
    X(GenBuffers) X(GenTextures) X(GetError) X(GetProgramInfoLog) X(GetProgramiv) \
    X(GetShaderInfoLog) X(GetShaderiv) X(GetString) X(GetUniformLocation) X(LinkProgram) \
    X(PixelStorei) X(ReadPixels) X(ShaderSource) X(StencilFunc) X(StencilMask) X(StencilOp) \
    X(TexImage2D) X(TexParameteri) X(Uniform1f) X(Uniform1i) X(Uniform4f) X(UseProgram) \
    X(VertexAttribPointer) X(Viewport)
// clang-format on

struct Functions {
#define BRUSHTRAIL_GL_DECLARE(name) decltype(&::gl##name) name = nullptr;
    BRUSHTRAIL_GL_FUNCTIONS(BRUSHTRAIL_GL_DECLARE)
#undef BRUSHTRAIL_GL_DECLARE

    // Needs a current context. False (and a log line naming the first missing one) when an
    // entry point is missing.
    [[nodiscard]] bool load();
};

} // namespace engine::gl
