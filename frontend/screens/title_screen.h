// The title: the logo drops and bounces, a fly swatter scatters the flies,
// then on the title terrain a bumble bee robs the hero of his bag. Any skip
// ends it at once.
#pragma once

struct ObjNode;

void DoTitleScreen();

void SetupTitleScreen();
void DoTitleFlySwatterStage();
void DoTitlePlayerStage();
void MoveTitleBackdrop(ObjNode* node);
void MoveTitleFly(ObjNode* node);
void MoveTitlePlayer(ObjNode* node);
void MoveTitleBumbleBee(ObjNode* node);
