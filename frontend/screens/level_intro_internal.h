// The level intros' scenes, their shared steps and state, for the intro
// files and the tests.
#pragma once
#include <cstdint>

#include "framework/core/level_state.h"

struct ObjNode;
struct ViewDefinition;

// The models of ":Models:LevelIntro.qv3d" (the screen group) the scenes use.
enum {
    INTRO_MODEL_SKY = 0,
    INTRO_MODEL_DROP = 1,
    INTRO_MODEL_LAWN = 2,
    INTRO_MODEL_BONE = 3,
    INTRO_MODEL_RUG = 4,
    INTRO_MODEL_PIPE = 5,
    INTRO_MODEL_SPOUT = 6,
    INTRO_MODEL_PUFF = 7,
    INTRO_MODEL_FLOOR = 8,
    INTRO_MODEL_RIFLE = 9,
    INTRO_MODEL_PAVEMENT = 10,
    INTRO_MODEL_PINECONE = 11,
    INTRO_MODEL_SPLASH = 12,
    INTRO_MODEL_GUTTER = 13,
    INTRO_MODEL_BILLBOARD = 14,
    INTRO_MODEL_TRASH = 15,
    INTRO_MODEL_DOORFRAME = 16,
    INTRO_MODEL_CLOSET = 17,
    INTRO_MODEL_DOOR = 18,
    INTRO_MODEL_SIGN = 19,
    INTRO_MODEL_PLANE = 20,
    INTRO_MODEL_PROPELLER = 21,
    INTRO_MODEL_BANNER = 22,
};

constexpr int16_t LEVEL_INTRO_NAME_SLOT = 3900;
// Seconds before the level's name fades in, and each intro's length.
extern const float kLevelIntroNameDelays[NUM_LEVELS];
extern const float kLevelIntroSeconds[NUM_LEVELS];

// The scene's central objects while an intro runs.
extern ObjNode* gLevelIntroSky;
extern ObjNode* gLevelIntroTowed;
extern ObjNode* gLevelIntroCentre;
extern ObjNode* gLevelIntroDoorModel;

void DrawLevelIntroName(ObjNode* theNode);

// The shared steps: the view, LevelIntro and a level model file (or none),
// the sky, a model of a group; then the timed loop with the camera step and
// the teardown that frees everything the scene loaded.
void SetupLevelIntroView(ViewDefinition* view);
void LoadLevelIntroModels(const char* levelModels);
ObjNode* MakeLevelIntroSky(float scaleOfFar);
ObjNode* MakeLevelIntroModel(int group, int type, float x, float y, float z, float scale, float rot, int16_t slot,
                             uint32_t flags, void (*move)(ObjNode*));
void PlayLevelIntro(int level, void (*cameraStep)());
// Lays a soldier's shadow on the intro's floor at height 0.
void PlaceLevelIntroShadow(ObjNode* owner);

void DoLevelIntro_Garden();
void SetupLevelIntro_Garden();
void MoveGardenIntroSprinkler(ObjNode* sprinkler);
void MoveGardenIntroDrop(ObjNode* drop);

void DoLevelIntro_Sidewalk();
void SetupLevelIntro_Sidewalk();
void MoveSidewalkIntroBottle(ObjNode* bottle);

void DoLevelIntro_DogHair();
void SetupLevelIntro_DogHair();
void MoveDogHairIntroBone(ObjNode* bone);

void DoLevelIntro_Plumbing();
void SetupLevelIntro_Plumbing();
void MovePlumbingIntroEmitter(ObjNode* emitter);
void EmitPlumbingIntroParticles(ObjNode* emitter);
void MovePlumbingIntroPuff(ObjNode* puff);

void DoLevelIntro_Playroom();
void SetupLevelIntro_Playroom();
void MovePlayroomIntroSoldier(ObjNode* soldier);

void DoLevelIntro_Closet();
void SetupLevelIntro_Closet();

void DoLevelIntro_Gutter();
void SetupLevelIntro_Gutter();
void MoveGutterIntroPineCone(ObjNode* cone);

void DoLevelIntro_Garbage();
void SetupLevelIntro_Garbage();
void MoveGarbageIntroBillboard(ObjNode* billboard);
void MoveGarbageIntroFly(ObjNode* fly);

void DoLevelIntro_Balsa();
void SetupLevelIntro_Balsa();
void MoveBalsaIntroSky(ObjNode* sky);
void MoveBalsaIntroPlane(ObjNode* plane);

void DoLevelIntro_Park();
void SetupLevelIntro_Park();
void MoveParkIntroBee(ObjNode* bee);
void MoveParkIntroDoor(ObjNode* door);
