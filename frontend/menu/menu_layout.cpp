// Laying a menu out: rows stacked round the style's centre, one text mesh per
// cell in five columns, each cell's hit area for the mouse.
#include <cmath>
#include <cstdio>

#include "engine/render/atlas.h"
#include "framework/objects/text_mesh.h"
#include "framework/core/alerts.h"
#include "framework/core/keybinding.h"
#include "framework/core/localized_strings.h"
#include "framework/objects.h"
#include "frontend/menu/menu_internal.h"

namespace {

// Turns the rows of a registered menu into text objects and keeps their texts current. LayOutMenu
// finds the menu's sentinel, clears the old cells, places the rows one under another and then
// settles the selection, while LayOutRow chooses the look and move routine by row kind. The look
// travels through gCellTemplate, which has to be set before SetMenuRowText makes a cell; a cell
// that already exists gets new text alone. gMenuCells holds the cells by row and column, and later
// changes to a value or label go through the same cells.
constexpr int kMenuFontAtlas = 1;
constexpr int16_t kMenuTextSlot = 3950;
// Column positions are measured from a left edge this far left of the centre.
constexpr float kMenuLeftEdgeOffset = 170;
// The label of need n is string 156 + n, so need 4 reads string 160. The strings must stay in the
// order of the needs.
constexpr int kBindingLabelStrings = 156;

// How the next new cell is made; set per row by the layout.
struct CellTemplate {
    float scale;
    ColorRGBA color;
    ObjNodeCall moveCall;
    float appear;
};

// Keeps what the last SetTemplate left in it, so a row whose cells differ in look sets it again
// between them.
CellTemplate gCellTemplate = {};

// The value each cycler row's text was made from, so a value changed from
// outside the menu (Alt+Return flips full screen) is shown at once.
int gCyclerShownValue[MAX_MENU_ROWS];

// In the default style column 1 lies at 320 + 190 - 170 = 340. A centred style skips the shift,
// which would put it at 510.
float ColumnX(int column) {
    float x = gMenuStyle->centerX + gMenuColumnX[column];
    if (!gMenuStyle->centered) x -= kMenuLeftEdgeOffset;
    return x;
}

uint32_t CellAlignment() { return gMenuStyle->centered ? 0u : uint32_t(TEXTMESH_FLAG_ALIGN_LEFT); }

// Widens the text's extents into the area the mouse can hit.
void ApplyHitArea(ObjNode* cell, int column) {
    if (!gMenuStyle->centered && column + 1 < MAX_MENU_COLUMNS && cell->Scale.x != 0) {
        // The box offsets are in the text's unscaled units, hence the division by the scale. In
        // the default style column 0 starts at 150 and column 1 at 340, so at scale 0.3 the reach
        // is 190 / 0.3, cut to 633. A click in the gap before the next column then still hits this
        // cell.
        float reach = std::trunc((ColumnX(column + 1) - cell->Coord.x) / cell->Scale.x);
        if (cell->BoxOffsets[BOX_RIGHT] < reach) cell->BoxOffsets[BOX_RIGHT] = reach;
    }
    float h = gMenuStyle->minHitHalfWidth;
    // Zero turns the minimum off. Edges are only pushed outwards: with a half-width of 40, a box
    // from -25 to 60 becomes -40 to 60.
    if (h != 0) {
        if (cell->BoxOffsets[BOX_LEFT] > -h) cell->BoxOffsets[BOX_LEFT] = -h;
        if (cell->BoxOffsets[BOX_RIGHT] < h) cell->BoxOffsets[BOX_RIGHT] = h;
    }
}

// A raw text wins over a label function, and the localized string is used when the row has
// neither.
const char* RowLabel(const MenuItem& item) {
    if (item.rawText) return item.rawText;
    if (item.getLabel) return item.getLabel();
    return GetLocalizedString(item.text);
}

void SetTemplate(float scale, const ColorRGBA& color, ObjNodeCall moveCall, float appear = 0) {
    gCellTemplate.scale = scale;
    gCellTemplate.color = color;
    gCellTemplate.moveCall = moveCall;
    gCellTemplate.appear = appear;
}

// Writes column 0 with the current template, so SetTemplate comes first. A label too long for the
// buffer is cut to 255 bytes.
void SetColonLabel(const char* label, int row) {
    char text[256];
    std::snprintf(text, sizeof(text), "%s:", label);
    SetMenuRowText(text, row, 0);
}

int32_t RowNeed(const MenuItem& item) {
    GAME_ASSERT(item.target.need >= 0 && item.target.need < NUM_CONTROL_NEEDS);
    return item.target.need;
}

void LayOutRow(int row) {
    const MenuItem& item = gMenu[row];
    const MenuStyle& style = *gMenuStyle;
    switch (item.type) {
        case kMIPICK:
            SetTemplate(style.standardScale, style.idleColor, MoveMenuPickText);
            SetMenuRowText(RowLabel(item), row, 0);
            break;
        case kMILABEL:
            SetTemplate(style.standardScale, style.idleColor, MoveMenuStaticText);
            SetMenuRowText(RowLabel(item), row, 0);
            break;
        // No cell is made, but LayOutMenu still leaves the height of half a row.
        case kMISPACER:
            break;
        case kMICYCLER:
            SetTemplate(style.standardScale, style.idleColor, MoveMenuPickText);
            SetColonLabel(RowLabel(item), row);
            LayOutCyclerValueText(row);
            break;
        case kMITITLE:
            SetTemplate(style.titleScale, style.titleColor, MoveMenuStaticText, 0.5f);
            SetMenuRowText(RowLabel(item), row, 0);
            break;
        case kMISUBTITLE:
            SetTemplate(style.subtitleScale, style.titleColor, MoveMenuStaticText, 0.5f);
            SetMenuRowText(RowLabel(item), row, 0);
            break;
        case kMIKEYBINDING:
        case kMIPADBINDING: {
            bool keys = item.type == kMIKEYBINDING;
            SetTemplate(style.standardScale, style.bindingLabelColor, MoveMenuStaticText);
            SetColonLabel(GetLocalizedString(kBindingLabelStrings + RowNeed(item)), row);
            SetTemplate(style.standardScale, style.idleColor, keys ? MoveMenuKeyBindingText : MoveMenuPadBindingText);
            // Slots 0 and 1 go to columns 1 and 2; the navigation relies on this offset of one
            // when it rewrites a binding's text.
            for (int slot = 0; slot < 2; slot++) {
                SetMenuRowText(keys ? GetKeyBindingName(row, slot) : GetPadBindingName(row, slot), row, 1 + slot);
            }
            break;
        }
        case kMIMOUSEBINDING:
            SetTemplate(style.standardScale, style.bindingLabelColor, MoveMenuPickText);
            SetColonLabel(GetLocalizedString(kBindingLabelStrings + RowNeed(item)), row);
            SetTemplate(style.standardScale, style.idleColor, MoveMenuMouseBindingText);
            SetMenuRowText(GetMouseBindingName(row), row, 1);
            break;
        default:
            ShowFatalAlert("Unsupported menu item type");
    }
}

}  // namespace

// Each pointer is cleared with its object, since SetMenuRowText takes a non-null entry for a live
// cell.
void DeleteMenuTextObjects() {
    for (auto& row : gMenuCells) {
        for (ObjNode*& cell : row) {
            if (cell) DeleteObject(cell);
            cell = nullptr;
        }
    }
}

void SetMenuRowText(const char* text, int row, int column) {
    GAME_ASSERT(row >= 0 && row < MAX_MENU_ROWS);
    GAME_ASSERT(column >= 0 && column < MAX_MENU_COLUMNS);
    ObjNode*& cell = gMenuCells[row][column];
    if (cell) {
        // Position, colour, scale and move routine stay as they were made, so callers that only
        // change a text need no template.
        TextMesh_Update(text, CellAlignment(), cell);
    } else {
        NewObjectDefinition def = {};
        def.group = kMenuFontAtlas;
        def.coord = {ColumnX(column), gMenuRowY[row], 0};
        def.flags = STATUS_BIT_MOVE_IN_PAUSE;
        def.slot = kMenuTextSlot;
        def.moveCall = gCellTemplate.moveCall;
        def.scale = gCellTemplate.scale;
        cell = TextMesh_New(text, CellAlignment(), &def);
        cell->Special[0] = row;
        cell->Special[1] = column;
        cell->SpecialF[0] = 0;
        cell->SpecialF[1] = gCellTemplate.appear;
        cell->ColorFilter = gCellTemplate.color;
        // Starts fully transparent whatever alpha the template's colour has.
        cell->ColorFilter.a = 0;
    }
    ApplyHitArea(cell, column);
}

void LayOutCyclerValueText(int row) {
    const MenuItem& item = gMenu[row];
    int value = item.target.value ? *item.target.value : 0;
    // Recorded before the range check below. Were the corrected value kept instead, an
    // out-of-range byte would differ from it in each frame and the text would be remade every
    // time.
    gCyclerShownValue[row] = value;
    int n = item.getNumChoices ? item.getNumChoices() : item.numChoices;
    if (n == 0) return;

    char buffer[MENU_CHOICE_TEXT_SIZE];
    const char* text;
    if (item.getChoiceText) {
        text = item.getChoiceText(buffer, sizeof(buffer), value);
    } else {
        GAME_ASSERT_MESSAGE(item.numChoices <= MAX_MENU_CYCLER_CHOICES, "numChoices <= MAX_MENU_CYCLER_CHOICES");
        // The byte comes from the preferences file: one out of range shows the
        // first choice instead of reading past the table.
        if (value >= n || value >= MAX_MENU_CYCLER_CHOICES) value = 0;
        text = GetLocalizedString(item.choices[value]);
    }
    // Set here and not left to LayOutRow, because the refresh and the navigation also call this,
    // and the value cell may not exist yet if the row had no choices before.
    SetTemplate(gMenuStyle->standardScale, gMenuStyle->idleColor, MoveMenuPickText);
    SetMenuRowText(text, row, 1);
}

void RefreshChangedCyclerTexts() {
    if (!gMenu) return;
    for (int row = 0; row < gNumMenuEntries; row++) {
        const MenuItem& item = gMenu[row];
        if (item.type == kMICYCLER && item.target.value && *item.target.value != gCyclerShownValue[row]) {
            LayOutCyclerValueText(row);
        }
    }
}

void LayOutMenu(int32_t menuID) {
    const MenuItem* menuStartSentinel = nullptr;
    for (int i = 0; i < gNumMenusRegistered; i++) {
        if (gRegisteredMenus[i]->id == menuID) {
            menuStartSentinel = gRegisteredMenus[i];
            break;
        }
    }
    GAME_ASSERT_MESSAGE(menuStartSentinel, "menuStartSentinel");
    GAME_ASSERT_MESSAGE(menuStartSentinel->type == kMISENTINEL, "menuStartSentinel->type == kMISENTINEL");

    // gMenu points at the first row, just past the sentinel; GetCurrentMenuID steps back by one to
    // find the ID.
    gMenu = menuStartSentinel + 1;
    gMenuHistory[gMenuHistoryPos].menuID = menuID;
    gNumMenuEntries = 0;
    gMenuPickedID = -1;
    // Has to come before the rows are laid out: a cell left from the last menu would be updated in
    // place and keep its old position and move routine.
    DeleteMenuTextObjects();

    const MenuStyle& style = *gMenuStyle;
    float totalHeight = 0;
    for (int row = 0; gMenu[row].type != kMISENTINEL && row < MAX_MENU_ROWS; row++) {
        totalHeight += GetMenuItemHeight(gMenu[row].type) * style.rowHeight;
    }

    // Half the stack goes above the centre. In the default style a title, a spacer and two picks
    // take 3.9 * 19.5 = 76.05, so the first row is at 240 - 38.025 = 201.975 and the spacer 27.3
    // further down.
    float y = style.centerY - totalHeight / 2;
    for (int row = 0; gMenu[row].type != kMISENTINEL; row++) {
        // Stored before LayOutRow, which reads it through SetMenuRowText when it places the new
        // cells.
        gMenuRowY[row] = y;
        LayOutRow(row);
        y += GetMenuItemHeight(gMenu[row].type) * style.rowHeight;
        gNumMenuEntries++;
        GAME_ASSERT_MESSAGE(gNumMenuEntries < MAX_MENU_ROWS, "gNumMenuEntries < MAX_MENU_ROWS");
    }

    int32_t remembered = gMenuHistory[gMenuHistoryPos].row;
    // Row 0 counts as nothing remembered, which is also what a fresh history entry holds. The
    // search then starts from -1 and takes the first selectable row, without a sound as nothing
    // was selected before.
    if (remembered <= 0 || remembered >= gNumMenuEntries) {
        gMenuSelectedRow = -1;
        MoveMenuSelection(1);
    } else {
        gMenuSelectedRow = remembered;
    }

    // Runs last, so the callback finds the cells and the selection in place.
    if (menuStartSentinel->callback) menuStartSentinel->callback();
}

void LayoutCurrentMenuAgain() {
    GAME_ASSERT_MESSAGE(gMenu != nullptr, "currentMenu != 0");
    // LayOutMenu takes the selection from the history, so the present row is saved there first.
    gMenuHistory[gMenuHistoryPos].row = gMenuSelectedRow;
    LayOutMenu(GetCurrentMenuID());
}

void SwapMenuRowLabel(int32_t oldStringID, int32_t newStringID) {
    if (!gMenu) return;
    for (int row = 0; row < gNumMenuEntries; row++) {
        // Compares with the ID in the menu table, not with the text on show. The table is left
        // alone, so a swapped row is still found under its old ID.
        if (gMenu[row].text == oldStringID && gMenuCells[row][0]) {
            SetMenuRowText(GetLocalizedString(newStringID), row, 0);
        }
    }
}
