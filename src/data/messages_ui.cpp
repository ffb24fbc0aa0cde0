#include "data/messages.h"

const MessageText messages_ui[] = {
    {-1, nullptr},
};
