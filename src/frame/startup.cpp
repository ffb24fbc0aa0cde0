#include "frame/startup.h"

#include "data/messages.h"
#include "platform/kbd.h"
#include "platform/pointer.h"
#include "platform/runtime.h"
#include "platform/sys.h"
#include "platform/video.h"

int program_main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  prepare_message_table();
  platform_init();
  if (sys_check_hardware() == 1) {
    sys_print(message(167));
    return 1;
  }
  vid_set_mode(16);
  tmr_install_tick_hook();
  pointer_init(nullptr, 0, 16);
  while (kbd_read() != KEY_ESC) {
  }
  pointer_shutdown();
  tmr_remove_tick_hook();
  vid_set_mode(3);
  return 0;
}
