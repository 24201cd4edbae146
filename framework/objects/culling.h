// Frustum culling of the object list before each draw pass.
#pragma once

void CullObjectsToFrustum();
