#include "data/messages.h"

const MessageText messages_files[] = {
    {-1, nullptr},
};
