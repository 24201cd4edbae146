// The short 3D scene before each level, played over the level's song.
#pragma once

// The intro of gCurrentLevel, with the level's name shown in every language
// but English; any skip ends it.
void ShowLevelIntro();
