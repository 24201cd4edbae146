#include "framework/game/startup.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <vector>

#include "engine/render/atlas.h"
#include "engine/render/ogl.h"
#include "engine/view/particles.h"
#include "engine/render/qv3d.h"
#include "framework/objects/skeleton.h"
#include "engine/render/sprites.h"
#include "framework/core/alerts.h"
#include "framework/objects/input.h"
#include "framework/core/localized_strings.h"
#include "framework/game/main_loop.h"
#include "framework/objects.h"
#include "framework/core/prefs.h"
#include "framework/objects/sound_effects.h"
#include "engine/render/tunnel_file.h"
#include "framework/core/window.h"
#include "framework/core/window_host.h"
#include "toolbox/core.h"
#include "toolbox/files.h"
#include "world/terrain.h"
#include "world/water.h"
#include "framework/core/data_file.h"

namespace {

constexpr const char* kDataFolderMarker = ":Skeletons:Grasshopper.qv3d";

// The candidate is anchored by its "Skeletons" entry, so the FSSpec's parID is
// the data folder itself; it qualifies when the marker file is there. Returns
// why it does not, or nothing.
std::string DataFolderRefusal(const std::filesystem::path& candidate) {
    std::error_code error;
    if (!std::filesystem::exists(candidate, error)) return "no such folder";
    if (!std::filesystem::is_directory(candidate, error)) return "not a folder";
    gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(candidate / "Skeletons");
    FSSpec marker;
    if (FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, kDataFolderMarker, &marker) != noErr) {
        return std::string("no \"") + kDataFolderMarker + "\" inside";
    }
    return {};
}

// The folder of the running file itself, links resolved, so a start through
// PATH or a link from elsewhere finds the Data beside the real executable;
// argv[0]'s folder only when the system cannot say.
std::string ExecutableFolder(const char* argv0) {
    if (char* base = SDL_GetBasePath()) {
        std::string folder = base;
        SDL_free(base);
        return folder;
    }
    if (!argv0) return {};
    return std::filesystem::path(argv0).parent_path().string();
}

// With no display SDL falls back on a video driver that shows nothing, and
// the game would run on where no one can see it. A driver the player names
// is taken as asked.
void RefuseVideoWithoutDisplay() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const char* driver = SDL_GetCurrentVideoDriver();
    if ((asked && *asked) || VideoDriverShowsWindows(driver)) return;
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "No display to show the window on (SDL's video driver: %s).\n",
                 driver ? driver : "none");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("Couldn't initialize SDL video subsystem.");
}

void LoadControllerMappings(const std::string& dataFolder) {
    std::filesystem::path db = std::filesystem::path(dataFolder) / "System" / "gamecontrollerdb.txt";
    SDL_RWops* rw = SDL_RWFromFile(db.string().c_str(), "rb");
    if (SDL_GameControllerAddMappingsFromRW(rw, 1) == -1) {
        ShowMessageBox(SDL_MESSAGEBOX_WARNING, "Bramblet 2", "Couldn't load gamecontrollerdb.txt!", gSDLWindow);
    }
}

}  // namespace

std::string FindDataFolder(const char* exeFolder) {
    std::vector<std::filesystem::path> candidates;
    if (exeFolder && *exeFolder) candidates.push_back(std::filesystem::path(exeFolder) / "Data");
    candidates.push_back(std::filesystem::path("Data"));
    std::string tried;
    for (const auto& raw : candidates) {
        std::filesystem::path candidate = raw.lexically_normal();
        const std::string refusal = DataFolderRefusal(candidate);
        if (refusal.empty()) return candidate.string();
        std::error_code error;
        const std::filesystem::path shown = std::filesystem::absolute(candidate, error);
        tried += "  " + (error ? candidate : shown).string() + ": " + refusal + "\n";
    }
    std::fprintf(stderr, "The Data folder is in none of these folders:\n%s", tried.c_str());
    std::fflush(stderr);
    throw std::runtime_error("Couldn't find the Data folder.");
}

void Boot(int argc, char** argv) {
    const char* argv0 = argc > 0 ? argv[0] : nullptr;

    // A file-size limit must fail the write of the player's files with an
    // error the game reports, not end the game halfway through it.
    signal(SIGXFSZ, SIG_IGN);

    SDL_LogSetAllPriority(SDL_LOG_PRIORITY_INFO);
    Kestrix::Init();
    LoadPrefs();

    for (;;) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error("Couldn't initialize SDL video subsystem.");
        RefuseVideoWithoutDisplay();

        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);

        int msaa = gPrefs.antialiasingLevel;
        if (msaa != 0) {
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 1 << msaa);
        }

        int display = gPrefs.displayNum;
        if (display >= SDL_GetNumVideoDisplays()) display = 0;

        int width, height;
        GetDefaultWindowSize(display, &width, &height);

        gSDLWindow = SDL_CreateWindow("Bramblet 2 (4.0.0)", SDL_WINDOWPOS_UNDEFINED_DISPLAY(display),
                                      SDL_WINDOWPOS_UNDEFINED_DISPLAY(display), width, height,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE |
                                          SDL_WINDOW_ALLOW_HIGHDPI);
        if (gSDLWindow) break;
        if (msaa == 0) throw std::runtime_error("Couldn't create SDL window.");
        std::printf("Couldn't create SDL window with the requested MSAA level. Retrying without MSAA...\n");
        gPrefs.antialiasingLevel = 0;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    std::string dataFolder = FindDataFolder(ExecutableFolder(argv0).c_str());

    SDL_Init(SDL_INIT_GAMECONTROLLER);
    LoadControllerMappings(dataFolder);

    SetFullscreenMode(true);
}

void ShutdownGame() {
    SavePrefsOrAlert();
    DisposeObjectManager();
    DisposeSkeletonManager();
    DisposeEffects();
    DisposeTunnel();
    DisposeTerrainData();
    FreeWaterData();
    DisposeAllQV3DContainers();
    DisposeAllSpriteGroups();
    DisposeAllAtlases();
    OGL_DisposeContext(&gGameView);
    ShutdownSoundManager();
    DisposeLocalizedStrings();
    ShutdownInput();
}

int GameMain(int argc, char** argv) {
    int status = 0;
    std::string error;
    InstallGameRoutines();
    try {
        Boot(argc, argv);
        RunGame();
    } catch (const Kestrix::QuitRequest&) {
        // A normal quit; a fatal alert also ends here, with a failing status.
        if (FatalAlertWasShown()) status = 1;
    } catch (const std::exception& e) {
        error = e.what();
        if (const char* file = DataFileOfEscapedError()) error += std::string("\n") + file;
        status = 1;
    } catch (...) {
        error = "unknown";
        status = 1;
    }

    // The report first: the teardown below must not stand between the fault
    // and the player's word of it.
    if (!error.empty()) {
        std::cerr << "Uncaught exception: " << error << "\n" << std::flush;
        PrepareForSystemDialog();
        ShowMessageBox(0, "Bramblet 2", error.c_str(), nullptr);
    }

    // The same order as a normal quit, whatever ended the run (a fault in a
    // level's set-up leaves the context up): the GL context before its
    // window, then SDL. A software GL driver left with the context of a gone
    // window can block SDL_Quit for good.
    OGL_DisposeContext(&gGameView);
    Kestrix::Shutdown();
    if (gSDLWindow) {
        SDL_DestroyWindow(gSDLWindow);
        gSDLWindow = nullptr;
    }
    SDL_Quit();
    return status;
}
