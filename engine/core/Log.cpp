// Log sink: stderr, or the innermost live Capture.
#include "engine/core/Log.h"

#include <cstdio>

namespace engine::log {
namespace {
// Formats each message as one line and hands it to the innermost live capture, or else prints it
// to stderr. Captures form a stack linked through m_previous with g_capture at the top, so they
// must be destroyed in reverse order of creation.
Capture* g_capture = nullptr;
bool g_verbose = false;

const char* levelName(Level level)
{
    switch (level) {
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
    }
    return "";
}
} // namespace

void write(Level level, std::string_view tag, std::string_view message)
{
    std::string line;
    line.reserve(tag.size() + message.size() + 2);
    line.append(tag).append(": ").append(message);
    // Comes before the verbosity check, so a capture also receives Info lines that would not be
    // printed.
    if (g_capture) {
        g_capture->m_lines.push_back(std::move(line));
        return;
    }
    if (level == Level::Info && !g_verbose)
        return;
    std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
}

Capture::Capture() : m_previous(g_capture) { g_capture = this; }
Capture::~Capture() { g_capture = m_previous; }

bool Capture::contains(std::string_view text) const
{
    for (const auto& line : m_lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

void setVerbose(bool verbose) { g_verbose = verbose; }

} // namespace engine::log
