#include "menus/GameProgram.h"

#include "core/AppSettings.h"
#include "core/Application.h"
#include "core/Canvas.h"
#include "core/FileSystem.h"
#include "core/GameFolder.h"
#include "core/Log.h"
#include "game/GameResources.h"
#include "media/CSoundManager.h"
#include "media/MusicPlayer.h"
#include "media/PictureSet.h"
#include "media/Sprite.h"
#include "media/Texture.h"
#include "media/TextureManager.h"
#include "menus/IntroWindow.h"
#include "menus/MainMenuWindow.h"
#include "menus/MenuScreen.h"
#include "platform/Cursor.h"
#include "platform/Display.h"
#include "platform/Paths.h"
#include "widgets/UiContext.h"
#include "widgets/UiResources.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kTitle = "Tintra";
constexpr const char* kSettingsFile = "data/dx.cfg";
constexpr const char* kLogFile = "game.log";
// The size of the window's icon, in pixels.
constexpr int kIconSize = 64;

// Chooses the picture set for the pixels the canvas is drawn over now; true
// when the set changed.
bool choosePictures(const Application& app, PictureSet& pictures)
{
    return pictures.select(app.windowWidth(), app.windowHeight(), kCanvasWidth, kCanvasHeight);
}

}  // namespace

GameProgram::GameProgram(std::string stateDir, uint32_t seed) : stateDir_(std::move(stateDir)), random_(seed) {}

GameProgram::~GameProgram()
{
    if (running_) shutDown();
}

std::string GameProgram::playerFolder()
{
    return platform::Paths::userDataDir();
}

void GameProgram::firstWindowSize(int desktopWidth, int desktopHeight, int& width, int& height)
{
    // Whole multiples keep every canvas pixel the same size on the screen.
    const int times = std::max(1, std::min(desktopWidth * 85 / 100 / kCanvasWidth,
                                           desktopHeight * 85 / 100 / kCanvasHeight));
    width = kCanvasWidth * times;
    height = kCanvasHeight * times;
}

int GameProgram::correctedPosition(int position, int size, int desktopSize)
{
    return desktopSize <= size / 2 + position ? position / 2 : position;
}

bool GameProgram::startUp()
{
    running_ = true;
    // The first run makes the folder the state files go to.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(stateDir_.empty() ? "." : stateDir_) / "data", ignored);
    log_.open(stateDir_ + kLogFile);
    files_ = std::make_unique<FileSystem>();
    FileSystem* fs = files_.get();
    textures_ = std::make_unique<TextureManager>(fs, pictures_);

    app_ = std::make_unique<Application>();
    Application* app = app_.get();
    app->setCanvasSize(kCanvasWidth, kCanvasHeight);
    // Textures go with the OpenGL context and come back with the next one
    // (the switch between window and full screen makes a new context), from
    // the picture set that suits the new window's pixels. A window that grows
    // or shrinks across the line between the sets loads its pictures again.
    app->setContextHooks([] { TextureManager::releaseAll(); },
                         [this, app] {
                             choosePictures(*app, pictures_);
                             TextureManager::uploadAll();
                         });
    app->setFrameHook([this, app] {
        if (sound_) sound_->update();
        if (choosePictures(*app, pictures_)) TextureManager::uploadAll();
    });
    // The desktop's full-screen shortcut works in every screen; a menu takes
    // it as its own F11 (the options window's box follows).
    app->setFullScreenKeyHook([app] {
        auto* menu = app->topWindow() ? nullptr : dynamic_cast<MenuScreen*>(app->topScreen());
        if (menu) menu->toggleScreenMode();
        else app->toggleFullScreen();
    });
    sound_ = std::make_unique<CSoundManager>();
    CSoundManager& sound = *sound_;
    // The settings file keeps the sound manager's swapped-channels switch.
    settings_.linkSoundInvert([&sound] { return sound.invert(); }, [&sound](bool on) { sound.setInvert(on); });

    fs->setPassword(FileSystem::kPackPassword);
    fs->openPack("data/data.pk");
    finePictures_ = std::make_unique<FileSystem>();
    FileSystem* fine = finePictures_.get();
    pictures_.offer(fs, fine->openPack(PictureSet::kFinePack) ? fine : nullptr, 2);

    settings_.resetToDefaults();
    settings_.load(stateDir_ + kSettingsFile);
    giveIcon();
    openWindow();
    if (!app->hasWindow()) return false;
    // From here on the player's settings are the program's to write back.
    windowOpened_ = true;

    // The windows' context stands from the first window on; the menus'
    // pictures are loaded after the game's.
    menuResources_ = std::make_unique<UiResources>();
    ui_ = std::make_unique<UiContext>(*menuResources_, cursor_, sound, app);
    // The picture stands while the rest loads.
    auto intro = std::make_unique<IntroWindow>(*ui_, *fs, pictures_);
    app->pushScreen(intro.get());
    app->render();
    app->swapBuffers();

    startSound();
    gameResources_ = std::make_unique<GameResources>(settings_, sound, *fs, pictures_);
    menuResources_->load(*textures_);

    mainMenu_ = std::make_unique<MainMenuWindow>(stateDir_, writer_, random_, *gameResources_, settings_, *ui_);
    mainMenu_->setSettingsSaver([this] { saveSettings(); });
    app->removeScreen(intro.get());
    app->pushScreen(mainMenu_.get());
    mainMenu_->loadSavedGame();
    intro.reset();

    cursor_.setSprite(menuResources_->cursorSprite());
    if (Sprite* cursor = cursor_.sprite()) cursor->setBlend(true);
    platform::Cursor::showSystem(false);
    return true;
}

void GameProgram::giveIcon()
{
    // The icon the desktop shows in its menus, drawn by the build.
    std::vector<uint8_t> bytes;
    if (!FileSystem::readDiskFile(GameFolder::iconPath("", kIconSize), bytes)) return;
    Image icon = decodePng(bytes.data(), bytes.size());
    if (icon.valid()) app_->setIcon(std::move(icon.pixels), icon.width, icon.height);
}

void GameProgram::openWindow()
{
    AppSettings& settings = settings_;
    Application* app = app_.get();
    int desktopWidth = 0;
    int desktopHeight = 0;
    if (platform::Display::desktopSize(desktopWidth, desktopHeight)) {
        if (!settings.windowSizeStored)
            firstWindowSize(desktopWidth, desktopHeight, settings.windowWidth, settings.windowHeight);
        settings.windowLeft = correctedPosition(settings.windowLeft, settings.windowWidth, desktopWidth);
        settings.windowTop = correctedPosition(settings.windowTop, settings.windowHeight, desktopHeight);
    }
    // A monitor that was unplugged since: the window comes back on the primary one, centred.
    int left = 0, top = 0, width = 0, height = 0;
    if (!platform::Display::onSomeMonitor(settings.windowLeft, settings.windowTop, settings.windowWidth,
                                          settings.windowHeight) &&
        platform::Display::primaryArea(left, top, width, height)) {
        settings.windowLeft = left + std::max(0, width - settings.windowWidth) / 2;
        settings.windowTop = top + std::max(0, height - settings.windowHeight) / 2;
    }
    if (!settings.fullScreen) {
        app->createWindow(kTitle, settings.windowLeft, settings.windowTop, settings.windowWidth,
                          settings.windowHeight);
        return;
    }
    app->createBareWindow(kTitle, settings.windowLeft, settings.windowTop, settings.windowWidth,
                          settings.windowHeight);
    app->setFullScreen(kCanvasWidth, kCanvasHeight);
}

void GameProgram::startSound()
{
    CSoundManager& sound = *sound_;
    sound.init();
    auto player = std::make_unique<MusicPlayer>(nullptr, files_.get());
    player->initDevice();
    sound.setEnabled(settings_.soundOn);
    player->setVolume(settings_.musicVolume);
    player->stop();
    // The application owns it from here: it services it once a frame.
    if (app_) app_->setMusic(std::move(player));
}

void GameProgram::saveSettings()
{
    Application* app = app_.get();
    AppSettings& settings = settings_;
    AppSettings::WindowState window{settings.windowLeft, settings.windowTop, false, settings.fullScreen};
    if (app) {
        int right = 0;
        int bottom = 0;
        // The size the player gave the window is the next run's.
        if (app->windowRect(window.left, window.top, right, bottom))
            app->windowedSize(settings.windowWidth, settings.windowHeight);
        window.minimised = app->isMinimized();
        window.fullScreen = app->isFullScreen();
    }
    writer_.write(stateDir_ + kSettingsFile, settings.fileBytes(window));
}

int GameProgram::run()
{
    return app_ ? app_->run(true) : 1;
}

void GameProgram::shutDown()
{
    if (!running_) return;
    running_ = false;
    // The window has gone; the music fades out rather than stopping dead.
    Application* app = app_.get();
    if (app) app->music().fadeOut();
    if (mainMenu_) mainMenu_->storeGame();
    mainMenu_.reset();
    // Nothing draws with the menus' pictures any more.
    ui_.reset();
    menuResources_.reset();

    // A start-up that never opened a window knows nothing of the player's
    // window and must not overwrite what the last real run stored.
    if (windowOpened_) saveSettings();
    windowOpened_ = false;
    // Everything written before the program goes.
    if (!writer_.finish()) log_.write("The saved game, the high scores or the settings could not be written");
    if (app) app->showWindow(false);

    cursor_.setSprite(nullptr);
    platform::Cursor::showSystem(true);

    // The music and the game's pictures are gone before the managers they read through.
    if (app) app->setMusic(nullptr);
    gameResources_.reset();
    textures_.reset();
    // The next start-up reads the main set until the window asks for more.
    pictures_ = PictureSet();
    finePictures_.reset();
    files_.reset();
    settings_.linkSoundInvert({}, {});
    sound_.reset();

    if (app) app->destroyWindow();
    app_.reset();
    log_.close();
}
