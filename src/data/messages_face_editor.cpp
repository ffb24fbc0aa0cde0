// Texts of the tile face editor: the four lines of its set menu (at most 8
// characters each, x 10 to 58, each with the key that runs it), the
// messages and prompts of Save, the two captions of the palette switch
// (at most 25 characters) and the two prompts of Import.
#include "data/messages.h"

const MessageText messages_face_editor[] = {
    // Set menu, items 0 to 3.
    {117, "G Load"},
    {118, "K Save"},
    {119, "M Import"},
    {120, "A Author"},
    // Save under a .TIL name (refused).
    {121, "Tile sets are saved as .STL files, not .TIL."},
    // Save under another extension than .STL (question).
    {122, "The name does not end in .STL. Save anyway?"},
    // Prompt for the name to save under.
    {123, "Save tile set as:"},
    // Palette switch: the standard palette is shown, or the file's.
    {124, "Show file palette (F5)"},
    {125, "Show standard palette"},
    // Import: pick the source face, then its destination.
    {129, "Pick a face to import (Esc ends)"},
    {130, "Now pick where it goes"},
    {-1, nullptr},
};
