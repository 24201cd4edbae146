// Small shared services: colour conversion.
#pragma once

void ConvertRGBToHSV(float r, float g, float b, float* h, float* s, float* v);
void ConvertHSVToRGB(float* r, float* g, float* b, float h, float s, float v);

