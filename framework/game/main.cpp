/*
 * Hands the arguments to GameMain, whose status becomes the exit code.
 */
#include "framework/game/startup.h"

int main(int argc, char** argv) {
    return GameMain(argc, argv);
}
