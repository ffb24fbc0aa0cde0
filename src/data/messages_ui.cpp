#include "data/messages.h"

// Texts of the dialogs.
const MessageText messages_ui[] = {
    // File selector: the buttons, the path label, the list labels and the
    // questions and refusals of renaming, copying and deleting.
    {6, "Exit"},
    {7, "Rename"},
    {8, "Copy"},
    {9, "Delete"},
    {10, "Path:"},
    {12, "That is a folder; choose a file."},
    {13, "New name:"},
    {14, "The file could not be renamed."},
    {17, "Delete the file "},
    {18, "The file could not be deleted."},
    {19, "<dir>"},
    {20, "odd size"},
    {21, "The name does not end in %s or %s. Go on?"},
    {22, "The name does not end in %s or %s. Go on?"},
    {131, "The name does not end in %s. Go on?"},
    {132, "The name does not end in %s. Go on?"},
    // Game menu
    {34, "Game"},
    {35, "Save game"},
    {36, "Help"},
    {37, "Restore game"},
    {38, "playing"},
    {39, "Preferences"},
    {40, "Editors"},
    {41, "Quit"},
    {42, "Games won on this layout:"},
    {45, "Your game has been saved."},
    {164, "No saved game could be restored."},
    {-1, nullptr},
};
