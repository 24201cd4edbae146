#include "framework/prefs.h"

Prefs gPrefs;

void LoadPrefs() {
    gPrefs = Prefs();
}

void SavePrefs() {
}
