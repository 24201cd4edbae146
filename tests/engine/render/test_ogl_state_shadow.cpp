// The GL state shadow must stay what GL really holds: a change it skips as a
// repeat has to be one GL already has, across texture units, deleted and
// reused texture names, and the frame's error check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "support/fatal_capture.h"
#include "support/gl_fixture.h"

namespace {

class OGLStateShadow : public GLTest {};

GLint BoundTexture() {
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    return bound;
}

GLint Wrap(GLenum which) {
    GLint v = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, which, &v);
    return v;
}

}  // namespace

TEST_F(OGLStateShadow, EveryChangeSequenceLeavesGLWithTheLastOneAsked) {
    // Shadowed caps, one per texture unit, and one passed straight through.
    const GLenum caps[] = {GL_BLEND, GL_FOG, GL_CULL_FACE, GL_ALPHA_TEST, GL_LIGHT3, GL_TEXTURE_2D, GL_SCISSOR_TEST};
    const bool sequences[][4] = {{true, true, false, false}, {false, true, true, false}, {true, false, true, true}};
    for (GLenum cap : caps)
        for (const auto& seq : sequences)
            for (bool on : seq) {
                OGL_SetEnabled(cap, on);
                EXPECT_EQ(glIsEnabled(cap) != GL_FALSE, on) << "cap 0x" << std::hex << cap;
                EXPECT_EQ(OGL_IsEnabled(cap), on);
            }

    // Texturing is held per unit: turning it on for unit 1 says nothing of unit 0.
    OGL_ActiveTextureUnit(0);
    OGL_Disable(GL_TEXTURE_2D);
    OGL_ActiveTextureUnit(1);
    OGL_Enable(GL_TEXTURE_2D);
    OGL_SetClientState(GL_TEXTURE_COORD_ARRAY, true);
    OGL_ActiveTextureUnit(0);
    OGL_Enable(GL_TEXTURE_2D);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    OGL_ActiveTextureUnit(1);
    OGL_Disable(GL_TEXTURE_2D);
    OGL_SetClientState(GL_TEXTURE_COORD_ARRAY, false);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    OGL_ActiveTextureUnit(0);

    // Blend and alpha functions, depth writes and the matrix mode.
    OGL_BlendFunc(GL_SRC_ALPHA, GL_ONE);
    OGL_BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    OGL_BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    GLint dst = 0;
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
    OGL_AlphaFunc(GL_EQUAL, 1);
    OGL_AlphaFunc(GL_NOTEQUAL, 0);
    GLint func = 0;
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &func);
    EXPECT_EQ(func, GL_NOTEQUAL);
    OGL_DepthMask(GL_FALSE);
    OGL_DepthMask(GL_TRUE);
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_TRUE(mask);
    OGL_MatrixMode(GL_TEXTURE);
    OGL_MatrixMode(GL_MODELVIEW);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
}

TEST_F(OGLStateShadow, ADeletedTextureNameBoundAgainIsBoundAndWrappedAnew) {
    std::vector<uint8_t> px(2 * 2 * 4, 255);
    MOMaterialObject* mat = MO_CreateTextureMaterialFromPixels(2, 2, px.data());
    const GLuint name = mat->objectData.textureName[0];
    OGL_BindTexture2D(name);
    OGL_TextureWrap(GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
    MO_DisposeObjectReference(mat);
    // Deleting the bound texture bound 0 in its place.
    EXPECT_EQ(BoundTexture(), 0);

    // Bound again, the name is a new texture with the default wraps, as a
    // driver that hands the name out again gives it.
    OGL_BindTexture2D(name);
    EXPECT_EQ(BoundTexture(), GLint(name));
    EXPECT_EQ(Wrap(GL_TEXTURE_WRAP_S), GL_REPEAT);
    OGL_TextureWrap(GL_CLAMP_TO_EDGE, GL_REPEAT);
    EXPECT_EQ(Wrap(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(Wrap(GL_TEXTURE_WRAP_T), GL_REPEAT);
    glDeleteTextures(1, &name);
    OGL_ForgetTexture(name);
}

TEST_F(OGLStateShadow, AnErrorInADrawIsFatalInTheDrawInDebugModeElseAtTheFrameEnd) {
    static Point3D pts[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    static MOTriangleIndices tri = {{0, 1, 2}};
    static MOVertexArrayData d;
    d = {};
    d.numPoints = 3;
    d.numTriangles = 1;
    d.points = pts;
    d.triangles = &tri;
    auto drawAfterAnError = [] {
        glEnable(0xFFFF);
        MO_DrawGeometry_VertexArray(&d);
    };
    struct Case {
        uint8_t debugMode;
        const char* where;
    } cases[] = {{0, "in OGL_DrawScene:"}, {1, "in MO_DrawGeometry_VertexArray:"}};
    for (const Case& c : cases) {
        gDebugMode = c.debugMode;
        FatalAlertCapture capture;
        try {
            DrawFrame(drawAfterAnError);
            ADD_FAILURE() << "no fatal alert in debug mode " << int(c.debugMode);
        } catch (const FatalAlertError& e) {
            const std::string text = e.what();
            EXPECT_EQ(text.rfind("OpenGL error 0x500 (invalid enum)\n", 0), 0u) << text;
            EXPECT_NE(text.find(c.where), std::string::npos) << text;
        }
        glGetError();
    }
    gDebugMode = 0;
}
