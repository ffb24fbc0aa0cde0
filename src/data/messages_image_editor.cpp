#include "data/messages.h"

// Texts of the image editor and its line style and fill dialogs. A tool
// menu line holds at most 15 characters (x 10 to 102) and ends with the
// tool's key; the lines without a command are rules. The fill dialog's
// mode buttons hold 7, 6 and 5 characters.
const MessageText messages_image_editor[] = {
    // Tool menu, lines 0 to 16.
    {94, "Pen           P"},
    {95, "Line          L"},
    {96, "Rectangle     R"},
    {97, "Ellipse       O"},
    {98, "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"},
    {99, "Line style    S"},
    {100, "Fill          F"},
    {101, "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"},
    {102, "Recolour      C"},
    {103, "Flip vertical V"},
    {104, "Flip sideways H"},
    {105, "Copy          T"},
    {106, "Paste         Y"},
    {107, "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"},
    {108, "Revert        D"},
    {109, "Clear         B"},
    {110, "Exit          E"},
    // Captions of the shift control, the clipboard and the picture.
    {111, "Shift"},
    {112, "Clipboard"},
    {113, "Image"},
    // Fill dialog: the three mode buttons.
    {114, "Outline"},
    {115, "Solid"},
    {116, "Patt"},
    // Prompts of Replace colour and Paste.
    {126, "Pick the colour to replace"},
    {127, "Pick the new colour"},
    {128, "Click where to paste"},
    {-1, nullptr},
};
