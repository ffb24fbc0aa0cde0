// Translation of window-system key events into the BIOS key codes that the
// program compares with.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/keymap.h"
#include "platform/script.h"

namespace {

struct KeyCase {
  const char* what;
  SDL_Scancode scancode;
  SDL_Keycode keycode;
  uint16_t mods;
  const char* text;  // the text event that follows the key press, if any
  std::vector<uint16_t> expected;
};

std::vector<uint16_t> translate(const KeyCase& k) {
  std::vector<uint16_t> out;
  KeyTranslator t([&](uint16_t code) { out.push_back(code); });
  t.key_down(k.scancode, k.keycode, k.mods);
  if (k.text) t.text(k.text);
  t.end_of_events();
  return out;
}

constexpr uint16_t NUM = KMOD_NUM;
constexpr uint16_t SHIFT = KMOD_LSHIFT;
constexpr uint16_t CTRL = KMOD_LCTRL;
constexpr uint16_t ALT = KMOD_LALT;

TEST(KeyTranslation, KeysTheProgramComparesWith) {
  const KeyCase cases[] = {
      {"Home", SDL_SCANCODE_HOME, SDLK_HOME, 0, nullptr, {0x4700}},
      {"PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0, nullptr, {0x4900}},
      {"PgDn", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 0, nullptr, {0x5100}},
      {"Up", SDL_SCANCODE_UP, SDLK_UP, 0, nullptr, {0x4800}},
      {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, 0, nullptr, {0x5000}},
      {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, 0, nullptr, {0x4B00}},
      {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, nullptr, {0x4D00}},
      {"Shift+Up stays Up", SDL_SCANCODE_UP, SDLK_UP, SHIFT, nullptr, {0x4800}},
      {"End", SDL_SCANCODE_END, SDLK_END, 0, nullptr, {0x4F00}},
      {"Ins", SDL_SCANCODE_INSERT, SDLK_INSERT, 0, nullptr, {0x5200}},
      {"Del", SDL_SCANCODE_DELETE, SDLK_DELETE, 0, nullptr, {0x5300}},
      {"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, nullptr, {0x011B}},
      {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, 0, nullptr, {0x1C0D}},
      {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, nullptr, {0x1C0D}},
      {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, nullptr, {0x0E08}},
      {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, 0, nullptr, {0x0F09}},
      {"Shift+Tab", SDL_SCANCODE_TAB, SDLK_TAB, SHIFT, nullptr, {0x0F00}},
      {"Space", SDL_SCANCODE_SPACE, SDLK_SPACE, 0, " ", {0x3920}},
      {"F1", SDL_SCANCODE_F1, SDLK_F1, 0, nullptr, {0x3B00}},
      {"F2", SDL_SCANCODE_F2, SDLK_F2, 0, nullptr, {0x3C00}},
      {"F3", SDL_SCANCODE_F3, SDLK_F3, 0, nullptr, {0x3D00}},
      {"F5", SDL_SCANCODE_F5, SDLK_F5, 0, nullptr, {0x3F00}},
      {"F10", SDL_SCANCODE_F10, SDLK_F10, 0, nullptr, {0x4400}},
      {"F11", SDL_SCANCODE_F11, SDLK_F11, 0, nullptr, {0x8500}},
      {"F12", SDL_SCANCODE_F12, SDLK_F12, 0, nullptr, {0x8600}},
      {"Shift+F1", SDL_SCANCODE_F1, SDLK_F1, SHIFT, nullptr, {0x5400}},
      {"Ctrl+F1", SDL_SCANCODE_F1, SDLK_F1, CTRL, nullptr, {0x5E00}},
      {"Alt+F1", SDL_SCANCODE_F1, SDLK_F1, ALT, nullptr, {0x6800}},
      {"Shift+F10", SDL_SCANCODE_F10, SDLK_F10, SHIFT, nullptr, {0x5D00}},
      {"Ctrl+Home", SDL_SCANCODE_HOME, SDLK_HOME, CTRL, nullptr, {0x7700}},
      // Letters and digits: scan code of the key, character from the text.
      {"a", SDL_SCANCODE_A, SDLK_a, 0, "a", {0x1E61}},
      {"Shift+a", SDL_SCANCODE_A, SDLK_a, SHIFT, "A", {0x1E41}},
      {"Caps Lock a", SDL_SCANCODE_A, SDLK_a, KMOD_CAPS, "A", {0x1E41}},
      {"m", SDL_SCANCODE_M, SDLK_m, 0, "m", {0x326D}},
      {"1", SDL_SCANCODE_1, SDLK_1, 0, "1", {0x0231}},
      {"0", SDL_SCANCODE_0, SDLK_0, 0, "0", {0x0B30}},
      {"z typed on a layout with z and y swapped", SDL_SCANCODE_Y, SDLK_z, 0, "z", {0x2C7A}},
      // "#" and "@" follow the layout.
      {"# as Shift+3 (US)", SDL_SCANCODE_3, SDLK_3, SHIFT, "#", {0x0423}},
      {"# on its own key (German)", SDL_SCANCODE_BACKSLASH, '#', 0, "#", {0x2B23}},
      {"@ as Shift+2 (US)", SDL_SCANCODE_2, SDLK_2, SHIFT, "@", {0x0340}},
      {"@ as AltGr+Q (German)", SDL_SCANCODE_Q, SDLK_q, KMOD_MODE, "@", {0x1040}},
      {"@ as right Alt+Q", SDL_SCANCODE_Q, SDLK_q, KMOD_RALT, "@", {0x1040}},
      {"accented letter", SDL_SCANCODE_APOSTROPHE, 0xE9, 0, "\xC3\xA9", {0x2882}},
      // Alt: character 0, the letter's scan code, whatever text comes along.
      {"Alt+T with text", SDL_SCANCODE_T, SDLK_t, ALT, "t", {0x1400}},
      {"Alt+T without text", SDL_SCANCODE_T, SDLK_t, ALT, nullptr, {0x1400}},
      {"right Alt+T", SDL_SCANCODE_T, SDLK_t, KMOD_RALT, "t", {0x1400}},
      {"Alt+Shift+T", SDL_SCANCODE_T, SDLK_t, ALT | SHIFT, "T", {0x1400}},
      {"Alt+T on a layout where T sits elsewhere", SDL_SCANCODE_Y, SDLK_t, ALT, "t", {0x1400}},
      {"Alt+1", SDL_SCANCODE_1, SDLK_1, ALT, "1", {0x7800}},
      // Ctrl: characters 1..26.
      {"Ctrl+A", SDL_SCANCODE_A, SDLK_a, CTRL, nullptr, {0x1E01}},
      {"Ctrl+C", SDL_SCANCODE_C, SDLK_c, CTRL, nullptr, {0x2E03}},
      {"Ctrl+Z", SDL_SCANCODE_Z, SDLK_z, CTRL, nullptr, {0x2C1A}},
      {"Ctrl+Shift+C", SDL_SCANCODE_C, SDLK_c, CTRL | SHIFT, nullptr, {0x2E03}},
      {"Ctrl+Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, CTRL, nullptr, {0x0E7F}},
      // The keypad: arrows stay arrows with Num Lock; the other digits type.
      {"keypad 8", SDL_SCANCODE_KP_8, SDLK_KP_8, 0, nullptr, {0x4800}},
      {"keypad 8, Num Lock", SDL_SCANCODE_KP_8, SDLK_KP_8, NUM, "8", {0x4800}},
      {"keypad 2, Num Lock", SDL_SCANCODE_KP_2, SDLK_KP_2, NUM, "2", {0x5000}},
      {"keypad 4, Num Lock", SDL_SCANCODE_KP_4, SDLK_KP_4, NUM, "4", {0x4B00}},
      {"keypad 6, Num Lock", SDL_SCANCODE_KP_6, SDLK_KP_6, NUM, "6", {0x4D00}},
      {"keypad 7", SDL_SCANCODE_KP_7, SDLK_KP_7, 0, nullptr, {0x4700}},
      {"keypad 9", SDL_SCANCODE_KP_9, SDLK_KP_9, 0, nullptr, {0x4900}},
      {"keypad 3", SDL_SCANCODE_KP_3, SDLK_KP_3, 0, nullptr, {0x5100}},
      {"keypad 7, Num Lock", SDL_SCANCODE_KP_7, SDLK_KP_7, NUM, "7", {0x4737}},
      {"keypad 7, Num Lock and Shift", SDL_SCANCODE_KP_7, SDLK_KP_7, NUM | SHIFT, nullptr, {0x4700}},
      {"keypad +", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, NUM, "+", {0x4E2B}},
      // Keys that give nothing.
      {"Shift alone", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, SHIFT, nullptr, {}},
      {"Num Lock", SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, NUM, nullptr, {}},
      {"a dead key (its text comes with the next key)", SDL_SCANCODE_LEFTBRACKET, 0x5E, 0, nullptr, {}},
  };
  for (const KeyCase& k : cases) EXPECT_EQ(translate(k), k.expected) << k.what;
}

TEST(KeyTranslation, NoKeyIsDoubledOrLost) {
  std::vector<uint16_t> out;
  KeyTranslator t([&](uint16_t code) { out.push_back(code); });
  // Several presses in one batch of events, one with its text missing,
  // one repeated by the keyboard.
  t.key_down(SDL_SCANCODE_A, SDLK_a, 0);
  t.text("a");
  t.key_down(SDL_SCANCODE_T, SDLK_t, ALT);  // Alt+T, no text
  t.key_down(SDL_SCANCODE_B, SDLK_b, 0);
  t.text("b");
  t.key_down(SDL_SCANCODE_B, SDLK_b, 0);
  t.text("b");
  t.key_down(SDL_SCANCODE_KP_8, SDLK_KP_8, NUM);
  t.text("8");
  t.key_down(SDL_SCANCODE_RETURN, SDLK_RETURN, 0);
  t.end_of_events();
  // A dead key, then the composed letter with the next key press.
  t.key_down(SDL_SCANCODE_LEFTBRACKET, 0x5E, 0);
  t.end_of_events();
  t.key_down(SDL_SCANCODE_E, SDLK_e, 0);
  t.text("\xC3\xAA");  // e with circumflex
  // Text without a key press (an input method): the US key's scan code.
  t.text("x\xC3\xA9");
  t.end_of_events();
  EXPECT_EQ(out, (std::vector<uint16_t>{0x1E61, 0x1400, 0x3062, 0x3062, 0x4800, 0x1C0D, 0x1288, 0x2D78, 0x0082}));
}

TEST(KeyTranslation, CodePage437) {
  EXPECT_EQ(cp437_from_unicode('A'), 'A');
  EXPECT_EQ(cp437_from_unicode(0xE9), 0x82);    // e acute
  EXPECT_EQ(cp437_from_unicode(0xA3), 0x9C);    // pound sign
  EXPECT_EQ(cp437_from_unicode(0x2591), 0xB0);  // light shade
  EXPECT_EQ(cp437_from_unicode(0xA0), 0xFF);    // no-break space
  EXPECT_EQ(cp437_from_unicode(0x20AC), 0);     // euro: not in the code page
  EXPECT_EQ(cp437_from_unicode('\t'), 0);
}

TEST(KeyTranslation, ShiftStateBits) {
  EXPECT_EQ(shift_state_from_mods(0, false), 0);
  EXPECT_EQ(shift_state_from_mods(KMOD_RSHIFT, false), 0x01);
  EXPECT_EQ(shift_state_from_mods(KMOD_LSHIFT, false), 0x02);
  EXPECT_EQ(shift_state_from_mods(KMOD_RCTRL, false), 0x04);
  EXPECT_EQ(shift_state_from_mods(KMOD_LALT, false), 0x08);
  EXPECT_EQ(shift_state_from_mods(KMOD_SCROLL, false), 0x10);
  EXPECT_EQ(shift_state_from_mods(KMOD_NUM, false), 0x20);
  EXPECT_EQ(shift_state_from_mods(KMOD_CAPS, false), 0x40);
  EXPECT_EQ(shift_state_from_mods(0, true), 0x80);
  EXPECT_EQ(shift_state_from_mods(KMOD_MODE, false), 0);  // AltGr is no Alt
}

TEST(ScriptKeyNames, NamesGiveTheCodesOfThoseKeys) {
  const struct {
    const char* name;
    uint16_t code;
  } cases[] = {
      {"a", 0x1E61},      {"A", 0x1E41},        {"7", 0x0837},         {"#", 0x0423},
      {"Shift+3", 0x0423}, {"Shift+a", 0x1E41}, {"Alt+T", 0x1400},     {"alt+t", 0x1400},
      {"Ctrl+C", 0x2E03}, {"Enter", 0x1C0D},    {"Esc", 0x011B},       {"Backspace", 0x0E08},
      {"Tab", 0x0F09},    {"Shift+Tab", 0x0F00}, {"Space", 0x3920},    {"Home", 0x4700},
      {"End", 0x4F00},    {"PgUp", 0x4900},     {"PgDn", 0x5100},      {"Up", 0x4800},
      {"Down", 0x5000},   {"Left", 0x4B00},     {"Right", 0x4D00},     {"Ins", 0x5200},
      {"Del", 0x5300},    {"F1", 0x3B00},       {"F5", 0x3F00},        {"F12", 0x8600},
      {"Shift+F1", 0x5400}, {"Alt+F10", 0x7100}, {"Alt+1", 0x7800},
      {"Bogus", 0},       {"Ctrl+1", 0},        {"Shift+", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(script_key_code(c.name), c.code) << c.name;
}

}  // namespace
