// What the large dialogs (file selector, options, game menu, editors menu,
// new-game dialog, help pages) share: the dialog cursor while they are up,
// the pointer confined to them, the screen beneath kept in
// large_dialog_save_buffer, and waiting for a key or a button.
#pragma once

struct LargeDialog {
  bool pointer_was_shown = false;
  int x0 = 0, y0 = 0;   // where the saved rectangle goes back
};

// Hides the cursor (remembering whether it was shown), installs the dialog
// cursor unless the system draws its own pointer.
void large_dialog_enter(LargeDialog& d);
// Confines the pointer to (x0, y0)-(x1, y1), moves it to (px, py) and saves
// the rectangle (x0, y0)-(sx1, sy1) beneath the dialog.
void large_dialog_place(LargeDialog& d, int x0, int y0, int x1, int y1, int px, int py, int sx1, int sy1);
// Puts the saved rectangle back.
void large_dialog_restore_screen(const LargeDialog& d);
// Puts the screen back, reinstalls the board cursor, frees the pointer and
// shows it again if it was shown on entry.
void large_dialog_leave(const LargeDialog& d);
// Shows the cursor, waits for a key or a mouse event that is not a move,
// hides the cursor.
void large_dialog_wait();
