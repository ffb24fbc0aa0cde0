// The editors menu: which editor to open.
#pragma once

// 1 layout editor, 2 tile face editor, 3 border pieces editor,
// 4 background pattern editor, 0 back.
int editors_menu();
