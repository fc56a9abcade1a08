// Shared set-up of the entry point's tests: the headless player on a fixture stage in this
// process, and runs of the real game executable with their exit status and output.
#pragma once

#include "app/GAppDelegate.h"
#include "app/HeadlessPlayer.h"
#include "game/field/FieldTestSupport.h"
#include "support/Command.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace playertest {

using support::lastLine;
using support::lines;

// The headless player in this process, on a fixture stage played as stage 1-1.
class PlayerTest : public fieldtest::EngineTest {
protected:
    void TearDown() override
    {
        m_player.reset();
        fieldtest::EngineTest::TearDown();
    }

    // Starts the game on the fixture, played as stage chapter:level; false (with a test failure)
    // when no stage comes.
    bool start(const std::string& fixture, DenGame::HeadlessPlayer::Options options = {}, int chapter = 1,
        int level = 1)
    {
        DenGame::g_chapter = chapter;
        DenGame::g_level = level;
        DenGame::setStageFileOverride(chapter, level, fieldtest::fixtureStage(fixture));
        m_player = std::make_unique<DenGame::HeadlessPlayer>(m_out, options);
        const bool started = m_player->start(m_app);
        EXPECT_TRUE(started) << "the stage of " << fixture << " never came on screen";
        return started;
    }
    // Starts the game at the tutorial, through its loading scene, as `--scene tutorial` does;
    // `fixture`, when given, stands in for the tutorial's stage file.
    bool startTutorial(const std::string& fixture = {}, DenGame::HeadlessPlayer::Options options = {})
    {
        if (!fixture.empty())
            DenGame::setStageFileOverride(1, 0, fieldtest::fixtureStage(fixture));
        m_player = std::make_unique<DenGame::HeadlessPlayer>(m_out, options);
        const bool started = m_player->start(m_tutorialApp);
        EXPECT_TRUE(started) << "the tutorial never came on screen";
        return started;
    }
    // Plays the script's commands; false (with a test failure) when the script does not parse
    // or stops at a command that finds nothing to act on.
    bool play(const std::string& script)
    {
        const auto error = playUntilError(script);
        EXPECT_FALSE(error) << "line " << error->line << ": " << error->message;
        return !error;
    }
    // Plays the script's commands and hands back where and why it stopped, if it did.
    std::optional<DenGame::PlayScriptError> playUntilError(const std::string& script)
    {
        DenGame::PlayScriptError error;
        const auto commands = DenGame::parsePlayScript(script, error);
        if (!commands)
            return error;
        return m_player->play(*commands);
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
    // Plays the fixture stage's solution from the stage's start: the stage is cleared with
    // every item used, the fox never dies and every idle settles.
    void expectSolutionClears(const std::string& stage)
    {
        ASSERT_TRUE(start(stage + ".json"));
        ASSERT_TRUE(play(support::fixtureSolution(stage)));
        const std::string state = lastLine(output(), "state ");
        EXPECT_NE(state.find(" result=cleared items=none"), std::string::npos) << state;
        EXPECT_TRUE(linesStartingWith("event EVT_FOX_DIE").empty());
        EXPECT_TRUE(linesStartingWith("idle timeout").empty());
    }

private:
    std::ostringstream m_out;
    DenGame::GAppDelegate m_app { DenGame::GFirstScene::Stage };
    DenGame::GAppDelegate m_tutorialApp { DenGame::GFirstScene::Tutorial };
    std::unique_ptr<DenGame::HeadlessPlayer> m_player;
};

using support::RunResult;
using support::runCommand;
using support::shellQuoted;

// ASAN_OPTIONS for a run of the game in a window: those given, without the leak check. The GL
// and X libraries keep allocations that the sanitizer build cannot tell from leaks once they are
// unloaded at exit; the headless runs check the game's own memory.
inline std::string windowedSanitizerOptions()
{
    std::string options;
    if (const char* given = std::getenv("ASAN_OPTIONS"))
        options = given;
    return options + ":detect_leaks=0";
}

inline std::string fixture(const std::string& name)
{
    return fieldtest::fixtureStage(name).string();
}
#ifdef BRUSHTRAIL_PLAYER_SCRIPTS
inline std::string script(const std::string& name)
{
    return (std::filesystem::path(BRUSHTRAIL_PLAYER_SCRIPTS) / name).string();
}
#endif

} // namespace playertest
