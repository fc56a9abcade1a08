// Test helper: the files of tests/fixtures/, whose folder the test program is built with.
#pragma once

#include "support/Files.h"

#include <filesystem>
#include <string>

namespace support {

// A file or folder below tests/fixtures/, such as "solutions".
inline std::filesystem::path fixture(const std::string& relative)
{
    return std::filesystem::path(BRUSHTRAIL_TEST_FIXTURES) / relative;
}

// A stage file of tests/fixtures/stages/.
inline std::filesystem::path fixtureStage(const std::string& name)
{
    return fixture("stages") / name;
}

// The headless player script that clears a fixture stage: "floors_ice" for floors_ice.json.
inline std::string fixtureSolution(const std::string& stage)
{
    return readFile(fixture("solutions") / (stage + ".txt"));
}

} // namespace support
