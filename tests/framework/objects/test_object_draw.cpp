/*
 * Renders real frames through DrawAllObjects and checks the GL state that objects are drawn under,
 * plus the pixels that shadows and sprites leave. Recorder objects have a draw routine that stores
 * a snapshot in gSeen under their own node, and the frame callback takes one more into gAfter once
 * the object pass is over, which shows what the pass failed to put back. Both are globals because
 * the callbacks carry no user data. A test that asks whether an object was drawn must clear gSeen
 * before the frame, since entries stay from one frame to the next.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/render/sprites.h"
#include "framework/objects.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects/player_status.h"
#include "support/fatal_capture.h"
#include "support/gl_fixture.h"

namespace {

// The GL state an object saw while it was drawn.
struct Seen {
    bool cullFace, lighting, fog, depthTest, normalize, depthMask;
    GLint blendDst, alphaFunc;
    GLfloat alphaRef;
    uint32_t materialFlags;
    float transparency;
    ColorRGB filter;
    GLfloat textureX;
    int draws;
};

// A node without an entry was not drawn. Ask with count() first: operator[] would itself add a
// zeroed entry.
std::map<const ObjNode*, Seen> gSeen;
Seen gAfter;

// Asks GL itself for the switches and functions, and takes the material flags, transparency and
// filter from the engine's globals. The draw count stays 0 and is left to the caller.
Seen ReadState() {
    Seen s = {};
    s.cullFace = glIsEnabled(GL_CULL_FACE);
    s.lighting = glIsEnabled(GL_LIGHTING);
    s.fog = glIsEnabled(GL_FOG);
    s.depthTest = glIsEnabled(GL_DEPTH_TEST);
    s.normalize = glIsEnabled(GL_NORMALIZE);
    // glGetBooleanv writes a GLboolean, so the result goes through a local instead of straight
    // into the bool.
    GLboolean mask;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    s.depthMask = mask;
    glGetIntegerv(GL_BLEND_DST, &s.blendDst);
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &s.alphaFunc);
    glGetFloatv(GL_ALPHA_TEST_REF, &s.alphaRef);
    GLfloat texture[16];
    glGetFloatv(GL_TEXTURE_MATRIX, texture);
    // GL returns matrices column by column, which puts the x translation in element 12.
    s.textureX = texture[12];
    s.materialFlags = gDrawMaterialFlags;
    s.transparency = gDrawTransparency;
    s.filter = gDrawColorFilter;
    return s;
}

// Keeps the count across the overwrite, because ReadState returns draws as 0. On the first draw
// operator[] creates the entry with 0, so the count becomes 1.
void RecordDraw(ObjNode* node) {
    int draws = gSeen[node].draws;
    gSeen[node] = ReadState();
    gSeen[node].draws = draws + 1;
}

// Runs inside the frame, so gAfter shows what DrawAllObjects left behind and not what the rest of
// DrawFrame does later.
void DrawThenRecord() {
    DrawAllObjects();
    gAfter = ReadState();
}

// The overlay needs the font, so the debug mode is on for the objects only.
uint8_t gDrawDebugMode = 0;
// The frame callback takes no arguments, so the test hands the wanted mode over in gDrawDebugMode.
void DrawInDebugModeThenRecord() {
    gDebugMode = gDrawDebugMode;
    DrawThenRecord();
    gDebugMode = 0;
}

// Gives each test an empty object list and a camera at the origin looking down -z, with fog on so
// that an object that switches fog off can be told from one that does not.
class ObjectDraw : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        InitObjectManager();
        gSeen.clear();
        gPlayerStatus = {};
        // A start distance of 0 turns the distance fade off; tests that want it set both distances
        // themselves.
        gAutoFadeStartDist = 0;
        gAutoFadeEndDist = 0;
        OGL_NewViewDef(&view_);
        view_.fogEnabled = 1;
        view_.cameraFrom = {0, 0, 0};
        view_.cameraTo = {0, 0, -100};
    }
    // Undoes SetUp in reverse: the objects go while the GL fixture is still up.
    void TearDown() override {
        DisposeObjectManager();
        gAutoFadeStartDist = 0;
        GLTest::TearDown();
    }

    // All recorders share slot 10, so they are drawn in the order they were made. The flags are
    // added to the bits a custom draw object already has, and the unequal color channels make a
    // mixed-up channel visible. Coord is set after creation without rebuilding the matrix.
    static ObjNode* MakeRecorder(uint32_t flags, float alpha, Point3D at = {0, 0, -50}) {
        ObjNode* node = MakeCustomDrawObject(10, RecordDraw, nullptr);
        node->StatusBits |= flags;
        node->ColorFilter = {0.25f, 0.5f, 0.75f, alpha};
        node->Coord = at;
        return node;
    }

    ViewDefinition view_;
    FatalAlertCapture fatalsThrow_;  // a fatal fails the test instead of opening a box
};

}  // namespace

// The order of creation is the point here: an object with special state is followed by a plain
// one, which must see none of it, and another special one comes last, so that gAfter shows whether
// the pass cleans up after its final object.
TEST_F(ObjectDraw, StateFollowsEachObjectAndIsRestoredAfter) {
    const uint32_t everything = STATUS_BIT_TWO_SIDED | STATUS_BIT_NO_LIGHTING | STATUS_BIT_ADDITIVE |
                                STATUS_BIT_CLAMP_UV | STATUS_BIT_NO_DEPTH_WRITE | STATUS_BIT_NO_DEPTH_TEST |
                                STATUS_BIT_NO_FOG | STATUS_BIT_OPAQUE_TEXELS_ONLY | STATUS_BIT_TEXTURE_OFFSET;
    ObjNode* special = MakeRecorder(everything, 1);
    special->TextureOffset = {0.5f, 0.25f};
    ObjNode* plain = MakeRecorder(0, 0.5f);
    // A scale other than 1 changes the length of normals, so this object needs GL_NORMALIZE, while
    // the unscaled special one must go without it.
    plain->Scale.y = 2;
    // At alpha 0.5 a test for alpha equal to 1 would reject every texel, so the bit must have no
    // effect on this object.
    ObjNode* translucentOpaque = MakeRecorder(STATUS_BIT_OPAQUE_TEXELS_ONLY, 0.5f);
    ObjNode* hidden = MakeRecorder(STATUS_BIT_HIDDEN, 1);
    ObjNode* invisible = MakeRecorder(0, 0);
    ObjNode* last = MakeRecorder(everything & ~STATUS_BIT_TEXTURE_OFFSET, 1);

    DrawFrame(DrawThenRecord, &view_);

    const Seen& s = gSeen[special];
    EXPECT_FALSE(s.cullFace);
    EXPECT_FALSE(s.lighting);
    EXPECT_FALSE(s.fog);
    EXPECT_FALSE(s.depthTest);
    EXPECT_FALSE(s.depthMask);
    EXPECT_FALSE(s.normalize);
    EXPECT_EQ(s.blendDst, GL_ONE);
    // GL_EQUAL with a reference of 1 lets only fully opaque texels through.
    EXPECT_EQ(s.alphaFunc, GL_EQUAL);
    EXPECT_EQ(s.alphaRef, 1);
    EXPECT_EQ(s.materialFlags, MO_MATERIAL_CLAMPU | MO_MATERIAL_CLAMPV);
    EXPECT_EQ(s.textureX, 0.5f);
    EXPECT_EQ(s.transparency, 1);

    const Seen& p = gSeen[plain];
    EXPECT_TRUE(p.cullFace);
    EXPECT_TRUE(p.lighting);
    EXPECT_TRUE(p.fog);
    EXPECT_TRUE(p.depthTest);
    EXPECT_TRUE(p.depthMask);
    EXPECT_TRUE(p.normalize);
    EXPECT_EQ(p.blendDst, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(p.alphaFunc, GL_NOTEQUAL);
    EXPECT_EQ(p.materialFlags, 0u);
    EXPECT_EQ(p.textureX, 0);
    EXPECT_EQ(p.transparency, 0.5f);
    EXPECT_EQ(p.filter.g, 0.5f);

    EXPECT_EQ(gSeen[translucentOpaque].alphaFunc, GL_NOTEQUAL);
    EXPECT_EQ(gSeen.count(hidden), 0u);
    EXPECT_EQ(gSeen.count(invisible), 0u);
    EXPECT_FALSE(gSeen[last].cullFace);

    // Whatever the last object changed is back to normal afterwards.
    EXPECT_TRUE(gAfter.cullFace);
    EXPECT_TRUE(gAfter.lighting);
    EXPECT_TRUE(gAfter.fog);
    EXPECT_TRUE(gAfter.depthTest);
    EXPECT_TRUE(gAfter.depthMask);
    EXPECT_TRUE(gAfter.normalize);
    EXPECT_EQ(gAfter.blendDst, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(gAfter.alphaFunc, GL_NOTEQUAL);
    EXPECT_EQ(gAfter.materialFlags, 0u);
    EXPECT_EQ(gAfter.transparency, 1);
    EXPECT_EQ(gAfter.filter.r, 1);
    EXPECT_EQ(OGL_StateStackDepth(), 0);
}

// The alpha falls in a straight line from 1 at the start distance to 0 at the end: at 1500 it is
// (2000 - 1500) / 1000 = 0.5. The distance is the longer axis plus 0.375 of the shorter, so {-800,
// 0, -1200} also counts as 1500. The last row lacks the fade bit and stays at full alpha however
// far away it is.
TEST_F(ObjectDraw, DistanceFade) {
    gAutoFadeStartDist = 1000;
    gAutoFadeEndDist = 2000;
    struct Case {
        Point3D at;
        uint32_t flags;
        float expectedAlpha;  // 0: not drawn
    };
    const Case cases[] = {
        {{0, 0, -900}, STATUS_BIT_DISTANCE_FADE, 1},
        {{0, 0, -1000}, STATUS_BIT_DISTANCE_FADE, 1},
        {{0, 0, -1500}, STATUS_BIT_DISTANCE_FADE, 0.5f},
        {{-800, 0, -1200}, STATUS_BIT_DISTANCE_FADE, 0.5f},  // 1200 + 0.375 x 800
        {{0, 0, -2500}, STATUS_BIT_DISTANCE_FADE, 0},
        {{0, 0, -2500}, 0, 1},
    };
    std::vector<ObjNode*> nodes;
    for (const Case& c : cases) nodes.push_back(MakeRecorder(0, 1, c.at));
    for (size_t i = 0; i < nodes.size(); i++) nodes[i]->StatusBits |= cases[i].flags;

    // Twice: the fade of one frame must not carry into the next.
    for (int frame = 0; frame < 2; frame++) {
        SCOPED_TRACE(frame);
        gSeen.clear();
        DrawFrame(DrawThenRecord, &view_);
        for (size_t i = 0; i < nodes.size(); i++) {
            if (cases[i].expectedAlpha == 0) {
                EXPECT_EQ(gSeen.count(nodes[i]), 0u) << i;
                EXPECT_TRUE(nodes[i]->StatusBits & STATUS_BIT_CULLED);
            } else {
                ASSERT_EQ(gSeen.count(nodes[i]), 1u) << i;
                EXPECT_NEAR(gSeen[nodes[i]].transparency, cases[i].expectedAlpha, 1e-5) << i;
                // The fade goes into the draw transparency only. If it were stored in the object,
                // the second frame would start from 0.5 and show 0.25.
                EXPECT_EQ(nodes[i]->ColorFilter.a, 1);
            }
        }
    }

    // A bounding box pushes the object out by a fifth of its width.
    ObjNode* wide = MakeRecorder(STATUS_BIT_DISTANCE_FADE, 1, {0, 0, -1000});
    // The box is 2500 wide and a fifth of that is 500, so the object counts as 1500 away instead
    // of 1000 and fades to 0.5.
    wide->BBox = {{-1250, -1, -1}, {1250, 1, 1}, 0};
    // An object with a box that is not empty can be culled by the frustum test; this bit exempts
    // it, leaving only the fade to decide.
    wide->StatusBits |= STATUS_BIT_NO_CULL;
    DrawFrame(DrawThenRecord, &view_);
    EXPECT_NEAR(gSeen[wide].transparency, 0.5f, 1e-5);

    // With no fade start nothing fades.
    gAutoFadeStartDist = 0;
    gSeen.clear();
    DrawFrame(DrawThenRecord, &view_);
    // This is the object at 2500 that was faded out before. Were it still skipped, the lookup
    // would add an entry with transparency 0 and the check would fail.
    EXPECT_EQ(gSeen[nodes[4]].transparency, 1);
}

// The expected heading is pi/2, which points along -x, plus a half turn, so it is the object's +z
// side that meets the camera.
TEST_F(ObjectDraw, FaceCameraTurnsTowardTheViewer) {
    ObjNode* node = MakeRecorder(STATUS_BIT_FACE_CAMERA, 1, {100, 0, 0});
    DrawFrame(DrawThenRecord, &view_);
    // Heading 0 faces -z; the camera lies along -x from the object.
    EXPECT_NEAR(node->Rot.y, 3.14159265f / 2 + 3.14159265f, 1e-4);
    // The recorder's matrix was not rebuilt when Coord was set, so 100 here shows that the draw
    // pass rebuilt it.
    EXPECT_NEAR(node->BaseTransformMatrix.value[12], 100, 1e-4);
}

TEST_F(ObjectDraw, ShadowsAndDebugBoxesLeaveTheStateAsTheyFoundIt) {
    ObjNode* owner = MakeRecorder(0, 0.8f, {0, -10, -60});
    ObjNode* shadow = MakeObjectShadow(owner, 0, 2, 2, false);
    owner->NumCollisionBoxes = 1;
    owner->CollisionBoxes[0] = {-5, 5, -55, -65, 0, -10, -5, 5, -55, -65, 0, -10};
    PlaceObjectShadow(owner);
    // The shadow takes 0.9 of its owner's alpha: 0.8 x 0.9 = 0.72.
    EXPECT_FLOAT_EQ(shadow->ColorFilter.a, 0.72f);

    for (uint8_t mode : {0, 2}) {
        gDrawDebugMode = mode;
        gSeen.clear();
        DrawFrame(DrawInDebugModeThenRecord, &view_);
        // Drawing the shadow or the debug boxes must not run the owner's draw routine a second
        // time.
        EXPECT_EQ(gSeen[owner].draws, 1);
        EXPECT_EQ(OGL_StateStackDepth(), 0);
        EXPECT_EQ(gAfter.transparency, 1);
        EXPECT_TRUE(gAfter.cullFace);
        EXPECT_TRUE(gAfter.depthMask);
    }
}

TEST_F(ObjectDraw, ShadowIsATexturedQuadOnTheGround) {
    InitSpriteManager();
    std::vector<uint8_t> px(size_t(4) * 4 * 4, 0);
    // Each texel is opaque red, so a red middle pixel proves that the shadow was drawn with this
    // texture.
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = 255;
        px[i + 3] = 255;
    }
    SpriteRecord* rec = AllocSpriteGroup(SPRITE_GROUP_GLOBAL, 1);
    rec->width = rec->height = 4;
    rec->materialObject = MO_CreateTextureMaterialFromPixels(4, 4, px.data());

    ObjNode* owner = MakeRecorder(0, 1, {0, -9990, 0});
    ObjNode* shadow = MakeObjectShadow(owner, 0, 1, 1, false);
    PlaceObjectShadow(owner);
    RebuildObjectMatrix(shadow);

    // Looking down on it from just above: the quad's 40 units fill the middle.
    view_.fogEnabled = 0;
    // The 1 in z keeps the view off the exact vertical, where a look-at with an up vector along y
    // has no sideways axis.
    view_.cameraFrom = {0, shadow->Coord.y + 60, 1};
    view_.cameraTo = shadow->Coord;
    DrawFrame(DrawThenRecord, &view_);
    const uint8_t* middle = Pixel(kWidth / 2, kHeight / 2);
    // At alpha 0.9 over a dark background red comes to about 230; the limits leave room for
    // filtering and rounding.
    EXPECT_GT(middle[0], 150);
    EXPECT_LT(middle[1], 40);
    EXPECT_LT(Pixel(2, 2)[0], 40);  // the ground beside it stays clear
    EXPECT_EQ(OGL_StateStackDepth(), 0);
    EXPECT_EQ(gAfter.transparency, 1);
    DisposeSpriteGroup(SPRITE_GROUP_GLOBAL);
}

TEST_F(ObjectDraw, SpriteObjectsDrawInTheLogicalScreen) {
    InitSpriteManager();
    std::vector<uint8_t> px(size_t(4) * 4 * 4, 255);
    SpriteRecord* rec = AllocSpriteGroup(SPRITE_GROUP_SCENE, 1);
    rec->width = rec->height = 4;
    rec->aspectRatio = 1;
    rec->materialObject = MO_CreateTextureMaterialFromPixels(4, 4, px.data());

    NewObjectDefinition def = {};
    def.group = SPRITE_GROUP_SCENE;
    def.type = 0;
    def.coord = {160, 120, 0};  // a quarter across and down the 640 x 480 space
    def.slot = 100;
    def.scale = 100;
    ObjNode* sprite = MakeSpriteObject(&def);
    // The texels are white, so a green pixel shows that the color filter reached the sprite.
    sprite->ColorFilter = {0, 1, 0, 1};
    ObjNode* after = MakeRecorder(0, 1);
    // The list is ordered when a node is linked, so a new Slot counts only after unlinking and
    // linking again. In slot 10 this recorder would be drawn before the sprite.
    after->Slot = 200;
    UnlinkObjectFromList(after, false);
    LinkObjectIntoList(after, false);

    DrawFrame(DrawThenRecord, &view_);
    const uint8_t* at = Pixel(kWidth / 4, kHeight / 4);
    EXPECT_LT(at[0], 40);
    EXPECT_GT(at[1], 200);
    EXPECT_LT(Pixel(kWidth - 4, kHeight - 4)[1], 40);
    EXPECT_EQ(OGL_StateStackDepth(), 0);
    // Drawing must leave the sprite's own coordinates in the 640 x 480 space; writing scaled ones
    // back would shift it each frame.
    EXPECT_EQ(sprite->SpriteObject->objectData.coord.x, 160);
    // The object drawn after it does not inherit the 2D set-up.
    EXPECT_EQ(gSeen[after].materialFlags, 0u);
    EXPECT_TRUE(gSeen[after].cullFace);
    EXPECT_TRUE(gSeen[after].depthTest);

    // The object goes before the group that holds the texture it draws with.
    DeleteObject(sprite);
    DisposeSpriteGroup(SPRITE_GROUP_SCENE);
}

namespace {

// Covers the whole view in white at its place in the list. Culling is off so the winding does not
// matter, and lighting, fog, texture and blending would all change the color. With the depth test
// off GL writes no depth either, so the quad cannot hide a shadow drawn after it. The push and pop
// keep these changes from later objects.
void PaintWhite(ObjNode*) {
    OGL_PushState();
    SetPixelProjection();
    OGL_DisableLighting();
    OGL_Disable(GL_CULL_FACE);
    OGL_Disable(GL_FOG);
    OGL_Disable(GL_DEPTH_TEST);
    OGL_Disable(GL_TEXTURE_2D);
    OGL_Disable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glVertex2f(0, 0);
    glVertex2f(ObjectDraw::kWidth, 0);
    glVertex2f(ObjectDraw::kWidth, ObjectDraw::kHeight);
    glVertex2f(0, ObjectDraw::kHeight);
    glEnd();
    OGL_PopState();
}

// Places the node behind the others already in that slot. The false leaves its chain and shadow
// where they are.
void MoveToSlot(ObjNode* node, int16_t slot) {
    node->Slot = slot;
    UnlinkObjectFromList(node, false);
    LinkObjectIntoList(node, false);
}

}  // namespace

// Shadows that follow each other are gathered into runs; each keeps its own
// fade, and a draw between two shadows still lands between them.
TEST_F(ObjectDraw, GatheredShadowsKeepTheirFadeAndTheirPlaceAmongOtherDraws) {
    InitSpriteManager();
    std::vector<uint8_t> px(size_t(4) * 4 * 4, 0);
    // Opaque black texels: over white, what remains of the white shows the shadow's alpha
    // directly.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    SpriteRecord* rec = AllocSpriteGroup(SPRITE_GROUP_GLOBAL, 1);
    rec->width = rec->height = 4;
    rec->materialObject = MO_CreateTextureMaterialFromPixels(4, 4, px.data());

    ObjNode* ownerA = MakeRecorder(0, 1, {-12, -9990, 0});
    ObjNode* ownerB = MakeRecorder(0, 0.4f, {12, -9990, 0});
    // The owners sit two slots apart, so that the painter can later be put between their shadows.
    MoveToSlot(ownerA, 4000);
    MoveToSlot(ownerB, 4002);
    // A shadow of scale 1 is 40 units wide, so 0.4 gives 16. Centered on -12 and 12, the quads
    // leave the middle from -4 to 4 uncovered, which is why the center pixel stays white.
    ObjNode* shadowA = MakeObjectShadow(ownerA, 0, 0.4f, 0.4f, false);
    ObjNode* shadowB = MakeObjectShadow(ownerB, 0, 0.4f, 0.4f, false);
    for (ObjNode* owner : {ownerA, ownerB}) {
        PlaceObjectShadow(owner);
        RebuildObjectMatrix(owner->ShadowNode);
    }
    ObjNode* painter = MakeCustomDrawObject(3990, PaintWhite, nullptr);

    view_.fogEnabled = 0;
    view_.cameraFrom = {0, shadowA->Coord.y + 60, 1};
    view_.cameraTo = {0, shadowA->Coord.y, 0};

    // Both after the white: A at 0.9 leaves a tenth of it, B at 0.36 most of it.
    DrawFrame(DrawThenRecord, &view_);
    const int ax = 48, bx = 80, y = kHeight / 2;
    // 255 x (1 - 0.9) is about 26. B's alpha is 0.4 x 0.9 = 0.36, which leaves 255 x 0.64, about
    // 163.
    EXPECT_NEAR(Pixel(ax, y)[0], 26, 6);
    EXPECT_NEAR(Pixel(bx, y)[0], 163, 6);
    EXPECT_EQ(Pixel(kWidth / 2, y)[0], 255);

    // The white between them covers A and lies under B.
    MoveToSlot(painter, 4002);
    DrawFrame(DrawThenRecord, &view_);
    // Were the two shadows drawn as one run across the painter, either A would still be dark or B
    // would be covered.
    EXPECT_EQ(Pixel(ax, y)[0], 255);
    EXPECT_NEAR(Pixel(bx, y)[0], 163, 6);
    EXPECT_EQ(OGL_StateStackDepth(), 0);
    EXPECT_TRUE(gAfter.cullFace);

    DeleteObject(shadowA);
    DeleteObject(shadowB);
    DisposeSpriteGroup(SPRITE_GROUP_GLOBAL);
}
