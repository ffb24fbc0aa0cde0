// Texts of the rules and the hints.
#include "data/messages.h"

const MessageText messages_game[] = {
    {54, "There is no tile under the pointer."},
    {55, "This tile is not free: something lies on it or on both sides."},
    {56, "That tile is not free: something lies on it or on both sides."},
    {57, "These two tiles do not match."},
    {58, "There are no moves left. Undo a pair or start a new game."},
    {59, "Those were all the possible moves."},
    {60, "No free tile matches this one at the moment."},
    {63, "There is nothing to undo."},
    {66, "There are %u possible moves."},
    {87, "There is just %u possible move."},
    {-1, nullptr},
};
