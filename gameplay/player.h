// The one player record. It holds only what the framework reads so far; the
// player code brings the rest of its fields.
#pragma once

struct ObjNode;

struct PlayerStatus {
    ObjNode* objNode;
    ObjNode* heldObj;
    bool isDead;
};

extern PlayerStatus gPlayerStatus;
