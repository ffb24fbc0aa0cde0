#include "data/messages.h"

// Texts of the dialogs.
const MessageText messages_ui[] = {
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
