// The image editor's two small dialogs that set how its line, rectangle
// and ellipse tools draw. Both work on the editor's globals (line_style,
// fill_mode, fill_patterns and edit_colour, editors/image_editor.h); every
// change takes effect at once and there is no cancel. Each saves the screen
// beneath it in large_dialog_save_buffer and puts it back when it closes;
// while open, the mouse is confined to its inside. Esc or the right button
// closes them.
#pragma once

// The line style dialog near (x, y): the current 16-bit line pattern as
// sixteen bit boxes and the eight presets. Editing a bit edits the selected
// preset as well.
void line_style_dialog(int x, int y);

// The fill dialog near (x, y): the fill mode (outline, solid, pattern), the
// eight fill patterns and the 8 x 8 bit grid of the selected one.
void fill_dialog(int x, int y);
