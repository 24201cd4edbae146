// A scripted player for the loops that run their own frames (menus, screens):
// a fake frame clock that moves 20 ms a reading and calls the test's step once
// a reading, which is once a frame. The step may press keys for the frame
// being run.
#pragma once
#include <SDL.h>

#include <functional>

class ScriptedFrames {
public:
    explicit ScriptedFrames(std::function<void()> step);
    ~ScriptedFrames();
    ScriptedFrames(const ScriptedFrames&) = delete;
    ScriptedFrames& operator=(const ScriptedFrames&) = delete;

    // Clock readings so far.
    static int frames();
};

// A key as the running menu sees it this frame: the sample with the key down
// and the menu's navigation, then the key let go.
void PressKeyForMenu(SDL_Scancode key);
