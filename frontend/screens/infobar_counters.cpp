// The counters of the levels' goals: one icon per thing to do, lit once done.
#include <algorithm>

#include "engine/render/metaobjects.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/sprites.h"
#include "framework/core/level_state.h"
#include "frontend/screens/infobar.h"
#include "frontend/screens/infobar_internal.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/player/player.h"

namespace {

constexpr int kMouseSprite = 8;

// Leaves gDrawTransparency at the icon's value; DrawLevelCounters puts it back to 1 after the last
// row.
void DrawSceneIcon(float x, float y, float width, int sprite, float transparency) {
    gDrawTransparency = transparency;
    DrawSprite2D(x, y, width, SPRITE_GROUP_SCENE, sprite);
}

// Icons light up from the start of the row: with 2 done, icons 0 and 1 are at full strength and
// the rest at INFOBAR_DIM. It counts how many are done, not which ones.
float Lit(int32_t i, int32_t done) { return i < done ? 1.0f : INFOBAR_DIM; }

// Ticks fill the left column and fleas the one 30 to its right. The sprite numbers refer to the
// scene group, whose content depends on the level: number 0 is a flea here and an ant hill in
// DrawAntHills.
void DrawDogHairCounters(const InfobarAnchors& a) {
    const QuestCounters& q = gQuestCounters;
    for (int32_t i = 0; i < q.numTicks; i++)
        DrawSceneIcon(a.left, a.top + 100 + 30 * float(i), 30, 1, Lit(i, q.ticksKilled));
    for (int32_t i = 0; i < q.numFleas; i++)
        DrawSceneIcon(a.left + 30, a.top + 100 + 30 * float(i), 30, 0, Lit(i, q.fleasKilled));
}

void DrawRedClovers(const InfobarAnchors& a) {
    const QuestCounters& q = gQuestCounters;
    // This row can come and go repeatedly, unlike the park rows. At 1 per second a full fade takes
    // a second, and a change of the flag midway turns it round from the opacity reached.
    if (q.hudShowRedClovers) {
        gRedCloverRowFade = std::min(1.0f, gRedCloverRowFade + InfobarFrameStep());
    } else {
        gRedCloverRowFade = std::max(0.0f, gRedCloverRowFade - InfobarFrameStep());
    }
    if (gRedCloverRowFade <= 0) return;
    for (int32_t i = 0; i < q.numRedClovers; i++) {
        // Both factors are multiplied, so collected and missing clovers keep their contrast while
        // the row fades.
        const float fade = i < q.redCloversCollected ? gRedCloverRowFade : INFOBAR_DIM * gRedCloverRowFade;
        DrawSceneIcon(a.right - 20, a.top + 100 + 20 * float(i), 20, 5, fade);
    }
}

void DrawAntHills(const InfobarAnchors& a) {
    const QuestCounters& q = gQuestCounters;
    for (int32_t i = 0; i < q.numAntHills; i++) {
        // Eight icons fill a column: number 7 is the last on the left, and number 8 starts the
        // second column at the top, 22 to the right. Any beyond 16 go on down the second column.
        const float x = i < 8 ? a.left : a.left + 22;
        const float y = a.top + 100 + 22 * float(i < 8 ? i : i - 8);
        DrawSceneIcon(x, y, 22, 0, Lit(i, q.antHillsDestroyed));
    }
}

// A row once shown goes for the rest of the level when its flag is cleared.
void FadeParkRow(float* fade, bool shown) {
    // Nothing in this function raises the fade; InitInfobar sets it back to 1.
    if (!shown) *fade = std::max(0.0f, *fade - InfobarFrameStep());
}

void DrawParkRows(const InfobarAnchors& a) {
    const QuestCounters& q = gQuestCounters;
    FadeParkRow(&gFishRowFade, q.hudShowFish);
    if (gFishRowFade > 0) {
        // Only fish already fed get an icon, so this row grows and has no dimmed places.
        for (int32_t i = 0; i < q.fishFed; i++) DrawSceneIcon(a.left, a.top + 170 + 24 * float(i), 30, 2, gFishRowFade);
    }
    FadeParkRow(&gReceptacleRowFade, q.hudShowReceptacle);
    if (gReceptacleRowFade > 0) {
        // The count indexes receptacleLoads, so it is held to the array's limit; a negative count
        // draws nothing.
        const int32_t loads = std::clamp(q.numReceptacleLoads, 0, MAX_RECEPTACLE_LOADS);
        // Each load's value selects its picture, counted from scene sprite 3: a value of 2 draws
        // sprite 5.
        for (int32_t i = 0; i < loads; i++)
            DrawSceneIcon(a.left, a.top + 170 + 30 * float(i), 30, 3 + q.receptacleLoads[i], gReceptacleRowFade);
    }
}

}  // namespace

void DrawFreedMiceCounter(const InfobarAnchors& a) {
    for (int32_t i = 0; i < gQuestCounters.numTrappedMice; i++) {
        // Ten icons fill a column, so number 10 starts the second one at the top, 20 to the right.
        const float x = i < 10 ? a.left : a.left + 20;
        const float y = a.top + 100 + 20 * float(i < 10 ? i : i - 10);
        gDrawTransparency = Lit(i, gPlayerStatus.miceFreed);
        // The mouse comes from the Infobar group and not the scene's, so this counter can be used
        // on levels with different scene sprites.
        DrawInfobarSprite(x, y, 20, kMouseSprite);
    }
    gDrawTransparency = 1;
}

void DrawLevelCounters(const InfobarAnchors& a) {
    switch (gCurrentLevel) {
        case LEVEL_NUM_DOGHAIR:
            DrawDogHairCounters(a);
            break;
        // These two levels are listed so that they show no counter; without the cases they would
        // reach the default and draw the mice.
        case LEVEL_NUM_PLUMBING:
        case LEVEL_NUM_GUTTER:
            break;
        case LEVEL_NUM_CLOSET:
            // The mice run down the left edge and the clovers down the right, so both fit from the
            // same height.
            DrawFreedMiceCounter(a);
            DrawRedClovers(a);
            break;
        case LEVEL_NUM_BALSA:
            DrawAntHills(a);
            break;
        case LEVEL_NUM_PARK:
            DrawParkRows(a);
            DrawFreedMiceCounter(a);
            break;
        default:
            DrawFreedMiceCounter(a);
            break;
    }
    // The last icon may have been dimmed, and the help message is drawn after the counters.
    gDrawTransparency = 1;
}
