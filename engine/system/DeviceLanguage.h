// The language the device is set to, from the POSIX locale environment.
#pragma once

#include <string_view>

namespace engine {

enum class DeviceLanguage { Korean, Russian, Other };

// From the first non-empty of LC_ALL, LC_MESSAGES and LANG: "ko..." is Korean, "ru..." Russian,
// anything else (or nothing set) Other.
[[nodiscard]] DeviceLanguage deviceLanguage();
// The language of one locale name such as "ko_KR.UTF-8", "ru", "C".
[[nodiscard]] DeviceLanguage languageOfLocale(std::string_view locale) noexcept;

} // namespace engine
