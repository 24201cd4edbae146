// Painters of the sprites that carry meaning: each draws one picture on a
// canvas (paint.h). The sprite table names which sprite each one paints.
#pragma once
#include "datagen/paint.h"

namespace datagen {

using SpritePainter = void (*)(Canvas&);

// Main menu.
void PaintMenuCentre(Canvas& c);
void PaintMenuIdleHint(Canvas& c);
void PaintMenuPlay(Canvas& c);
void PaintMenuSavedGames(Canvas& c);
void PaintMenuSettings(Canvas& c);
void PaintMenuHighScores(Canvas& c);
void PaintMenuCredits(Canvas& c);
void PaintMenuQuit(Canvas& c);

// HUD and the panels behind text.
void PaintHudLeftPanel(Canvas& c);
void PaintHudRightPanel(Canvas& c);
void PaintHealthDot(Canvas& c);
void PaintGlideDot(Canvas& c);
void PaintLifeIcon(Canvas& c);
void PaintMapArrow(Canvas& c);
void PaintTextPanel(Canvas& c);
void PaintHelpPanel(Canvas& c);
void PaintMouseIcon(Canvas& c);
void PaintCloverA1(Canvas& c);
void PaintCloverA2(Canvas& c);
void PaintCloverA3(Canvas& c);
void PaintCloverA4(Canvas& c);
void PaintCloverB1(Canvas& c);
void PaintCloverB2(Canvas& c);
void PaintCloverB3(Canvas& c);
void PaintCloverB4(Canvas& c);
void PaintKeyGold(Canvas& c);
void PaintKeySilver(Canvas& c);
void PaintKeyRed(Canvas& c);
void PaintShadow(Canvas& c);
void PaintPlaneShadow(Canvas& c);
void PaintMenuCursor(Canvas& c);
void PaintFencePlanks(Canvas& c);
void PaintWaterClear(Canvas& c);
void PaintWaterMurky(Canvas& c);
void PaintWaterGlow(Canvas& c);

// Splash and title screens.
void PaintSplashLogo(Canvas& c);
void PaintTitleLogo(Canvas& c);
void PaintTitleSecondLogo(Canvas& c);
void PaintTitleFly(Canvas& c);
void PaintTitleBackdrop(Canvas& c);
void PaintTitleSwatter(Canvas& c);
void PaintLoseScreen(Canvas& c);
void PaintWinScreen(Canvas& c);

}  // namespace datagen
