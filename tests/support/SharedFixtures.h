// Test helper: the third-party fixture files kept outside the repository, which a checkout may lack.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

namespace support {

// The skip message of a test that needs them.
inline constexpr const char* kNoSharedFixtures
    = "third-party fixtures not found (BRUSHTRAIL_SHARED_FIXTURES=\"" BRUSHTRAIL_SHARED_FIXTURES
      "\"): configure with -DBRUSHTRAIL_SHARED_FIXTURES=<folder> to run this test";

// The folder the build found the third-party fixtures in, or empty when it has none.
inline std::filesystem::path sharedFixtures()
{
    const std::filesystem::path folder = BRUSHTRAIL_SHARED_FIXTURES;
    std::error_code error;
    return !folder.empty() && std::filesystem::is_directory(folder, error) ? folder : std::filesystem::path();
}

} // namespace support

// Declares `folder` as the third-party fixtures folder, or skips the running test when there is
// none. In SetUp it also keeps the test body from running.
#define SHARED_FIXTURES_OR_SKIP(folder)                                                                                \
    [[maybe_unused]] const std::filesystem::path folder = support::sharedFixtures();                                   \
    if (folder.empty()) {                                                                                              \
        GTEST_SKIP() << support::kNoSharedFixtures;                                                                    \
    }
