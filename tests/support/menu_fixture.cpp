/*
 * Runs the menu frame by frame from fake keyboard and mouse state. Setup starts SDL's events and
 * controllers before the test world, and teardown goes in the reverse order. Press, Click and
 * Start advance the menu through Frame, which applies the input before the menu and its objects
 * move. CellShows and TakeSound then read back what the menu displayed and played.
 */
#include "support/menu_fixture.h"

#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/render/atlas.h"
#include "engine/render/metaobjects.h"
#include "engine/render/sprites.h"
#include "framework/objects/text_mesh.h"
#include "framework/core/frame_timing.h"
#include "framework/core/guarded_alloc.h"
#include "framework/objects/input.h"
#include "framework/objects/input_internal.h"
#include "framework/core/localized_strings.h"
#include "framework/objects.h"
#include "framework/core/prefs.h"
#include "framework/objects/sound_effects.h"
#include "framework/core/data_file.h"
#include "frontend/menu/menu_internal.h"
#include "support/generated_data.h"
#include "support/screen_fixture.h"
#include "toolbox/sound/channel.h"
#include "toolbox/toolbox.h"

void StartMenuTestWorld() {
    StartScreenTestWorld();
    gMenuKeyColumn = 0;
    gMenuPadColumn = 0;
}

void EndMenuTestWorld() {
    // These globals outlive a test, so they are cleared to leave the next one no pointers to this
    // one's cells, cursor or menu.
    std::memset(gMenuCells, 0, sizeof(gMenuCells));
    gMenu = nullptr;
    gMenuCursor = nullptr;
    gMenuState = kMenuStateOff;
    EndScreenTestWorld();
}

void MenuTest::SetUp() {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    StartMenuTestWorld();
}

void MenuTest::TearDown() {
    EndMenuTestWorld();
    SDL_Quit();
}

void MenuTest::Frame() {
    InputFrameSample sample = {keys, SDL_NUM_SCANCODES, mouseButtons, 0, 0};
    ApplyInputFrame(sample);
    // Cleared after the input is applied, so the menu's step sees no mouse motion; tests hover
    // through HoverCell instead.
    gMouseMovedThisFrame = false;
    UpdateMenuState();
    MoveObjects();
}

// The second frame, with the key up, lets a following Press of the same key count as a new one.
void MenuTest::Press(int scancode) {
    keys[scancode] = 1;
    Frame();
    keys[scancode] = 0;
    Frame();
}

void MenuTest::Click(int button) {
    // SDL_BUTTON turns a button number into its bit, so button 3 sets the value 4.
    mouseButtons |= SDL_BUTTON(button);
    Frame();
    mouseButtons &= ~SDL_BUTTON(button);
    Frame();
}

void MenuTest::Start(const MenuItem* set, const MenuStyle* style) {
    StartMenuRun(set, style);
    // The limit of 200 frames turns a fade that never ends into a failed check instead of a hang.
    for (int i = 0; i < 200 && gMenuState == kMenuStateFadeIn; i++) Frame();
    ASSERT_EQ(gMenuState, kMenuStateReady);
    // Drops any sound from the opening, so the next TakeSound reports only what the test caused.
    TakeSound();
}

void MenuTest::HoverCell(int row, int column) {
    ASSERT_NE(gMenuCells[row][column], nullptr);
    OGLRect r = TextMesh_GetExtents(gMenuCells[row][column]);
    UpdateMenuMouseHover((r.left + r.right) / 2, (r.top + r.lower) / 2);
}

// Lays the text out again with the same atlas and compares texture coordinates, which identify the
// glyphs; positions are not compared, so placement does not matter.
bool MenuTest::CellShows(int row, int column, const char* text) {
    ObjNode* cell = gMenuCells[row][column];
    if (!cell) return false;
    const MOVertexArrayData* mesh = GetQuadMeshWithin(cell);
    TextMetrics m;
    ComputeMetrics(gAtlases[1], text, 0, &m);
    // Each glyph quad has four points, so five quads need exactly 20.
    if (mesh->numPoints != 4 * m.numQuads) return false;
    // The spare element keeps the arrays from being empty when the text has no quads.
    std::vector<Point3D> points(size_t(4 * m.numQuads) + 1);
    std::vector<TexCoord> uvs(size_t(4 * m.numQuads) + 1);
    Atlas_GenerateQuads(gAtlases[1], text, 0, &m, points.data(), uvs.data());
    for (int i = 0; i < 4 * m.numQuads; i++) {
        if (uvs[size_t(i)].u != mesh->uvs[0][i].u || uvs[size_t(i)].v != mesh->uvs[0][i].v) return false;
    }
    return true;
}

MenuTest::Sound MenuTest::TakeSound() {
    Sound s = {-1, 0, 0};
    // The values are copied out before the channels are stopped; effect stays -1 when there is no
    // last channel or it holds no effect.
    int channel = gLastEffectChannel;
    if (channel >= 0 && gChannelInfo[channel].effectNum >= 0) {
        s.effect = gChannelInfo[channel].effectNum;
        s.volume = gChannelInfo[channel].leftVolume;
        s.rate = SoundChannelAt(channel)->impl->pitchMultiplier;
    }
    StopAllEffectChannels();
    return s;
}
