// Reference-counted display objects: groups, materials, matrices, sprites and
// vertex arrays, and their drawing through fixed-function OpenGL.
#pragma once
#include <cstdint>

#include "engine/engine.h"
#include "toolbox/types.h"

constexpr uint32_t MO_COOKIE = 0xFEEDFACE;
constexpr uint32_t MO_COOKIE_DEAD = 0xDEADBEEF;

constexpr uint32_t MO_TYPE_GROUP = FourCC("grup");
constexpr uint32_t MO_TYPE_MATERIAL = FourCC("matl");
constexpr uint32_t MO_TYPE_MATRIX = FourCC("mtrx");
constexpr uint32_t MO_TYPE_SPRITE = FourCC("sprt");
constexpr uint32_t MO_TYPE_VERTEXARRAY = FourCC("vary");

constexpr int MO_MAX_ITEMS_IN_GROUP = 40;
constexpr int MO_MAX_MIPMAPS = 6;
constexpr int MAX_MATERIAL_LAYERS = 2;

enum : uint32_t {
    MO_MATERIAL_TEXTURED = 0x01,
    MO_MATERIAL_ALWAYSBLEND = 0x02,
    MO_MATERIAL_CLAMPU = 0x04,
    MO_MATERIAL_CLAMPV = 0x08,
    MO_MATERIAL_SPHEREMAP = 0x10,
};

// How a sphere-map layer combines with the layer below it.
enum : uint16_t {
    SPHEREMAP_SRCALPHATYPE_MODULATE = 0,
    SPHEREMAP_SRCALPHATYPE_ADD_RGB = 2,
    SPHEREMAP_SRCALPHATYPE_ADD_RGBA = 3,
};

// Any display object; each starts with a MetaObjectHeader.
using MetaObjectPtr = void*;

struct MetaObjectHeader {
    uint32_t cookie;
    uint32_t type;
    int32_t refCount;
    MetaObjectHeader* prevNode;
    MetaObjectHeader* nextNode;
};

struct MOGroupData {
    int32_t numObjectsInGroup;
    MetaObjectPtr objects[MO_MAX_ITEMS_IN_GROUP];
};

struct MOMaterialData {
    uint32_t flags;
    ColorRGBA diffuseColor;
    uint16_t multiTextureMode;
    uint16_t envMapMode;
    uint16_t envMapNum;
    int32_t numMipmaps;
    uint32_t width, height;
    int32_t srcPixelFormat, destPixelFormat;
    void* texturePixels[MO_MAX_MIPMAPS];
    uint32_t textureName[MO_MAX_MIPMAPS];
};

struct MOMaterialObject;

struct MOSpriteData {
    float width, height;
    float aspectRatio;
    float widthOver640;
    Point3D coord;
    float scaleX, scaleY;
    float rotation;
    MOMaterialObject* material;
};

// Which sprite a new sprite object shows.
struct MOSpriteSetupData {
    int32_t group;
    int32_t type;
};

struct MOTriangleIndices {
    uint32_t vertexIndices[3];
};

struct MOVertexArrayData {
    int32_t numMaterials;
    MOMaterialObject* materials[MAX_MATERIAL_LAYERS];
    int32_t numPoints, numTriangles;
    Point3D* points;
    Vector3D* normals;
    TexCoord* uvs[MAX_MATERIAL_LAYERS];
    ColorRGBA8* colorsByte;
    ColorRGBA* colorsFloat;
    MOTriangleIndices* triangles;
    BoundingBox bBox;
    int32_t pointCapacity, triangleCapacity;
};

struct MOGroupObject {
    MetaObjectHeader objectHeader;
    MOGroupData objectData;
};
struct MOMaterialObject {
    MetaObjectHeader objectHeader;
    MOMaterialData objectData;
};
struct MOMatrixObject {
    MetaObjectHeader objectHeader;
    Matrix4x4 matrix;
};
struct MOSpriteObject {
    MetaObjectHeader objectHeader;
    MOSpriteData objectData;
};
struct MOVertexArrayObject {
    MetaObjectHeader objectHeader;
    MOVertexArrayData objectData;
};

extern MetaObjectHeader* gFirstMetaObject;
extern MetaObjectHeader* gLastMetaObject;
extern int32_t gNumMetaObjects;
extern MOMaterialObject* gLastMaterialDrawn;
extern int32_t gTriangleCount;
extern int32_t gTextureBytesThisFrame;
extern ColorRGB gDrawColorFilter;
extern float gDrawTransparency;
extern uint32_t gDrawMaterialFlags;

void MO_InitMetaObjectList();
// data: MOMaterialData, Matrix4x4, MOVertexArrayData or MOSpriteSetupData by
// type; none for a group.
MetaObjectPtr MO_CreateNewObjectOfType(uint32_t type, const void* data);
MOMaterialObject* MO_CreateTextureMaterialFromPixels(int width, int height, void* pixels);
// The same, but when every texel is opaque the texture is stored without
// alpha (GL_RGB), so it draws unblended: the same picture at less cost.
MOMaterialObject* MO_CreateTextureMaterialOpaqueAsRGB(int width, int height, void* pixels);
void MO_AppendToGroup(MOGroupObject* group, MetaObjectPtr object);
void MO_AttachToGroupStart(MOGroupObject* group, MetaObjectPtr object);
void MO_DisposeObjectReference(MetaObjectPtr object);
MetaObjectPtr MO_GetNewReference(MetaObjectPtr object);

void MO_DrawObject(const MetaObjectPtr object);
void MO_DrawGeometry_VertexArray(const MOVertexArrayData* data);
void MO_DrawMaterial(MOMaterialObject* material);
// True when the material, applied now, gives every fragment alpha 1 over
// geometry without vertex alpha: texels without alpha (or none), colour alpha
// 1, no forced blending and no sphere map. Such a draw needs neither blending
// nor the alpha test.
bool MO_MaterialDrawsOpaque(const MOMaterialObject* material);
void MO_DrawSprite(const MOSpriteObject* sprite);

void MO_CalcBoundingBox(MetaObjectPtr object, BoundingBox* box, const Matrix4x4* m);
void MO_DuplicateVertexArrayData(const MOVertexArrayData* in, MOVertexArrayData* out);
void MO_FreeVertexArrayData(MOVertexArrayData* data);

void MO_Object_OffsetUVs(MetaObjectPtr object, float du, float dv);
void MO_VertexArray_OffsetUVs(MetaObjectPtr object, float du, float dv);
void MO_Geometry_OffserUVs(int16_t group, int16_t type, int geometryNum, float du, float dv);
void ReverseTriangleWinding(const MOTriangleIndices* in, MOTriangleIndices* out, int count);
