#include "data/messages.h"

const MessageText messages_media[] = {
    {-1, nullptr},
};
