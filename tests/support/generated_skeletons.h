// Skeletons of the generated Data folder read back through the game's own
// skeleton code, with the object manager to make their objects in. Fatal
// alerts fail the test.
#pragma once
#include <initializer_list>

#include "support/fatal_capture.h"
#include "support/gl_fixture.h"

struct ObjNode;

class GeneratedSkeletonTest : public GLTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the skeleton types; every frame then lasts `secondsPerFrame`.
    static void LoadTypes(std::initializer_list<int> types, float secondsPerFrame);
    // One object of the type at the origin, scale 1, starting the anim.
    static ObjNode* MakeSkeleton(int type, int anim);

private:
    FatalAlertCapture fatalAsFailure_;
};
