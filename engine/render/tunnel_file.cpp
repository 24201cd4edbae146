/*
 * Reads a big-endian tunnel file front to back into the tunnel globals and tears them down again.
 * LoadTunnel checks the header counts, skips two blocks, then takes the texture, items, spline
 * points and a wall and water mesh per section in the order they lie in the file. Sizes are
 * compared with the bytes left before memory is allocated for them. Whatever is open or half built
 * sits in file-level variables, so DisposeTunnel can release it after a load that stopped early,
 * and it must run before another load.
 */
#include "engine/render/tunnel_file.h"

#include <cstring>

#include "framework/core/alerts.h"
#include "framework/core/bigendian.h"
#include "framework/core/guarded_alloc.h"
#include "toolbox/files.h"
#include "framework/core/data_file.h"

int32_t gNumTunnelSections = 0;
int32_t gNumTunnelItems = 0;
int32_t gNumTunnelSplinePoints = 0;
MOMaterialObject* gTunnelTextureMaterial = nullptr;
MOVertexArrayObject* gTunnelSectionObjects[MAX_TUNNEL_SECTIONS] = {};
MOVertexArrayObject* gTunnelWaterObjects[MAX_TUNNEL_SECTIONS] = {};
TunnelItem* gTunnelItemList = nullptr;
TunnelSplinePoint* gTunnelSplinePoints = nullptr;

namespace {

constexpr int32_t kHeaderSize = 88;
constexpr int32_t kSkippedRecordSize = 24;
// Six floats fill bytes 0 to 23 and the isEmpty flag is byte 24; the last three bytes are read but
// not used.
constexpr int32_t kMeshBoxSize = 28;
constexpr int32_t kMaxTextureSide = 4096;

// What a load has open or allocated but not yet handed to a display object,
// so that DisposeTunnel can still free it when a malformed file stops the load.
int16_t gTunnelRefNum = -1;
void* gTunnelTexels = nullptr;
MOVertexArrayData gTunnelPendingMesh = {};

// The reader's checks all report in its name.
#define TUNNEL_CHECK(condition, text)                                              \
    do {                                                                           \
        if (!(condition)) ShowFatalAlert("%s:%d: %s", "LoadTunnel", __LINE__, (text)); \
    } while (0)

// Bytes left between the file mark and the end of the file.
int64_t BytesLeft() {
    int32_t eof = 0, mark = 0;
    TUNNEL_CHECK(GetEOF(gTunnelRefNum, &eof) == noErr && GetFPos(gTunnelRefNum, &mark) == noErr, "!iErr");
    return int64_t(eof) - int64_t(mark);
}

// The early return lets an empty array through with its null pointer. A short read is as fatal as
// an error. Callers with file-given sizes compare them with BytesLeft first, which also keeps the
// cast to 32 bits in range.
void ReadExactly(void* buffer, int64_t size) {
    if (size == 0) return;
    int32_t count = int32_t(size);
    const OSErr iErr = FSRead(gTunnelRefNum, &count, buffer);
    TUNNEL_CHECK(!iErr && count == size, "!iErr");
}

int32_t ReadLong() {
    uint8_t b[4];
    ReadExactly(b, 4);
    return ByteSwapInt32(b);
}

void SkipBytes(int64_t size) {
    if (size == 0) return;
    TUNNEL_CHECK(SetFPos(gTunnelRefNum, fsFromMark, int32_t(size)) == noErr, "!iErr");
}

// A zero-filled array of count records; none for no records. Callers have
// checked the records against the file, so the size cannot overflow.
void* AllocRecords(int32_t count, int32_t recordSize) {
    if (count == 0) return nullptr;
    return AllocPtrClear(count * recordSize);
}

// Converts big-endian 4-byte values in place. Floats and integers go through alike because only
// their bits are moved. The byte count must be a multiple of 4, or the last step would run past
// the end.
void SwapWords(void* p, int64_t bytes) {
    uint8_t* w = static_cast<uint8_t*>(p);
    for (int64_t i = 0; i < bytes; i += 4) {
        const uint32_t v = ByteSwapUInt32(w + i);
        std::memcpy(w + i, &v, 4);
    }
}

void ReadTexture() {
    const int32_t width = ReadLong();
    const int32_t height = ReadLong();
    TUNNEL_CHECK(width > 0 && height > 0 && width <= kMaxTextureSide && height <= kMaxTextureSide,
                 "texture size is 1 to 4096 texels a side");
    const int64_t bytes = int64_t(width) * height * 4;
    TUNNEL_CHECK(bytes <= BytesLeft(), "texture fits the file");
    gTunnelTexels = AllocPtrClear(int32_t(bytes));
    ReadExactly(gTunnelTexels, bytes);
    gTunnelTextureMaterial = MO_CreateTextureMaterialOpaqueAsRGB(width, height, gTunnelTexels);
    SafeDisposePtr(gTunnelTexels);
    gTunnelTexels = nullptr;
    // The texel buffer is gone by now, so the material must not keep its address.
    gTunnelTextureMaterial->objectData.texturePixels[0] = nullptr;
}

void SkipTexture() {
    const int32_t width = ReadLong();
    const int32_t height = ReadLong();
    TUNNEL_CHECK(width >= 0 && height >= 0, "second texture size is not negative");
    const int64_t texels = int64_t(width) * height;
    // Dividing the bytes left, not multiplying the texels, avoids overflow: two sides near 2^31
    // give about 2^62 texels, and four times that no longer fits 64 bits.
    TUNNEL_CHECK(texels <= BytesLeft() / 4, "second texture fits the file");
    SkipBytes(texels * 4);
}

// One section mesh into gTunnelPendingMesh: box, counts, points, normals
// (the wall only), UVs and triangles, every index checked against the points.
void ReadMesh(bool withNormals) {
    // Starting from an empty record drops any old pointers, so the previous mesh must already have
    // been handed over by MakePendingMeshObject.
    MOVertexArrayData& m = gTunnelPendingMesh;
    m = {};
    uint8_t box[kMeshBoxSize];
    ReadExactly(box, kMeshBoxSize);
    m.bBox.min = {ByteSwapFloat(box + 0), ByteSwapFloat(box + 4), ByteSwapFloat(box + 8)};
    m.bBox.max = {ByteSwapFloat(box + 12), ByteSwapFloat(box + 16), ByteSwapFloat(box + 20)};
    m.bBox.isEmpty = box[24];

    const int32_t numPoints = ReadLong();
    const int32_t numTriangles = ReadLong();
    TUNNEL_CHECK(numPoints >= 0 && numTriangles >= 0, "mesh counts are not negative");
    const int64_t pointBytes = int64_t(sizeof(Point3D)) * numPoints;
    const int64_t uvBytes = int64_t(sizeof(TexCoord)) * numPoints;
    const int64_t triangleBytes = int64_t(sizeof(MOTriangleIndices)) * numTriangles;
    // One check covers all arrays together, before any is allocated. For 100 points the wall needs
    // 1,200 bytes of points and as many of normals; the water mesh has no normals in the file.
    TUNNEL_CHECK(pointBytes * (withNormals ? 2 : 1) + uvBytes + triangleBytes <= BytesLeft(), "mesh fits the file");

    m.numPoints = m.pointCapacity = numPoints;
    m.numTriangles = m.triangleCapacity = numTriangles;
    // Each array is stored in the pending mesh at once, where DisposeTunnel finds it if a later
    // read fails.
    m.points = static_cast<Point3D*>(AllocRecords(numPoints, sizeof(Point3D)));
    if (withNormals) m.normals = static_cast<Vector3D*>(AllocRecords(numPoints, sizeof(Vector3D)));
    m.uvs[0] = static_cast<TexCoord*>(AllocRecords(numPoints, sizeof(TexCoord)));
    m.triangles = static_cast<MOTriangleIndices*>(AllocRecords(numTriangles, sizeof(MOTriangleIndices)));

    ReadExactly(m.points, pointBytes);
    SwapWords(m.points, pointBytes);
    if (withNormals) {
        ReadExactly(m.normals, pointBytes);
        SwapWords(m.normals, pointBytes);
    }
    ReadExactly(m.uvs[0], uvBytes);
    SwapWords(m.uvs[0], uvBytes);
    ReadExactly(m.triangles, triangleBytes);
    SwapWords(m.triangles, triangleBytes);
    // Indices are unsigned, so a negative one in the file shows up as a huge value and fails too.
    // With no points, any triangle is refused.
    for (int32_t t = 0; t < numTriangles; t++)
        for (uint32_t v : m.triangles[t].vertexIndices)
            TUNNEL_CHECK(v < uint32_t(numPoints), "triangle index below the point count");
}

// Hands the pending mesh to a new vertex-array object, which owns it from then on.
MOVertexArrayObject* MakePendingMeshObject(int32_t numMaterials, MOMaterialObject* material) {
    gTunnelPendingMesh.numMaterials = numMaterials;
    gTunnelPendingMesh.materials[0] = material;
    auto* object =
        static_cast<MOVertexArrayObject*>(MO_CreateNewObjectOfType(MO_TYPE_VERTEXARRAY, &gTunnelPendingMesh));
    // Emptied because the object owns the arrays now; otherwise DisposeTunnel would free them a
    // second time.
    gTunnelPendingMesh = {};
    return object;
}

}  // namespace

void LoadTunnel(const FSSpec* spec) {
    DataFileScope scope(spec);
    TUNNEL_CHECK(!gTunnelItemList, "!gTunnelItemList");
    TUNNEL_CHECK(!gTunnelSplinePoints, "!gTunnelSplinePoints");

    OSErr iErr = FSpOpenDF(spec, fsRdPerm, &gTunnelRefNum);
    // DisposeTunnel closes any number other than -1, so a failed open must leave -1 here.
    if (iErr) gTunnelRefNum = -1;
    TUNNEL_CHECK(!iErr, "!iErr");

    uint8_t header[kHeaderSize];
    int32_t size = kHeaderSize;
    iErr = FSRead(gTunnelRefNum, &size, header);
    // End of file passes here so that a short header is reported by the size check that follows.
    TUNNEL_CHECK(!iErr || iErr == eofErr, "!iErr");
    TUNNEL_CHECK(size == sizeof(header), "size == sizeof(header)");
    const int32_t numSkippedRecords = ByteSwapInt32(header + 8);
    const int32_t numSplinePoints = ByteSwapInt32(header + 12);
    const int32_t numSections = ByteSwapInt32(header + 16);
    const int32_t numItems = ByteSwapInt32(header + 20);
    TUNNEL_CHECK(numSections <= MAX_TUNNEL_SECTIONS, "gNumTunnelSections <= MAX_TUNNEL_SECTIONS");
    TUNNEL_CHECK(numSkippedRecords >= 0 && numSplinePoints >= 0 && numSections >= 0 && numItems >= 0,
                 "header counts are not negative");

    // Taken as unsigned, a size with its top bit set becomes a large number, not a negative one,
    // and the check rejects it.
    const uint32_t blockSize = uint32_t(ReadLong());
    TUNNEL_CHECK(int64_t(blockSize) <= BytesLeft(), "skipped block fits the file");
    SkipBytes(blockSize);
    const int64_t tableBytes = int64_t(numSkippedRecords) * kSkippedRecordSize;
    TUNNEL_CHECK(tableBytes <= BytesLeft(), "skipped table fits the file");
    SkipBytes(tableBytes);

    ReadTexture();
    SkipTexture();

    const int64_t itemBytes = int64_t(numItems) * int64_t(sizeof(TunnelItem));
    TUNNEL_CHECK(itemBytes <= BytesLeft(), "items fit the file");
    gTunnelItemList = static_cast<TunnelItem*>(AllocRecords(numItems, sizeof(TunnelItem)));
    gNumTunnelItems = numItems;
    ReadExactly(gTunnelItemList, itemBytes);
    SwapWords(gTunnelItemList, itemBytes);

    const int64_t pointBytes = int64_t(numSplinePoints) * int64_t(sizeof(TunnelSplinePoint));
    TUNNEL_CHECK(pointBytes <= BytesLeft(), "spline points fit the file");
    gTunnelSplinePoints = static_cast<TunnelSplinePoint*>(AllocRecords(numSplinePoints, sizeof(TunnelSplinePoint)));
    gNumTunnelSplinePoints = numSplinePoints;
    ReadExactly(gTunnelSplinePoints, pointBytes);
    SwapWords(gTunnelSplinePoints, pointBytes);

    // Items are placed at their spline point, so each must name one.
    for (int32_t i = 0; i < numItems; i++)
        TUNNEL_CHECK(gTunnelItemList[i].splineIndex >= 0 && gTunnelItemList[i].splineIndex < numSplinePoints,
                     "item spline index below the point count");

    gNumTunnelSections = numSections;
    for (int32_t s = 0; s < numSections; s++) {
        // Wall and water alternate in the file, section by section, so the two calls must keep
        // this order.
        ReadMesh(true);
        gTunnelSectionObjects[s] = MakePendingMeshObject(1, gTunnelTextureMaterial);
        ReadMesh(false);
        gTunnelWaterObjects[s] = MakePendingMeshObject(-1, nullptr);
    }

    FSClose(gTunnelRefNum);
    gTunnelRefNum = -1;
}

void DisposeTunnel() {
    if (gTunnelRefNum != -1) {
        FSClose(gTunnelRefNum);
        gTunnelRefNum = -1;
    }
    if (gTunnelTexels) {
        SafeDisposePtr(gTunnelTexels);
        gTunnelTexels = nullptr;
    }
    // The mesh only borrows the texture material, which is released further down, so its material
    // count is zeroed before its arrays are freed.
    gTunnelPendingMesh.numMaterials = 0;
    MO_FreeVertexArrayData(&gTunnelPendingMesh);
    gTunnelPendingMesh = {};

    // Covers the whole array, not gNumTunnelSections, and skips the entries a stopped load left
    // null.
    for (int32_t s = 0; s < MAX_TUNNEL_SECTIONS; s++) {
        if (gTunnelSectionObjects[s]) MO_DisposeObjectReference(gTunnelSectionObjects[s]);
        if (gTunnelWaterObjects[s]) MO_DisposeObjectReference(gTunnelWaterObjects[s]);
        gTunnelSectionObjects[s] = gTunnelWaterObjects[s] = nullptr;
    }
    DisposeGutterBackWalls();
    gNumTunnelSections = 0;
    if (gTunnelTextureMaterial) {
        MO_DisposeObjectReference(gTunnelTextureMaterial);
        gTunnelTextureMaterial = nullptr;
    }
    if (gTunnelSplinePoints) SafeDisposePtr(gTunnelSplinePoints);
    gTunnelSplinePoints = nullptr;
    gNumTunnelSplinePoints = 0;
    if (gTunnelItemList) SafeDisposePtr(gTunnelItemList);
    gTunnelItemList = nullptr;
    gNumTunnelItems = 0;
}
