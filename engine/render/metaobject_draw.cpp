// Drawing of display objects through fixed-function OpenGL.
#include <SDL_opengl.h>

#include "engine/render/math3d.h"
#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/render/sprites.h"
#include "framework/core/alerts.h"

// Walks a tree of display objects and turns it into GL calls. MO_DrawObject picks a routine by
// type: groups recurse, matrices multiply into the current GL matrix, and geometry and sprites
// apply materials through MO_DrawMaterial before they emit vertices. The color filter,
// transparency and extra flags below modify a material as it is drawn, and gLastMaterialDrawn lets
// a repeated material skip its texture bind. Code that binds a texture by another route must clear
// gLastMaterialDrawn, or the next draw of that material keeps the wrong texture.
MOMaterialObject* gLastMaterialDrawn = nullptr;
int32_t gTriangleCount = 0;
int32_t gTextureBytesThisFrame = 0;
ColorRGB gDrawColorFilter = {1, 1, 1};
float gDrawTransparency = 1;
// ORed into a material's own flags, so a bit here can switch a feature on but cannot switch one
// off.
uint32_t gDrawMaterialFlags = 0;

namespace {

// Acts on the active texture unit, so the caller selects the sphere map's unit first. With GL's
// default combine sources, a base channel of 0.5 and a map channel of 0.25 give 0.125 when
// modulated and 0.75 when added. An unlisted mode leaves the unit's environment as it was.
void SetSphereMapCombine(uint16_t envMapMode) {
    switch (envMapMode) {
        case SPHEREMAP_SRCALPHATYPE_MODULATE:
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
            break;
        case SPHEREMAP_SRCALPHATYPE_ADD_RGB:
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
            glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_ADD);
            glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
            break;
        case SPHEREMAP_SRCALPHATYPE_ADD_RGBA:
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
            glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_ADD);
            glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_ADD);
            break;
        default:
            break;
    }
}

void DrawMatrix(const MOMatrixObject* mo) {
    // Multiplies rather than loads, so nested matrices compound. Nothing here undoes it.
    glMultMatrixf(mo->matrix.value);
    OGL_CheckDrawError_Impl("MO_DrawMatrix", __LINE__);
}

}  // namespace

void MO_DrawObject(const MetaObjectPtr object) {
    const MetaObjectHeader* objHead = static_cast<const MetaObjectHeader*>(object);
    GAME_ASSERT(objHead);
    GAME_ASSERT(objHead->cookie == MO_COOKIE);
    switch (objHead->type) {
        case MO_TYPE_GROUP: {
            const MOGroupData& g = static_cast<const MOGroupObject*>(object)->objectData;
            OGL_PushState();
            // Array order matters: a matrix or material member affects the members after it.
            for (int i = 0; i < g.numObjectsInGroup; i++) MO_DrawObject(g.objects[i]);
            OGL_PopState();
            break;
        }
        case MO_TYPE_MATERIAL:
            MO_DrawMaterial(static_cast<MOMaterialObject*>(object));
            break;
        case MO_TYPE_MATRIX:
            DrawMatrix(static_cast<const MOMatrixObject*>(object));
            break;
        case MO_TYPE_SPRITE:
            MO_DrawSprite(static_cast<const MOSpriteObject*>(object));
            break;
        case MO_TYPE_VERTEXARRAY:
            MO_DrawGeometry_VertexArray(&static_cast<const MOVertexArrayObject*>(object)->objectData);
            break;
        default:
            ShowFatalAlert("MO_DrawObject: unknown type!");
    }
}

void MO_DrawMaterial(MOMaterialObject* matObj) {
    GAME_ASSERT(matObj);
    GAME_ASSERT(matObj->objectHeader.cookie == MO_COOKIE);
    const MOMaterialData& m = matObj->objectData;
    uint32_t flags = m.flags | gDrawMaterialFlags;
    bool textureHasAlpha = false;

    if (flags & MO_MATERIAL_TEXTURED) {
        if (matObj == gLastMaterialDrawn) {
            // Enabling is still needed, because geometry without materials turns texturing off and
            // leaves gLastMaterialDrawn alone.
            OGL_Enable(GL_TEXTURE_2D);
        } else {
            OGL_Texture_SetOpenGLTexture(m.textureName[0]);
            if (gDebugMode) {
                int bytesPerPixel = 0;
                if (m.destPixelFormat == GL_RGB || m.destPixelFormat == GL_RGBA)
                    bytesPerPixel = 4;
                else if (m.destPixelFormat == GL_RGB5_A1 || m.destPixelFormat == GL_UNSIGNED_SHORT_1_5_5_5_REV)
                    bytesPerPixel = 2;
                // Counted per bind, so a texture bound twice counts twice; 256 by 128 at 4 bytes
                // adds 131072.
                gTextureBytesThisFrame += int32_t(m.width * m.height * uint32_t(bytesPerPixel));
            }
        }
        OGL_TextureWrap((flags & MO_MATERIAL_CLAMPU) ? GL_CLAMP_TO_EDGE : GL_REPEAT,
                        (flags & MO_MATERIAL_CLAMPV) ? GL_CLAMP_TO_EDGE : GL_REPEAT);
        textureHasAlpha = m.destPixelFormat == GL_RGBA;
    } else {
        OGL_Disable(GL_TEXTURE_2D);
    }

    GLfloat color[4] = {m.diffuseColor.r * gDrawColorFilter.r, m.diffuseColor.g * gDrawColorFilter.g,
                        m.diffuseColor.b * gDrawColorFilter.b, m.diffuseColor.a * gDrawTransparency};
    glColor4fv(color);

    // Of the texture formats only GL_RGBA forces blending. Otherwise the final alpha decides, so
    // diffuse 0.5 under transparency 0.5 gives 0.25 and blends, unless MO_MATERIAL_ALWAYSBLEND is
    // set.
    if (textureHasAlpha || color[3] != 1.0f || (flags & MO_MATERIAL_ALWAYSBLEND))
        OGL_Enable(GL_BLEND);
    else
        OGL_Disable(GL_BLEND);

    gLastMaterialDrawn = matObj;
}

// Stricter than the blend test in MO_DrawMaterial: a textured material in a format other than
// GL_RGB fails, and so does a sphere-mapped one. The answer holds only while gDrawTransparency and
// gDrawMaterialFlags keep the values the draw will use.
bool MO_MaterialDrawsOpaque(const MOMaterialObject* material) {
    if (!material) return false;
    const MOMaterialData& m = material->objectData;
    const uint32_t flags = m.flags | gDrawMaterialFlags;
    if ((flags & MO_MATERIAL_TEXTURED) && m.destPixelFormat != GL_RGB) return false;
    if (flags & (MO_MATERIAL_ALWAYSBLEND | MO_MATERIAL_SPHEREMAP)) return false;
    return m.diffuseColor.a * gDrawTransparency == 1.0f;
}

void MO_DrawGeometry_VertexArray(const MOVertexArrayData* data) {
    bool secondUnitUsed = false;
    bool sphereMapActive = false;

    OGL_SetClientState(GL_VERTEX_ARRAY, true);
    // This is a client memory address. With an array buffer bound GL would take it as an offset,
    // so none may be bound here; the same goes for the other arrays and, with the element buffer,
    // for the indices.
    glVertexPointer(3, GL_FLOAT, 0, data->points);

    const void* colors = nullptr;
    GLenum colorType = GL_FLOAT;
    // When both color arrays exist, lit drawing takes the floats and unlit drawing the bytes; a
    // lone array is used either way.
    if (gLightingEnabled) {
        if (data->colorsFloat)
            colors = data->colorsFloat;
        else if (data->colorsByte) {
            colors = data->colorsByte;
            colorType = GL_UNSIGNED_BYTE;
        }
    } else {
        if (data->colorsByte) {
            colors = data->colorsByte;
            colorType = GL_UNSIGNED_BYTE;
        } else if (data->colorsFloat)
            colors = data->colorsFloat;
    }
    if (colors) {
        glColorPointer(4, colorType, 0, colors);
        OGL_SetClientState(GL_COLOR_ARRAY, true);
    } else {
        OGL_SetClientState(GL_COLOR_ARRAY, false);
    }
    OGL_CheckDrawError();

    if (data->numMaterials <= 0) {
        // No material is applied, so without a color array the vertices take whatever current
        // color earlier drawing left.
        OGL_Disable(GL_TEXTURE_2D);
        OGL_SetClientState(GL_TEXTURE_COORD_ARRAY, false);
    } else if (data->numMaterials == 1) {
        MOMaterialObject* mat = data->materials[0];
        MO_DrawMaterial(mat);
        uint32_t flags = mat->objectData.flags | gDrawMaterialFlags;
        // Missing uvs[0] lands here even for a sphere-mapped material, which then gets no sphere
        // map layer.
        if (!(flags & MO_MATERIAL_TEXTURED) || !data->uvs[0]) {
            OGL_SetClientState(GL_TEXTURE_COORD_ARRAY, false);
        } else if (!(flags & MO_MATERIAL_SPHEREMAP)) {
            glTexCoordPointer(2, GL_FLOAT, 0, data->uvs[0]);
            OGL_SetClientState(GL_TEXTURE_COORD_ARRAY, true);
        } else {
            uint16_t envMapNum = mat->objectData.envMapNum;
            GAME_ASSERT(envMapNum < gNumSpritesInGroupList[SPRITE_GROUP_SPHEREMAPS]);
            if (mat->objectData.multiTextureMode == 0) {
                OGL_ActiveTextureUnit(0);
                glTexCoordPointer(2, GL_FLOAT, 0, data->uvs[0]);
                glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
                OGL_SetClientState(GL_TEXTURE_COORD_ARRAY, true);

                // Texture binding, environment and coordinate generation belong to the active
                // unit, so this switch must precede the calls below.
                OGL_ActiveTextureUnit(1);
                OGL_Enable(GL_TEXTURE_2D);
                MO_DrawMaterial(gSpriteGroupList[SPRITE_GROUP_SPHEREMAPS][envMapNum].materialObject);
                OGL_Enable(GL_COLOR_MATERIAL);
                SetSphereMapCombine(mat->objectData.envMapMode);
                glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
                glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
                OGL_Enable(GL_TEXTURE_GEN_S);
                OGL_Enable(GL_TEXTURE_GEN_T);
                secondUnitUsed = true;
            }
            // Sphere map coordinates are generated from the normals, so this makes the normal
            // array go out even with lighting off.
            sphereMapActive = true;
        }
    } else {
        for (int i = 0; i < data->numMaterials && i < MAX_MATERIAL_LAYERS; i++) {
            OGL_ActiveTextureUnit(i);
            OGL_Enable(GL_TEXTURE_2D);
            if (data->uvs[i]) {
                glTexCoordPointer(2, GL_FLOAT, 0, data->uvs[i]);
                OGL_SetClientState(GL_TEXTURE_COORD_ARRAY, true);
            } else {
                OGL_SetClientState(GL_TEXTURE_COORD_ARRAY, false);
            }
            // Current color and blending are not per unit, so the last layer's material decides
            // both for the whole draw.
            MO_DrawMaterial(data->materials[i]);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
            // If the second layer uses the same material, MO_DrawMaterial would skip the bind and
            // leave unit 1 without that texture; clearing this forces the bind.
            if (i == 0) gLastMaterialDrawn = nullptr;
        }
        secondUnitUsed = true;
    }

    if (data->normals && (gLightingEnabled || sphereMapActive)) {
        glNormalPointer(GL_FLOAT, 0, data->normals);
        OGL_SetClientState(GL_NORMAL_ARRAY, true);
    } else {
        OGL_SetClientState(GL_NORMAL_ARRAY, false);
    }
    OGL_CheckDrawError();

    if (data->numTriangles > 0 && data->triangles && data->points)
        glDrawElements(GL_TRIANGLES, data->numTriangles * 3, GL_UNSIGNED_INT, data->triangles);
    OGL_CheckDrawError();
    gTriangleCount += data->numTriangles;

    // Later single-texture drawing expects unit 0 active and unit 1 off. Left enabled, unit 1
    // would go on combining its texture into whatever is drawn next.
    if (secondUnitUsed) {
        OGL_ActiveTextureUnit(1);
        OGL_Disable(GL_TEXTURE_2D);
        OGL_Disable(GL_TEXTURE_GEN_S);
        OGL_Disable(GL_TEXTURE_GEN_T);
        OGL_SetClientState(GL_TEXTURE_COORD_ARRAY, false);
        OGL_ActiveTextureUnit(0);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        OGL_Disable(GL_TEXTURE_GEN_S);
        OGL_Disable(GL_TEXTURE_GEN_T);
    }
}

void MO_DrawSprite(const MOSpriteObject* sprite) {
    const MOSpriteData& s = sprite->objectData;
    MOMaterialObject* mat = s.material;
    MO_DrawMaterial(mat);

    // A texture without a width has no proportions; draw it square.
    float texW = float(mat->objectData.width), texH = float(mat->objectData.height);
    // Height follows the texture's proportions: scales of 100 with a 256 by 128 texture give half
    // sizes 50 and 25, a quad of 100 by 50.
    float aspect = texW > 0 ? texH / texW : 1.0f;
    float hw = s.scaleX / 2;
    float hh = aspect * s.scaleY / 2;

    Point2D corners[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    Matrix3x3 m;
    SetMatrix3x3Rotate(&m, s.rotation);
    // Elements 6 and 7 hold the translation in row-vector layout. The corners are centered on the
    // origin, so they turn about the sprite's center and then move to coord.
    m.value[6] = s.coord.x;
    m.value[7] = s.coord.y;
    TransformPoints2D(corners, &m, corners, 4);

    // Listed in the same order as corners; the edge at -hh takes v = 1 and the edge at +hh takes v
    // = 0.
    static const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; i++) {
        glTexCoord2f(uv[i][0], uv[i][1]);
        glVertex2f(corners[i].x, corners[i].y);
    }
    glEnd();
    gTriangleCount += 2;
}
