// The engine's one door to OpenGL: context boot, view set-up, the per-frame
// scene draw with its anaglyph passes, the GL state stack, texture upload and
// the GL error check.
#pragma once
#include <SDL_opengl.h>

#include <cstdint>

#include "engine/engine.h"
#include "toolbox/types.h"

constexpr int MAX_LIGHTS = 4;
constexpr int STATE_STACK_SIZE = 20;

// What a level or screen hands to OGL_SetupWindow; OGL_NewViewDef fills the defaults.
struct ViewDefinition {
    uint8_t clearColorBuffer;
    ColorRGBA clearColor;
    uint8_t fogEnabled;
    float fogStart, fogEnd, fogDensity;
    int16_t fogMode;
    Point3D cameraFrom, cameraTo;
    Vector3D cameraUp;
    float nearClip, farClip, fov;
    ColorRGBA ambient;
    int32_t numLights;
    Vector3D lightDirection[MAX_LIGHTS];
    ColorRGBA lightColor[MAX_LIGHTS];
};

struct GameView {
    uint8_t isActive;
    ColorRGBA ambient;
    int32_t numLights;
    Vector3D lightDirection[MAX_LIGHTS];
    ColorRGBA lightColor[MAX_LIGHTS];
    Point3D cameraFrom, cameraTo;
    Vector3D cameraUp;
    float fov, nearClip, farClip;
    uint8_t fogEnabled;
    uint8_t clearColorBuffer;
};

extern GameView gGameView;

extern Matrix4x4 gWorldToViewMatrix;
extern Matrix4x4 gViewToFrustumMatrix;
extern Matrix4x4 gWorldToFrustumMatrix;
extern Matrix4x4 gFrustumToWindowMatrix;
extern Matrix4x4 gWorldToWindowMatrix;

using GlActiveTextureProc = void (*)(GLenum);
extern GlActiveTextureProc gGlActiveTextureProc;
extern GlActiveTextureProc gGlClientActiveTextureProc;

extern float gCurrentAspectRatio;
extern float gAnaglyphEyeSeparation;
extern float gAnaglyphFocalLength;
extern uint8_t gAnaglyphPass;
extern uint8_t gLightingEnabled;
extern uint8_t gDebugMode;
// True in the frame the debug key (F8) is pressed, which steps gDebugMode;
// the game installs input's answer.
extern bool (*gDebugKeyRoutine)();
// The debug overlay's object counts; the game points them at the object
// manager's and the spline objects' counters when it starts.
extern const int32_t* gDebugObjectCount;
extern const int32_t* gDebugSplineObjectCount;
// Run after every frame's buffer swap, in every loop that draws; the game
// installs the live-counts report there when it is asked for one.
extern void (*gSceneDrawnRoutine)();
extern uint8_t gAnaglyphGreyTable[256];

void OGL_Boot();
void OGL_DisposeContext(GameView* gameView);
// True while a GL context exists.
bool OGL_HasContext();

void OGL_NewViewDef(ViewDefinition* viewDef);
void OGL_SetupWindow(ViewDefinition* viewDef, GameView* gameView);
void OGL_DrawScene(void (*drawRoutine)());
// True in a frame's only pass, or in the first of its two anaglyph passes:
// steps that drawing routines take once a frame run there alone.
bool OGL_IsFirstEyePass();
void OGL_CalcCameraMatrices();

void OGL_PushState();
void OGL_PopState();
// Entries of the state stack in use.
int OGL_StateStackDepth();
void OGL_EnableLighting();
void OGL_DisableLighting();

// The shadow of the fixed-function state. Every change of these states goes
// through here (scripts/check-gl-shadow.sh finds direct calls), so the shadow
// stays true and a change that repeats the state already set makes no GL call.
// Caps the shadow does not hold pass straight through.
void OGL_ResetStateShadow();
void OGL_SetEnabled(GLenum cap, bool on);
void OGL_Enable(GLenum cap);
void OGL_Disable(GLenum cap);
bool OGL_IsEnabled(GLenum cap);
void OGL_SetClientState(GLenum array, bool on);
// Selects the unit for both texture state and texture coordinate arrays.
void OGL_ActiveTextureUnit(int unit);
void OGL_BindTexture2D(GLuint name);
// The wrap modes of the texture bound on the active unit.
void OGL_TextureWrap(GLint wrapS, GLint wrapT);
// Called when a texture name is deleted or handed out anew.
void OGL_ForgetTexture(GLuint name);
void OGL_MatrixMode(GLenum mode);
void OGL_BlendFunc(GLenum src, GLenum dst);
void OGL_AlphaFunc(GLenum func, GLfloat ref);
void OGL_GetAlphaFunc(GLenum* func, GLfloat* ref);
void OGL_DepthMask(GLboolean on);

void OGL_GetCurrentViewport(int* x, int* y, int* width, int* height);

void OGL_UpdateCameraFromTo(const Point3D* from, const Point3D* to);
// The anaglyph passes keep the placement, move it sideways for eye 0 (left)
// or 1 (right), and put it back.
void SaveCameraPlacement();
void RestoreCameraPlacement();
void CalcAnaglyphEyeCamera(int eye);
void OGL_UpdateCameraFromToUp(const Point3D* from, const Point3D* to, const Vector3D* up);
void OGL_MoveCameraFrom(float dx, float dy, float dz);
void OGL_MoveCameraFromTo(float dx, float dy, float dz, float tx, float ty, float tz);

GLuint OGL_TextureMap_Load(void* pixels, int width, int height, GLint srcFormat, GLint destFormat, GLenum dataType);
GLuint OGL_TextureMap_LoadTGA(const char* colonPath, int* width, int* height);
void OGL_Texture_SetOpenGLTexture(GLuint textureName);

void AnaglyphColorFilterPixels(void* pixels, int width, int height, GLint srcFormat, GLenum dataType);
void AnaglyphGreyFilterPixels(void* pixels, int width, int height, GLint srcFormat, GLenum dataType);

void OGL_CheckError_Impl(const char* name, int line);
#define OGL_CheckError() OGL_CheckError_Impl(__func__, __LINE__)
// The checks inside every draw: a glGetError each, so they run only in the
// debug modes; otherwise OGL_DrawScene's one check a frame catches the error.
inline void OGL_CheckDrawError_Impl(const char* name, int line) {
    if (gDebugMode) OGL_CheckError_Impl(name, line);
}
#define OGL_CheckDrawError() OGL_CheckDrawError_Impl(__func__, __LINE__)

void OGL_DrawString(const char* text, float x, float y);
void OGL_DrawInt(int value, float x, float y);
void OGL_DrawFloat(float value, float x, float y);
