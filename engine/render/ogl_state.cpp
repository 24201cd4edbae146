// The 20-deep GL state stack that nested drawing routines push and pop, the
// lighting switch it mirrors, and the shadow of the fixed-function state that
// turns a change repeating the state already set into no GL call at all.
#include "engine/render/ogl.h"
#include "framework/core/alerts.h"
#include "framework/core/window.h"

// Each setter finds its slot in gShadow, returns early when the slot already holds the wanted
// value, and otherwise calls GL and then records the new value. OGL_PushState reads through the
// same shadow and OGL_PopState restores through the setters, so the two must be paired.
// OGL_ResetStateShadow has to run for a new context before the other calls rely on the shadow.
// Changing shadowed state with a raw GL call leaves the copy stale, and a later change that is
// really needed may then be skipped.
uint8_t gLightingEnabled = 0;

namespace {

// Every shadowed value starts unknown, so its first change always reaches GL.
constexpr int8_t kUnknown = -1;
// Units from 4 upward still work, but their caps, bindings and coordinate arrays are not shadowed,
// so those calls go straight to GL.
constexpr int kShadowUnits = 4;
constexpr GLuint kShadowTextureNames = 4096;
// No GL wrap mode has the value 0, so it can stand for unknown.
constexpr GLint kUnknownWrap = 0;
// Lies far above kShadowTextureNames, so BoundTextureWrap returns null for an unknown binding
// without a separate test.
constexpr GLuint kUnknownBinding = ~GLuint(0);

// The position in this list is the index into sharedCaps. The array is sized from the list, so a
// cap added here is shadowed with no other change.
constexpr GLenum kSharedCaps[] = {GL_CULL_FACE, GL_DEPTH_TEST, GL_NORMALIZE,      GL_FOG,    GL_BLEND,
                                  GL_LIGHTING,  GL_ALPHA_TEST,  GL_COLOR_MATERIAL, GL_LIGHT0, GL_LIGHT1,
                                  GL_LIGHT2,    GL_LIGHT3,      GL_RESCALE_NORMAL};
// GL keeps these switches separately for each texture unit, so they need one slot per unit.
constexpr GLenum kUnitCaps[] = {GL_TEXTURE_2D, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T};
constexpr GLenum kSharedArrays[] = {GL_VERTEX_ARRAY, GL_COLOR_ARRAY, GL_NORMAL_ARRAY};
constexpr int kSharedCapCount = int(sizeof(kSharedCaps) / sizeof(kSharedCaps[0]));
constexpr int kUnitCapCount = int(sizeof(kUnitCaps) / sizeof(kUnitCaps[0]));
constexpr int kSharedArrayCount = int(sizeof(kSharedArrays) / sizeof(kSharedArrays[0]));

struct TextureWrap {
    GLint s, t;
};

// The int8_t slots hold -1 for unknown, 0 for off and 1 for on. Static storage starts as zeros,
// which would read as known and off, so the reset must fill in the unknown values first.
struct StateShadow {
    int8_t sharedCaps[kSharedCapCount];
    int8_t unitCaps[kShadowUnits][kUnitCapCount];
    int8_t sharedArrays[kSharedArrayCount];
    int8_t texCoordArray[kShadowUnits];
    int activeUnit, clientUnit;
    GLuint boundTexture[kShadowUnits];
    // Indexed by texture name and not by unit, because GL stores the wrap modes in the texture
    // object.
    TextureWrap wrap[kShadowTextureNames];
    GLenum matrixMode;  // 0 unknown
    // GL_ZERO is 0 and a valid blend factor, so unknown has to be negative here.
    GLint blendSrc, blendDst;  // -1 unknown
    GLenum alphaFunc;  // 0 unknown
    GLfloat alphaRef;
    int8_t depthMask;
};

StateShadow gShadow;

// The slot of a cap in the shadow, or null for one that is not shadowed.
int8_t* CapSlot(GLenum cap) {
    for (int i = 0; i < kSharedCapCount; i++)
        if (kSharedCaps[i] == cap) return &gShadow.sharedCaps[i];
    for (int i = 0; i < kUnitCapCount; i++)
        if (kUnitCaps[i] == cap)
            return gShadow.activeUnit < kShadowUnits ? &gShadow.unitCaps[gShadow.activeUnit][i] : nullptr;
    return nullptr;
}

// Texture coordinate arrays follow the client unit, whereas CapSlot follows the active unit.
int8_t* ArraySlot(GLenum array) {
    for (int i = 0; i < kSharedArrayCount; i++)
        if (kSharedArrays[i] == array) return &gShadow.sharedArrays[i];
    if (array == GL_TEXTURE_COORD_ARRAY && gShadow.clientUnit < kShadowUnits)
        return &gShadow.texCoordArray[gShadow.clientUnit];
    return nullptr;
}

// Null means the wrap modes cannot be looked up: the unit is not shadowed, its binding is unknown,
// or the name is 4096 or above.
TextureWrap* BoundTextureWrap() {
    if (gShadow.activeUnit >= kShadowUnits) return nullptr;
    GLuint name = gShadow.boundTexture[gShadow.activeUnit];
    return name < kShadowTextureNames ? &gShadow.wrap[name] : nullptr;
}

// One saved level of the stack. The alpha function, texture bindings and wrap modes are not part
// of it, so a routine that changes those between push and pop must put them back itself.
struct StateEntry {
    GLboolean cullFace, depthTest, normalize, texture2D, fog, blend;
    uint8_t lighting;
    GLfloat color[4];
    GLint blendSrc, blendDst;
    GLboolean depthMask;
};

StateEntry gStateStack[STATE_STACK_SIZE];
int gStateStackIndex = 0;

}  // namespace

// Makes no GL calls. It only discards what was known, so that the next setter of each kind reaches
// the new context.
void OGL_ResetStateShadow() {
    for (int8_t& v : gShadow.sharedCaps) v = kUnknown;
    for (auto& unit : gShadow.unitCaps)
        for (int8_t& v : unit) v = kUnknown;
    for (int8_t& v : gShadow.sharedArrays) v = kUnknown;
    for (int8_t& v : gShadow.texCoordArray) v = kUnknown;
    // A new context starts on unit 0 for both selections.
    gShadow.activeUnit = gShadow.clientUnit = 0;
    for (GLuint& b : gShadow.boundTexture) b = kUnknownBinding;
    for (TextureWrap& w : gShadow.wrap) w = {kUnknownWrap, kUnknownWrap};
    gShadow.matrixMode = 0;
    gShadow.blendSrc = gShadow.blendDst = -1;
    gShadow.alphaFunc = 0;
    gShadow.alphaRef = 0;
    gShadow.depthMask = kUnknown;
}

// An unknown slot holds -1 and matches neither 0 nor 1, so the first request goes through
// whichever way it asks. A cap without a slot is passed to GL every time.
void OGL_SetEnabled(GLenum cap, bool on) {
    int8_t* slot = CapSlot(cap);
    if (slot && *slot == int8_t(on)) return;
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
    if (slot) *slot = int8_t(on);
}

void OGL_Enable(GLenum cap) { OGL_SetEnabled(cap, true); }

void OGL_Disable(GLenum cap) { OGL_SetEnabled(cap, false); }

// Asks GL at most once per shadowed slot while it is unknown, and stores the answer so that later
// queries and setters can use it.
bool OGL_IsEnabled(GLenum cap) {
    int8_t* slot = CapSlot(cap);
    if (slot && *slot != kUnknown) return *slot != 0;
    bool on = glIsEnabled(cap) != GL_FALSE;
    if (slot) *slot = int8_t(on);
    return on;
}

void OGL_SetClientState(GLenum array, bool on) {
    int8_t* slot = ArraySlot(array);
    if (slot && *slot == int8_t(on)) return;
    if (on)
        glEnableClientState(array);
    else
        glDisableClientState(array);
    if (slot) *slot = int8_t(on);
}

// Moves the server and client selections together, so that CapSlot and ArraySlot refer to the same
// unit afterwards. Each is compared on its own, as only one of them may differ.
void OGL_ActiveTextureUnit(int unit) {
    GAME_ASSERT(unit >= 0);
    if (gShadow.activeUnit != unit) {
        gGlActiveTextureProc(GLenum(GL_TEXTURE0 + unit));
        gShadow.activeUnit = unit;
    }
    if (gShadow.clientUnit != unit) {
        gGlClientActiveTextureProc(GLenum(GL_TEXTURE0 + unit));
        gShadow.clientUnit = unit;
    }
}

// The shadow belongs to the active unit, so select the unit first. On unit 4 or above the bind is
// always issued.
void OGL_BindTexture2D(GLuint name) {
    const bool known = gShadow.activeUnit < kShadowUnits;
    if (known && gShadow.boundTexture[gShadow.activeUnit] == name) return;
    glBindTexture(GL_TEXTURE_2D, name);
    if (known) gShadow.boundTexture[gShadow.activeUnit] = name;
}

// Applies to the texture bound on the active unit. S and T are compared separately, so going from
// repeat on both axes to clamp on T alone costs one call.
void OGL_TextureWrap(GLint wrapS, GLint wrapT) {
    TextureWrap* w = BoundTextureWrap();
    if (!w || w->s != wrapS) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapS);
    if (!w || w->t != wrapT) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapT);
    if (w) *w = {wrapS, wrapT};
}

// GL may hand out a deleted name again. Without this, the new texture would inherit the old wrap
// modes, and binding it could be skipped as a repeat.
void OGL_ForgetTexture(GLuint name) {
    if (name < kShadowTextureNames) gShadow.wrap[name] = {kUnknownWrap, kUnknownWrap};
    // Deleting a bound texture binds 0 in its place; which unit had it is
    // not worth tracking.
    for (GLuint& b : gShadow.boundTexture)
        if (b == name) b = kUnknownBinding;
}

void OGL_MatrixMode(GLenum mode) {
    if (gShadow.matrixMode == mode) return;
    glMatrixMode(mode);
    gShadow.matrixMode = mode;
}

void OGL_BlendFunc(GLenum src, GLenum dst) {
    // One GL call sets both factors, so it can be skipped only if both match.
    if (gShadow.blendSrc == GLint(src) && gShadow.blendDst == GLint(dst)) return;
    glBlendFunc(src, dst);
    gShadow.blendSrc = GLint(src);
    gShadow.blendDst = GLint(dst);
}

void OGL_AlphaFunc(GLenum func, GLfloat ref) {
    if (gShadow.alphaFunc == func && gShadow.alphaRef == ref) return;
    glAlphaFunc(func, ref);
    gShadow.alphaFunc = func;
    gShadow.alphaRef = ref;
}

// GL comparison functions are nonzero, so 0 safely marks the pair as unread. Function and
// reference are fetched together, and later calls answer from the shadow.
void OGL_GetAlphaFunc(GLenum* func, GLfloat* ref) {
    if (gShadow.alphaFunc == 0) {
        GLint f = 0;
        glGetIntegerv(GL_ALPHA_TEST_FUNC, &f);
        glGetFloatv(GL_ALPHA_TEST_REF, &gShadow.alphaRef);
        gShadow.alphaFunc = GLenum(f);
    }
    *func = gShadow.alphaFunc;
    *ref = gShadow.alphaRef;
}

void OGL_DepthMask(GLboolean on) {
    // Reduces any nonzero GLboolean to 1, the only form of on that the slot stores.
    const int8_t want = on ? 1 : 0;
    if (gShadow.depthMask == want) return;
    glDepthMask(on);
    gShadow.depthMask = want;
}

// Saves both matrices and leaves the modelview matrix selected, whatever mode the caller was in.
void OGL_PushState() {
    OGL_MatrixMode(GL_MODELVIEW);
    glPushMatrix();
    OGL_MatrixMode(GL_PROJECTION);
    glPushMatrix();
    OGL_MatrixMode(GL_MODELVIEW);

    if (gStateStackIndex >= STATE_STACK_SIZE) ShowFatalAlert("OGL_PushState: stack overflow");
    StateEntry& e = gStateStack[gStateStackIndex++];
    e.lighting = gLightingEnabled;
    e.cullFace = OGL_IsEnabled(GL_CULL_FACE);
    e.depthTest = OGL_IsEnabled(GL_DEPTH_TEST);
    e.normalize = OGL_IsEnabled(GL_NORMALIZE);
    e.texture2D = OGL_IsEnabled(GL_TEXTURE_2D);
    e.fog = OGL_IsEnabled(GL_FOG);
    e.blend = OGL_IsEnabled(GL_BLEND);
    // Vertex colours and immediate-mode colours move the current colour
    // behind the shadow's back, so it is always read.
    glGetFloatv(GL_CURRENT_COLOR, e.color);
    // Reading the factors back also fills the shadow, so the matching pop can skip its blend call
    // if nothing changed in between.
    if (gShadow.blendSrc < 0 || gShadow.blendDst < 0) {
        glGetIntegerv(GL_BLEND_SRC, &gShadow.blendSrc);
        glGetIntegerv(GL_BLEND_DST, &gShadow.blendDst);
    }
    e.blendSrc = gShadow.blendSrc;
    e.blendDst = gShadow.blendDst;
    if (gShadow.depthMask == kUnknown) {
        GLboolean mask = GL_TRUE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
        gShadow.depthMask = mask ? 1 : 0;
    }
    e.depthMask = gShadow.depthMask ? GL_TRUE : GL_FALSE;
}

// Undoes one OGL_PushState and also ends in modelview mode. The values go back through the
// shadowed setters, so state the nested routine left alone costs no call.
void OGL_PopState() {
    OGL_MatrixMode(GL_PROJECTION);
    glPopMatrix();
    OGL_MatrixMode(GL_MODELVIEW);
    glPopMatrix();

    if (gStateStackIndex <= 0) ShowFatalAlert("OGL_PopState: stack underflow!");
    const StateEntry& e = gStateStack[--gStateStackIndex];
    if (e.lighting)
        OGL_EnableLighting();
    else
        OGL_DisableLighting();
    OGL_SetEnabled(GL_CULL_FACE, e.cullFace);
    OGL_SetEnabled(GL_DEPTH_TEST, e.depthTest);
    OGL_SetEnabled(GL_NORMALIZE, e.normalize);
    // Goes to the unit active now, while the push read the unit active then. Callers must return
    // to the same unit before popping.
    OGL_SetEnabled(GL_TEXTURE_2D, e.texture2D);
    OGL_SetEnabled(GL_BLEND, e.blend);
    OGL_SetEnabled(GL_FOG, e.fog);
    OGL_DepthMask(e.depthMask);
    OGL_BlendFunc(GLenum(e.blendSrc), GLenum(e.blendDst));
    glColor4fv(e.color);
}

int OGL_StateStackDepth() { return gStateStackIndex; }

// Use this pair instead of OGL_Enable(GL_LIGHTING): the push saves gLightingEnabled and does not
// look at the GL switch, so the two have to change together.
void OGL_EnableLighting() {
    gLightingEnabled = 1;
    OGL_Enable(GL_LIGHTING);
}

void OGL_DisableLighting() {
    gLightingEnabled = 0;
    OGL_Disable(GL_LIGHTING);
}

void OGL_GetCurrentViewport(int* x, int* y, int* width, int* height) {
    *x = 0;
    *y = 0;
    *width = gWindowWidth;
    *height = gWindowHeight;
}
