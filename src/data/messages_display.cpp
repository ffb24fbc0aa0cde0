#include "data/messages.h"

const MessageText messages_display[] = {
    {-1, nullptr},
};
