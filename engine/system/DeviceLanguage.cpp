// Device language from the locale variables, in the order POSIX gives them precedence.
#include "engine/system/DeviceLanguage.h"

#include <cstdlib>

namespace engine {
namespace {
// True when the locale's language part (before "_", ".", "@" or "-") is `code`, in any case.
bool languageIs(std::string_view locale, std::string_view code) noexcept
{
    if (locale.size() < code.size())
        return false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = locale[i];
        if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != code[i])
            return false;
    }
    if (locale.size() == code.size())
        return true;
    const char next = locale[code.size()];
    return next == '_' || next == '.' || next == '@' || next == '-';
}
} // namespace

DeviceLanguage languageOfLocale(std::string_view locale) noexcept
{
    if (languageIs(locale, "ko"))
        return DeviceLanguage::Korean;
    if (languageIs(locale, "ru"))
        return DeviceLanguage::Russian;
    return DeviceLanguage::Other;
}

DeviceLanguage deviceLanguage()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(name); value && *value)
            return languageOfLocale(value);
    }
    return DeviceLanguage::Other;
}

} // namespace engine
