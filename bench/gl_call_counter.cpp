// A measuring aid, never linked into the game: preloaded (LD_PRELOAD) into a
// program that draws, it counts the fixed-function GL calls between two
// glFinish calls (one a frame in bench_level_frames) and prints, at exit, the
// mean count a frame over the frames after the first GL_CALL_COUNTER_SKIP
// (default 60), one line per function. With GL_CALL_COUNTER_DUMP=<file.ppm>
// it also writes the frame shown by buffer swap number GL_CALL_COUNTER_DUMP_AT
// (default 100), so that two builds' pictures can be compared pixel for pixel.
#include <dlfcn.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The enumerators index kNames and both count arrays, so their order must match the names below;
// kFnCount stays last because it sizes all three.
enum Fn {
    kEnable, kDisable, kIsEnabled, kGetError, kGetFloatv, kGetIntegerv, kGetBooleanv,
    kMatrixMode, kPushMatrix, kPopMatrix, kLoadIdentity, kLoadMatrixf, kMultMatrixf,
    kTranslatef, kRotatef, kScalef, kBindTexture, kTexParameteri, kTexEnvi, kPixelStorei,
    kBlendFunc, kAlphaFunc, kDepthMask, kColor4f, kColor4fv, kEnableClientState,
    kDisableClientState, kDrawElements, kBegin, kFnCount
};

const char* const kNames[kFnCount] = {
    "glEnable", "glDisable", "glIsEnabled", "glGetError", "glGetFloatv", "glGetIntegerv", "glGetBooleanv",
    "glMatrixMode", "glPushMatrix", "glPopMatrix", "glLoadIdentity", "glLoadMatrixf", "glMultMatrixf",
    "glTranslatef", "glRotatef", "glScalef", "glBindTexture", "glTexParameteri", "glTexEnvi", "glPixelStorei",
    "glBlendFunc", "glAlphaFunc", "glDepthMask", "glColor4f", "glColor4fv", "glEnableClientState",
    "glDisableClientState", "glDrawElements", "glBegin"};

// Calls made since the last glFinish; glFinish adds them to gTotalCalls when the frame is
// measured.
long gFrameCalls[kFnCount];
long gTotalCalls[kFnCount];
long gFrames = 0;
// Counts every glFinish, while gFrames counts just those past the skipped ones and is the divisor
// of the means.
long gFramesSeen = 0;

// Text that is not a number reads as 0, so then no frame is skipped.
long SkipFrames() {
    const char* s = std::getenv("GL_CALL_COUNTER_SKIP");
    return s ? std::atol(s) : 60;
}

// RTLD_NEXT continues the symbol search after this library, which finds the real function. An
// ordinary lookup could find the wrapper of the same name, and the wrapper would then call itself
// without end.
template <typename F>
F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// A global whose destructor prints the report when the program exits normally. Without a measured
// frame it prints nothing, which also keeps the divisions below away from zero. For example, 1200
// calls over 300 frames print as 4.0.
struct Report {
    ~Report() {
        if (gFrames == 0) return;
        long sum = 0;
        std::fprintf(stderr, "gl calls a frame over %ld frames:\n", gFrames);
        for (int i = 0; i < kFnCount; i++) {
            sum += gTotalCalls[i];
            std::fprintf(stderr, "  %-22s %9.1f\n", kNames[i], double(gTotalCalls[i]) / double(gFrames));
        }
        std::fprintf(stderr, "  %-22s %9.1f\n", "all counted", double(sum) / double(gFrames));
    }
} gReport;

}  // namespace

// Defines an exported function with the name and signature of the GL one, so the program's calls
// land here first. The real address is looked up once, on the first call, and each call is counted
// before it is passed on with its arguments and its result. C linkage keeps the symbol name equal
// to the library's.
#define COUNTED(index, fn, ret, params, args)        \
    extern "C" ret fn params {                       \
        static auto real = Real<ret(*) params>(#fn); \
        gFrameCalls[index]++;                        \
        return real args;                            \
    }

COUNTED(kEnable, glEnable, void, (GLenum c), (c))
COUNTED(kDisable, glDisable, void, (GLenum c), (c))
COUNTED(kIsEnabled, glIsEnabled, GLboolean, (GLenum c), (c))
COUNTED(kGetError, glGetError, GLenum, (), ())
COUNTED(kGetFloatv, glGetFloatv, void, (GLenum p, GLfloat* v), (p, v))
COUNTED(kGetIntegerv, glGetIntegerv, void, (GLenum p, GLint* v), (p, v))
COUNTED(kGetBooleanv, glGetBooleanv, void, (GLenum p, GLboolean* v), (p, v))
COUNTED(kMatrixMode, glMatrixMode, void, (GLenum m), (m))
COUNTED(kPushMatrix, glPushMatrix, void, (), ())
COUNTED(kPopMatrix, glPopMatrix, void, (), ())
COUNTED(kLoadIdentity, glLoadIdentity, void, (), ())
COUNTED(kLoadMatrixf, glLoadMatrixf, void, (const GLfloat* m), (m))
COUNTED(kMultMatrixf, glMultMatrixf, void, (const GLfloat* m), (m))
COUNTED(kTranslatef, glTranslatef, void, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
COUNTED(kRotatef, glRotatef, void, (GLfloat a, GLfloat x, GLfloat y, GLfloat z), (a, x, y, z))
COUNTED(kScalef, glScalef, void, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
COUNTED(kBindTexture, glBindTexture, void, (GLenum t, GLuint n), (t, n))
COUNTED(kTexParameteri, glTexParameteri, void, (GLenum t, GLenum p, GLint v), (t, p, v))
COUNTED(kTexEnvi, glTexEnvi, void, (GLenum t, GLenum p, GLint v), (t, p, v))
COUNTED(kPixelStorei, glPixelStorei, void, (GLenum p, GLint v), (p, v))
COUNTED(kBlendFunc, glBlendFunc, void, (GLenum s, GLenum d), (s, d))
COUNTED(kAlphaFunc, glAlphaFunc, void, (GLenum f, GLclampf r), (f, r))
COUNTED(kDepthMask, glDepthMask, void, (GLboolean f), (f))
COUNTED(kColor4f, glColor4f, void, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a))
COUNTED(kColor4fv, glColor4fv, void, (const GLfloat* v), (v))
COUNTED(kEnableClientState, glEnableClientState, void, (GLenum a), (a))
COUNTED(kDisableClientState, glDisableClientState, void, (GLenum a), (a))
COUNTED(kDrawElements, glDrawElements, void, (GLenum m, GLsizei n, GLenum t, const void* i), (m, n, t, i))
COUNTED(kBegin, glBegin, void, (GLenum m), (m))

namespace {

// Reads the current viewport's size from the lower left corner of the window and writes it as a
// binary PPM. The GL functions are fetched through Real because glGetIntegerv and glPixelStorei
// are wrapped above, and the dump's own calls would otherwise show up in the counts.
void DumpFrame(const char* path) {
    static auto getIntegerv = Real<void (*)(GLenum, GLint*)>("glGetIntegerv");
    static auto readPixels = Real<void (*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*)>("glReadPixels");
    static auto pixelStorei = Real<void (*)(GLenum, GLint)>("glPixelStorei");
    GLint view[4] = {};
    getIntegerv(GL_VIEWPORT, view);
    const int w = view[2], h = view[3];
    if (w <= 0 || h <= 0) return;
    std::vector<unsigned char> px(size_t(w) * size_t(h) * 3);
    // Rows must be packed without gaps to match the buffer's size. With GL's default alignment of
    // 4, a row of 641 pixels would take 1924 bytes instead of 1923.
    pixelStorei(GL_PACK_ALIGNMENT, 1);
    readPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    FILE* f = std::fopen(path, "wb");
    if (!f) return;
    std::fprintf(f, "P6\n%d %d\n255\n", w, h);
    // GL returns the bottom row first and a PPM starts with the top one, so the rows are written
    // in reverse.
    for (int y = h - 1; y >= 0; y--) std::fwrite(&px[size_t(y) * size_t(w) * 3], 1, size_t(w) * 3, f);
    std::fclose(f);
}

}  // namespace

// Marks the end of a frame. With the default skip of 60, calls 1 to 60 are left out and call 61 is
// the first to be added to the totals.
extern "C" void glFinish() {
    static auto real = Real<void (*)()>("glFinish");
    static const long skip = SkipFrames();
    if (++gFramesSeen > skip) {
        for (int i = 0; i < kFnCount; i++) gTotalCalls[i] += gFrameCalls[i];
        gFrames++;
    }
    // Cleared after skipped frames too, so that the first measured frame holds its own calls
    // alone.
    for (long& c : gFrameCalls) c = 0;
    real();
}

// The frame is read from the back buffer just before it is shown.
extern "C" void SDL_GL_SwapWindow(void* window) {
    static auto real = Real<void (*)(void*)>("SDL_GL_SwapWindow");
    static const char* dump = std::getenv("GL_CALL_COUNTER_DUMP");
    // The first swap is number 1, so a value of 0, or text that is not a number, never matches and
    // no picture is written.
    static const long dumpAt = std::getenv("GL_CALL_COUNTER_DUMP_AT") ? std::atol(std::getenv("GL_CALL_COUNTER_DUMP_AT")) : 100;
    static long swaps = 0;
    // The test for equality makes the dump happen once; swaps are counted just when a dump file is
    // named.
    if (dump && ++swaps == dumpAt) DumpFrame(dump);
    real(window);
}
