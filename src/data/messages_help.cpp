#include "data/messages.h"

const MessageText messages_help[] = {
    {-1, nullptr},
};
