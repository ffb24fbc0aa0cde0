// The editors the editors menu opens, and the unsaved-changes flag they
// share.
#pragma once
#include <cstdint>

extern uint16_t editor_modified;

void run_layout_editor();
void run_tile_face_editor();
void run_border_editor();
void run_background_editor();
