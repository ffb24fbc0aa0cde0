// Texts of the layout editor.
#include "data/messages.h"

const MessageText messages_editors[] = {
    // A refused placement or removal (shown when picks are confirmed).
    {74, "No tile can be put down or taken off there."},
    // Exit, New or Open with unsaved changes (question).
    {81, "Your unsaved changes will be lost. Go on?"},
    // Prompt for the name to save under.
    {82, "Save layout as:"},
    // A name with another extension (question).
    {83, "The name does not end in .LYT. Save anyway?"},
    // Prompt for the author text.
    {84, "Author:"},
    // Save with fewer than 4 tiles.
    {85, "A layout needs at least 4 tiles before it can be saved."},
    // Save with a count that is not a multiple of 4: tiles to add, tiles to
    // take away.
    {86, "Tiles go in fours: add %u more or take %u away."},
    {-1, nullptr},
};
