// Writing the player's progress: the saved game at the start of every human
// turn (the largest board), the high scores and the settings, each to a
// scratch file and replaced in one step, as the game does while it runs.
#include "core/AppSettings.h"
#include "core/PropertyFile.h"
#include "core/Random.h"
#include "rules/GameSession.h"
#include "ui/HighScoreTable.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kWidestLevel = 89;   // W = 43

std::string scratch(const char* name)
{
    const auto dir = std::filesystem::temp_directory_path() / "tintra-bench-saving";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// The widest board past its intro, after one human move, through the session.
std::unique_ptr<GameSession> widestGame()
{
    Random::shared().seed(1);
    GameSession::Config config;
    config.prices = {1, 2, 3, 5, 10, 15, 25, 30, 40, 50, 100};
    auto session = std::make_unique<GameSession>(GameSession::kClassic, config);
    session->restartAtLevel(kWidestLevel);
    for (int i = 0; i < 100 && session->field().state() != Field::kIdle; ++i) session->update(5000.0f);
    return session;
}

void savedGame(benchmark::State& state)
{
    auto session = widestGame();
    const std::string path = scratch("saved.dat");
    for (auto _ : state) {
        PropertyFile file;
        file.setString("menudata.gamename", "tintra game");
        session->save(file);
        if (!file.save(path, PropertyFile::kSavedGameKey)) state.SkipWithError("write failed");
    }
    state.counters["board_cells"] = session->field().presentCellCount();
}

void highScores(benchmark::State& state)
{
    HighScoreTable table;
    for (int i = 0; i < 7; ++i) table.insert(0, 1000 - i, "Player " + std::to_string(i));
    const std::string path = scratch("top7.tbl");
    for (auto _ : state)
        if (!table.saveFile(path)) state.SkipWithError("write failed");
}

void settings(benchmark::State& state)
{
    AppSettings& s = AppSettings::instance();
    s.resetToDefaults();
    const std::string path = scratch("dx.cfg");
    for (auto _ : state)
        if (!s.save(path)) state.SkipWithError("write failed");
}

}  // namespace

BENCHMARK(savedGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(highScores)->Unit(benchmark::kMicrosecond);
BENCHMARK(settings)->Unit(benchmark::kMicrosecond);

