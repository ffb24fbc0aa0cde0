#include "data/messages.h"

const MessageText messages_image_editor[] = {
    {-1, nullptr},
};
