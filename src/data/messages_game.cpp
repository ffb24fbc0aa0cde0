#include "data/messages.h"

const MessageText messages_game[] = {
    {-1, nullptr},
};
