// Loading the OpenGL entry points from the current context.
#include "engine/platform/sdl/GlFunctions.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <string>

namespace engine::gl {

// Stops at the first missing entry point: pointers before it are set and those after it stay null,
// so the table may be used only after a true result.
bool Functions::load()
{
// The stringised name completes the "gl" prefix, decltype casts to the member's own signature, and
// the return leaves load() itself.
#define BRUSHTRAIL_GL_LOAD(name)                                                                                       \
    name = reinterpret_cast<decltype(name)>(SDL_GL_GetProcAddress("gl" #name));                                        \
    if (!name) {                                                                                                       \
        log::error("gl", std::string("missing entry point gl") + #name);                                               \
        return false;                                                                                                  \
    }
    BRUSHTRAIL_GL_FUNCTIONS(BRUSHTRAIL_GL_LOAD)
#undef BRUSHTRAIL_GL_LOAD
    return true;
}

} // namespace engine::gl
