/*
 * Runs the tally as one blocking sequence: DoBonusScreen builds the scene, then each stage loops
 * its own frames until it is finished. WalkHeroIn creates gBonusPlayer, which TallyCloverBonus
 * then animates, so that order is fixed. Points go straight into gScore, and DrawBonusOverlay
 * reads it afresh on each draw, so the number climbs as items are thrown and mice set off. The
 * overlay also advances the panel's fade, while the save prompt stays hidden until AskToSave
 * raises its own.
 */
#include "frontend/screens/bonus_screen.h"

#include <SDL_opengl.h>

#include <cmath>
#include <cstdio>

#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/render/qv3d.h"
#include "engine/render/skeleton_types.h"
#include "framework/objects/skeleton.h"
#include "engine/render/sprites.h"
#include "engine/view/particles.h"
#include "framework/core/alerts.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/core/random.h"
#include "framework/core/utilities.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/input.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects/sound_effects.h"
#include "frontend/overlay/darken_pane.h"
#include "frontend/overlay/fades.h"
#include "frontend/screens/bonus_screen_internal.h"
#include "frontend/screens/file_screen.h"
#include "frontend/screens/screen_scene.h"
#include "engine/render/logical_2d.h"
#include "gameplay/player/player.h"
#include "world/level_art.h"

ObjNode* gBonusPlayer = nullptr;
int32_t gBonusWholeCloversB = 0;
float gBonusPanelFade = 0;
float gBonusPromptFade = 0;
float gBonusPromptPulse = 0;
uint8_t gBonusSaveChoice = 1;

namespace {

constexpr int kSkeletonPlayer = 0;
constexpr int kSkeletonMouse = 14;
constexpr int kAnimWalk = 1;
constexpr int kAnimStand = 30;
constexpr int kAnimToss = 31;
constexpr float kPi = 3.14159265f;

struct ItemSound {
    float left, right, rate;
};
const ItemSound kItemSounds[3] = {{128, 128, 1.5f}, {256, 128, 1.0f}, {256, 256, 2.0f}};

void BonusFrame() {
    UpdateFrameTiming();
    UpdateInput();
    MoveObjects();
    OGL_DrawScene(DrawBonusOverlay);
}

// BonusFrame refreshes gSecondsPerFrame before it is subtracted, so the wait follows real frame
// lengths and overruns by less than one frame; zero or less draws nothing.
void BonusFrames(float seconds) {
    while (seconds > 0) {
        BonusFrame();
        seconds -= gSecondsPerFrame;
    }
}

ObjNode* MakeBonusSkeleton(int type, int anim, Point3D at, float rot, float scale, int16_t slot, uint32_t flags,
                           ObjNodeCall move) {
    NewObjectDefinition def = {};
    def.type = uint8_t(type);
    def.animNum = uint8_t(anim);
    def.coord = at;
    def.rot = rot;
    def.scale = scale;
    def.slot = slot;
    def.flags = flags;
    def.moveCall = move;
    ObjNode* node = MakeNewSkeletonBaseData(&def);
    GAME_ASSERT(node);
    MakeObjectShadow(node, 0, 7, 7, true);
    return node;
}

void ThrowCloverIcon(int item) {
    Point3D at;
    const Point3D offset = {0, -15, -15};
    FindCoordOnJoint(gBonusPlayer, 14, &offset, &at);
    NewObjectDefinition def = {};
    def.group = MODELGROUP_SCREEN;
    // The BonusItem value doubles as the model number, 0 to 2; the stage is model 3 of the same
    // group.
    def.type = uint8_t(item);
    def.coord = at;
    def.flags = STATUS_BIT_TWO_SIDED;
    def.slot = 200;
    def.scale = 0.5f;
    def.moveCall = MoveBonusCloverIcon;
    ObjNode* icon = MakeNewDisplayGroupObject(&def);
    GAME_ASSERT(icon);
    // Against the pull of 2000 in MoveBonusCloverIcon, 400 upwards lasts 0.2 seconds and lifts the
    // icon about 40 units before it drops.
    icon->Delta = {500, 400, 0};
    MakeObjectShadow(icon, 0, 2.5f, 2.5f, true);
}

void MakeBonusPlants() {
    for (int i = 0; i < 20; i++) {
        NewObjectDefinition def = {};
        def.group = MODELGROUP_FOLIAGE;
        def.type = uint8_t(3 + (RandomLong() & 3));
        def.coord = {1400 * RandomFloatSigned(), -600, -680 - 1000 * RandomFloat01()};
        def.rot = 2 * kPi * RandomFloat01();
        def.scale = 5 + 3 * RandomFloat01();
        def.slot = 5;
        def.moveCall = MoveBonusDecoration;
        ObjNode* plant = MakeNewDisplayGroupObject(&def);
        GAME_ASSERT(plant);
        // The sway phases come from the position, so plants close together move nearly in step; x
        // = 1000 starts at 3 radians.
        plant->SpecialF[0] = def.coord.x * 0.003f;
        plant->SpecialF[1] = def.coord.z * 0.003f;
    }
}

void MakeBonusStage() {
    NewObjectDefinition def = {};
    def.group = MODELGROUP_SCREEN;
    def.type = 3;
    def.coord = {0, -169, 250};
    def.scale = 10;
    def.slot = 20;
    ObjNode* stage = MakeNewDisplayGroupObject(&def);
    GAME_ASSERT(stage);
    MakeCollisionBoxFromBBox(stage, 1, 1);
    stage->CType = CTYPE_BLOCKSHADOW;
}

void WalkHeroIn() {
    gBonusPlayer = MakeBonusSkeleton(kSkeletonPlayer, kAnimWalk, {-600, -100, 0}, -2.5f, 3, 100,
                                     STATUS_BIT_CLAMP_UV | STATUS_BIT_NO_CULL | STATUS_BIT_NO_FOG, nullptr);
    gBonusPlayer->Skeleton->animSpeed = 1.8f;
    // The hero has no move call, so this loop steers him after MoveObjects and must rebuild his
    // matrix and shadow itself. Forward is minus the sine and cosine of Rot.y: at -2.5 he gains
    // about 120 units a second in x, more as he turns, and arrives in roughly 2.7 seconds.
    while (gBonusPlayer->Coord.x < -150) {
        UpdateFrameTiming();
        UpdateInput();
        MoveObjects();
        ObjNode* hero = gBonusPlayer;
        hero->Rot.y += 0.3f * gSecondsPerFrame;
        hero->Coord.x -= std::sin(hero->Rot.y) * 200 * gSecondsPerFrame;
        hero->Coord.z -= std::cos(hero->Rot.y) * 200 * gSecondsPerFrame;
        RebuildObjectMatrix(hero);
        PlaceObjectShadow(hero);
        OGL_DrawScene(DrawBonusOverlay);
    }
}

void RunMice() {
    const int mice = gPlayerStatus.miceFreed;
    for (int i = 0; i < mice; i++) {
        ObjNode* mouse = MakeBonusSkeleton(kSkeletonMouse, 1, {1300, -10, -550}, 2.2f, 3.2f, 500,
                                           STATUS_BIT_CLAMP_UV, MoveBonusMouse);
        mouse->Skeleton->animSpeed = 0.8f;
        // The points count as the mouse sets off, not once it has crossed. Three mice add 1275 and
        // hold the screen for about 3 * 1.2 + 3 = 6.6 seconds.
        gScore += BONUS_MOUSE_POINTS;
        PlayEffect(EFFECT_MOUSEBONUS);
        BonusFrames(1.2f);
    }
    if (mice > 0) BonusFrames(3);
}

void AskToSave() {
    gBonusSaveChoice = 1;
    MakeDarkenPane();
    for (;;) {
        UpdateFrameTiming();
        UpdateInput();
        if (GetNeedState(NEED_UI_CONFIRM) == KEYSTATE_PRESSED) break;
        // Each key acts only from the other choice, so pressing left on yes does not restart the
        // pulse.
        if (GetNeedState(NEED_UI_LEFT) == KEYSTATE_PRESSED && gBonusSaveChoice == 0) {
            gBonusSaveChoice = 1;
            gBonusPromptPulse = 0;
        } else if (GetNeedState(NEED_UI_RIGHT) == KEYSTATE_PRESSED && gBonusSaveChoice == 1) {
            gBonusSaveChoice = 0;
            gBonusPromptPulse = 0;
        }
        MoveObjects();
        OGL_DrawScene(DrawBonusOverlay);
        gBonusPromptFade = std::fmin(1.0f, gBonusPromptFade + gSecondsPerFrame);
        gBonusPromptPulse += 10 * gSecondsPerFrame;
    }
    // Drawing with DrawAllObjects leaves the score panel and prompt out of the file screen's
    // backdrop.
    if (gBonusSaveChoice) DoFileScreen(FILE_SCREEN_SAVE, DrawAllObjects);
}

}  // namespace

// Afterwards cloverPiecesA holds wholes, not pieces, so a second call would divide it again: 9
// becomes 2, then 0. Wholes B need their own counter because fewer than four pieces B are kept: 3
// stay 3, while 9 give 2 wholes and leave 0.
void ConvertCloverPieces() {
    PlayerStatus& p = gPlayerStatus;
    p.cloverPiecesA = int16_t(p.cloverPiecesA / 4);
    gBonusWholeCloversB = p.cloverPiecesB / 4;
    if (gBonusWholeCloversB > 0) p.cloverPiecesB = 0;
}

int TakeBonusItem() {
    PlayerStatus& p = gPlayerStatus;
    if (p.clovers > 0) {
        p.clovers--;
        gScore += BONUS_CLOVER_POINTS;
        return BONUS_ITEM_CLOVER;
    }
    if (p.cloverPiecesA > 0) {
        p.cloverPiecesA--;
        gScore += BONUS_WHOLE_A_POINTS;
        return BONUS_ITEM_WHOLE_A;
    }
    if (gBonusWholeCloversB > 0) {
        gBonusWholeCloversB--;
        gScore += BONUS_WHOLE_B_POINTS;
        return BONUS_ITEM_WHOLE_B;
    }
    return BONUS_ITEM_NONE;
}

void SetupBonusScreen() {
    SetScreenAnaglyphSpacing();
    // Starting below zero delays the panel: at 0.5 a second it stays hidden for 1.4 seconds, then
    // takes 2 more to reach full opacity.
    gBonusPanelFade = -0.7f;
    gBonusPromptFade = 0;
    gBonusPromptPulse = 0;
    ConvertCloverPieces();

    ViewDefinition view;
    OGL_NewViewDef(&view);
    view.clearColor = {0.5f, 0.5f, 0.8f, 1};
    view.fogEnabled = 1;
    // Fog is complete at 2500, the far clip distance, so distant geometry has faded out before it
    // is cut off.
    view.fogStart = 1250;
    view.fogEnd = 2500;
    view.cameraFrom = {0, 50, 800};
    view.cameraTo = {0, 50, 0};
    view.nearClip = 20;
    view.farClip = 2500;
    view.fov = 0.95f;
    view.ambient = {0.2f, 0.2f, 0.15f, 1};
    view.numLights = 1;
    view.lightDirection[0] = {-0.7f, -0.5f, -1};
    OGL_SetupWindow(&view, &gGameView);
    InitEffects();

    LoadScreenModels(":Models:Bonus.qv3d", MODELGROUP_SCREEN);
    LoadFoliage();
    LoadSpriteGroupFromSeries(SPRITE_GROUP_SCENE, 15, "Bonus");
    LoadASkeleton(kSkeletonPlayer);
    LoadASkeleton(kSkeletonMouse);
    QV3D_SphereMapGeomteryMaterial(MODELGROUP_SKELETONS + kSkeletonPlayer, 0, 1, 2, 5);
    LoadSoundBank(SOUND_BANK_BONUS);

    MakeBonusPlants();
    MakeBonusStage();
}

void TallyCloverBonus() {
    const PlayerStatus& p = gPlayerStatus;
    SkeletonObjectData* skeleton = gBonusPlayer->Skeleton;
    if (p.clovers == 0 && p.cloverPiecesA == 0 && gBonusWholeCloversB == 0) {
        MorphToSkeletonAnim(skeleton, kAnimStand, 6);
        return;
    }
    MorphToSkeletonAnim(skeleton, kAnimToss, 4);
    skeleton->animSpeed = 1.5f;
    for (;;) {
        BonusFrame();
        // Frames simply run until the toss animation raises this flag. It is cleared after the
        // throw, or the next frame would throw again.
        if (!gBonusPlayer->AnimEventFlags[0]) continue;
        // The checks before the loop and at its end mean something is left to take here, so the
        // result is a valid index into kItemSounds.
        const int item = TakeBonusItem();
        const ItemSound& s = kItemSounds[item];
        PlayEffect_Parms(EFFECT_CLOVERBONUS, s.left, s.right, int32_t(s.rate * NORMAL_CHANNEL_RATE));
        ThrowCloverIcon(item);
        gBonusPlayer->AnimEventFlags[0] = 0;
        if (p.clovers == 0 && p.cloverPiecesA == 0 && gBonusWholeCloversB == 0) break;
    }
    MorphToSkeletonAnim(skeleton, kAnimStand, 6);
    gBonusPlayer->MoveCall = MoveBonusPlayerTurn;
}

void DrawBonusOverlay() {
    DrawAllObjects();
    OGL_PushState();
    Set2DProjection();
    gBonusPanelFade = std::fmin(1.0f, gBonusPanelFade + 0.5f * gSecondsPerFrame);
    if (gBonusPanelFade > 0) {
        gDrawTransparency = gBonusPanelFade;
        DrawScreenSprite(0, 320, 50, 200, true);
        // The score's digits: unsigned, so only '0'..'9' come out.
        char digits[16];
        const int n = std::snprintf(digits, sizeof(digits), "%u", unsigned(gScore));
        // Half the 30-unit spacing for each digit after the first centres the row on 320: 15175
        // has five digits and runs from 260 to 380.
        float x = 320 - float(n - 1) * 15;
        for (int i = 0; i < n; i++, x += 30) {
            if (digits[i] < '0' || digits[i] > '9') continue;
            DrawScreenSprite(1 + (digits[i] - '0'), x, 115, 48, true);
        }
    }
    if (gBonusPromptFade > 0) {
        gDrawTransparency = gBonusPromptFade;
        // The chosen sprite swings between 100 and 140, starting at 120 when the pulse is reset;
        // the other stays at 100.
        const float pulsed = 100 + 20 * (std::sin(gBonusPromptPulse) + 1);
        DrawScreenSprite(11, 245, 300, gBonusSaveChoice ? pulsed : 100, true);
        DrawScreenSprite(12, 395, 300, gBonusSaveChoice ? 100 : pulsed, true);
    }
    gDrawTransparency = 1;
    OGL_PopState();
}

void MoveBonusCloverIcon(ObjNode* node) {
    if (node->StatusBits & STATUS_BIT_CULLED) {
        DeleteObject(node);
        return;
    }
    node->Delta.y -= 2000 * gSecondsPerFrame;
    node->Coord.x += node->Delta.x * gSecondsPerFrame;
    node->Coord.y += node->Delta.y * gSecondsPerFrame;
    node->Coord.z += node->Delta.z * gSecondsPerFrame;
    // Each bounce keeps half the speed: landing at -800 sends the icon up at 400. Its sideways
    // speed is untouched, so it travels on until it is culled and deleted above.
    if (node->Coord.y < -150) {
        node->Coord.y = -150;
        node->Delta.y *= -0.5f;
    }
    node->Rot.x += gSecondsPerFrame;
    node->Rot.z += 2 * gSecondsPerFrame;
    RebuildObjectMatrix(node);
    PlaceObjectShadow(node);
}

void MoveBonusMouse(ObjNode* node) {
    // A mouse starts at x = 1300 and may be culled before it comes into view, so only one past the
    // middle is removed.
    if ((node->StatusBits & STATUS_BIT_CULLED) && node->Coord.x < 0) {
        DeleteObject(node);
        return;
    }
    node->Coord.x -= std::sin(node->Rot.y) * 400 * gSecondsPerFrame;
    node->Coord.z -= std::cos(node->Rot.y) * 400 * gSecondsPerFrame;
    RebuildObjectMatrix(node);
    PlaceObjectShadow(node);
}

void MoveBonusPlayerTurn(ObjNode* node) {
    // At one radian a second he turns from about -1.7, where the walk left him, to -pi in some 1.5
    // seconds; there he faces +z, towards the camera.
    node->Rot.y = std::fmax(-kPi, node->Rot.y - gSecondsPerFrame);
    RebuildObjectMatrix(node);
}

void MoveBonusDecoration(ObjNode* node) {
    node->SpecialF[0] += 1.5f * gSecondsPerFrame;
    node->SpecialF[1] += 1.5f * gSecondsPerFrame;
    node->Rot.x = 0.04f * std::sin(node->SpecialF[0]);
    node->Rot.z = 0.04f * std::sin(node->SpecialF[1]);
    RebuildObjectMatrix(node);
}

void DoBonusScreen() {
    PlaySong(SONG_BONUS, false);
    gScore += BONUS_LEVEL_DONE_POINTS;
    SetupBonusScreen();
    MakeFadeEvent(true, 1);
    InitFrameTiming();
    WalkHeroIn();
    TallyCloverBonus();
    RunMice();
    BonusFrames(2);
    if (gCurrentLevel < LEVEL_NUM_PARK) AskToSave();
    FadeOutScene(DrawAllObjects, nullptr);
    IgnoreHeldInputs();
    DisposeScreenScene();
    // The hero belonged to the scene just disposed of, so the pointer must not outlive it.
    gBonusPlayer = nullptr;
    DisposeSoundBank(SOUND_BANK_BONUS);
}
