// Tagged log lines for run-time failures (a missing file, a malformed plist). Tests can capture
// the lines they provoke on purpose instead of printing them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { Info, Warning, Error };

void write(Level level, std::string_view tag, std::string_view message);
inline void info(std::string_view tag, std::string_view message) { write(Level::Info, tag, message); }
inline void warning(std::string_view tag, std::string_view message) { write(Level::Warning, tag, message); }
inline void error(std::string_view tag, std::string_view message) { write(Level::Error, tag, message); }

// While alive, log lines go to this object instead of stderr ("tag: message" each).
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    [[nodiscard]] const std::vector<std::string>& lines() const noexcept { return m_lines; }
    [[nodiscard]] bool contains(std::string_view text) const;

private:
    friend void write(Level, std::string_view, std::string_view);
    std::vector<std::string> m_lines;
    Capture* m_previous = nullptr;
};

// Info lines are dropped unless verbose; warnings and errors always go out.
void setVerbose(bool verbose);

} // namespace engine::log
