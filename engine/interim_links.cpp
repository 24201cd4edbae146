#include "engine/interim_links.h"

void Interim_LoadGlobalSpritesIfChanged() {}

void Interim_SaveCameraPlacement() {}

void Interim_RestoreCameraPlacement() {}

void Interim_CalcAnaglyphEyeCamera(int) {}
