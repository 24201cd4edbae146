// Reading a .qv3d file into a container of materials and display objects.
// The whole file is read first and parsed with a bounded cursor: every count
// and index is checked against the file and the records read so far before
// anything is allocated or used, and a malformed file is fatal without
// leaving anything allocated behind.
#include <SDL_opengl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/render/math3d.h"
#include "engine/render/ogl.h"
#include "engine/render/qv3d.h"
#include "framework/core/alerts.h"
#include "framework/core/guarded_alloc.h"
#include "toolbox/files.h"
#include "framework/core/data_file.h"

namespace {

enum : uint32_t {
    kTagMaterial = 0,
    kTagDiffuse = 1,
    kTagTextureMap = 2,
    kTagGroupStart = 3,
    kTagGroupEnd = 4,
    kTagGeometry = 5,
    kTagPoints = 6,
    kTagNormals = 7,
    kTagUVs = 8,
    kTagColors = 9,
    kTagTriangles = 10,
    kTagEnd = 11,
    kTagBoundingBox = 12,
};

// The first four bytes are compared with the QV3D signature, and parsing starts after all twenty,
// so a file shorter than this is refused before the cursor is built.
constexpr size_t kHeaderSize = 20;
// Limits each side before the pixel count is formed. At four bytes per pixel the largest map is
// 16384 * 16384 * 4 = 1073741824 bytes, which still fits both the 32-bit size field and AllocPtr's
// signed argument.
constexpr uint32_t kMaxTextureSide = 16384;

// Parser state shared by the record handlers. These four pointers are borrowed: the container owns
// its materials and root, and groups and geometries are held by the group they were appended to.
QV3DContainer* gQV3D_CurrentContainer = nullptr;
MOMaterialObject* gQV3D_CurrentMaterialObj = nullptr;
MOGroupObject* gQV3D_CurrentGroup = nullptr;
MOVertexArrayObject* gQV3D_CurrentGeometry = nullptr;
// Parents of the open groups, innermost last. The current group itself is not on the stack, so an
// index of 0 means records are going straight into the root.
MOGroupObject* gQV3D_GroupStack[QV3D_GROUP_STACK_SIZE];
int gQV3D_GroupStackIndex = 0;  // entries in use

// Big-endian reads that never pass the end of the file's bytes.
struct Cursor {
    const uint8_t* p;
    const uint8_t* end;

    size_t remaining() const { return size_t(end - p); }
    // Compares sizes instead of advancing p first, so a huge n can't move the pointer past the
    // buffer before the check is made.
    void need(size_t n) const { GAME_ASSERT_MESSAGE(n <= remaining(), "err == noErr"); }
    // The bytes are combined by shifts, so the result doesn't depend on the host's byte order: 00
    // 00 00 05 gives 5, the geometry tag.
    uint32_t u32() {
        need(4);
        uint32_t v = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        p += 4;
        return v;
    }
    // The bits are copied instead of converted, because the word already holds a float's
    // representation. No value is refused here, so infinities and NaNs pass through to the caller.
    float f32() {
        uint32_t v = u32();
        float f;
        std::memcpy(&f, &v, 4);
        return f;
    }
    uint8_t u8() {
        need(1);
        return *p++;
    }
    void skip(size_t n) {
        need(n);
        p += n;
    }
    // An array of count elements of elementSize bytes each, bounded by the file.
    size_t arrayBytes(uint32_t count, size_t elementSize) const {
        // The check below divides the remaining bytes instead of trusting this product. With 119
        // bytes left and 12-byte elements, 119 / 12 = 9, so a count of 10 is refused. The cursor
        // isn't moved; the caller reads the data afterwards.
        size_t bytes = size_t(count) * elementSize;
        GAME_ASSERT_MESSAGE(count <= remaining() / elementSize, "array larger than the rest of the file");
        return bytes;
    }
};

// Whatever a failed import leaves is released on the way out.
struct ImportGuard {
    QV3DContainer* container = nullptr;
    std::vector<uint8_t>* fileBytes = nullptr;

    ~ImportGuard() {
        if (!container) return;
        for (int i = 0; i < container->numMaterials; i++) {
            // Pixel buffers still attached at this point were not reached by the upload step,
            // which frees and nulls the ones it handles. They are nulled here as well, so the
            // material holds no stale pointer when its reference is dropped.
            MOMaterialData& m = container->materials[i]->objectData;
            for (int k = 0; k < MO_MAX_MIPMAPS; k++)
                if (m.texturePixels[k]) {
                    SafeDisposePtr(m.texturePixels[k]);
                    m.texturePixels[k] = nullptr;
                }
            MO_DisposeObjectReference(container->materials[i]);
        }
        // The root may still be null, because the guard is armed before the root group is created.
        // Dropping the root's reference comes after the materials', and the container that lists
        // both goes last.
        if (container->root) MO_DisposeObjectReference(container->root);
        SafeDisposePtr(container);
        // The borrowed pointers would otherwise refer to objects that have just been released.
        gQV3D_CurrentContainer = nullptr;
        gQV3D_CurrentMaterialObj = nullptr;
        gQV3D_CurrentGroup = nullptr;
        gQV3D_CurrentGeometry = nullptr;
        gQV3D_GroupStackIndex = 0;
    }
};

// Not cleared: every caller fills every byte.
template <typename T>
T* AllocArray(size_t bytes, const char* what) {
    // AllocPtr takes a signed 32-bit size, so a larger request must be stopped before the cast can
    // turn it negative.
    GAME_ASSERT_MESSAGE(bytes <= size_t(INT32_MAX), what);
    T* p = static_cast<T*>(AllocPtr(int32_t(bytes)));
    GAME_ASSERT_MESSAGE(p, what);
    return p;
}

// Bytes per pixel of the pixel formats a model's texture may use; 0 refuses.
size_t BytesPerPixel(int32_t srcPixelFormat) {
    switch (srcPixelFormat) {
        case GL_RGB:
        case GL_BGR: return 3;
        case GL_RGBA:
        case GL_BGRA: return 4;
        case GL_UNSIGNED_SHORT_1_5_5_5_REV:
        case GL_LUMINANCE_ALPHA: return 2;
        case GL_LUMINANCE:
        case GL_ALPHA: return 1;
        default: return 0;
    }
}

bool AcceptedTextureFormat(int32_t destPixelFormat) {
    switch (destPixelFormat) {
        case GL_RGB:
        case GL_RGBA:
        case GL_RGB5_A1:
        case GL_RGB8:
        case GL_RGBA8:
        case GL_LUMINANCE:
        case GL_ALPHA:
        case GL_LUMINANCE_ALPHA: return true;
        default: return false;
    }
}

// Array and bounding box records carry no geometry number; they belong to the last geometry
// started. One that arrives before any geometry is fatal, with arrayName as the message.
MOVertexArrayData* CurrentGeometryData(const char* arrayName) {
    GAME_ASSERT_MESSAGE(gQV3D_CurrentGeometry, arrayName);
    return &gQV3D_CurrentGeometry->objectData;
}

void NewMaterial(Cursor& c) {
    uint32_t flags = c.u32();
    QV3DContainer* container = gQV3D_CurrentContainer;
    // Checked before the object is created, so a file with too many materials is refused while
    // there is no new object that the container doesn't yet list.
    GAME_ASSERT(container->numMaterials < MAX_QV3D_MATERIALS);
    MOMaterialData data = {};
    data.flags = flags;
    // Opaque white stays in force for a material that has no diffuse record of its own.
    data.diffuseColor = {1, 1, 1, 1};
    MOMaterialObject* mat = static_cast<MOMaterialObject*>(MO_CreateNewObjectOfType(MO_TYPE_MATERIAL, &data));
    // The position in this array is the number by which geometry records refer to the material, so
    // materials must be stored in file order.
    container->materials[container->numMaterials++] = mat;
    gQV3D_CurrentMaterialObj = mat;
}

void ReadMaterialTextureMap(Cursor& c) {
    GAME_ASSERT(gQV3D_CurrentMaterialObj);
    MOMaterialData& m = gQV3D_CurrentMaterialObj->objectData;
    uint32_t width = c.u32();
    uint32_t height = c.u32();
    int32_t srcPixelFormat = int32_t(c.u32());
    int32_t destPixelFormat = int32_t(c.u32());
    uint32_t bufferSize = c.u32();
    c.skip(16);

    // Each texture record for the same material fills the next slot, so the maps are numbered by
    // their order in the file.
    int mipmapNum = m.numMipmaps;
    GAME_ASSERT(mipmapNum < MO_MAX_MIPMAPS);
    size_t bpp = BytesPerPixel(srcPixelFormat);
    GAME_ASSERT_MESSAGE(bpp != 0, "unsupported texture pixel format");
    GAME_ASSERT_MESSAGE(AcceptedTextureFormat(destPixelFormat), "unsupported texture format");
    GAME_ASSERT(width <= kMaxTextureSide && height <= kMaxTextureSide);
    // The size must match exactly, not just be large enough: a 4 by 4 GL_RGB map needs 4 * 4 * 3 =
    // 48 bytes. Widening to size_t and limiting the sides first keep the product from wrapping.
    GAME_ASSERT(size_t(bufferSize) == size_t(width) * height * bpp);
    // Tested before the allocation, so a false size costs no memory, and before the memcpy below,
    // which has no bounds check of its own.
    GAME_ASSERT_MESSAGE(bufferSize <= c.remaining(), "err == noErr");

    // The material's size and formats describe map 0, the one that gets uploaded. Later maps must
    // not overwrite them.
    if (mipmapNum == 0) {
        m.width = width;
        m.height = height;
        m.srcPixelFormat = srcPixelFormat;
        m.destPixelFormat = destPixelFormat;
    }
    uint8_t* texturePixels = AllocArray<uint8_t>(bufferSize, "texturePixels");
    std::memcpy(texturePixels, c.p, bufferSize);
    c.skip(bufferSize);
    // These pixels are 16-bit words stored high byte first, while the upload hands them to OpenGL
    // as native shorts. Swapping each pair turns the bytes 7C 00 into 00 7C, which a little-endian
    // host reads as 0x7C00.
    if (srcPixelFormat == GL_UNSIGNED_SHORT_1_5_5_5_REV)
        for (size_t i = 0; i + 1 < bufferSize; i += 2) std::swap(texturePixels[i], texturePixels[i + 1]);
    // Attached only once filled. From here on the buffer is released by the upload step or, if the
    // import fails, by ImportGuard.
    m.texturePixels[mipmapNum] = texturePixels;
    m.numMipmaps = mipmapNum + 1;
}

// The creator's reference is dropped after the append, leaving the group as the holder. The object
// stays usable through the borrowed pointers only as long as that group lives.
void AppendToCurrentGroup(MetaObjectPtr object) {
    MO_AppendToGroup(gQV3D_CurrentGroup, object);
    MO_DisposeObjectReference(object);
}

void GroupStart() {
    // Both limits are tested before the new group exists. The stack stops one short of its size,
    // so the last slot is never written.
    GAME_ASSERT(gQV3D_GroupStackIndex < (QV3D_GROUP_STACK_SIZE - 1));
    GAME_ASSERT(gQV3D_CurrentGroup->objectData.numObjectsInGroup < MO_MAX_ITEMS_IN_GROUP);
    MOGroupObject* group = static_cast<MOGroupObject*>(MO_CreateNewObjectOfType(MO_TYPE_GROUP, nullptr));
    gQV3D_GroupStack[gQV3D_GroupStackIndex++] = gQV3D_CurrentGroup;
    // The new group must be appended while its parent is still current; switching
    // gQV3D_CurrentGroup first would append the group to itself.
    AppendToCurrentGroup(group);
    gQV3D_CurrentGroup = group;
}

void GroupEnd() {
    // An end without a matching start takes the index from 0 to -1, and the check stops it before
    // the stack is read. The current geometry is left as it was, so array records after a group
    // end still go to it.
    gQV3D_GroupStackIndex--;
    GAME_ASSERT(gQV3D_GroupStackIndex >= 0);
    gQV3D_CurrentGroup = gQV3D_GroupStack[gQV3D_GroupStackIndex];
}

void NewGeometry(Cursor& c) {
    uint32_t type = c.u32();
    uint32_t numMaterials = c.u32();
    uint32_t layerMaterialNum[4];
    // All four layer numbers are read whatever numMaterials says, because the record has a fixed
    // length and the fields after them must stay aligned.
    for (uint32_t& n : layerMaterialNum) n = c.u32();
    c.skip(4);
    uint32_t numPoints = c.u32();
    uint32_t numTriangles = c.u32();
    c.skip(16);

    GAME_ASSERT(type == QV3D_GEOMETRYTYPE_VERTEXELEMENTS);
    GAME_ASSERT(numMaterials <= MAX_MATERIAL_LAYERS);
    // The counts are stored as signed 32-bit values. They aren't compared with the file size here;
    // that happens when each array record is read.
    GAME_ASSERT(numPoints <= uint32_t(INT32_MAX) && numTriangles <= uint32_t(INT32_MAX));
    GAME_ASSERT(gQV3D_CurrentGroup->objectData.numObjectsInGroup < MO_MAX_ITEMS_IN_GROUP);

    MOVertexArrayData data = {};
    data.numMaterials = int32_t(numMaterials);
    for (uint32_t i = 0; i < numMaterials; i++) {
        // Only layers in use are checked, and only against materials read so far, so a material
        // has to come before the geometries that use it.
        GAME_ASSERT(layerMaterialNum[i] < uint32_t(gQV3D_CurrentContainer->numMaterials));
        data.materials[i] = gQV3D_CurrentContainer->materials[layerMaterialNum[i]];
    }
    data.numPoints = int32_t(numPoints);
    data.numTriangles = int32_t(numTriangles);
    // The box starts out flagged as empty and stays so unless a bounding box record follows.
    data.bBox = {{0, 0, 0}, {0, 0, 0}, 1};

    MOVertexArrayObject* geometry =
        static_cast<MOVertexArrayObject*>(MO_CreateNewObjectOfType(MO_TYPE_VERTEXARRAY, &data));
    AppendToCurrentGroup(geometry);
    gQV3D_CurrentGeometry = geometry;
}

// count big-endian words into out; the caller has bounded count by the file.
void ReadWords(Cursor& c, void* out, size_t count) {
    // One check covers the whole block, so the loop can read without testing each word.
    c.need(count * 4);
    uint32_t* o = static_cast<uint32_t*>(out);
    for (size_t i = 0; i < count; i++) {
        uint32_t v;
        // Copied through a local because c.p can fall on any byte boundary, where a direct 32-bit
        // load might not be allowed.
        std::memcpy(&v, c.p + i * 4, 4);
        // The unconditional swap assumes a little-endian host, unlike Cursor::u32.
        o[i] = __builtin_bswap32(v);
    }
    c.p += count * 4;
}

void ReadFloats(Cursor& c, float* out, size_t count) { ReadWords(c, out, count); }

void ReadPoints(Cursor& c) {
    MOVertexArrayData* data = CurrentGeometryData("points outside a geometry");
    // A second points record for the same geometry is refused, since replacing the pointer would
    // lose the first array. The other array readers keep the same rule.
    GAME_ASSERT(!data->points);
    size_t bytes = c.arrayBytes(uint32_t(data->numPoints), sizeof(Point3D));
    data->points = AllocArray<Point3D>(bytes, "pointList");
    // Fills the points as one run of floats, three per point, which relies on Point3D being
    // exactly x, y and z with no padding.
    ReadFloats(c, &data->points[0].x, size_t(data->numPoints) * 3);
}

void ReadNormals(Cursor& c) {
    MOVertexArrayData* data = CurrentGeometryData("normals outside a geometry");
    GAME_ASSERT(!data->normals);
    size_t bytes = c.arrayBytes(uint32_t(data->numPoints), sizeof(Vector3D));
    data->normals = AllocArray<Vector3D>(bytes, "normalList");
    ReadFloats(c, &data->normals[0].x, size_t(data->numPoints) * 3);
}

void ReadUVs(Cursor& c) {
    MOVertexArrayData* data = CurrentGeometryData("texture coordinates outside a geometry");
    // The file format supplies one set of texture coordinates, which goes into layer 0.
    GAME_ASSERT(!data->uvs[0]);
    size_t bytes = c.arrayBytes(uint32_t(data->numPoints), sizeof(TexCoord));
    data->uvs[0] = AllocArray<TexCoord>(bytes, "uvList");
    ReadFloats(c, &data->uvs[0][0].u, size_t(data->numPoints) * 2);
}

void ReadColors(Cursor& c) {
    MOVertexArrayData* data = CurrentGeometryData("vertex colours outside a geometry");
    GAME_ASSERT(!data->colorsByte && !data->colorsFloat);
    size_t n = size_t(data->numPoints);
    size_t bytes = c.arrayBytes(uint32_t(n), sizeof(ColorRGBA8));
    data->colorsByte = AllocArray<ColorRGBA8>(bytes, "colorList");
    std::memcpy(data->colorsByte, c.p, bytes);
    c.skip(bytes);
    // Colours are kept in both forms. The float array is sized from n, which arrayBytes has
    // already limited by the file, so a false count can't cause a huge allocation.
    data->colorsFloat = AllocArray<ColorRGBA>(n * sizeof(ColorRGBA), "colorsF");
    for (size_t i = 0; i < n; i++) {
        const ColorRGBA8& b = data->colorsByte[i];
        // Maps 0..255 onto 0..1: 255 becomes 1.0 and 51 becomes 0.2.
        data->colorsFloat[i] = {b.r / 255.0f, b.g / 255.0f, b.b / 255.0f, b.a / 255.0f};
    }
}

void ReadTriangles(Cursor& c) {
    MOVertexArrayData* data = CurrentGeometryData("triangles outside a geometry");
    GAME_ASSERT(!data->triangles);
    size_t bytes = c.arrayBytes(uint32_t(data->numTriangles), sizeof(MOTriangleIndices));
    data->triangles = AllocArray<MOTriangleIndices>(bytes, "triList");
    uint32_t numPoints = uint32_t(data->numPoints);
    ReadWords(c, data->triangles, size_t(data->numTriangles) * 3);
    uint32_t largest = 0;
    const uint32_t* indices = &data->triangles[0].vertexIndices[0];
    for (size_t i = 0; i < size_t(data->numTriangles) * 3; i++) largest = std::max(largest, indices[i]);
    // Indices start at 0, so with 4 points the largest allowed is 3. Triangles in a geometry with
    // no points are refused, because even index 0 is not below 0.
    GAME_ASSERT_MESSAGE(data->numTriangles == 0 || largest < numPoints, "triangle index beyond the points");
}

void ReadBoundingBox(Cursor& c) {
    MOVertexArrayData* data = CurrentGeometryData("bounding box outside a geometry");
    BoundingBox& b = data->bBox;
    b.min.x = c.f32();
    b.min.y = c.f32();
    b.min.z = c.f32();
    b.max.x = c.f32();
    b.max.y = c.f32();
    b.max.z = c.f32();
    b.isEmpty = c.u8();
    c.skip(3);
}

void ParseQV3DFile(Cursor& c) {
    for (;;) {
        // The loop ends only at an end tag. A file that runs out without one fails in this read,
        // and bytes after the end tag are ignored.
        uint32_t tag = c.u32();
        // Records carry no length, so an unknown one can't be skipped and has to stop the import.
        if (tag > kTagBoundingBox) ShowFatalAlert("ParseQV3DFile: unrecognized tag 0x%08x", tag);
        switch (tag) {
            case kTagMaterial: NewMaterial(c); break;
            case kTagDiffuse: {
                GAME_ASSERT(gQV3D_CurrentMaterialObj);
                ColorRGBA& d = gQV3D_CurrentMaterialObj->objectData.diffuseColor;
                d.r = c.f32();
                d.g = c.f32();
                d.b = c.f32();
                d.a = c.f32();
                break;
            }
            case kTagTextureMap: ReadMaterialTextureMap(c); break;
            case kTagGroupStart: GroupStart(); break;
            case kTagGroupEnd: GroupEnd(); break;
            case kTagGeometry: NewGeometry(c); break;
            case kTagPoints: ReadPoints(c); break;
            case kTagNormals: ReadNormals(c); break;
            case kTagUVs: ReadUVs(c); break;
            case kTagColors: ReadColors(c); break;
            case kTagTriangles: ReadTriangles(c); break;
            case kTagEnd: return;
            case kTagBoundingBox: ReadBoundingBox(c); break;
        }
    }
}

void QV3D_UploadMaterialTextures(QV3DContainer* container) {
    for (int i = 0; i < container->numMaterials; i++) {
        MOMaterialData& m = container->materials[i]->objectData;
        // A material without a texture is normal and keeps its diffuse colour alone.
        if (m.numMipmaps <= 0 || !m.texturePixels[0]) continue;
        int w = int(m.width), h = int(m.height);
        if (m.srcPixelFormat == GL_UNSIGNED_SHORT_1_5_5_5_REV) {
            m.textureName[0] = OGL_TextureMap_Load(m.texturePixels[0], w, h, GL_BGRA, GL_RGBA,
                                                   GL_UNSIGNED_SHORT_1_5_5_5_REV);
        } else if (m.srcPixelFormat == GL_RGB && m.destPixelFormat == GL_RGB5_A1) {
            // The pixels are repacked to 16 bits: five bits per colour, red highest, with the top
            // bit set so that every pixel is opaque. RGB 255, 128, 0 becomes 0x8000 | 31 << 10 |
            // 16 << 5 | 0 = 0xFE00.
            size_t count = size_t(w) * size_t(h);
            uint16_t* packed = AllocArray<uint16_t>(count * 2, "texturePixels");
            const uint8_t* rgb = static_cast<const uint8_t*>(m.texturePixels[0]);
            for (size_t p = 0; p < count; p++, rgb += 3)
                packed[p] = uint16_t(0x8000 | (rgb[0] >> 3) << 10 | (rgb[1] >> 3) << 5 | (rgb[2] >> 3));
            m.textureName[0] =
                OGL_TextureMap_Load(packed, w, h, GL_BGRA, GL_RGBA, GL_UNSIGNED_SHORT_1_5_5_5_REV);
            SafeDisposePtr(packed);
        } else {
            m.textureName[0] = OGL_TextureMap_Load(m.texturePixels[0], w, h, m.srcPixelFormat, m.destPixelFormat,
                                                   GL_UNSIGNED_BYTE);
        }
        // Only the first map is ever uploaded; no one reads the others.
        for (int k = 0; k < MO_MAX_MIPMAPS; k++)
            if (m.texturePixels[k]) {
                SafeDisposePtr(m.texturePixels[k]);
                m.texturePixels[k] = nullptr;
            }
    }
}

struct FileBytes {
    std::unique_ptr<uint8_t[]> bytes;
    size_t size = 0;
    const uint8_t* data() const { return bytes.get(); }
};

// Left uncleared: the read fills it.
FileBytes ReadWholeFile(const FSSpec* spec) {
    int16_t refNum = -1;
    OSErr err = FSpOpenDF(spec, fsRdPerm, &refNum);
    GAME_ASSERT(!err);
    int32_t eof = 0;
    err = GetEOF(refNum, &eof);
    FileBytes file;
    // A failed or empty length gives size 0 and skips the read. An empty file therefore gets
    // through here and is refused by the caller's header check.
    file.size = err == noErr && eof > 0 ? size_t(eof) : 0;
    file.bytes = std::make_unique_for_overwrite<uint8_t[]>(file.size);
    int32_t count = int32_t(file.size);
    if (err == noErr && count > 0) err = FSRead(refNum, &count, file.bytes.get());
    // Closed before the error is tested, so a failed read doesn't leave the file open.
    FSClose(refNum);
    GAME_ASSERT(!err);
    // FSRead writes back the number of bytes it delivered, so this catches a short read that
    // reported no error.
    GAME_ASSERT_MESSAGE(size_t(count) == file.size, "!err");
    return file;
}

}  // namespace

int ImportQV3D(const FSSpec* spec, int groupNum) {
    DataFileScope scope(spec);
    GAME_ASSERT(groupNum >= 0 && groupNum < MAX_QV3D_GROUPS);
    // A group imported twice without a disposal in between would lose the
    // first container; release it instead.
    DisposeQV3DContainer(groupNum);

    // Starting from null makes a diffuse, texture or array record that comes before its material
    // or geometry fail its check instead of changing an object from an earlier import.
    gQV3D_CurrentMaterialObj = nullptr;
    gQV3D_CurrentGeometry = nullptr;
    gQV3D_GroupStackIndex = 0;

    const FileBytes bytes = ReadWholeFile(spec);
    GAME_ASSERT_MESSAGE(bytes.size >= kHeaderSize, "!err");
    if (std::memcmp(bytes.data(), "QV3D", 4) != 0) ShowFatalAlert("QV3D file has invalid header");

    ImportGuard guard;
    QV3DContainer* container = static_cast<QV3DContainer*>(AllocPtrClear(sizeof(QV3DContainer)));
    GAME_ASSERT(container);
    // Armed before the root is created, so that a failure there already releases the container.
    // AllocPtrClear leaves the material count at 0 and the root null, which the guard relies on.
    guard.container = container;
    container->root = static_cast<MOGroupObject*>(MO_CreateNewObjectOfType(MO_TYPE_GROUP, nullptr));
    gQV3D_CurrentContainer = container;
    gQV3D_CurrentGroup = container->root;

    // The cursor points into bytes and owns nothing, so bytes has to stay alive until parsing is
    // done.
    Cursor c = {bytes.data() + kHeaderSize, bytes.data() + bytes.size};
    ParseQV3DFile(c);
    QV3D_UploadMaterialTextures(container);

    MetaObjectHeader* header = &container->root->objectHeader;
    GAME_ASSERT(header);
    GAME_ASSERT(header->type == MO_TYPE_GROUP);
    // Ownership passes from the guard to the global list here. Without disarming it, the guard
    // would free the container on return while the list still pointed to it.
    guard.container = nullptr;
    gQV3DContainerList[groupNum] = container;

    const MOGroupData& root = container->root->objectData;
    for (int i = 0; i < root.numObjectsInGroup; i++) {
        // These entries are borrowed from the root group and are valid only until the container is
        // disposed.
        gQV3DGroupList[groupNum][i] = root.objects[i];
        MO_CalcBoundingBox(root.objects[i], &gQV3DModelBBoxList[groupNum][i], nullptr);
    }
    gNumObjectsInQV3DGroupList[groupNum] = int16_t(root.numObjectsInGroup);

    gQV3D_CurrentContainer = nullptr;
    gQV3D_CurrentMaterialObj = nullptr;
    gQV3D_CurrentGroup = nullptr;
    gQV3D_CurrentGeometry = nullptr;
    return root.numObjectsInGroup;
}
