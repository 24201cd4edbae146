// The menu's move routines: text colours and fades, the darken pane, and the
// cursor that glides to the selected cell, bobs and gets nudged.
#include <cmath>

#include "framework/core/frame_timing.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects.h"
#include "frontend/menu/menu_internal.h"

namespace {

constexpr float kPi = 3.14159265f;

ColorRGBA GetMenuHighlightColor(ObjNode* node) {
    float& phase = node->SpecialF[0];
    phase += gSecondsPerFrame;
    float s = 0.6f + 0.4f * std::sin(10 * phase);
    return {0.3f * s + (1 - s), 0.7f * s + (1 - s), 0.2f * s + (1 - s), 1};
}

// Alpha from the menu fade and the cell's appearance timer.
float CellAlpha(ObjNode* node, float alpha) {
    // A negative start delays the cell: from -1 it stays hidden for 0.2 seconds, then fades in
    // over another 0.2. Past 1 the timer has no effect.
    float& appear = node->SpecialF[1];
    alpha *= gMenuFadeLevel;
    if (appear < 0) {
        alpha = 0;
    } else if (appear < 1) {
        alpha *= appear;
    }
    appear += 5 * gSecondsPerFrame;
    return alpha;
}

void ShowCellColor(ObjNode* node, bool highlighted) {
    ColorRGBA c = highlighted ? GetMenuHighlightColor(node) : gMenuStyle->idleColor;
    node->ColorFilter = {c.r, c.g, c.b, CellAlpha(node, c.a)};
}

bool IsSelectedRow(const ObjNode* node) { return node->Special[0] == gMenuSelectedRow; }

}  // namespace

void MoveMenuPickText(ObjNode* node) { ShowCellColor(node, IsSelectedRow(node)); }

// Column 0 is the row's label, so binding slot 0 sits in column 1.
void MoveMenuKeyBindingText(ObjNode* node) {
    ShowCellColor(node, IsSelectedRow(node) && node->Special[1] == gMenuKeyColumn + 1);
}

void MoveMenuPadBindingText(ObjNode* node) {
    ShowCellColor(node, IsSelectedRow(node) && node->Special[1] == gMenuPadColumn + 1);
}

void MoveMenuMouseBindingText(ObjNode* node) { ShowCellColor(node, IsSelectedRow(node)); }

void MoveMenuStaticText(ObjNode* node) { node->ColorFilter.a = CellAlpha(node, 1); }

void MoveMenuDarkenPane(ObjNode* node) { node->ColorFilter.a = gMenuFadeLevel * gMenuStyle->darkenPaneOpacity; }

// Runs on its own speed instead of gMenuFadeLevel and deletes the node once it is invisible.
void MoveMenuTextFadeOut(ObjNode* node) {
    node->ColorFilter.a -= gMenuTextFadeOutSpeed * gSecondsPerFrame;
    if (node->ColorFilter.a < 0) DeleteObject(node);
}

// The nudge runs down from 1 to 0 in a quarter of a second.
void NudgeMenuCursor() {
    if (gMenuCursor) gMenuCursor->SpecialF[1] = 1;
}

void MoveMenuCursor(ObjNode* node) {
    if (gMenuSelectedRow < 0 || gMenuSelectedRow >= gNumMenuEntries || !gMenu) return;

    int column = 0;
    if (gMenu[gMenuSelectedRow].type == kMIKEYBINDING) column = gMenuKeyColumn + 1;
    if (gMenu[gMenuSelectedRow].type == kMIPADBINDING) column = gMenuPadColumn + 1;
    const ObjNode* cell = gMenuCells[gMenuSelectedRow][column];
    // Falls back to the label when the chosen column has no cell.
    if (!cell) cell = gMenuCells[gMenuSelectedRow][0];
    if (!cell) return;

    const float targetX = cell->Coord.x - 16;
    const float targetY = cell->Coord.y + 3;
    Point3D& base = node->HomeCoord;
    float tilt = 0;
    // The first move jumps straight to the target; later ones glide from the last base position.
    if (!node->Mode) {
        base.x = targetX;
        base.y = targetY;
        node->Mode = 1;
    } else {
        // Each frame covers a share of the remaining distance: at 60 frames a second a gap of 60
        // shrinks by 8. Within half a unit it snaps, since easing alone would never quite arrive.
        const float step = gSecondsPerFrame * 8;
        if (std::fabs(targetX - base.x) < 0.5f) {
            base.x = targetX;
        } else {
            base.x += (targetX - base.x) * step;
        }
        if (std::fabs(targetY - base.y) < 0.5f) {
            base.y = targetY;
        } else {
            base.y += (targetY - base.y) * step;
            // The tilt follows the distance still to go, up to a quarter turn, and so levels out
            // on arrival.
            tilt = std::fmax(-kPi / 2, std::fmin(kPi / 2, (targetY - base.y) * 0.033f));
        }
    }

    float& t = node->SpecialF[0];
    float& nudge = node->SpecialF[1];
    // Bob and nudge are added to a copy, as changing the base would feed them back into the glide.
    float x = base.x - 3 * std::fabs(std::sin(2 * t));
    float y = base.y + 1.25f * std::cos(-t);
    node->Rot.y = tilt + 0.1f * std::sin(-t);
    t += 3 * gSecondsPerFrame;
    if (nudge > 0) {
        // The push is zero at both ends and 8 units to the left when nudge is 0.5.
        x -= 16 * nudge * std::fabs(std::sin(kPi * nudge));
        nudge -= 4 * gSecondsPerFrame;
    }
    node->Coord.x = x;
    node->Coord.y = y;
    RebuildObjectMatrix(node);
}
