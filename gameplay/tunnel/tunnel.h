// The tunnel levels, the plumbing pipe and the gutter: rides along the
// tunnel's centre line with their own set-up, player, drawing and loop.
#pragma once

void InitTunnelLevel();
// Returns when the level ends.
void PlayTunnelLevel();
// The scene routine handed to OGL_DrawScene.
void DrawTunnel();
