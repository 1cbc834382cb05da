// Writing the player's progress: the saved game at the start of every human
// turn (the largest board), the high scores and the settings. What a frame
// pays is the hand-over to the disk writer (savedGame, highScores,
// settings); the writer's thread then replaces each file in one step, its
// bytes on disk first (the *OnDisk figures: the time the frame would wait
// if it wrote itself).
#include "core/AppSettings.h"
#include "core/DiskWriter.h"
#include "core/FileSystem.h"
#include "core/PropertyFile.h"
#include "core/Random.h"
#include "rules/GameSession.h"
#include "rules/HighScoreTable.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidestLevel = 89;   // W = 43

std::string scratch(const char* name)
{
    const auto dir = std::filesystem::temp_directory_path() / "tintra-bench-saving";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// The widest board past its intro (its first human turn recorded), through the session.
std::unique_ptr<GameSession> widestGame(Random& random)
{
    GameSession::Config config;
    config.prices = {1, 2, 3, 5, 10, 15, 25, 30, 40, 50, 100};
    auto session = std::make_unique<GameSession>(GameSession::kClassic, config, random);
    session->restartAtLevel(kWidestLevel);
    for (int i = 0; i < 100 && session->field().state() != Field::kIdle; ++i) session->update(5000.0f);
    return session;
}

// The saved game's bytes, as the main menu stores them.
std::vector<unsigned char> savedGameBytes(const GameSession& session)
{
    PropertyFile file;
    file.setString("menudata.gamename", "tintra game");
    session.save(file);
    return file.bytes(PropertyFile::kSavedGameKey);
}

HighScoreTable fullTable()
{
    HighScoreTable table;
    for (int i = 0; i < 7; ++i) table.insert(0, 1000 - i, "Player " + std::to_string(i));
    return table;
}

// A file's bytes made and handed to the disk writer, per iteration.
template <class Bytes>
void handOver(benchmark::State& state, const char* name, Bytes bytes)
{
    const std::string path = scratch(name);
    DiskWriter writer;
    for (auto _ : state) writer.write(path, bytes());
    if (!writer.finish()) state.SkipWithError("write failed");
}

// A file's bytes made and written to disk in one step, per iteration.
template <class Bytes>
void onDisk(benchmark::State& state, const char* name, Bytes bytes)
{
    const std::string path = scratch(name);
    for (auto _ : state)
        if (!FileSystem::writeDiskFile(path, bytes())) state.SkipWithError("write failed");
}

void savedGame(benchmark::State& state)
{
    Random random(1);
    auto session = widestGame(random);
    handOver(state, "saved.dat", [&] { return savedGameBytes(*session); });
    state.counters["board_cells"] = session->field().presentCellCount();
}

void savedGameOnDisk(benchmark::State& state)
{
    Random random(1);
    auto session = widestGame(random);
    onDisk(state, "saved.dat", [&] { return savedGameBytes(*session); });
}

void highScores(benchmark::State& state)
{
    const HighScoreTable table = fullTable();
    handOver(state, "top7.tbl", [&] { return table.fileBytes(); });
}

void highScoresOnDisk(benchmark::State& state)
{
    const HighScoreTable table = fullTable();
    onDisk(state, "top7.tbl", [&] { return table.fileBytes(); });
}

void settings(benchmark::State& state)
{
    const AppSettings s;
    handOver(state, "dx.cfg", [&] { return s.fileBytes({}); });
}

void settingsOnDisk(benchmark::State& state)
{
    const AppSettings s;
    onDisk(state, "dx.cfg", [&] { return s.fileBytes({}); });
}

}  // namespace

BENCHMARK(savedGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(highScores)->Unit(benchmark::kMicrosecond);
BENCHMARK(settings)->Unit(benchmark::kMicrosecond);
BENCHMARK(savedGameOnDisk)->Unit(benchmark::kMicrosecond);
BENCHMARK(highScoresOnDisk)->Unit(benchmark::kMicrosecond);
BENCHMARK(settingsOnDisk)->Unit(benchmark::kMicrosecond);

