// The maker's logo, shown once at start-up.
#pragma once

constexpr float SPLASH_SCREEN_SECONDS = 8.0f;

void DoSplashScreen();

// One frame's end test of the splash after the input step: a skip press ends
// it at once, before the time left is counted down; otherwise it ends when
// the time runs out.
bool SplashScreenIsOver(float* secondsLeft);
