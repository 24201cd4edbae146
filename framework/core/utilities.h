// Small shared services: colour conversion and making held inputs count as released.
#pragma once

void ConvertRGBToHSV(float r, float g, float b, float* h, float* s, float* v);
void ConvertHSVToRGB(float* r, float* g, float* b, float h, float s, float v);

// Screens call this when they start, and alerts before their box opens.
void IgnoreHeldInputs();
