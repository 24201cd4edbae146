/*
 * Runs the title as three timed stages over one set of objects. DoTitleScreen drops the logo in
 * its own loop, then calls the swatter stage and the player stage, which have loops of their own.
 * The objects' move callbacks read gTitleSwatted and gTitlePlayerStage to change behaviour as the
 * stages pass. A skip sets gTitleSkipped, which ends the running loop and keeps later stages from
 * starting. SetupTitleScreen must run first, because it resets those flags and puts the bee's
 * routine in the shared spline table; DisposeTitleScreen puts the old routine back.
 */
#include "frontend/screens/title_screen.h"

#include <cmath>

#include "engine/render/logical_2d.h"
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
#include "framework/core/data_file.h"
#include "framework/objects.h"
#include "framework/objects/input.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects/sound_effects.h"
#include "frontend/overlay/fades.h"
#include "frontend/screens/pause_menu.h"
#include "frontend/screens/screen_scene.h"
#include "gameplay/player/player.h"
#include "toolbox/files.h"
#include "world/fences.h"
#include "world/level_art.h"
#include "world/splines.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_file.h"
#include "world/terrain_items.h"
#include "world/terrain_objects.h"
#include "world/water.h"

namespace {

constexpr int kSkeletonHero = 2;
constexpr int kSkeletonBee = 17;
constexpr int kSkeletonBag = 18;
constexpr int kBeeSplineItem = 25;
constexpr int kNumFlies = 20;
constexpr float kPi = 3.14159265f;

// Null also serves as a signal: once the backdrop has faded and been deleted, the player stage
// starts moving the logos.
ObjNode* gTitleBackdrop = nullptr;
ObjNode* gTitleLogo = nullptr;
// Made at the moment of the swat, so it stays null if the title is skipped before then.
ObjNode* gTitleLogo2 = nullptr;
bool gTitleSkipped = false;
bool gTitleSwatted = false;
bool gTitlePlayerStage = false;
// Holds whatever routine the table had for this item number while the title borrows the entry.
SplineItemPrimeRoutine gOtherBeeRoutine = nullptr;

// A fly's state in its scratch fields.
float& FlyHeading(ObjNode* fly) { return fly->SpecialF[0]; }
// Seconds left until the fly picks its next target.
float& FlyRetarget(ObjNode* fly) { return fly->SpecialF[1]; }
float& FlyTargetX(ObjNode* fly) { return fly->SpecialF[2]; }
float& FlyTargetY(ObjNode* fly) { return fly->SpecialF[3]; }
// Volume factor from 0 to 1; it climbs before the swat and falls after it.
float& FlyBuzzFade(ObjNode* fly) { return fly->SpecialF[4]; }

// One frame's input, with the skip test every stage makes.
bool TitleInputSaysSkip() {
    UpdateFrameTiming();
    UpdateInput();
    if (IsSkipPressed()) gTitleSkipped = true;
    // The flag stays set until the next SetupTitleScreen, so callers further up can still test it
    // after the loop has ended.
    return gTitleSkipped;
}

// Scatters the flies over the 640 by 480 screen. Heading, target and first retarget time are all
// random, so they don't turn in step.
void MakeFlies() {
    for (int i = 0; i < kNumFlies; i++) {
        ObjNode* fly = MakeScreenSpriteObject(2, 640 * RandomFloat01(), 480 * RandomFloat01(), 20, 3702, MoveTitleFly);
        FlyHeading(fly) = 2 * kPi * RandomFloat01();
        FlyRetarget(fly) = 4 * RandomFloat01();
        FlyTargetX(fly) = 640 * RandomFloat01();
        FlyTargetY(fly) = 480 * RandomFloat01();
        FlyBuzzFade(fly) = 0;
        // -1 means no sound channel; MoveTitleFly sets volumes just for channels of 0 or more.
        fly->EffectChannel = -1;
        // Odd numbers get a buzz, so 10 of the 20 flies are heard. The two sides share a total of
        // 85: a left of 30 gives a right of 55. The sound starts at volume 0 and MoveTitleFly
        // fades it in.
        if (i & 1) {
            const int left = RandomIntInRange(12, 85);
            fly->Special[0] = left;
            fly->Special[1] = 85 - left;
            fly->EffectChannel =
                PlayEffect_Parms(EFFECT_FLYBUZZ, 0, 0, int32_t(NORMAL_CHANNEL_RATE * (1 + 0.5f * RandomFloat01())));
        }
    }
}

// Builds the bee at its item's placement on the spline, 90 above the ground. SetupTitleScreen
// installs this in the spline item table, ahead of the PrimeSplines call in the player stage.
bool PrimeTitleBumbleBee(int32_t splineNum, SplineItem* item) {
    GAME_ASSERT(splineNum >= 0 && splineNum < gNumSplines);
    float x, z;
    GetSplineCoordAt(&gSplineList[splineNum], item->placement, &x, &z);
    ObjNode* bee = MakeScreenSkeleton(kSkeletonBee, 0, x, GetTerrainHeightAt(x, z) + 90, z, 0, 1.5f, 300,
                                      STATUS_BIT_CLAMP_UV | STATUS_BIT_ON_SPLINE, nullptr);
    // The bee has no ordinary move callback, as null was passed above; it is driven through this
    // one instead.
    bee->SplineMoveCall = MoveTitleBumbleBee;
    bee->SplinePlacement = item->placement;
    bee->SplineItemLink = item;
    bee->SplineNum = uint8_t(splineNum);
    bee->EffectChannel = -1;
    bee->Mode = 0;  // 1 once it holds the bag
    MakeObjectShadow(bee, 0, 4, 4, false);
    // The bee leaves the ordinary object list for the spline list, which is why the player stage
    // calls MoveSplineObjects as well as MoveObjects.
    UnlinkObjectFromList(bee, true);
    AddToSplineObjectList(bee, true);
    return true;
}

// The speed starts at 0 and grows more negative, reaching -400 after a second. Screen y grows
// downward, so the first logo rises while the second sinks by the same amount.
void MoveLogos(float* speed) {
    *speed -= 400 * gSecondsPerFrame;
    if (gTitleLogo) gTitleLogo->Coord.y += *speed * gSecondsPerFrame;
    if (gTitleLogo2) gTitleLogo2->Coord.y -= *speed * gSecondsPerFrame;
}

// Users go before what they use: channels stop before the sound bank is disposed of, and objects
// are deleted before their skeletons, sprites and models.
void DisposeTitleScreen() {
    StopAllEffectChannels();
    DeleteAllObjects();
    FreeAllSkeletonFiles(-1);
    FreeWaterData();
    DisposeEffects();
    DisposeSpriteGroup(SPRITE_GROUP_SCENE);
    DisposeAllQV3DContainers();
    DisposeSoundBank(SOUND_BANK_TITLE);
    DisposeTerrainData();
    gSplineItemPrimeRoutines[kBeeSplineItem] = gOtherBeeRoutine;
    // The objects are gone by now, so each kept pointer is cleared rather than left pointing at a
    // deleted node.
    gPlayerStatus.objNode = nullptr;
    gTitleBackdrop = gTitleLogo = gTitleLogo2 = nullptr;
}

}  // namespace

void SetupTitleScreen() {
    gCurrentLevel = -1;
    SetTerrainTileSize(100);
    gSuperTileActiveRange = 5;
    // These are file globals that keep their values from an earlier showing, so each run has to
    // clear them.
    gTitleSwatted = false;
    gTitlePlayerStage = false;
    gTitleSkipped = false;

    ViewDefinition view;
    OGL_NewViewDef(&view);
    view.clearColorBuffer = 0;
    view.clearColor = {0.8f, 0.8f, 0.7f, 1};
    view.fogEnabled = 1;
    view.fov = 0.8f;
    view.nearClip = 20;
    // Comes to 3800. The 5 and the 100 match the active range and tile size set above, so change
    // them together. Fog then starts at 1140 and ends at 4560, beyond the far clip.
    view.farClip = 5 * 8 * 100 * 0.95f;
    view.fogStart = view.farClip * 0.3f;
    view.fogEnd = view.farClip * 1.2f;
    view.ambient = {0.2f, 0.2f, 0.15f, 1};
    view.numLights = 1;
    view.lightDirection[0] = {-0.7f, -0.5f, -1};
    OGL_SetupWindow(&view, &gGameView);
    // Read from gGameView, so this must follow OGL_SetupWindow. With a far clip of 3800 the fade
    // runs from 3040 to 3610, ending before objects reach the clip plane.
    gAutoFadeStartDist = gGameView.farClip * 0.8f;
    gAutoFadeEndDist = gGameView.farClip * 0.95f;
    gDistanceFadeStatusBits = STATUS_BIT_DISTANCE_FADE;

    LoadSoundBank(SOUND_BANK_TITLE);
    InitEffects();
    gOtherBeeRoutine = gSplineItemPrimeRoutines[kBeeSplineItem];
    gSplineItemPrimeRoutines[kBeeSplineItem] = PrimeTitleBumbleBee;
    FSSpec spec;
    FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, ":Terrain:Title.ter", &spec);
    LoadPlayfield(&spec);
    LoadScreenModels(":Models:Global.qv3d", MODELGROUP_GLOBAL);
    LoadScreenModels(":Models:Title.qv3d", MODELGROUP_LEVEL);
    LoadFoliage();
    LoadSpriteGroupFromSeries(SPRITE_GROUP_SCENE, 5, "Title");
    LoadASkeleton(kSkeletonHero);
    LoadASkeleton(kSkeletonBee);
    LoadASkeleton(kSkeletonBag);
    QV3D_SphereMapGeomteryMaterial(MODELGROUP_SKELETONS + kSkeletonHero, 0, 1, 2, 5);

    gTitleBackdrop = MakeScreenSpriteObject(3, 320, 240, 640, 3690, MoveTitleBackdrop);
    MakeFlies();
    PlaySong(SONG_TITLE, false);
}

void MoveTitleBackdrop(ObjNode* node) {
    const float w = g2DLogicalRect.right - g2DLogicalRect.left;
    const float h = g2DLogicalRect.lower - g2DLogicalRect.top;
    // The longer side is used for both axes, so a 640 by 480 rectangle gives a scale of 640.
    node->Scale.x = node->Scale.y = std::fmax(w, h);
}

void MoveTitleFly(ObjNode* fly) {
    // Each fly removes itself on its first move of the player stage. The buzz is stopped first,
    // because the fly holds the channel number.
    if (gTitlePlayerStage) {
        StopEffectChannel(&fly->EffectChannel);
        DeleteObject(fly);
        return;
    }
    const float dt = gSecondsPerFrame;
    FlyRetarget(fly) -= dt;
    if (FlyRetarget(fly) <= 0) {
        // The next target comes after 1 to 3 seconds, whether or not the fly has reached this one.
        FlyRetarget(fly) = 1 + 2 * RandomFloat01();
        FlyTargetX(fly) = 640 * RandomFloat01();
        FlyTargetY(fly) = 480 * RandomFloat01();
    }
    float speed;
    if (!gTitleSwatted) {
        // Turn toward the target at 5 radians a second; heading 0 is up the screen.
        const float want = std::atan2(FlyTargetX(fly) - fly->Coord.x, fly->Coord.y - FlyTargetY(fly));
        // Wraps the difference into plus or minus pi so that the fly turns the short way. A wanted
        // 3 against a heading of -3 differs by 6, which becomes about -0.28.
        float diff = std::remainder(want - FlyHeading(fly), 2 * kPi);
        // The limit for this frame: at 0.02 seconds a fly turns by at most 0.1 radians.
        const float most = 5 * dt;
        FlyHeading(fly) += std::fmax(-most, std::fmin(most, diff));
        speed = 450;
        FlyBuzzFade(fly) = std::fmin(1.0f, FlyBuzzFade(fly) + dt);
    } else {
        // After the swat the heading is left alone, so the flies race off in straight lines while
        // the buzz fades over a second.
        speed = 800;
        FlyBuzzFade(fly) = std::fmax(0.0f, FlyBuzzFade(fly) - dt);
    }
    fly->Coord.x += std::sin(FlyHeading(fly)) * speed * dt;
    fly->Coord.y -= std::cos(FlyHeading(fly)) * speed * dt;
    fly->Rot.y = FlyHeading(fly);
    if (fly->EffectChannel >= 0) {
        SetChannelVolume(fly->EffectChannel, float(fly->Special[0]) * FlyBuzzFade(fly),
                         float(fly->Special[1]) * FlyBuzzFade(fly));
    }
}

// The swatter fades in while shrinking from 600 to 250, which takes about 0.27 seconds, rests for
// a second, then speeds off down and to the left, growing again. On a skip it is left for
// DisposeTitleScreen to delete.
void DoTitleFlySwatterStage() {
    ObjNode* swatter = MakeScreenSpriteObject(4, 260, 350, 600, 3700, nullptr);
    swatter->ColorFilter.a = 0;
    swatter->Rot.y = 0.2f * kPi;
    PlayEffect(EFFECT_FLYSWATTER);
    float rumbleDelay = 0.2f, wait = 0, speed = 0;
    bool rumbled = false, flying = false;
    for (float t = 0; t < 3; t += gSecondsPerFrame) {
        if (TitleInputSaysSkip()) return;
        MoveObjects();
        const float dt = gSecondsPerFrame;
        // The rumble has its own delay of 0.2 seconds, so it comes slightly before the swatter
        // reaches its smallest size.
        rumbleDelay -= dt;
        if (!rumbled && rumbleDelay <= 0) {
            PlayEffectRumble(EFFECT_FLYSWATTER);
            rumbled = true;
        }
        if (swatter) {
            if (!gTitleSwatted) {
                swatter->ColorFilter.a = std::fmin(1.0f, swatter->ColorFilter.a + 4 * dt);
                swatter->Scale.x = swatter->Scale.y -= 1300 * dt;
                if (swatter->Scale.x < 250) {
                    // The strike lands here: the size is clamped, the flies are told to scatter,
                    // the one-second rest begins and the second logo appears.
                    swatter->Scale.x = swatter->Scale.y = 250;
                    gTitleSwatted = true;
                    wait = 1;
                    gTitleLogo2 = MakeScreenSpriteObject(1, 320, 220, 300, 3697, nullptr);
                }
            } else if ((wait -= dt) <= 0 || flying) {
                flying = true;
                speed += 3000 * dt;
                swatter->Coord.x -= speed * dt;
                swatter->Coord.y += speed * dt;
                swatter->Scale.x = swatter->Scale.y += speed * dt;
                if (swatter->Scale.x > 500) {
                    // Past size 500 it fades out within about a quarter of a second. The pointer
                    // is nulled on deletion so that later frames skip this block.
                    swatter->ColorFilter.a -= 4 * dt;
                    if (swatter->ColorFilter.a <= 0) {
                        DeleteObject(swatter);
                        swatter = nullptr;
                    }
                }
            }
        }
        OGL_DrawScene(DrawAllObjects);
    }
}

// The animation number is the state. The hero starts in 0, moving along x, until
// MoveTitleBumbleBee robs him and sets 1 with a 3.5 second timer. From there this function goes
// through 4, 2, 3 and 5, on timers or when an animation stops.
void MoveTitlePlayer(ObjNode* hero) {
    SkeletonObjectData* skeleton = hero->Skeleton;
    const float dt = gSecondsPerFrame;
    hero->Timer -= dt;
    switch (skeleton->animNum) {
        case 0:
            hero->Coord.x += 100 * dt;
            break;
        case 1:
            if (hero->Timer <= 0) SetSkeletonAnim(skeleton, 4);
            break;
        case 2:
            if (hero->Timer <= 0) MorphToSkeletonAnim(skeleton, 3, 4);
            break;
        case 3:
            if (skeleton->stopped) {
                SetSkeletonAnim(skeleton, 5);
                // Clears events left by earlier animations, which could otherwise set off the jump
                // as soon as animation 5 begins.
                for (uint8_t& flag : hero->AnimEventFlags) flag = 0;
            }
            break;
        case 4:
            if (skeleton->stopped) {
                MorphToSkeletonAnim(skeleton, 2, 5);
                hero->Timer = 6;
            }
            break;
        case 5:
            // Flag 0 is the animation's cue and flag 1 records that the jump has begun, so the
            // launch speed is set just once.
            if (hero->AnimEventFlags[0] && !hero->AnimEventFlags[1]) {
                hero->AnimEventFlags[1] = 1;
                hero->Delta = {700, 1100, 0};
                PlayEffect3D(EFFECT_JUMP, &hero->Coord);
            }
            break;
        default:
            break;
    }
    if (hero->AnimEventFlags[1]) {
        // Launched at 1100 against a pull of 4000, the hero peaks after about 0.28 seconds, some
        // 150 units up.
        hero->Delta.y -= 4000 * dt;
        hero->Coord.x += hero->Delta.x * dt;
        hero->Coord.y += hero->Delta.y * dt;
    }
    RebuildObjectMatrix(hero);
    PlaceObjectShadow(hero);
    gPlayerStatus.coord = hero->Coord;
    // The link is null once the bee has taken the bag, and the bee's own move then places it.
    if (hero->ChainChild) HangOnJoint(hero->ChainChild, hero, 25, 4, 0, 0, 0, 5);
    // The camera follows at the same offsets DoTitlePlayerStage starts with; keep the two alike or
    // the view jumps on the first frame. It holds still in animation 5, so the hero leaps away
    // from it.
    if (skeleton->animNum != 5) {
        const Point3D from = {hero->Coord.x + 350, hero->Coord.y + 120, hero->Coord.z + 170};
        const Point3D to = {hero->Coord.x, hero->Coord.y + 70, hero->Coord.z};
        OGL_UpdateCameraFromTo(&from, &to);
    }
}

// Moves the bee along its spline, lets it take the bag when it gets near the hero, and then
// carries the bag upward.
void MoveTitleBumbleBee(ObjNode* bee) {
    const bool active = SyncSplineObjectWithActiveArea(bee);
    if (AdvanceOnSpline(bee, 420)) {
        // The bee must be off the spline list and its sound stopped before the node is deleted.
        RemoveFromSplineObjectList(bee);
        StopEffectChannel(&bee->EffectChannel);
        DeleteObject(bee);
        return;
    }
    PlaceObjectOnSpline(bee);
    AimObjectAlongSpline(bee);
    ObjNode* hero = gPlayerStatus.objNode;
    if (bee->Mode == 0) {
        bee->Coord.y = GetTerrainHeightAt(bee->Coord.x, bee->Coord.z) + 90;
        // The range is horizontal, so height doesn't count: offsets of 100 and 80 give about 128,
        // which is close enough. The hero must still have the bag.
        if (hero && hero->ChainChild && std::hypot(hero->Coord.x - bee->Coord.x, hero->Coord.z - bee->Coord.z) < 130) {
            bee->Mode = 1;
            MorphToSkeletonAnim(hero->Skeleton, 1, 8);
            hero->Timer = 3.5f;
            // Keep the bag's pointer before clearing the hero's link, since that link is how it is
            // found.
            ObjNode* bag = hero->ChainChild;
            hero->ChainChild = nullptr;
            ChainScreenObject(bee, bag);
            MorphToSkeletonAnim(bag->Skeleton, 2, 4);
            PlayEffect3D(EFFECT_SMACKDOWN, &hero->Coord);
            PlayEffectRumble(EFFECT_SMACK);
        }
    } else {
        bee->Coord.y += 25 * gSecondsPerFrame;
    }
    // Travel and the robbery go on even while the bee is inactive; just the matrix, shadow,
    // carried bag and sound are skipped.
    if (!active) return;
    RebuildObjectMatrix(bee);
    PlaceObjectShadow(bee);
    if (bee->ChainChild) HangOnJoint(bee->ChainChild, bee, 23, 0.5f, 0, 0, 0, 5);
    if (bee->EffectChannel < 0 || Refresh3DEffectChannel(EFFECT_BUMBLERUMBLE, &bee->EffectChannel, &bee->Coord)) {
        bee->EffectChannel = PlayEffect3D(EFFECT_BUMBLERUMBLE, &bee->Coord);
    }
}

void DoTitlePlayerStage() {
    // Tells the flies to delete themselves at the next MoveObjects.
    gTitlePlayerStage = true;
    const float x = gTerrainStartPoint.x, z = gTerrainStartPoint.z;
    const float y = GetTerrainHeightAt(x, z) + 62;
    const Point3D from = {x + 350, y + 120, z + 170};
    const Point3D to = {x, y + 70, z};
    // The camera is set before the terrain is primed, because the active tiles are chosen around
    // cameraFrom.
    OGL_UpdateCameraFromTo(&from, &to);
    MakeTerrainDrawObject();
    UpdateActiveSuperTiles(gGameView.cameraFrom.x, gGameView.cameraFrom.z);
    PrimeTerrainWater();
    ObjNode* hero = MakeScreenSkeleton(kSkeletonHero, 0, x, y, z, -kPi / 2, 1.2f, 200,
                                       STATUS_BIT_CLAMP_UV | STATUS_BIT_NO_CULL | STATUS_BIT_NO_FOG, MoveTitlePlayer);
    MakeObjectShadow(hero, 0, 3, 3, false);
    // MoveTitleBumbleBee finds its victim through this pointer.
    gPlayerStatus.objNode = hero;
    gPlayerStatus.coord = hero->Coord;
    ObjNode* bag = MakeScreenSkeleton(kSkeletonBag, 0, x, y, z, 0, 1.3f, 3000, STATUS_BIT_CLAMP_UV, nullptr);
    ChainScreenObject(hero, bag);
    PrimeSplines();
    PrimeFences();
    MakeScreenSky(MODELGROUP_LEVEL, 0, 0.995f, STATUS_BIT_NO_LIGHTING);

    float logoSpeed = 0;
    for (float t = 0; t < 22; t += gSecondsPerFrame) {
        if (TitleInputSaysSkip()) return;
        MoveObjects();
        // Runs after MoveObjects, so the bee measures its distance to where the hero stands this
        // frame.
        MoveSplineObjects();
        UpdateActiveSuperTiles(gGameView.cameraFrom.x, gGameView.cameraFrom.z);
        if (gTitleBackdrop) {
            // The backdrop loses one unit of alpha a second, uncovering the terrain scene. The
            // logos start to part once it is gone.
            gTitleBackdrop->ColorFilter.a -= gSecondsPerFrame;
            if (gTitleBackdrop->ColorFilter.a <= 0) {
                PlayEffect(EFFECT_LOGOVANISH);
                DeleteObject(gTitleBackdrop);
                gTitleBackdrop = nullptr;
            }
        } else {
            MoveLogos(&logoSpeed);
        }
        OGL_DrawScene(DrawAllObjects);
    }
}

void DoTitleScreen() {
    SetupTitleScreen();
    MakeFadeEvent(true, 1);
    InitFrameTiming();

    // Starts above the screen and falls 400 units to y 200, which takes about 0.7 seconds.
    gTitleLogo = MakeScreenSpriteObject(0, 290, -200, 500, 3700, nullptr);
    float speed = 0;
    for (float t = 0; t < 3 && !gTitleSkipped; t += gSecondsPerFrame) {
        if (TitleInputSaysSkip()) break;
        MoveObjects();
        speed += 1600 * gSecondsPerFrame;
        gTitleLogo->Coord.y += speed * gSecondsPerFrame;
        if (gTitleLogo->Coord.y >= 200) {
            gTitleLogo->Coord.y = 200;
            // Half the speed is kept: landing at 1000 sends the logo back up at 500.
            speed *= -0.5f;
            // Landings slower than about 100 make no sound. Without this the effect would repeat
            // on every frame once the logo has settled.
            if (-speed > 50) {
                PlayEffect(EFFECT_LOGOBOUNCE);
                PlayEffectRumble(EFFECT_LOGOBOUNCE);
            }
        }
        OGL_DrawScene(DrawAllObjects);
    }
    // The break above leaves just the first loop, so the flag has to be tested again before each
    // stage.
    if (!gTitleSkipped) DoTitleFlySwatterStage();
    if (!gTitleSkipped) DoTitlePlayerStage();

    FadeOutScene(DrawAllObjects, UpdateTerrainDuringFade);
    IgnoreHeldInputs();
    DisposeTitleScreen();
}
