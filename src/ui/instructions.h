// The help pages.
#pragma once

// Shows the four pages; first_run adds the closing lines of a first start.
void show_instructions(int first_run);
