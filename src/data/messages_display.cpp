// Texts of the play screen's boxes, captions and buttons and of the small
// dialog boxes. Widths matter: a top box holds 19 characters, a side
// button label 8, the yes and no buttons 2 (the pointer rests on the
// message box's button only with a caption of at least 3 characters).
#include "data/messages.h"

const MessageText messages_display[] = {
    // The question box: prefix before the question, the two buttons.
    {2, "> "},
    {3, "Y"},
    {4, "N"},
    // The message box's button.
    {23, " OK "},
    // Side buttons of the play screen.
    {24, "Menu"},
    {64, "Pairs"},
    {65, "Undo"},
    {88, "Restart"},
    {166, "DOS"},
    // Top boxes.
    {25, "Game "},
    {26, "Tiles left: %u"},
    // Hint boxes: what the left and right buttons do now.
    {27, "Left: pick a tile"},
    {28, "Right: show moves"},
    {29, "Right: find partner"},
    {30, "Left: remove pair"},
    {47, "Left: stop showing"},
    {48, "Right: next group"},
    {51, "Left: place a tile"},
    {52, "Right: remove tile"},
    // Bottom captions.
    {31, "Layout: "},
    {32, " by "},
    {33, "Tiles: "},
    // The layout editor's buttons.
    {75, "Exit"},
    {76, "New"},
    {77, "Open"},
    {78, "Save"},
    {79, "Edit"},
    {80, "author"},
    {-1, nullptr},
};
