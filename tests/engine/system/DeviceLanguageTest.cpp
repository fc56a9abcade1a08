// Device language: locale names, and which of the locale variables wins.
#include "engine/system/DeviceLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using engine::DeviceLanguage;

namespace {

// Checks how locale names map to a language, and which environment variable supplies the name. The
// first test passes a table of names straight to the mapping. The second writes each row of its
// own table into the process environment through a guard object, then asks for the device
// language. The environment belongs to the whole process, so the guard has to outlive the changes
// made through it.
TEST(DeviceLanguage, FromALocaleName)
{
    // The language part has to match as a whole, in either case: "KO_kr" is Korean, while "kok_IN"
    // and "rue_UA" merely begin with a known code and give Other.
    const std::pair<const char*, DeviceLanguage> cases[] = {
        {"ko_KR.UTF-8", DeviceLanguage::Korean}, {"ko", DeviceLanguage::Korean},       {"KO_kr", DeviceLanguage::Korean},
        {"ko.UTF-8", DeviceLanguage::Korean},    {"ru_RU.UTF-8", DeviceLanguage::Russian}, {"ru_UA", DeviceLanguage::Russian},
        {"ru@latin", DeviceLanguage::Russian},   {"en_US.UTF-8", DeviceLanguage::Other}, {"C", DeviceLanguage::Other},
        {"POSIX", DeviceLanguage::Other},        {"", DeviceLanguage::Other},          {"kok_IN", DeviceLanguage::Other},
        {"rue_UA", DeviceLanguage::Other},       {"k", DeviceLanguage::Other},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(engine::languageOfLocale(locale), language) << locale;
}

// Sets the three variables for one scope and restores them afterwards.
class LocaleEnvironment {
public:
    LocaleEnvironment()
    {
        // The text is copied because a later setenv may invalidate the pointer from getenv. An
        // unset variable stays nullopt, so the destructor removes it instead of leaving it empty.
        for (int i = 0; i < 3; ++i)
            if (const char* value = std::getenv(kNames[i]))
                m_saved[i] = value;
    }
    ~LocaleEnvironment()
    {
        for (int i = 0; i < 3; ++i)
            set(i, m_saved[i] ? m_saved[i]->c_str() : nullptr);
    }
    void set(int index, const char* value) const
    {
        if (value)
            ::setenv(kNames[index], value, 1);
        else
            ::unsetenv(kNames[index]);
    }
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};

private:
    std::optional<std::string> m_saved[3];
};

TEST(DeviceLanguage, FirstNonEmptyOfLcAllLcMessagesLang)
{
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        DeviceLanguage expected;
    };
    // In the fourth row the empty LC_ALL is passed over and "en_GB.UTF-8" decides: the result is
    // Other, and the Korean LANG is not consulted.
    const Case cases[] = {
        {"ko_KR.UTF-8", "ru_RU.UTF-8", "en_US.UTF-8", DeviceLanguage::Korean},
        {nullptr, "ru_RU.UTF-8", "ko_KR.UTF-8", DeviceLanguage::Russian},
        {"", "", "ru_RU.UTF-8", DeviceLanguage::Russian},
        {"", "en_GB.UTF-8", "ko_KR.UTF-8", DeviceLanguage::Other},
        {nullptr, nullptr, nullptr, DeviceLanguage::Other},
    };
    const LocaleEnvironment environment;
    for (const auto& c : cases) {
        environment.set(0, c.lcAll);
        environment.set(1, c.lcMessages);
        environment.set(2, c.lang);
        EXPECT_EQ(engine::deviceLanguage(), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
    }
}

} // namespace
