// Loading a TGA file from the data folder straight into a texture.
#include "engine/render/ogl.h"
#include "engine/render/tga.h"
#include "framework/core/alerts.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/data_file.h"
#include "toolbox/files.h"
#include "framework/core/data_file.h"

// Reads the file into 32-bit RGBA pixels, uploads them through OGL_TextureMap_Load and returns the
// texture name, which the caller then owns. Width and height may be null if the size is not
// wanted.
GLuint OGL_TextureMap_LoadTGA(const char* colonPath, int* width, int* height) {
    DataFileScope scope(colonPath);
    FSSpec spec;
    FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, colonPath, &spec);

    Ptr pixels = nullptr;
    TGAHeader header;
    int sourceDepth = 0;
    OSErr err = ReadTGA(&spec, &pixels, &header, &sourceDepth);
    GAME_ASSERT(err == noErr);
    GAME_ASSERT(header.bpp == 32);
    GAME_ASSERT(header.imageType == TGA_IMAGETYPE_CONVERTED_RGBA);

    // The stored format follows the file's original depth, not the converted pixels: 24 bits drops
    // alpha, 8 or 16 keeps one alpha bit, and other depths stay RGBA.
    GLint internalFormat = GL_RGBA;
    if (sourceDepth == 24)
        internalFormat = GL_RGB;
    else if (sourceDepth == 8 || sourceDepth == 16)
        internalFormat = GL_RGB5_A1;

    // OGL_TextureMap_Load applies the anaglyph filter to the RGBA bytes.
    GLuint name = OGL_TextureMap_Load(pixels, header.width, header.height, GL_RGBA, internalFormat, GL_UNSIGNED_BYTE);
    SafeDisposePtr(pixels);

    if (width) *width = header.width;
    if (height) *height = header.height;
    return name;
}
