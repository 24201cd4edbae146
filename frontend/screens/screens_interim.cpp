#include "frontend/screens/screens_interim.h"

#include "engine/camera.h"
#include "framework/level_state.h"
#include "world/terrain.h"

bool gInterimRestoredFromSavedGame = false;

void Interim_DoSplashScreen() {}
void Interim_DoTitleScreen() {}
void Interim_DoMainMenu() { gCurrentLevel = LEVEL_NUM_GARDEN; }
void Interim_DoHighScoresScreen() {}
void Interim_ShowLevelIntro() {}
void Interim_DoLoseScreen() {}
void Interim_DoWinScreen() {}
void Interim_DoBonusScreen() {}
void Interim_DoPauseMenu() {}
void Interim_UpdateTerrainDuringFade() { UpdateActiveSuperTiles(gCameraLastFrom.x, gCameraLastFrom.z); }
void Interim_InitInfobar() {}
void Interim_DisposeInfobar() {}
void Interim_InitHelpMessages() {}
void Interim_DisplayHelpMessage(int16_t, int, float) {}
