// The speaker's sound as the audio callback renders it: the tick counted
// in samples, the pitch, the volume and the silence of ultrasonic tones.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <vector>

#include "media/sound.h"
#include "platform/speaker.h"

namespace {

constexpr int RATE = 48000;

std::vector<int16_t> render(int count) {
  std::vector<int16_t> s(count);
  spk_render(s.data(), count, RATE);
  return s;
}

int sign_changes(const std::vector<int16_t>& s) {
  int n = 0;
  for (size_t i = 1; i < s.size(); ++i)
    if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
  return n;
}

int peak(const std::vector<int16_t>& s) {
  int p = 0;
  for (int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
  return p;
}

TEST(Speaker, CountsTheTickInSamples) {
  snd_stop();
  uint32_t start = spk_tick_count();
  render(RATE);
  uint32_t one = spk_tick_count() - start;
  EXPECT_TRUE(one == 18 || one == 19) << one;
  render(4 * RATE);
  uint32_t five = spk_tick_count() - start;
  EXPECT_TRUE(five == 91 || five == 92) << five;
}

TEST(Speaker, PlaysTheNotesAtTheirPitchAndAGentleVolume) {
  // A long A (divisor 2712, 440 Hz) and an ultrasonic tone.
  const uint16_t list[] = {2712, 40, 20, 40, 0, 0};
  snd_play(list);
  render(RATE / 10);  // the first tick falls in here
  ASSERT_EQ(spk_current_tone(), 2712);
  std::vector<int16_t> a = render(RATE);  // one second of the note
  EXPECT_NEAR(sign_changes(a), 2 * 440, 4);
  EXPECT_GT(peak(a), 32767 / 10);
  EXPECT_LE(peak(a), 32767 / 8 + 1);

  render(RATE * 2);  // into the 59.7 kHz entry, past the fade
  ASSERT_EQ(spk_current_tone(), 20);
  EXPECT_EQ(peak(render(RATE / 10)), 0);
  snd_stop();
  render(RATE / 100);
  EXPECT_EQ(peak(render(RATE / 10)), 0);
}

TEST(Speaker, SwitchingOffFadesInsteadOfClicking) {
  const uint16_t list[] = {500, 10, 0, 0};
  snd_play(list);
  render(RATE / 5);
  ASSERT_EQ(spk_current_tone(), 500);
  snd_stop();
  // The release takes a few milliseconds, not one sample.
  std::vector<int16_t> release = render(RATE / 100);
  int audible = 0;
  for (int16_t v : release)
    if (v != 0) ++audible;
  EXPECT_GT(audible, RATE / 1000);   // more than a millisecond of fade
  EXPECT_LT(audible, RATE / 200);    // gone within 5 ms
}

}  // namespace

namespace {

// With an audio device (SDL's silent "dummy" driver here) the callback
// steps the player on its own, in real time.
TEST(SpeakerDevice, TheAudioCallbackStepsThePlayer) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  spk_open();
  if (!spk_has_device()) GTEST_SKIP() << "no audio device";
  static std::atomic<int> seen_a{0};
  spk_set_tone_hook([](uint16_t d) {
    if (d == 2712) seen_a = 1;
  });
  const uint16_t list[] = {2712, 2, 0, 0};
  snd_play(list);
  const uint32_t start = spk_tick_count();
  spk_timer_tick();  // the pump's tick does nothing while the device keeps time
  EXPECT_EQ(spk_tick_count(), start);
  // Wait (up to 5 s) for the note to start and the list to end.
  for (int i = 0; i < 500 && !(seen_a && spk_current_tone() == 0); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(seen_a);
  EXPECT_EQ(spk_current_tone(), 0);
  EXPECT_GE(spk_tick_count(), start + 3);
  spk_set_tone_hook(nullptr);
  spk_close();
  EXPECT_FALSE(spk_has_device());
}

}  // namespace
