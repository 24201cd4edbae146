/*
 * Creates, shares, measures and destroys the reference-counted display objects, and shifts texture
 * coordinates in them. Creation gives an object one reference and puts it at the tail of a global
 * doubly linked list; groups, sprites and vertex arrays take references of their own on what they
 * hold. When the last reference goes, the type decides what is released, which can dispose
 * children in turn, and then the object leaves the list and its block is freed. Pointers are cast
 * between header and object, so the header has to stay the first member of each object struct.
 */
#include "engine/render/metaobjects.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cstring>

#include "engine/render/math3d.h"
#include "engine/render/ogl.h"
#include "engine/render/qv3d.h"
#include "engine/render/sprites.h"
#include "framework/core/alerts.h"
#include "framework/core/guarded_alloc.h"

// Head, tail and count change together: at a count of 0 both pointers must be null, which
// UnlinkObject asserts.
MetaObjectHeader* gFirstMetaObject = nullptr;
MetaObjectHeader* gLastMetaObject = nullptr;
int32_t gNumMetaObjects = 0;

namespace {

// Sizes the scratch array in MO_CalcBoundingBox_Recurse. The assertion there spells out 1000, so
// change both together.
constexpr int kBBoxScratchPoints = 1000;

// The header is filled through a cast, so size must be that of a struct that starts with one. The
// single reference belongs to the caller, who gives it up with MO_DisposeObjectReference.
void* NewObjectBlock(size_t size, uint32_t type) {
    MetaObjectHeader* header = static_cast<MetaObjectHeader*>(AllocPtrClear(int32_t(size)));
    GAME_ASSERT(header);
    header->cookie = MO_COOKIE;
    header->type = type;
    header->refCount = 1;

    if (gNumMetaObjects == 0) GAME_ASSERT(!gLastMetaObject);
    header->prevNode = gLastMetaObject;
    header->nextNode = nullptr;
    if (gLastMetaObject)
        gLastMetaObject->nextNode = header;
    else
        gFirstMetaObject = header;
    gLastMetaObject = header;
    gNumMetaObjects++;
    return header;
}

// Null is skipped and the pointer is cleared after the release, so freeing the same field twice
// does nothing the second time.
void FreeArray(void** p) {
    if (*p) {
        SafeDisposePtr(*p);
        *p = nullptr;
    }
}

template <typename T>
void FreeArrayOf(T** p) {
    void* v = *p;
    FreeArray(&v);
    *p = nullptr;
}

template <typename T>
T* CopyArray(const T* src, int32_t count) {
    T* dst = static_cast<T*>(AllocPtr(int32_t(sizeof(T)) * count));
    if (dst) std::memcpy(dst, src, sizeof(T) * size_t(count));
    return dst;
}

void DisposeObjectData(MetaObjectHeader* header) {
    switch (header->type) {
        case MO_TYPE_GROUP: {
            MOGroupData& g = reinterpret_cast<MOGroupObject*>(header)->objectData;
            // Each entry gives back the one reference taken when it was added, so a child also
            // held elsewhere outlives its group.
            for (int i = 0; i < g.numObjectsInGroup; i++) {
                MO_DisposeObjectReference(g.objects[i]);
                g.objects[i] = nullptr;
            }
            g.numObjectsInGroup = 0;
            break;
        }
        case MO_TYPE_MATERIAL: {
            MOMaterialData& m = reinterpret_cast<MOMaterialObject*>(header)->objectData;
            // Texture names mean nothing once the context is gone, so the deletion is skipped
            // then. The cap keeps the count within textureName. Deleted names are also dropped
            // from the state shadow, because GL may hand the same number out again for another
            // texture.
            if (m.numMipmaps > 0 && OGL_HasContext()) {
                GLsizei n = GLsizei(std::min(m.numMipmaps, MO_MAX_MIPMAPS));
                glDeleteTextures(n, m.textureName);
                for (GLsizei i = 0; i < n; i++) OGL_ForgetTexture(m.textureName[i]);
            }
            break;
        }
        case MO_TYPE_SPRITE: {
            MOSpriteData& s = reinterpret_cast<MOSpriteObject*>(header)->objectData;
            if (s.material) MO_DisposeObjectReference(s.material);
            s.material = nullptr;
            break;
        }
        case MO_TYPE_VERTEXARRAY:
            MO_FreeVertexArrayData(&reinterpret_cast<MOVertexArrayObject*>(header)->objectData);
            break;
        default:
            break;
    }
}

// A missing prev means the header was the head, a missing next that it was the tail. With A, B and
// C in the list, removing A makes B the head and clears B's prevNode.
void UnlinkObject(MetaObjectHeader* header) {
    MetaObjectHeader* prev = header->prevNode;
    MetaObjectHeader* next = header->nextNode;
    if (prev)
        prev->nextNode = next;
    else
        gFirstMetaObject = next;
    if (next)
        next->prevNode = prev;
    else
        gLastMetaObject = prev;
    gNumMetaObjects--;
    GAME_ASSERT(gNumMetaObjects >= 0);
    if (gNumMetaObjects == 0) {
        GAME_ASSERT(!prev);
        GAME_ASSERT(!next);
        GAME_ASSERT(!gFirstMetaObject);
        GAME_ASSERT(!gLastMetaObject);
    }
}

void GrowBox(BoundingBox* box, const Point3D* points, int32_t count) {
    for (int32_t i = 0; i < count; i++) {
        const Point3D& p = points[i];
        box->min.x = std::min(box->min.x, p.x);
        box->min.y = std::min(box->min.y, p.y);
        box->min.z = std::min(box->min.z, p.z);
        box->max.x = std::max(box->max.x, p.x);
        box->max.y = std::max(box->max.y, p.y);
        box->max.z = std::max(box->max.z, p.z);
    }
}

void MO_CalcBoundingBox_Recurse(MetaObjectPtr object, BoundingBox* box, const Matrix4x4* m) {
    MetaObjectHeader* objHead = static_cast<MetaObjectHeader*>(object);
    GAME_ASSERT(objHead->cookie == MO_COOKIE);
    switch (objHead->type) {
        case MO_TYPE_GROUP: {
            MOGroupData& g = static_cast<MOGroupObject*>(object)->objectData;
            for (int i = 0; i < g.numObjectsInGroup; i++) MO_CalcBoundingBox_Recurse(g.objects[i], box, m);
            break;
        }
        case MO_TYPE_MATRIX:
            ShowFatalAlert("MO_CalcBoundingBox_Recurse: why is there a matrix here?");
        case MO_TYPE_VERTEXARRAY: {
            const MOVertexArrayData& v = static_cast<MOVertexArrayObject*>(object)->objectData;
            if (!v.points || v.numPoints <= 0) break;
            if (m) {
                // One static buffer serves the whole recursion, because the points are folded into
                // the box before the next array is transformed. It also means that two threads
                // must not run this at once.
                static Point3D scratch[kBBoxScratchPoints];
                int32_t numPoints = v.numPoints;
                GAME_ASSERT(numPoints <= 1000);
                TransformPoints3D(v.points, m, scratch, numPoints);
                GrowBox(box, scratch, numPoints);
            } else {
                GrowBox(box, v.points, v.numPoints);
            }
            break;
        }
        default:
            break;
    }
}

void OffsetGroupUVs(MOGroupObject* group, float du, float dv) {
    MOGroupData& g = group->objectData;
    for (int i = 0; i < g.numObjectsInGroup; i++) {
        MetaObjectHeader* h = static_cast<MetaObjectHeader*>(g.objects[i]);
        if (h->type == MO_TYPE_GROUP)
            OffsetGroupUVs(static_cast<MOGroupObject*>(g.objects[i]), du, dv);
        else if (h->type == MO_TYPE_VERTEXARRAY)
            MO_VertexArray_OffsetUVs(g.objects[i], du, dv);
    }
}

}  // namespace

// Forgets the list without freeing anything, so it belongs before the first object is created. An
// object that outlived the call would still carry its old links.
void MO_InitMetaObjectList() {
    gFirstMetaObject = nullptr;
    gLastMetaObject = nullptr;
    gNumMetaObjects = 0;
}

MetaObjectPtr MO_CreateNewObjectOfType(uint32_t type, const void* data) {
    switch (type) {
        case MO_TYPE_GROUP:
            // data is ignored here. Nothing sets numObjectsInGroup, so the group starts empty only
            // because the block comes cleared.
            return NewObjectBlock(sizeof(MOGroupObject), type);

        case MO_TYPE_MATERIAL: {
            GAME_ASSERT(data);
            MOMaterialObject* mo = static_cast<MOMaterialObject*>(NewObjectBlock(sizeof(MOMaterialObject), type));
            // The texture names are copied as they are and deleted when the object dies, so two
            // materials must not be made from the same names.
            mo->objectData = *static_cast<const MOMaterialData*>(data);
            return mo;
        }

        case MO_TYPE_MATRIX: {
            GAME_ASSERT(data);
            MOMatrixObject* mo = static_cast<MOMatrixObject*>(NewObjectBlock(sizeof(MOMatrixObject), type));
            mo->matrix = *static_cast<const Matrix4x4*>(data);
            return mo;
        }

        case MO_TYPE_VERTEXARRAY: {
            GAME_ASSERT(data);
            const MOVertexArrayData* in = static_cast<const MOVertexArrayData*>(data);
            // A negative count (the tunnel's water) means no layers.
            GAME_ASSERT(in->numMaterials <= MAX_MATERIAL_LAYERS);
            MOVertexArrayObject* mo =
                static_cast<MOVertexArrayObject*>(NewObjectBlock(sizeof(MOVertexArrayObject), type));
            // Copies the array pointers, not the arrays. The object frees them with its last
            // reference, so the caller hands them over and must not free them too.
            mo->objectData = *in;
            // Unlike the arrays, materials are shared: the object takes its own references and the
            // caller keeps those it had.
            for (int i = 0; i < in->numMaterials; i++)
                if (in->materials[i]) MO_GetNewReference(in->materials[i]);
            return mo;
        }

        case MO_TYPE_SPRITE: {
            GAME_ASSERT(data);
            const MOSpriteSetupData* inData = static_cast<const MOSpriteSetupData*>(data);
            int group = inData->group;
            GAME_ASSERT(group >= 0 && group < MAX_SPRITE_GROUPS);
            GAME_ASSERT(inData->type >= 0);
            GAME_ASSERT(inData->type < gNumSpritesInGroupList[group]);
            GAME_ASSERT(gSpriteGroupList[group]);
            const SpriteRecord& rec = gSpriteGroupList[group][inData->type];
            GAME_ASSERT(rec.materialObject);
            MOSpriteObject* mo = static_cast<MOSpriteObject*>(NewObjectBlock(sizeof(MOSpriteObject), type));
            MOSpriteData& s = mo->objectData;
            s.width = float(rec.width);
            s.height = float(rec.height);
            s.aspectRatio = rec.aspectRatio;
            // Width as a share of 640: a width of 320 gives 0.5.
            s.widthOver640 = s.width / 640.0f;
            s.coord = {-1, 1, 0};
            s.scaleX = s.scaleY = 1;
            s.rotation = 0;
            // The sprite's own reference keeps the material alive even if the sprite group lets go
            // of it first.
            s.material = static_cast<MOMaterialObject*>(MO_GetNewReference(rec.materialObject));
            return mo;
        }

        default:
            ShowFatalAlert("MO_CreateNewObjectOfType: object type not recognized");
    }
}

namespace {

MOMaterialObject* CreateTextureMaterial(int width, int height, void* pixels, GLint destFormat) {
    MOMaterialData m = {};
    m.flags = MO_MATERIAL_TEXTURED;
    m.diffuseColor = {1, 1, 1, 1};
    m.numMipmaps = 1;
    m.width = uint32_t(width);
    m.height = uint32_t(height);
    m.srcPixelFormat = GL_RGBA;
    m.destPixelFormat = destFormat;
    m.texturePixels[0] = pixels;
    m.textureName[0] = OGL_TextureMap_Load(pixels, width, height, GL_RGBA, destFormat, GL_UNSIGNED_BYTE);
    return static_cast<MOMaterialObject*>(MO_CreateNewObjectOfType(MO_TYPE_MATERIAL, &m));
}

}  // namespace

MOMaterialObject* MO_CreateTextureMaterialFromPixels(int width, int height, void* pixels) {
    return CreateTextureMaterial(width, height, pixels, GL_RGBA);
}

MOMaterialObject* MO_CreateTextureMaterialOpaqueAsRGB(int width, int height, void* pixels) {
    const uint8_t* p = static_cast<const uint8_t*>(pixels);
    const size_t count = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
    bool opaque = true;
    // Alpha is the fourth byte of each texel: a 2 by 2 image is tested at bytes 3, 7, 11 and 15.
    // The loop ends at the first other value, so a single 254 selects GL_RGBA.
    for (size_t i = 0; i < count && opaque; i++) opaque = p[i * 4 + 3] == 255;
    return CreateTextureMaterial(width, height, pixels, opaque ? GL_RGB : GL_RGBA);
}

// The group takes its own reference and the caller's stays. A new object goes from a refCount of 1
// to 2; once the caller disposes its own, the group holds the last one. A full group stops at the
// assertion.
void MO_AppendToGroup(MOGroupObject* group, MetaObjectPtr object) {
    GAME_ASSERT(group);
    GAME_ASSERT(object);
    GAME_ASSERT(group->objectHeader.cookie == MO_COOKIE);
    MetaObjectPtr newObject = object;
    GAME_ASSERT(((MetaObjectHeader*)newObject)->cookie == MO_COOKIE);
    int i = group->objectData.numObjectsInGroup;
    GAME_ASSERT(i < MO_MAX_ITEMS_IN_GROUP);
    group->objectData.objects[i] = MO_GetNewReference(object);
    group->objectData.numObjectsInGroup = i + 1;
}

void MO_AttachToGroupStart(MOGroupObject* group, MetaObjectPtr object) {
    GAME_ASSERT(group);
    GAME_ASSERT(object);
    GAME_ASSERT(group->objectHeader.cookie == MO_COOKIE);
    MetaObjectPtr newObject = object;
    GAME_ASSERT(((MetaObjectHeader*)newObject)->cookie == MO_COOKIE);
    int i = group->objectData.numObjectsInGroup;
    GAME_ASSERT(i < MO_MAX_ITEMS_IN_GROUP);
    // Moves entries from the end backwards so that none is overwritten before it is copied. With A
    // and B inside, B goes to slot 2, then A to slot 1.
    for (int j = i; j > 0; j--) group->objectData.objects[j] = group->objectData.objects[j - 1];
    group->objectData.objects[0] = MO_GetNewReference(object);
    group->objectData.numObjectsInGroup = i + 1;
}

MetaObjectPtr MO_GetNewReference(MetaObjectPtr object) {
    MetaObjectHeader* header = static_cast<MetaObjectHeader*>(object);
    GAME_ASSERT(header);
    GAME_ASSERT(header->cookie == MO_COOKIE);
    header->refCount++;
    return object;
}

void MO_DisposeObjectReference(MetaObjectPtr object) {
    MetaObjectHeader* header = static_cast<MetaObjectHeader*>(object);
    GAME_ASSERT(header);
    GAME_ASSERT(header->cookie == MO_COOKIE);
    header->refCount--;
    GAME_ASSERT(header->refCount >= 0);
    if (header->refCount > 0) return;

    // The contents go first. Disposing a child may unlink this header's neighbours, so
    // UnlinkObject reads prevNode and nextNode after that.
    DisposeObjectData(header);
    UnlinkObject(header);
    // Marked dead before the release, so that a stale pointer fails the cookie check for as long
    // as the memory keeps its contents.
    header->cookie = MO_COOKIE_DEAD;
    SafeDisposePtr(header);
}

void MO_CalcBoundingBox(MetaObjectPtr object, BoundingBox* box, const Matrix4x4* m) {
    // The corners start inside out so that the first point sets both: a single point at 5, 2, 3
    // becomes min and max. Without points they keep these values.
    box->min = {1e8f, 1e8f, 1e8f};
    box->max = {-1e8f, -1e8f, -1e8f};
    box->isEmpty = 0;
    MO_CalcBoundingBox_Recurse(object, box, m);
}

// Copies the geometry arrays but shares the materials, taking a reference on each. outData is
// wiped without freeing, so it must own nothing and must not be the source. Making an object from
// the copy takes a second reference on each material, and the caller still has to give up the one
// taken here.
void MO_DuplicateVertexArrayData(const MOVertexArrayData* in, MOVertexArrayData* outData) {
    *outData = {};
    GAME_ASSERT(in->numMaterials <= MAX_MATERIAL_LAYERS);
    outData->numMaterials = in->numMaterials;
    for (int i = 0; i < in->numMaterials; i++) {
        outData->materials[i] = in->materials[i];
        if (in->materials[i]) MO_GetNewReference(in->materials[i]);
    }
    int32_t np = in->numPoints, nt = in->numTriangles;
    outData->numPoints = np;
    outData->numTriangles = nt;
    if (in->points) {
        outData->points = CopyArray(in->points, np);
        GAME_ASSERT(outData->points);
    }
    if (in->normals) {
        outData->normals = CopyArray(in->normals, np);
        GAME_ASSERT(outData->normals);
    }
    for (int i = 0; i < in->numMaterials; i++) {
        if (in->uvs[i]) {
            outData->uvs[i] = CopyArray(in->uvs[i], np);
            GAME_ASSERT_MESSAGE(outData->uvs[i], i == 0 ? "outData->uvs[0]" : "outData->uvs[1]");
        }
    }
    if (in->colorsByte) {
        outData->colorsByte = CopyArray(in->colorsByte, np);
        GAME_ASSERT(outData->colorsByte);
    }
    if (in->colorsFloat) {
        outData->colorsFloat = CopyArray(in->colorsFloat, np);
        GAME_ASSERT(outData->colorsFloat);
    }
    if (in->triangles) {
        outData->triangles = CopyArray(in->triangles, nt);
        GAME_ASSERT(outData->triangles);
    }
}

void MO_FreeVertexArrayData(MOVertexArrayData* data) {
    // A negative layer count is legal and means no layers, hence the clamp. Both uv arrays are
    // freed whatever the count.
    int layers = std::clamp(data->numMaterials, 0, MAX_MATERIAL_LAYERS);
    for (int i = 0; i < layers; i++) {
        if (data->materials[i]) MO_DisposeObjectReference(data->materials[i]);
        data->materials[i] = nullptr;
    }
    FreeArrayOf(&data->points);
    FreeArrayOf(&data->normals);
    FreeArrayOf(&data->uvs[0]);
    FreeArrayOf(&data->uvs[1]);
    FreeArrayOf(&data->colorsByte);
    FreeArrayOf(&data->colorsFloat);
    FreeArrayOf(&data->triangles);
}

void MO_Object_OffsetUVs(MetaObjectPtr object, float du, float dv) {
    MetaObjectHeader* h = static_cast<MetaObjectHeader*>(object);
    GAME_ASSERT(h->cookie == MO_COOKIE);
    if (h->type == MO_TYPE_GROUP)
        OffsetGroupUVs(static_cast<MOGroupObject*>(object), du, dv);
    else if (h->type == MO_TYPE_VERTEXARRAY)
        MO_VertexArray_OffsetUVs(object, du, dv);
    else
        ShowFatalAlert("MO_Group_OffsetUVs: object type is not supported.");
}

// Moves the first layer's coordinates in the array itself, so offsets add up and whatever shares
// the object sees them: two calls with du 0.25 shift u by 0.5.
void MO_VertexArray_OffsetUVs(MetaObjectPtr object, float du, float dv) {
    MetaObjectHeader* objHead = static_cast<MetaObjectHeader*>(object);
    GAME_ASSERT(objHead->cookie == MO_COOKIE);
    GAME_ASSERT(objHead->type == MO_TYPE_VERTEXARRAY);
    MOVertexArrayData& v = static_cast<MOVertexArrayObject*>(object)->objectData;
    if (!v.uvs[0]) return;
    for (int32_t i = 0; i < v.numPoints; i++) {
        v.uvs[0][i].u += du;
        v.uvs[0][i].v += dv;
    }
}

// Shifts the loaded model itself, not a copy. A negative geometryNum means all members of the
// model's group. The members chosen must be vertex arrays, as a nested group fails the type
// assertion; a model that is a bare vertex array ignores geometryNum.
void MO_Geometry_OffserUVs(int16_t group, int16_t type, int geometryNum, float du, float dv) {
    GAME_ASSERT(group >= 0 && group < MAX_QV3D_GROUPS);
    GAME_ASSERT(type >= 0 && type < gNumObjectsInQV3DGroupList[group]);
    MetaObjectPtr model = gQV3DGroupList[group][type];
    MetaObjectHeader* h = static_cast<MetaObjectHeader*>(model);
    GAME_ASSERT(h && h->cookie == MO_COOKIE);
    if (h->type == MO_TYPE_VERTEXARRAY) {
        MO_VertexArray_OffsetUVs(model, du, dv);
        return;
    }
    GAME_ASSERT(h->type == MO_TYPE_GROUP);
    MOGroupObject* groupObj = static_cast<MOGroupObject*>(model);
    if (geometryNum < 0) {
        for (int i = 0; i < groupObj->objectData.numObjectsInGroup; i++)
            MO_VertexArray_OffsetUVs(groupObj->objectData.objects[i], du, dv);
    } else {
        GAME_ASSERT(geometryNum < groupObj->objectData.numObjectsInGroup);
        MO_VertexArray_OffsetUVs(groupObj->objectData.objects[geometryNum], du, dv);
    }
}

void ReverseTriangleWinding(const MOTriangleIndices* in, MOTriangleIndices* out, int count) {
    for (int i = 0; i < count; i++) {
        // The copy lets in and out be the same array. Indices 0, 1, 2 become 2, 1, 0, which swaps
        // front and back.
        MOTriangleIndices t = in[i];
        out[i].vertexIndices[0] = t.vertexIndices[2];
        out[i].vertexIndices[1] = t.vertexIndices[1];
        out[i].vertexIndices[2] = t.vertexIndices[0];
    }
}
