/*
 * Finds and resolves contacts between axis-aligned collision boxes, and answers box, point and
 * segment queries against the object list. HandleCollisions gathers contacts in a private list,
 * runs touch routines, pushes gMoveCoord out and changes gMoveDelta, then gives fences, terrain
 * and water their turn through installed routines. Both globals must hold the mover's position and
 * velocity beforehand. The walks stop at SLOT_OF_DUMB, which relies on the list staying in slot
 * order. gCollisionList is shared, so a result lasts only until the next call that fills it.
 */
#include "framework/objects/collision.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "engine/render/math3d.h"
#include "framework/core/alerts.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects.h"
#include "framework/objects/player_status.h"
#include "framework/objects/ground.h"

CollisionRec gCollisionList[MAX_COLLISIONS];
int32_t gNumCollisions = 0;
// Cleared before each trigger is handled; a touch routine that sets it stops the mover's velocity
// from being damped for the rest of that HandleCollisions call.
uint8_t gTouchKeepsMoverDelta = 0;

namespace {

// The clamp keeps the loops inside the fixed CollisionBoxes array even if a node's count is too
// large.
int BoxCount(const ObjNode* theNode) {
    return theNode->NumCollisionBoxes < MAX_COLLISION_BOXES ? theNode->NumCollisionBoxes : MAX_COLLISION_BOXES;
}

// Faces that merely meet count as overlapping, which is why the push-outs add a small gap. Front
// is the larger z and back the smaller.
bool BoxesOverlap(const CollisionBox& a, float top, float bottom, float left, float right, float front,
                  float back) {
    return a.left <= right && left <= a.right && a.back <= front && back <= a.front && bottom <= a.top &&
           a.bottom <= top;
}

// The contacts one HandleCollisions call gathers. It keeps them apart from
// gCollisionList so a touch routine that runs another query cannot change
// them under it; the list is published for callers and touch routines.
struct ContactList {
    CollisionRec recs[MAX_COLLISIONS];
    // Set to 1 once a touch routine has answered "not solid", so a later pass cannot merge sides
    // back into that record.
    uint8_t touchNotSolid[MAX_COLLISIONS];
    int32_t count;
};

void PublishContacts(const ContactList& contacts) {
    std::memcpy(gCollisionList, contacts.recs, sizeof(CollisionRec) * size_t(contacts.count));
    gNumCollisions = contacts.count;
}

// Finds the sides by comparing last frame's boxes with the current ones: a side counts when the
// mover was wholly beyond that face before and its leading edge is now inside. Sides are named
// from the mover, so the target's back gives the mover's front. With the target's back at z 100
// and its front at 140, a mover whose front goes from 98 to 103 gets SIDE_BITS_FRONT.
uint16_t SidesOfContact(const ObjNode* target, const CollisionBox& m, const CollisionBox& b, bool* record) {
    uint32_t cBits = target->CBits;
    *record = true;
    // A target with no solid side is still recorded, with no sides, so its touch routine can run
    // without any push.
    if (!(cBits & CBITS_ALLSOLID)) return 0;

    uint16_t sides = 0;
    if ((cBits & CBITS_BACK) && b.oldBack > m.oldFront && b.back <= m.front && m.front <= b.front) {
        sides = SIDE_BITS_FRONT;
    }
    if ((cBits & CBITS_FRONT) && m.oldBack > b.oldFront && b.back <= m.back && m.back <= b.front) {
        sides = SIDE_BITS_BACK;
    }
    if ((cBits & CBITS_LEFT) && b.oldLeft > m.oldRight && b.left <= m.right && m.right <= b.right) {
        sides |= SIDE_BITS_RIGHT;
    }
    if ((cBits & CBITS_RIGHT) && m.oldLeft > b.oldRight && b.left <= m.left && m.left <= b.right) {
        sides |= SIDE_BITS_LEFT;
    }
    if ((cBits & CBITS_BOTTOM) && b.oldBottom > m.oldTop && b.bottom <= m.top && m.top <= b.top) {
        sides |= SIDE_BITS_TOP;
    }
    // At or above: a mover resting exactly on the top last frame still stands on it.
    if ((cBits & CBITS_TOP) && m.oldBottom >= b.oldTop && b.bottom <= m.bottom && m.bottom <= b.top) {
        sides |= SIDE_BITS_BOTTOM;
    }
    if (sides) return sides;

    // No face was crossed, for instance when the boxes already overlapped last frame. This bit
    // then picks one x side and one z side from the centres: a target at larger x and smaller z
    // gives right and back. Without the bit, the contact is recorded only if the target is
    // touchable.
    if (cBits & CBITS_SIDES_FROM_CENTER) {
        sides = target->Coord.x > gMoveCoord.x ? SIDE_BITS_RIGHT : SIDE_BITS_LEFT;
        sides |= target->Coord.z > gMoveCoord.z ? SIDE_BITS_FRONT : SIDE_BITS_BACK;
        return sides;
    }
    *record = (cBits & CBITS_TOUCHABLE) != 0;
    return 0;
}

// Appends the mover's contacts. A target box already in the list (from an
// earlier pass) is merged into its record instead of appended again, so a
// mover resting among many objects does not fill the list pass after pass.
void DetectContacts(ObjNode* baseNode, uint32_t cType, CollisionRec* recs, uint8_t* touchNotSolid,
                    int32_t* count) {
    // Only the mover's first box is tested, against all boxes of each target.
    if (baseNode->NumCollisionBoxes == 0) return;
    const CollisionBox& m = baseNode->CollisionBoxes[0];
    // Just the records from before this call are searched for duplicates, since one walk visits
    // each target box only once.
    int32_t firstNew = *count;

    for (ObjNode* target = gFirstNodePtr; target; target = target->NextNode) {
        if (target->CType == INVALID_NODE_FLAG || target->Slot >= SLOT_OF_DUMB) break;
        if (!(target->CType & cType) || (target->StatusBits & STATUS_BIT_NO_COLLISION)) continue;
        // The mover's own chain child is skipped, so an object does not collide with what is
        // chained to it.
        if (target == baseNode || target == baseNode->ChainChild) continue;

        int numBoxes = BoxCount(target);
        for (int i = 0; i < numBoxes; i++) {
            const CollisionBox& b = target->CollisionBoxes[i];
            if (!BoxesOverlap(b, m.top, m.bottom, m.left, m.right, m.front, m.back)) continue;
            bool record;
            uint16_t sides = SidesOfContact(target, m, b, &record);
            if (!record) continue;

            int32_t existing = -1;
            for (int32_t r = 0; r < firstNew; r++) {
                if (recs[r].objectPtr == target && recs[r].targetBox == i) {
                    existing = r;
                    break;
                }
            }
            if (existing >= 0) {
                // A null touchNotSolid means the caller runs no touch routines, so the sides are
                // always merged.
                if (!touchNotSolid || !touchNotSolid[existing]) recs[existing].sides |= sides;
                continue;
            }
            // The check comes before the write, so a full list raises the alert rather than being
            // written past its end.
            if (*count >= MAX_COLLISIONS) ShowFatalAlert("CollisionDetect: gNumCollisions > MAX_COLLISIONS");
            recs[*count] = {0, uint8_t(i), sides, target};
            if (touchNotSolid) touchNotSolid[*count] = 0;
            (*count)++;
        }
    }
}

// A touch routine runs once per mover and target in a frame; a second contact
// in the same frame reuses its answer. gCollisionFrame also changes whenever
// deleted records are freed, so a remembered pair never names a new object.
struct TouchMemo {
    ObjNode* mover;
    ObjNode* target;
    bool solid;
};
// When the table is full, further touches are not remembered, and their routine runs again on the
// next contact.
constexpr int kMaxTouchMemos = 256;
TouchMemo gTouchMemos[kMaxTouchMemos];
int gNumTouchMemos = 0;
uint32_t gTouchMemoFrame = 0;

const TouchMemo* FindTouchMemo(const ObjNode* mover, const ObjNode* target) {
    // A new collision frame drops all the memos at once, before any stored pointer is compared.
    if (gTouchMemoFrame != gCollisionFrame) {
        gTouchMemoFrame = gCollisionFrame;
        gNumTouchMemos = 0;
    }
    for (int i = 0; i < gNumTouchMemos; i++) {
        if (gTouchMemos[i].mover == mover && gTouchMemos[i].target == target) return &gTouchMemos[i];
    }
    return nullptr;
}

void RememberTouch(ObjNode* mover, ObjNode* target, bool solid) {
    if (gNumTouchMemos < kMaxTouchMemos) gTouchMemos[gNumTouchMemos++] = {mover, target, solid};
}

struct PassState {
    ObjNode* mover;
    uint32_t cType;
    // Velocity factor for a struck axis: zero stops it, a negative value bounces it, and 1 leaves
    // it alone after a touch routine asked for that.
    float k;
    bool wasOnGround;
    ContactList contacts;
    uint8_t result;
    ObjNode* touched;
    int passes;
    // Bottom of the mover's box when the latest pass began; the terrain step measures the ground
    // against it.
    float lastPassStartBottom;
    // Each axis is damped once per call: a record handled again in a later
    // pass, or a second box struck along the same axis, must not reverse the
    // velocity back or shrink it again.
    bool dampedX, dampedZ, platformDamped;
};

void Damp(float* velocity, float k, bool* done) {
    if (*done) return;
    *velocity *= k;
    *done = true;
}

// Keeps only the deepest push on an axis. Boxes asking for 3.01 and 5.01 give one push of 5.01,
// not their sum, which would throw the mover too far.
void PushAxis(float d, int direction, float* push, int* dir) {
    if (d > *push) {
        *push = d;
        *dir = direction;
    }
}

// The object passes: detect, run touches, push out; up to three passes.
void RunObjectPasses(PassState& st) {
    ObjNode* mover = st.mover;
    for (;;) {
        // Every push is measured from this position, and the new gMoveCoord is rebuilt from it at
        // the end of the pass.
        Point3D s = gMoveCoord;
        // The box must follow gMoveCoord before detection, or a later pass would test the place
        // the mover was just pushed out of.
        UpdateCollisionBoxFromGlobals(mover);
        st.lastPassStartBottom = mover->CollisionBoxes[0].bottom;
        DetectContacts(mover, st.cType, st.contacts.recs, st.contacts.touchNotSolid, &st.contacts.count);

        // A direction of 0 cancels the huge negative start value, so an axis with no contact does
        // not move.
        float push[3] = {-10000, -10000, -10000};
        int dir[3] = {0, 0, 0};
        bool handled = false, touchHappened = false, fromCenter = false, platformLanding = false;

        // Records from earlier passes are handled again. Their depth is measured from the moved
        // box, so one already pushed clear gives about 0: 100 - 100.01 + 0.01.
        for (int32_t i = 0; i < st.contacts.count; i++) {
            CollisionRec& rec = st.contacts.recs[i];
            ObjNode* target = rec.objectPtr;
            GAME_ASSERT_MESSAGE(target, "targetObj");
            // A touch routine run earlier may have deleted this target.
            if (target->CType == INVALID_NODE_FLAG) continue;

            // Both the target and the caller's cType must carry the trigger bit, so a mover that
            // did not ask for triggers sets none off.
            if (target->CType & st.cType & (CTYPE_TRIGGER | CTYPE_ENEMYTRIGGER)) {
                handled = true;
                gTouchKeepsMoverDelta = 0;
                if (target->TouchCallback) {
                    const TouchMemo* memo = FindTouchMemo(mover, target);
                    bool solid;
                    if (memo) {
                        solid = memo->solid;
                    } else {
                        // Published first so the routine can read the current contacts; whatever
                        // it does to the global list leaves the private one intact.
                        PublishContacts(st.contacts);
                        solid = target->TouchCallback(target, mover, rec.sides);
                        RememberTouch(mover, target, solid);
                    }
                    // Clearing the sides skips the push below and keeps this contact out of the
                    // returned bits.
                    if (!solid) {
                        rec.sides = 0;
                        st.contacts.touchNotSolid[i] = 1;
                    }
                    st.touched = target;
                }
                // The routine may have moved gMoveCoord itself. The shift becomes this pass's
                // push, since the position is rebuilt from s: moved from x 100 to 92, it gives
                // push 8 and direction -1, and so 92 again.
                float dx = gMoveCoord.x - s.x, dz = gMoveCoord.z - s.z;
                push[0] = std::fabs(dx);
                dir[0] = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
                push[2] = std::fabs(dz);
                dir[2] = dz > 0 ? 1 : (dz < 0 ? -1 : 0);
                touchHappened = true;
                if (gTouchKeepsMoverDelta) st.k = 1;
            }

            if ((target->CType & CTYPE_PLATFORM) && (rec.sides & SIDE_BITS_BOTTOM)) {
                mover->PlatformNode = target;
                platformLanding = true;
            }

            bool lastRecord = false;
            if (rec.sides & ALL_SOLID_SIDES) {
                handled = true;
                // A from-centre contact discards the pushes gathered so far and ends the pass, so
                // it alone decides where the mover goes.
                if (target->CBits & CBITS_SIDES_FROM_CENTER) {
                    for (int a = 0; a < 3; a++) {
                        push[a] = -10000;
                        dir[a] = 0;
                    }
                    fromCenter = true;
                    lastRecord = true;
                }
                const CollisionBox& m = mover->CollisionBoxes[0];
                const CollisionBox& b = target->CollisionBoxes[rec.targetBox];

                // The extra 0.01 leaves a gap, as meeting faces would still count as a contact.
                // With the target's front at 100 and the mover's back at 98, the push is 2.01
                // towards larger z.
                if (rec.sides & SIDE_BITS_BACK) {
                    PushAxis(b.front - m.back + 0.01f, 1, &push[2], &dir[2]);
                    Damp(&gMoveDelta.z, st.k, &st.dampedZ);
                } else if (rec.sides & SIDE_BITS_FRONT) {
                    PushAxis(m.front - b.back + 0.01f, -1, &push[2], &dir[2]);
                    Damp(&gMoveDelta.z, st.k, &st.dampedZ);
                }
                if (rec.sides & SIDE_BITS_LEFT) {
                    PushAxis(b.right - m.left + 0.01f, 1, &push[0], &dir[0]);
                    Damp(&gMoveDelta.x, st.k, &st.dampedX);
                } else if (rec.sides & SIDE_BITS_RIGHT) {
                    PushAxis(m.right - b.left + 0.01f, -1, &push[0], &dir[0]);
                    Damp(&gMoveDelta.x, st.k, &st.dampedX);
                }
                if (rec.sides & SIDE_BITS_BOTTOM) {
                    PushAxis(b.top - m.bottom + 0.01f, 1, &push[1], &dir[1]);
                    gMoveDelta.y = -150;  // keeps pressing on what it stands on
                } else if (rec.sides & SIDE_BITS_TOP) {
                    PushAxis(m.top - b.bottom + 1.0f, -1, &push[1], &dir[1]);
                    gMoveDelta.y = 0;
                }
            }
            st.result |= uint8_t(rec.sides);
            if (lastRecord) break;
        }

        // With nothing solid or triggered, gMoveCoord stays exactly as the caller set it.
        if (!handled) return;

        gMoveCoord.x = s.x + float(dir[0]) * push[0];
        gMoveCoord.y = s.y + float(dir[1]) * push[1];
        gMoveCoord.z = s.z + float(dir[2]) * push[2];
        if (st.result & SIDE_BITS_BOTTOM) {
            // Landing on a platform takes a fifth off the sideways speed, but only for a mover
            // that was off the ground when the call began.
            if (!st.wasOnGround && platformLanding && !st.platformDamped) {
                gMoveDelta.x *= 0.8f;
                gMoveDelta.z *= 0.8f;
                st.platformDamped = true;
            }
            mover->StatusBits |= STATUS_BIT_ON_GROUND;
        }
        st.passes++;
        // Otherwise another pass follows, because a push may have driven the mover into a
        // different box.
        if (st.passes >= 3 || touchHappened || fromCenter) return;
    }
}

// Where a segment's x-z projection crosses the line (x1, z1)-(x2, z2), and
// whether the segment's height there lies within bottom..top. A vertical
// segment has no x-z extent and crosses nothing.
bool SegmentCrossesLineWithin(const Point3D* from, const Point3D* to, float x1, float z1, float x2, float z2,
                              float bottom, float top) {
    float dx = to->x - from->x, dz = to->z - from->z;
    float length = std::sqrt(dx * dx + dz * dz);
    // Also keeps the division below away from zero.
    if (length <= EPS) return false;
    float ix, iz;
    if (!IntersectLineSegments2D(from->x, from->z, to->x, to->z, x1, z1, x2, z2, &ix, &iz)) return false;
    float cx = ix - from->x, cz = iz - from->z;
    // Interpolates the height by x-z distance: from (0, 10, 0) to (10, 20, 0), a crossing at x 4
    // has height 14.
    float y = from->y + (to->y - from->y) * std::sqrt(cx * cx + cz * cz) / length;
    return y >= bottom && y <= top;
}

// The box's footprint is represented by a single diagonal, from left-back to right-front.
bool SegmentCrossesDiagonal(const Point3D* from, const Point3D* to, const CollisionBox& b) {
    return SegmentCrossesLineWithin(from, to, b.left, b.back, b.right, b.front, b.bottom, b.top);
}

// Checked before gPlayerStatus.objNode is dereferenced, as it can be null.
bool PlayerIsAvailable() {
    return gPlayerStatus.objNode && !gPlayerStatus.isDead;
}

}  // namespace

// A non-zero startNumCollisions keeps that many earlier records and merges repeated contacts into
// them; 0 starts afresh.
void CollisionDetect(ObjNode* baseNode, uint32_t cType, int32_t startNumCollisions) {
    gNumCollisions = startNumCollisions;
    DetectContacts(baseNode, cType, gCollisionList, nullptr, &gNumCollisions);
}

// Returns the struck sides as SIDE_BITS, gathered over all passes. The caller must store
// gMoveCoord and gMoveDelta back into the node itself, as only its box, links and status bits are
// updated here.
uint8_t HandleCollisions(ObjNode* theNode, uint32_t cType, float deltaBounce) {
    PassState st;
    st.mover = theNode;
    st.cType = cType;
    // The sign of deltaBounce does not matter: 0.5 and -0.5 both turn a speed of 40 into -20.
    st.k = deltaBounce > 0 ? -deltaBounce : deltaBounce;
    st.wasOnGround = (theNode->StatusBits & STATUS_BIT_ON_GROUND) != 0;
    st.contacts.count = 0;
    st.result = 0;
    st.touched = nullptr;
    st.passes = 0;
    st.dampedX = st.dampedZ = st.platformDamped = false;

    theNode->PlatformNode = nullptr;
    // The bit must be earned anew on each call, from a box or the terrain, so its old value is
    // read first.
    theNode->StatusBits &= ~STATUS_BIT_ON_GROUND;
    gNumCollisions = 0;
    // A mover without boxes gets no fence, terrain or water handling either.
    if (theNode->NumCollisionBoxes == 0) return 0;

    RunObjectPasses(st);
    theNode->TouchedNode = st.touched;

    // A fence push can drive the mover into an object, so the object passes resume if the shared
    // limit of three allows it.
    if ((cType & CTYPE_FENCE) && gPushOutOfFencesRoutine && gPushOutOfFencesRoutine(theNode)) {
        st.result |= ALL_SOLID_SIDES;
        st.passes++;
        if (st.passes < 3) {
            RunObjectPasses(st);
            theNode->TouchedNode = st.touched;
        }
    }

    if ((cType & CTYPE_TERRAIN) && gTerrainHeightRoutine) {
        float h = gTerrainHeightRoutine(gMoveCoord.x, gMoveCoord.z);
        // Ground at or above the box's bottom lifts the mover by the difference: ground 12 under a
        // bottom of 10 raises it by 2.
        if (h >= st.lastPassStartBottom) {
            gMoveCoord.y += h - st.lastPassStartBottom;
            if (gMoveDelta.y < 0) {
                gMoveDelta.y *= st.k;
                // Ends ever smaller bounces: with a factor of -0.5, a fall of -100 rebounds at 50,
                // but -40 would give 20 and becomes 0.
                if (std::fabs(gMoveDelta.y) < 30) gMoveDelta.y = 0;
            }
            theNode->StatusBits |= STATUS_BIT_ON_GROUND;
            st.result |= SIDE_BITS_BOTTOM;
        }
    }

    if ((cType & CTYPE_WATER) && gObjectInWaterRoutine)
        gObjectInWaterRoutine(theNode, gMoveCoord.x, gMoveCoord.y, gMoveCoord.z, nullptr);

    // Published again at the end, because a touch routine may have run a query of its own over the
    // global list.
    PublishContacts(st.contacts);
    return st.result;
}

// Fills only objectPtr and targetBox. The sides still hold whatever an earlier query left there,
// so callers must not read them. An object appears once for each box that overlaps.
int32_t CollideBoxWithObjects(float top, float bottom, float left, float right, float front, float back,
                              uint32_t cType) {
    gNumCollisions = 0;
    for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode) {
        if (node->Slot >= SLOT_OF_DUMB) break;
        if (!(node->CType & cType) || (node->StatusBits & STATUS_BIT_NO_COLLISION) || node->CBits == 0) continue;
        int numBoxes = BoxCount(node);
        for (int i = 0; i < numBoxes; i++) {
            if (!BoxesOverlap(node->CollisionBoxes[i], top, bottom, left, right, front, back)) continue;
            // The list holds 60; further overlaps are left out.
            if (gNumCollisions >= MAX_COLLISIONS) return gNumCollisions;
            gCollisionList[gNumCollisions].objectPtr = node;
            gCollisionList[gNumCollisions].targetBox = uint8_t(i);
            gNumCollisions++;
        }
    }
    return gNumCollisions;
}

bool CollideBoxWithObject(float top, float bottom, float left, float right, float front, float back,
                          const ObjNode* theNode) {
    int numBoxes = BoxCount(theNode);
    for (int i = 0; i < numBoxes; i++) {
        if (BoxesOverlap(theNode->CollisionBoxes[i], top, bottom, left, right, front, back)) return true;
    }
    return false;
}

bool CollideBoxWithPlayer(float top, float bottom, float left, float right, float front, float back) {
    if (!PlayerIsAvailable()) return false;
    return CollideBoxWithObject(top, bottom, left, right, front, back, gPlayerStatus.objNode);
}

bool CollidePointWithPlayer(const Point3D* pt) {
    if (!PlayerIsAvailable()) return false;
    const ObjNode* player = gPlayerStatus.objNode;
    int numBoxes = BoxCount(player);
    for (int i = 0; i < numBoxes; i++) {
        const CollisionBox& b = player->CollisionBoxes[i];
        if (b.left <= pt->x && pt->x <= b.right && b.back <= pt->z && pt->z <= b.front && b.bottom <= pt->y &&
            pt->y <= b.top) {
            return true;
        }
    }
    return false;
}

// Returns -10000000 when nothing lies under the point, so callers can tell that case apart.
float GetHighestSurfaceAtXZ(float x, float z, uint32_t cType) {
    float h = -10000000;
    for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode) {
        if (node->Slot >= SLOT_OF_DUMB) break;
        if (!(node->CType & cType) || !(node->CBits & CBITS_TOP)) continue;
        int numBoxes = BoxCount(node);
        for (int i = 0; i < numBoxes; i++) {
            const CollisionBox& b = node->CollisionBoxes[i];
            // The result sits 0.1 above the box's top, so a top of 50 gives 50.1. Terrain and
            // water heights below are used as they are.
            if (x >= b.left && x <= b.right && z >= b.back && z <= b.front && b.top >= h) h = b.top + 0.1f;
        }
    }
    if ((cType & CTYPE_TERRAIN) && gTerrainHeightRoutine) {
        float terrain = gTerrainHeightRoutine(x, z);
        if (terrain > h) h = terrain;
    }
    float waterY;
    // The order matters: waterY has a value to compare only after the routine has returned true.
    if ((cType & CTYPE_WATER) && gWaterHeightRoutine && gWaterHeightRoutine(x, z, &waterY) && waterY > h) h = waterY;
    return h;
}

// Fences are asked first, and any hit ends the search. Only each object's first box is tested, and
// the except node is passed over.
bool LineSegmentHitsAnySolid(const Point3D* from, const Point3D* to, const ObjNode* except, uint32_t cType) {
    if ((cType & CTYPE_FENCE) && gSegmentHitsFenceRoutine && gSegmentHitsFenceRoutine(from, to, nullptr, nullptr, nullptr))
        return true;
    for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode) {
        if (node->Slot >= SLOT_OF_DUMB) break;
        if (node == except || !(node->CType & cType)) continue;
        if ((node->StatusBits & STATUS_BIT_NO_COLLISION) || node->CBits == 0 || node->NumCollisionBoxes == 0) continue;
        if (SegmentCrossesDiagonal(from, to, node->CollisionBoxes[0])) return true;
    }
    return false;
}

bool LineSegmentHitsObject(const Point3D* from, const Point3D* to, const ObjNode* theNode) {
    if (gPlayerStatus.isDead) return false;
    if (theNode->NumCollisionBoxes == 0) return false;
    const CollisionBox& b = theNode->CollisionBoxes[0];
    // An end point inside the box counts as a hit, since a short segment there might cross none of
    // the lines below.
    for (const Point3D* p : {from, to}) {
        if (p->x >= b.left && p->x <= b.right && p->z >= b.back && p->z <= b.front && p->y >= b.bottom &&
            p->y <= b.top) {
            return true;
        }
    }
    // The footprint is tested with both diagonals and both centre lines, which catches more paths
    // than one diagonal would.
    float cx = (b.left + b.right) * 0.5f, cz = (b.back + b.front) * 0.5f;
    return SegmentCrossesLineWithin(from, to, b.left, b.back, b.right, b.front, b.bottom, b.top) ||
           SegmentCrossesLineWithin(from, to, b.left, b.front, b.right, b.back, b.bottom, b.top) ||
           SegmentCrossesLineWithin(from, to, b.left, cz, b.right, cz, b.bottom, b.top) ||
           SegmentCrossesLineWithin(from, to, cx, b.back, cx, b.front, b.bottom, b.top);
}

// Returns the first match in slot order, which need not be the one nearest to the segment's start,
// or null when there is none.
ObjNode* FindObjectHitByLineSegment(const Point3D* from, const Point3D* to, int32_t category) {
    for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode) {
        if (node->Slot >= SLOT_OF_DUMB) break;
        if (node->Category != category || node->NumCollisionBoxes == 0) continue;
        if (SegmentCrossesDiagonal(from, to, node->CollisionBoxes[0])) return node;
    }
    return nullptr;
}
