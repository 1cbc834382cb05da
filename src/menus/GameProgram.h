#pragma once
#include "core/AppSettings.h"
#include "core/DiskWriter.h"
#include "core/Log.h"
#include "core/Random.h"
#include "media/PictureSet.h"
#include "widgets/MenuCursor.h"

#include <memory>
#include <string>

class Application;
class CSoundManager;
class FileSystem;
class GameResources;
class IntroWindow;
class MainMenuWindow;
class TextureManager;
class UiContext;
class UiResources;

// The whole program's life: start-up builds the managers in a fixed order,
// reads the settings, opens the window in the chosen mode, shows the intro
// picture while the game data loads and hands over to the main menu; shutdown
// stores the game in progress, the high scores and the settings and takes
// everything down in the reverse order. The player's state files live under
// stateDir ("data/dx.cfg", "data/top7.tbl", "data/saved.dat", "game.log");
// the game's own data is read relative to the current folder.
class GameProgram {
public:
    // stateDir: a folder path ending in '/', or "" for the current folder.
    // The games draw from one sequence started at `seed`.
    explicit GameProgram(std::string stateDir, uint32_t seed = Random::clockSeed());
    // Shuts down if that has not happened yet.
    ~GameProgram();
    GameProgram(const GameProgram&) = delete;
    GameProgram& operator=(const GameProgram&) = delete;

    // The player's folder for the state files: $XDG_DATA_HOME/tintra/ (made
    // on demand); "" (the current folder) when there is none.
    static std::string playerFolder();
    // The first run's window: the largest whole multiple of the canvas that
    // fits in 85 % of the desktop (at least the canvas itself).
    static void firstWindowSize(int desktopWidth, int desktopHeight, int& width, int& height);
    // Left when half the window lies beyond the desktop's edge: halved (one axis).
    static int correctedPosition(int position, int size, int desktopSize);

    // Everything up to the main menu with its saved game; makes stateDir's
    // "data/" folder on the first run. False when no window could be opened.
    bool startUp();
    // The frame loop; returns the exit code.
    int run();
    // Stores the game, the high scores and the settings; destroys everything.
    void shutDown();

    MainMenuWindow* mainMenu() const { return mainMenu_.get(); }
    // The window and its frame loop while the program runs, else null.
    Application* application() const { return app_.get(); }
    // The game's data (the main pack, then loose files) while the program runs, else null.
    FileSystem* files() const { return files_.get(); }
    // The choice between the main pictures and the finer ones, for every texture of the program.
    PictureSet& pictures() { return pictures_; }
    // The game screens' resources while the program runs, else null.
    GameResources* gameResources() const { return gameResources_.get(); }
    // What every window is given (the menus' pictures and the pointer) while the program runs, else null.
    UiContext* ui() const { return ui_.get(); }
    const std::string& stateDir() const { return stateDir_; }
    // The player's settings, read at start-up and written back at the end.
    AppSettings& settings() { return settings_; }
    // The sound effects while the program runs, else null.
    CSoundManager* sound() const { return sound_.get(); }

private:
    void giveIcon();
    void openWindow();
    void startSound();
    // Writes the settings with the window as it is now.
    void saveSettings();

    std::string stateDir_;
    // "game.log" in the state folder, from start-up to the end of shutdown.
    Log log_;
    // The games' random sequence, one for the whole run.
    Random random_;
    // Declared before everything that reads or changes them.
    AppSettings settings_;
    // Declared before everything that plays through it.
    std::unique_ptr<CSoundManager> sound_;
    // The game's data, and the pictures drawn at twice the pixels; declared
    // before everything that reads through them.
    std::unique_ptr<FileSystem> files_;
    std::unique_ptr<FileSystem> finePictures_;
    // Which of the two picture sets every texture of the program is read from.
    PictureSet pictures_;
    // The menus' pictures; declared before the menu resources loaded into it.
    std::unique_ptr<TextureManager> textures_;
    // The state files are written on its thread; declared before the menu, which writes through it.
    DiskWriter writer_;
    // Declared before the menu, which shows the games with them.
    std::unique_ptr<GameResources> gameResources_;
    // The menus' pictures and font, the pointer, and the context that hands
    // them to every window; declared before the menu, which draws with them.
    std::unique_ptr<UiResources> menuResources_;
    MenuCursor cursor_;
    std::unique_ptr<UiContext> ui_;
    std::unique_ptr<MainMenuWindow> mainMenu_;
    // The window, its frame loop and its screens, from start-up to shutdown.
    std::unique_ptr<Application> app_;
    bool running_ = false;
    bool windowOpened_ = false;
};
