// Shared set-up of the entry point's tests: the headless player on a fixture stage in this
// process, and runs of the real game executable with their exit status and output.
#pragma once

#include "app/GAppDelegate.h"
#include "app/HeadlessPlayer.h"
#include "game/field/FieldTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace playertest {

// The lines of a text, without their line ends.
inline std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

// The headless player in this process, on a fixture stage played as stage 1-1.
class PlayerTest : public fieldtest::EngineTest {
protected:
    void TearDown() override
    {
        m_player.reset();
        fieldtest::EngineTest::TearDown();
    }

    // Starts the game on the fixture; false (with a test failure) when no stage comes.
    bool start(const std::string& fixture, DenGame::HeadlessPlayer::Options options = {})
    {
        DenGame::g_chapter = 1;
        DenGame::g_level = 1;
        DenGame::setStageFileOverride(1, 1, fieldtest::fixtureStage(fixture));
        m_player = std::make_unique<DenGame::HeadlessPlayer>(m_out, options);
        const bool started = m_player->start(m_app);
        EXPECT_TRUE(started) << "the stage of " << fixture << " never came on screen";
        return started;
    }
    // Plays the script's commands; false (with a test failure) when the script does not parse.
    bool play(const std::string& script)
    {
        DenGame::PlayScriptError error;
        const auto commands = DenGame::parsePlayScript(script, error);
        EXPECT_TRUE(commands) << "line " << error.line << ": " << error.message;
        if (!commands)
            return false;
        m_player->play(*commands);
        return true;
    }
    // Everything the player wrote so far.
    [[nodiscard]] std::vector<std::string> output() const { return lines(m_out.str()); }
    // The lines that start with `prefix`.
    [[nodiscard]] std::vector<std::string> linesStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> result;
        for (const std::string& line : output())
            if (line.starts_with(prefix))
                result.push_back(line);
        return result;
    }

private:
    std::ostringstream m_out;
    DenGame::GAppDelegate m_app;
    std::unique_ptr<DenGame::HeadlessPlayer> m_player;
};

struct RunResult {
    // The exit status, or -1 when the program did not exit normally.
    int status = -1;
    // Standard output and standard error together.
    std::string output;
};

inline std::string shellQuoted(const std::string& word)
{
    return "'" + word + "'";
}

// Runs a shell command line, collecting what it prints.
inline RunResult runCommand(const std::string& commandLine)
{
    RunResult result;
    FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        result.output.append(buffer, n);
    const int status = pclose(pipe);
    if (status != -1 && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    return result;
}

inline std::string fixture(const std::string& name)
{
    return fieldtest::fixtureStage(name).string();
}
inline std::string script(const std::string& name)
{
    return (std::filesystem::path(BRUSHTRAIL_PLAYER_SCRIPTS) / name).string();
}

} // namespace playertest
