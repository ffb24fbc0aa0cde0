#include "data/messages.h"

const MessageText messages_frame[] = {
    {-1, nullptr},
};
