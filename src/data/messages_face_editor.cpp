#include "data/messages.h"

const MessageText messages_face_editor[] = {
    {-1, nullptr},
};
