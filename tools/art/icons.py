"""The five icons of the play screen's side buttons, as text pictures.

They stand on the buttons' grey panel, so their background is grey (e).
Colours: hex digits of the standard palette (0 black, 7 dark green,
b blue, e grey, f white, 6 green, 1 dark grey).
"""

from artlib import picture

# Button 1, the menu (16 x 14): a tile with a coin; the button shows it
# twice, a matching pair.
MENU = picture("""
    ee00000000000000
    e00ffffffffffff0
    0f0ffffbbbbffff0
    7f0fffbbbbbbfff0
    7f0ffbbffffbbff0
    7f0ffbbfbbfbbff0
    7f0ffbbfbbfbbff0
    7f0ffbbffffbbff0
    7f0fffbbbbbbfff0
    7f0ffffbbbbffff0
    7f0ffffffffffff0
    7f00000000000000
    7fffffffffffff0e
    77777777777770ee
""")

# Button 2, count the moves (10 x 15): a question mark.
MOVES = picture("""
    eebbbbbbee
    ebbbbbbbbe
    bbbeeeebbb
    bbeeeeeebb
    eeeeeeebbb
    eeeeeebbbe
    eeeeebbbee
    eeeebbbeee
    eeeebbeeee
    eeeebbeeee
    eeeebbeeee
    eeeeeeeeee
    eeeebbeeee
    eeeebbeeee
    eeeeeeeeee
""")

# Button 3, undo (9 x 15): an arrow that goes up, over and back down.
UNDO = picture("""
    eeebbbbee
    eebbbbbbe
    ebbeeeebb
    ebbeeeebb
    ebbeeeebb
    ebbeeeebb
    ebbeeeebb
    ebbeeeebb
    ebbeeeebb
    ebbeeeebb
    bbbbbbebb
    ebbbbeebb
    eebbeeebb
    eeeeeeebb
    eeeeeeeee
""")

# Button 4, restart the game (17 x 11): a circular arrow.
RESTART = picture("""
    eeebbbbbbbbbeeeee
    ebbbbbbbbbbbbbeee
    bbbeeeeeeeeebbbee
    bbeeeeeeeeeeebbee
    bbeeeeeeeebbbbbbb
    bbeeeeeeeeebbbbbe
    bbeeeeeeeeeebbbee
    bbbeeeeeeeeeebeee
    ebbbbeeeeeeeeeeee
    eebbbbbbbbbeeeeee
    eeeebbbbbbeeeeeee
""")

# Button 5, the command shell (20 x 13): a small terminal with a prompt.
SHELL = picture("""
    e000000000000000000e
    e011111111111111110e
    e010000000000000010e
    e010660000000000010e
    e010066000000000010e
    e010006600000000010e
    e010066000000000010e
    e010660066660000010e
    e010000000000000010e
    e011111111111111110e
    e000000000000000000e
    eeeeeee000000eeeeeee
    eeee000000000000eeee
""")

ICONS = [("icon_menu", MENU, (16, 14)), ("icon_moves", MOVES, (10, 15)),
         ("icon_undo", UNDO, (9, 15)), ("icon_restart", RESTART, (17, 11)),
         ("icon_shell", SHELL, (20, 13))]
