#include "data/messages.h"

// Texts of the options dialog, the editors menu and the new-game dialog.
// Captions in the large font hold at most 13 characters (15 in the new-game
// dialog); option rows keep their first three cells free for the mark and
// hold at most 17 characters; each names its hot key.
const MessageText messages_dialogs[] = {
    // Choosing the background picture.
    {61, "Load picture"},
    {62, "This picture could not be loaded."},
    // Editors menu: L, T, F, B and E.
    {69, "Layout"},
    {70, "Tile faces"},
    {71, "Frame (border pieces)"},
    {72, "Background tile"},
    {73, "Exit"},
    // New-game dialog: N, R and S.
    {89, "Next game"},
    {90, "Random game"},
    {91, "Select game"},
    {92, "Game number:"},
    {93, "Game numbers run from 0 to 65535."},
    // Options dialog: P, E and G, the two groups, the rows.
    {133, "Player"},
    {134, "Exit"},
    {135, "Get a background picture"},
    {136, "Sound"},
    {137, "Game"},
    {138, "   Tune at start"},
    {139, "   Removal sound"},
    {140, "   Undo sound"},
    {141, "   No-move sound"},
    {142, "   Win music"},
    {143, "   (spare)"},
    {145, "   Blink picks"},
    {146, "   Verify pairs"},
    {147, "   Hide picture"},
    {148, "   Layout random"},
    {149, "   Set random"},
    {150, "   # random"},
    // The information lines and the player's choices.
    {152, "Player:"},
    {153, "Load player"},
    {154, "This player file could not be loaded."},
    {155, "Load an existing player (Y) or make a new one (N)?"},
    {156, "That player exists already: the player's file is loaded."},
    {158, "This music file could not be opened."},
    {160, "Load music"},
    {161, "Music:"},
    {162, "Win music:"},
    {163, "Picture:"},
    {-1, nullptr},
};
