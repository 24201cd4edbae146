// A menu run without a window: an in-memory font atlas in the font slot, a
// global sprite group for the cursor, the generated data folder's strings and
// main sound bank, and frames driven from a fake keyboard and mouse.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "frontend/menu/menu.h"

struct ObjNode;

// What every menu test needs besides SDL itself; the end leaves SDL running.
void StartMenuTestWorld();
void EndMenuTestWorld();

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame: the fake sample, then the menu's step and the move pass.
    void Frame();
    // Down for one frame, then up for one frame.
    void Press(int scancode);
    void Click(int button);
    // Runs frames until the fade-in is over.
    void Start(const MenuItem* set, const MenuStyle* style = nullptr);
    // Points the mouse at the middle of a cell, as a frame with motion would.
    void HoverCell(int row, int column);

    // True when the cell holds exactly the glyphs of `text`.
    static bool CellShows(int row, int column, const char* text);

    // The last effect played since the last check (-1 none), its volume and rate.
    struct Sound {
        int effect;
        float volume;
        double rate;
    };
    Sound TakeSound();

    uint8_t keys[SDL_NUM_SCANCODES] = {};
    uint32_t mouseButtons = 0;
};
