// (stub, to be replaced)
#include "platform/runtime.h"
#include "platform/video.h"
int sys_check_hardware() { return 0; }
void platform_init() {}
bool platform_scripted() { return false; }
void platform_pump(bool) {}
void platform_set_close_handler(void (*)()) {}
bool platform_screenshot(const char*) { return false; }
