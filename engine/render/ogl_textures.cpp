// Texture upload and the anaglyph recolouring applied before it.
#include <algorithm>

#include "engine/render/ogl.h"
#include "framework/core/prefs.h"
#include "framework/core/utilities.h"

namespace {

// Recolours pixels in place for the anaglyph preference, then creates and binds a texture from
// them. OGL_TextureMap_Load picks the filter, and each filter unpacks one of three pixel layouts,
// passes the channels through a helper here and packs them again with alpha untouched. Pixels in
// another layout are left as they are. Uploading ends in OGL_Texture_SetOpenGLTexture, so the new
// texture is left bound with texturing enabled.
void RecolorSaturation(uint32_t& r, uint32_t& g, uint32_t& b, float maxValue) {
    float h, s, v;
    float fr = float(r) / maxValue, fg = float(g) / maxValue, fb = float(b) / maxValue;
    ConvertRGBToHSV(fr, fg, fb, &h, &s, &v);
    s *= 0.6f;
    ConvertHSVToRGB(&fr, &fg, &fb, h, s, v);
    r = uint32_t(fr * maxValue);
    g = uint32_t(fg * maxValue);
    b = uint32_t(fb * maxValue);
}

// The caller gives the channel maximum, 255 or 31, so both depths land on the same 0 to 255 table
// index. The weights add up to 0.999, so white gives 254 after truncation.
uint32_t GreyValue(uint32_t r, uint32_t g, uint32_t b, float maxValue) {
    float fr = float(r) / maxValue, fg = float(g) / maxValue, fb = float(b) / maxValue;
    uint32_t l = uint32_t((0.299f * fr + 0.586f * fg + 0.114f * fb) * 255.0f);
    return gAnaglyphGreyTable[std::min(l, 255u)];
}

}  // namespace

void AnaglyphColorFilterPixels(void* pixels, int width, int height, GLint srcFormat, GLenum dataType) {
    // Negative sizes count as zero pixels, and widening before the multiplication keeps a large
    // image from overflowing int.
    size_t count = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
    if (dataType == GL_UNSIGNED_INT_8_8_8_8_REV) {
        uint32_t* p = static_cast<uint32_t*>(pixels);
        for (size_t i = 0; i < count; i++) {
            uint32_t a = p[i] >> 24, r = (p[i] >> 16) & 0xFF, g = (p[i] >> 8) & 0xFF, b = p[i] & 0xFF;
            RecolorSaturation(r, g, b, 255.0f);
            p[i] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    } else if (dataType == GL_UNSIGNED_BYTE && srcFormat == GL_RGBA) {
        uint8_t* p = static_cast<uint8_t*>(pixels);
        for (size_t i = 0; i < count; i++, p += 4) {
            uint32_t r = p[0], g = p[1], b = p[2];
            RecolorSaturation(r, g, b, 255.0f);
            p[0] = uint8_t(r);
            p[1] = uint8_t(g);
            p[2] = uint8_t(b);
        }
    } else if (dataType == GL_UNSIGNED_SHORT_1_5_5_5_REV) {
        uint16_t* p = static_cast<uint16_t*>(pixels);
        for (size_t i = 0; i < count; i++) {
            uint32_t a = p[i] & 0x8000;
            // Shifting left by 3 spreads five bits over the 8-bit range, so 31 becomes 248. The
            // packing below shifts back by 3.
            uint32_t r = ((p[i] >> 10) & 0x1F) << 3, g = ((p[i] >> 5) & 0x1F) << 3, b = (p[i] & 0x1F) << 3;
            RecolorSaturation(r, g, b, 255.0f);
            p[i] = uint16_t(a | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
        }
    }
}

void AnaglyphGreyFilterPixels(void* pixels, int width, int height, GLint srcFormat, GLenum dataType) {
    size_t count = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
    if (dataType == GL_UNSIGNED_INT_8_8_8_8_REV) {
        uint32_t* p = static_cast<uint32_t*>(pixels);
        for (size_t i = 0; i < count; i++) {
            uint32_t v = GreyValue((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF, 255.0f);
            // Red is held to 216/255 of the grey while green and blue keep all of it: a grey of
            // 200 gives red 169.
            p[i] = (p[i] & 0xFF000000u) | ((v * 216 / 255) << 16) | (v << 8) | v;
        }
    } else if (dataType == GL_UNSIGNED_BYTE && srcFormat == GL_RGBA) {
        uint8_t* p = static_cast<uint8_t*>(pixels);
        for (size_t i = 0; i < count; i++, p += 4) {
            uint32_t v = GreyValue(p[0], p[1], p[2], 255.0f);
            p[0] = uint8_t(v * 216 / 255);
            p[1] = uint8_t(v);
            p[2] = uint8_t(v);
        }
    } else if (dataType == GL_UNSIGNED_SHORT_1_5_5_5_REV) {
        uint16_t* p = static_cast<uint16_t*>(pixels);
        for (size_t i = 0; i < count; i++) {
            // The raw five-bit channels go in with a maximum of 31, so no shift is needed before
            // the grey is computed.
            uint32_t v = GreyValue((p[i] >> 10) & 0x1F, (p[i] >> 5) & 0x1F, p[i] & 0x1F, 31.0f);
            // Dividing by 8 brings the 8-bit grey back to five bits: 255 gives red 216 / 8 = 27
            // and green and blue 31.
            uint32_t r = std::min(v * 216 / 255 / 8, 31u), gb = std::min(v / 8, 31u);
            p[i] = uint16_t((p[i] & 0x8000) | (r << 10) | (gb << 5) | gb);
        }
    }
}

// The anaglyph filters write into the caller's buffer, so uploading the same pixels twice with a
// filter on would recolour them twice.
GLuint OGL_TextureMap_Load(void* pixels, int width, int height, GLint srcFormat, GLint destFormat,
                           GLenum dataType) {
    if (gPrefs.anaglyph == 1)
        AnaglyphColorFilterPixels(pixels, width, height, srcFormat, dataType);
    else if (gPrefs.anaglyph == 2)
        AnaglyphGreyFilterPixels(pixels, width, height, srcFormat, dataType);

    GLuint name = 0;
    glGenTextures(1, &name);
    OGL_CheckError();
    // glGenTextures may return a name that was deleted earlier. Clearing its shadow first makes
    // sure the bind below is really issued, so the upload reaches the new texture.
    OGL_ForgetTexture(name);
    OGL_BindTexture2D(name);
    OGL_CheckError();
    // Only level 0 is uploaded, and GL's default minification filter expects mipmaps, so without
    // this the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Rows are tightly packed. With GL's default alignment of 4, a row of three 16-bit pixels
    // would be read as 8 bytes and not 6.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, destFormat, width, height, 0, GLenum(srcFormat), dataType, pixels);
    OGL_CheckError();

    OGL_Texture_SetOpenGLTexture(name);
    return name;
}

// Acts on the active texture unit, for both the binding and the enable.
void OGL_Texture_SetOpenGLTexture(GLuint textureName) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    OGL_CheckDrawError();
    OGL_BindTexture2D(textureName);
    OGL_CheckDrawError();
    OGL_Enable(GL_TEXTURE_2D);
}
