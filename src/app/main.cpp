// The tintra program: opens the game's window and runs the frame loop.
#include "app/PatternScreen.h"
#include "core/Application.h"
#include "media/CSoundManager.h"
#include "media/TextureManager.h"
#include "platform/Display.h"
#include "platform/Paths.h"

#include <filesystem>
#include <system_error>

int main()
{
    // The game's data paths are relative to the folder of the program.
    std::string dir = platform::Paths::executableDir();
    std::error_code ignored;
    if (!dir.empty()) std::filesystem::current_path(dir, ignored);

    Application* app = Application::create("main");
    app->setCanvasSize(800, 600);
    app->setContextHooks([] { TextureManager::releaseAll(); }, [] { TextureManager::uploadAll(); });
    app->setFrameHook([] { CSoundManager::instance().update(); });

    int desktopWidth = 800;
    int desktopHeight = 600;
    platform::Display::desktopSize(desktopWidth, desktopHeight);
    if (!app->createWindow("Tintra", (desktopWidth - 800) / 2, (desktopHeight - 600) / 2, 800, 600)) {
        Application::destroyInstance();
        return 1;
    }

    PatternScreen screen;
    app->pushScreen(&screen);
    int code = app->run(true);

    app->destroyWindow();
    Application::destroyInstance();
    CSoundManager::destroyInstance();
    return code;
}
