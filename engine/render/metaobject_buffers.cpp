// Static vertex arrays kept in GL buffer objects: one buffer of the arrays
// end to end and one of the triangle indices, uploaded at the first draw
// after a change and deleted with their owner.
#include <SDL_opengl.h>

#include <initializer_list>

#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "framework/core/alerts.h"
#include "framework/core/guarded_alloc.h"

namespace {

// Appends one client array to the layout; returns its offset.
uint32_t Place(uint32_t* size, const void* array, uint32_t bytes, uint32_t bit, uint32_t* inBuffer, uint32_t leftOut) {
    if (!array || (bit & leftOut)) return 0;
    const uint32_t offset = *size;
    *size += bytes;
    *inBuffer |= bit;
    return offset;
}

void SubData(const MOVertexArrayBuffers* gl, uint32_t bit, uint32_t offset, uint32_t bytes, const void* array) {
    if (gl->inBuffer & bit) gGlBufferProcs.bufferSubData(GL_ARRAY_BUFFER, GLintptr(offset), GLsizeiptr(bytes), array);
}

void Upload(const MOVertexArrayData* data, MOVertexArrayBuffers* gl) {
    if (gl->context != OGL_ContextGeneration()) {
        // Names from a context that is gone mean nothing in this one.
        gl->arrays = gl->indices = 0;
        gl->context = OGL_ContextGeneration();
    }
    if (!gl->arrays) gGlBufferProcs.genBuffers(1, &gl->arrays);
    if (!gl->indices) gGlBufferProcs.genBuffers(1, &gl->indices);

    const uint32_t n = uint32_t(data->numPoints);
    uint32_t size = 0, inBuffer = 0;
    Place(&size, data->points, n * sizeof(Point3D), MO_BUFFERED_POINTS, &inBuffer, gl->leftOut);
    gl->normals = Place(&size, data->normals, n * sizeof(Vector3D), MO_BUFFERED_NORMALS, &inBuffer, gl->leftOut);
    for (int i = 0; i < MAX_MATERIAL_LAYERS; i++)
        gl->uvs[i] = Place(&size, data->uvs[i], n * sizeof(TexCoord), MO_BUFFERED_UV0 << i, &inBuffer, gl->leftOut);
    gl->colorsByte = Place(&size, data->colorsByte, n * sizeof(ColorRGBA8), MO_BUFFERED_COLORS_BYTE, &inBuffer, gl->leftOut);
    gl->colorsFloat = Place(&size, data->colorsFloat, n * sizeof(ColorRGBA), MO_BUFFERED_COLORS_FLOAT, &inBuffer, gl->leftOut);
    gl->inBuffer = inBuffer;

    // New storage each time (no sub-upload into storage a queued draw may
    // still read), then the arrays into it.
    OGL_BindArrayBuffer(gl->arrays);
    gGlBufferProcs.bufferData(GL_ARRAY_BUFFER, GLsizeiptr(size), nullptr, GL_STATIC_DRAW);
    SubData(gl, MO_BUFFERED_POINTS, 0, n * sizeof(Point3D), data->points);
    SubData(gl, MO_BUFFERED_NORMALS, gl->normals, n * sizeof(Vector3D), data->normals);
    for (int i = 0; i < MAX_MATERIAL_LAYERS; i++)
        SubData(gl, MO_BUFFERED_UV0 << i, gl->uvs[i], n * sizeof(TexCoord), data->uvs[i]);
    SubData(gl, MO_BUFFERED_COLORS_BYTE, gl->colorsByte, n * sizeof(ColorRGBA8), data->colorsByte);
    SubData(gl, MO_BUFFERED_COLORS_FLOAT, gl->colorsFloat, n * sizeof(ColorRGBA), data->colorsFloat);

    OGL_BindElementBuffer(gl->indices);
    gGlBufferProcs.bufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(size_t(data->numTriangles) * sizeof(MOTriangleIndices)),
                              data->triangles, GL_STATIC_DRAW);
    gl->stale = false;
}

}  // namespace

void MO_KeepVertexArrayInGL(MOVertexArrayData* data, uint32_t leftOut) {
    GAME_ASSERT(data);
    if (!data->inGL) {
        data->inGL = static_cast<MOVertexArrayBuffers*>(AllocPtrClear(int32_t(sizeof(MOVertexArrayBuffers))));
        GAME_ASSERT(data->inGL);
    }
    data->inGL->leftOut = leftOut;
    data->inGL->stale = true;
}

void MO_VertexArrayChanged(MOVertexArrayData* data) {
    if (data->inGL) data->inGL->stale = true;
}

void MO_ReleaseVertexArrayInGL(MOVertexArrayData* data) {
    MOVertexArrayBuffers* gl = data->inGL;
    if (!gl) return;
    if (OGL_HasContext() && gl->context == OGL_ContextGeneration()) {
        for (GLuint name : {gl->arrays, gl->indices}) {
            if (!name) continue;
            gGlBufferProcs.deleteBuffers(1, &name);
            OGL_ForgetBuffer(name);
        }
    }
    SafeDisposePtr(gl);
    data->inGL = nullptr;
}

const MOVertexArrayBuffers* MO_VertexArrayBuffersForDraw(MOVertexArrayData* data) {
    MOVertexArrayBuffers* gl = data->inGL;
    if (!gl || !data->points || !data->triangles || data->numPoints <= 0 || data->numTriangles <= 0) return nullptr;
    if (gl->stale || gl->context != OGL_ContextGeneration()) Upload(data, gl);
    return gl;
}
