#include "data/messages.h"

const MessageText messages_editors[] = {
    {-1, nullptr},
};
