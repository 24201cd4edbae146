// The draw pass over the object list: culling, distance fade, GL state set
// only where consecutive objects differ, drawing by genre, and the end of a
// run of batched draws before anything else draws.
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>

#include "engine/render/draw_batch.h"
#include "engine/render/math3d.h"
#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/text_mesh.h"
#include "framework/objects/culling.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects.h"
#include "engine/render/logical_2d.h"

namespace {

// The bits whose GL state the pass follows, and the one state that also
// depends on the object's alpha.
constexpr uint32_t kStateBits = STATUS_BIT_TWO_SIDED | STATUS_BIT_NO_LIGHTING | STATUS_BIT_NO_FOG |
                                STATUS_BIT_ADDITIVE | STATUS_BIT_CLAMP_UV | STATUS_BIT_NO_DEPTH_WRITE |
                                STATUS_BIT_NO_DEPTH_TEST;

// What the pass last set, so that GL is touched only where the next object differs.
struct DrawState {
    uint32_t bits;
    bool opaqueTexelsOnly;
};

// Touches only the states named in changed and takes their new values from bits. A clear bit means
// the normal state: back faces culled, lighting on, ordinary blending, depth tested and written.
void ApplyStateBits(uint32_t changed, uint32_t bits) {
    if (changed & STATUS_BIT_TWO_SIDED) {
        if (bits & STATUS_BIT_TWO_SIDED) OGL_Disable(GL_CULL_FACE);
        else OGL_Enable(GL_CULL_FACE);
    }
    if (changed & STATUS_BIT_NO_LIGHTING) {
        if (bits & STATUS_BIT_NO_LIGHTING) OGL_DisableLighting();
        else OGL_EnableLighting();
    }
    // Without this test, clearing the bit would switch fog on in a view that has none.
    if ((changed & STATUS_BIT_NO_FOG) && gGameView.fogEnabled) {
        if (bits & STATUS_BIT_NO_FOG) OGL_Disable(GL_FOG);
        else OGL_Enable(GL_FOG);
    }
    if (changed & STATUS_BIT_ADDITIVE) {
        OGL_BlendFunc(GL_SRC_ALPHA, (bits & STATUS_BIT_ADDITIVE) ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    }
    // Clamping is not set in GL here but left in gDrawMaterialFlags for the material code, so
    // pushing and popping the GL state does not bring it back.
    if (changed & STATUS_BIT_CLAMP_UV) {
        if (bits & STATUS_BIT_CLAMP_UV) gDrawMaterialFlags |= MO_MATERIAL_CLAMPU | MO_MATERIAL_CLAMPV;
        else gDrawMaterialFlags &= ~(MO_MATERIAL_CLAMPU | MO_MATERIAL_CLAMPV);
    }
    if (changed & STATUS_BIT_NO_DEPTH_WRITE) OGL_DepthMask((bits & STATUS_BIT_NO_DEPTH_WRITE) ? GL_FALSE : GL_TRUE);
    if (changed & STATUS_BIT_NO_DEPTH_TEST) {
        if (bits & STATUS_BIT_NO_DEPTH_TEST) OGL_Disable(GL_DEPTH_TEST);
        else OGL_Enable(GL_DEPTH_TEST);
    }
}

// On, only texels of full alpha pass; off, whatever is not wholly transparent passes.
void SetOpaqueTexelsOnly(bool on) {
    if (on) OGL_AlphaFunc(GL_EQUAL, 1);
    else OGL_AlphaFunc(GL_NOTEQUAL, 0);
}

// The alpha an object is drawn with after the distance fade, or <= 0 when it
// is faded out. Only the drawn value is lowered, never the object's own
// colour, so the fade does not build up from frame to frame.
float FadedAlpha(ObjNode* node, float alpha, bool* skip) {
    *skip = false;
    // A start distance of 0 turns the fade off for the whole scene.
    if (gAutoFadeStartDist == 0 || !(node->StatusBits & STATUS_BIT_DISTANCE_FADE)) return alpha;

    float dx = std::fabs(gGameView.cameraFrom.x - node->Coord.x);
    float dz = std::fabs(gGameView.cameraFrom.z - node->Coord.z);
    // Estimates the distance without a square root: offsets of 4 and 3 give 4 + 1.125 = 5.125,
    // where the true length is 5.
    float d = std::max(dx, dz) + 0.375f * std::min(dx, dz);
    // A fifth of the box's width is added, so wide objects begin to fade sooner.
    if (!node->BBox.isEmpty) d += 0.2f * (node->BBox.max.x - node->BBox.min.x);
    if (d < gAutoFadeStartDist) return alpha;

    float range = gAutoFadeEndDist - gAutoFadeStartDist;
    // With no range the object vanishes at the start distance instead of dividing by zero. With a
    // fade from 1000 to 2000, distance 1500 gives 0.5: alpha 1 is drawn at 0.5, while alpha 0.4 is
    // gone.
    float f = range > 0 ? (d - gAutoFadeStartDist) / range : 1;
    alpha -= f;
    if (alpha <= 0) {
        // Set on the node itself, so code that looks at it after the pass sees that it was not
        // drawn.
        node->StatusBits |= STATUS_BIT_CULLED;
        *skip = true;
    }
    return alpha;
}

void DrawBoxOutline(const CollisionBox& b) {
    glBegin(GL_LINES);
    const float xs[2] = {b.left, b.right}, ys[2] = {b.bottom, b.top}, zs[2] = {b.back, b.front};
    // Each of the four i, j pairs draws one edge along each axis, which makes the box's 12 edges.
    for (int i = 0; i < 2; i++) {
        for (int j = 0; j < 2; j++) {
            glVertex3f(b.left, ys[i], zs[j]);
            glVertex3f(b.right, ys[i], zs[j]);
            glVertex3f(xs[i], b.bottom, zs[j]);
            glVertex3f(xs[i], b.top, zs[j]);
            glVertex3f(xs[i], ys[j], b.back);
            glVertex3f(xs[i], ys[j], b.front);
        }
    }
    glEnd();
}

void DrawCollisionBoxesDebug(const ObjNode* node) {
    int numBoxes = std::min<int>(node->NumCollisionBoxes, MAX_COLLISION_BOXES);
    if (numBoxes == 0) return;
    // The push and pop keep these changes from upsetting the state DrawAllObjects believes is set.
    OGL_PushState();
    OGL_DisableLighting();
    OGL_Disable(GL_TEXTURE_2D);
    glColor4f(1, 1, 0, 1);
    for (int i = 0; i < numBoxes; i++) DrawBoxOutline(node->CollisionBoxes[i]);
    OGL_PopState();
}

void DrawNodeByGenre(ObjNode* node) {
    // A custom routine replaces the drawing by genre altogether, whatever the node's genre is.
    if (node->CustomDraw) {
        node->CustomDraw(node);
        return;
    }
    switch (node->Genre) {
        case SKELETON_GENRE:
            DrawSkeleton(node);
            break;
        case DISPLAY_GROUP_GENRE:
        case QUADMESH_GENRE:
            if (node->BaseGroup) MO_DrawObject(node->BaseGroup);
            break;
        case SPRITE_GENRE:
            if (node->SpriteObject) {
                // The 2D set-up clamps every material; the state stack does not
                // keep the material flags, so they are put back here.
                uint32_t materialFlags = gDrawMaterialFlags;
                OGL_PushState();
                Set2DProjection();
                MOSpriteData& sprite = node->SpriteObject->objectData;
                // The sprite takes its place, size and turn from the node at each draw, so moving
                // the node is enough. A sprite's turn on the screen is kept in Rot.y.
                sprite.coord = node->Coord;
                sprite.scaleX = node->Scale.x;
                sprite.scaleY = node->Scale.y;
                sprite.rotation = node->Rot.y;
                MO_DrawObject(node->SpriteObject);
                OGL_PopState();
                gDrawMaterialFlags = materialFlags;
            }
            break;
        case TEXTMESH_GENRE:
            if (node->BaseGroup) {
                uint32_t materialFlags = gDrawMaterialFlags;
                OGL_PushState();
                Set2DProjection();
                MO_DrawObject(node->BaseGroup);
                if (gDebugMode > 1) TextMesh_DrawExtents(node);
                OGL_PopState();
                gDrawMaterialFlags = materialFlags;
            }
            break;
        default:
            break;
    }
}

}  // namespace

void DrawAllObjects() {
    if (!gFirstNodePtr) return;
    CullObjectsToFrustum();

    // Assumes GL is in the normal state on entry; a state left changed by earlier drawing would
    // not be noticed or put right here.
    DrawState state = {0, false};
    // Matches neither 0 nor 1, so the first object drawn always sets normalizing.
    int normalize = -1;  // not known yet

    for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode) {
        // Read after the culling call above, so that what it marks is skipped in this same pass.
        uint32_t bits = node->StatusBits;
        if ((bits & (STATUS_BIT_HIDDEN | STATUS_BIT_CULLED)) || node->CType == INVALID_NODE_FLAG) continue;

        float alpha = node->ColorFilter.a;
        if (alpha <= 0) continue;
        bool skip;
        alpha = FadedAlpha(node, alpha, &skip);
        if (skip) continue;
        uint32_t stateBits = bits & kStateBits;
        // An object drawn at less than full alpha could not pass the equal-to-1 test and would
        // disappear, so a fading one goes back to the ordinary test.
        bool opaqueOnly = (bits & STATUS_BIT_OPAQUE_TEXELS_ONLY) && alpha == 1.0f;
        // Normals matter only to lighting, and need no correction where the scale is 1.
        int wantNormalize = ((bits & STATUS_BIT_NO_LIGHTING) || node->Scale.y == 1.0f) ? 0 : 1;
        // A shadow drawn in the same state as the one before joins its run.
        bool joinsRun = node->CustomDraw == DrawObjectShadow && stateBits == state.bits &&
                        opaqueOnly == state.opaqueTexelsOnly && wantNormalize == normalize &&
                        !(bits & STATUS_BIT_TEXTURE_OFFSET) && gDebugMode != 2;
        // Geometry still waiting in the batch must be drawn under the state it was queued with, so
        // the flush comes before any change below. A texture offset or the debug boxes also end a
        // run, since they change the texture matrix or draw in between.
        if (!joinsRun) FlushBatch();

        // Passed in globals because the draw routines below do not take alpha or colour as
        // arguments.
        gDrawTransparency = alpha;
        gDrawColorFilter = {node->ColorFilter.r, node->ColorFilter.g, node->ColorFilter.b};

        if (stateBits != state.bits) {
            // The exclusive or leaves just the bits that differ, so going from unlit to unlit and
            // additive changes only the blending.
            ApplyStateBits(stateBits ^ state.bits, stateBits);
            state.bits = stateBits;
        }
        if (opaqueOnly != state.opaqueTexelsOnly) {
            SetOpaqueTexelsOnly(opaqueOnly);
            state.opaqueTexelsOnly = opaqueOnly;
        }

        if (bits & STATUS_BIT_FACE_CAMERA) {
            node->Rot.y = HeadingFromPointToPoint(node->Rot.y, node->Coord.x, node->Coord.z,
                                                  gGameView.cameraFrom.x, gGameView.cameraFrom.z) +
                          PI;
            // The new rotation shows only once the matrix is built again, so this must come before
            // the draw.
            RebuildObjectMatrix(node);
        }

        if (gDebugMode == 2) DrawCollisionBoxesDebug(node);

        if (bits & STATUS_BIT_TEXTURE_OFFSET) {
            OGL_MatrixMode(GL_TEXTURE);
            glLoadIdentity();
            glTranslatef(node->TextureOffset.u, node->TextureOffset.v, 0);
            OGL_MatrixMode(GL_MODELVIEW);
        }

        if (wantNormalize != normalize) {
            if (wantNormalize) OGL_Enable(GL_NORMALIZE);
            else OGL_Disable(GL_NORMALIZE);
            normalize = wantNormalize;
        }

        DrawNodeByGenre(node);

        // The offset is not part of the tracked state, so it is undone here; otherwise the next
        // object would slide its texture too.
        if (bits & STATUS_BIT_TEXTURE_OFFSET) {
            OGL_MatrixMode(GL_TEXTURE);
            glLoadIdentity();
            OGL_MatrixMode(GL_MODELVIEW);
        }
    }

    // The last run has no following object to flush it, and it must be drawn before the state is
    // put back.
    FlushBatch();
    // Back to the normal state for whatever draws next.
    ApplyStateBits(state.bits, 0);
    if (state.opaqueTexelsOnly) SetOpaqueTexelsOnly(false);
    gDrawColorFilter = {1, 1, 1};
    gDrawTransparency = 1;
    // Normalizing is left on outside the pass, whichever way the last object had it.
    OGL_Enable(GL_NORMALIZE);
}
