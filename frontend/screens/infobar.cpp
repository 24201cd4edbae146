/*
 * Draws the in-game HUD from one custom-draw object that InitInfobar creates for the level.
 * DrawInfobar works out where the edges of the 2D space lie and hands these anchors to each part,
 * which places itself relative to them. Game state is read afresh from the player status and quest
 * counters on each draw; only the key's pulse and the fades of the counter rows are kept between
 * frames.
 */
#include "frontend/screens/infobar.h"

#include <cmath>

#include "engine/render/draw_batch.h"
#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/core/prefs.h"
#include "frontend/overlay/help_messages.h"
#include "frontend/screens/infobar_internal.h"
#include "engine/render/logical_2d.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/player/player.h"

float gInfobarKeyPhase = 0;
float gRedCloverRowFade = 0;
float gFishRowFade = 1;
float gReceptacleRowFade = 1;

namespace {

enum : int {
    kLeftPanelSprite = 0,
    kRightPanelSprite = 1,
    kLifeSprite = 4,
    kCloverPieceASprite = 8,
    kCloverPieceBSprite = 12,
    kFirstKeySprite = 18,
};

void DrawPanels(const InfobarAnchors& a) {
    DrawInfobarSprite(a.left, a.top - 7, 230, kLeftPanelSprite);
    DrawInfobarSprite(a.right - 71, a.top - 7, 80, kRightPanelSprite);
}

// The first life is the one being played.
void DrawSpareLives(const InfobarAnchors& a) {
    // With three lives two icons appear, at 170 and 194 from the left; with none the count is -1
    // and the loop does not run.
    const int spare = int(gPlayerStatus.lives) - 1;
    for (int i = 0; i < spare; i++) DrawInfobarSprite(a.left + 170 + 24 * float(i), a.top, 30, kLifeSprite);
}

void DrawKey(const InfobarAnchors& a) {
    gInfobarKeyPhase += 3 * InfobarFrameStep();
    // The width swings between 34 and 46 about a fixed centre.
    const float size = 40 + 6 * std::sin(gInfobarKeyPhase);
    for (int i = 0; i < 3; i++) {
        if (!gPlayerStatus.keys[i]) continue;
        DrawInfobarSpriteCentered(a.left + 143, a.top + 32, size, kFirstKeySprite + i);
        // Only the held key with the lowest index is drawn.
        break;
    }
}

void DrawCloverPieces(const InfobarAnchors& a) {
    // The count itself picks the picture: one piece gives sprite 9, two give 10, and zero draws
    // nothing.
    if (gPlayerStatus.cloverPiecesA)
        DrawInfobarSprite(a.right - 45, a.top, 40, kCloverPieceASprite + gPlayerStatus.cloverPiecesA);
    if (gPlayerStatus.cloverPiecesB)
        DrawInfobarSprite(a.right - 69, a.top + 25.6f, 40, kCloverPieceBSprite + gPlayerStatus.cloverPiecesB);
}

}  // namespace

// The HUD may be drawn once per eye. Time counts only in the first pass, so animations and fades
// do not run twice as fast in stereo.
float InfobarFrameStep() { return OGL_IsFirstEyePass() ? gSecondsPerFrame : 0; }

InfobarAnchors CalcInfobarAnchors() {
    if (gPrefs.hudInLogicalArea) return {0, 480, 0, 640};
    const float w = g2DLogicalRect.right - g2DLogicalRect.left;
    const float h = g2DLogicalRect.lower - g2DLogicalRect.top;
    // Spreads the surplus over 640 by 480 equally to both sides. A logical rectangle 840 wide and
    // 480 high gives left -100, right 740, top 0 and lower 480.
    return {-(h - 480) / 2, 480 + (h - 480) / 2, -(w - 640) / 2, 640 + (w - 640) / 2};
}

void InitInfobar() {
    gQuestCounters.hudShowRedClovers = 0;
    gQuestCounters.hudShowFish = 1;
    gQuestCounters.hudShowReceptacle = 1;
    // The fish and receptacle rows only ever fade down during a level, so their opacity has to be
    // restored here.
    gFishRowFade = 1;
    gReceptacleRowFade = 1;
    ObjNode* hud = MakeCustomDrawObject(INFOBAR_SLOT, DrawInfobar, nullptr);
    hud->StatusBits |= STATUS_BIT_NO_FOG;
}

void DisposeInfobar() {}

void DrawInfobar(ObjNode*) {
    const InfobarAnchors a = CalcInfobarAnchors();
    OGL_PushState();
    Set2DProjection();

    // Sprites only up to the help message, which sets GL state of its own.
    BeginSpriteBatch();
    DrawPanels(a);
    DrawGlideMeter(a);
    DrawHealthMeter(a);
    DrawSpareLives(a);
    DrawKey(a);
    DrawInfobarMap(a);
    DrawCloverPieces(a);
    DrawLevelCounters(a);
    EndSpriteBatch();
    DrawHelpMessage((a.left + a.right) / 2, a.lower - 70);

    OGL_PopState();
    // Keeps material flags set while drawing the HUD from carrying over into what is drawn next.
    gDrawMaterialFlags = 0;
}
