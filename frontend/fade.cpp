/*
 * Defines the shared 2D area and a fade level that starts fully visible.
 */
#include "frontend/fade.h"

LogicalRect g2DLogicalRect = {0, 480, 0, 640};
float gFadeLevel = 1;
