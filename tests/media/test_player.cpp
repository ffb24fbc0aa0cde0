// The note player, observed through the speaker: which tone is set at
// which tick, and the sound log.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "media/sound.h"
#include "platform/speaker.h"

namespace {

using Event = std::pair<int, uint16_t>;  // tick, divisor set
using Events = std::vector<Event>;

class Player : public ::testing::Test {
 protected:
  static inline Events events;
  static inline int tick = 0;

  void SetUp() override {
    ASSERT_FALSE(spk_has_device());
    snd_stop();
    events.clear();
    tick = 0;
    spk_set_tone_hook([](uint16_t d) { events.emplace_back(tick, d); });
  }
  void TearDown() override {
    spk_set_tone_hook(nullptr);
    snd_stop();
  }
  // Lets n ticks pass, as the input pump's timer does without an audio device.
  static void run(int n) {
    for (int i = 0; i < n; ++i) {
      ++tick;
      spk_timer_tick();
    }
  }
};

TEST_F(Player, EachEntryLastsItsTicksAndTheEndSilences) {
  const uint16_t list[] = {900, 3, 790, 2, NOTE_REST, 2, 830, 1, 0, 0};
  snd_play(list);
  run(20);
  EXPECT_EQ(events, (Events{{1, 900}, {4, 790}, {6, 0}, {8, 830}, {9, 0}}));
  EXPECT_EQ(spk_current_tone(), 0);
}

TEST_F(Player, AListThatStartsWithTheEndPlaysNothing) {
  const uint16_t list[] = {0, 7, 900, 1};
  snd_play(list);
  run(10);
  EXPECT_EQ(events, (Events{{1, 0}}));
}

TEST_F(Player, PlayReplacesTheSoundAtTheNextTick) {
  const uint16_t first[] = {900, 10, 0, 0};
  const uint16_t second[] = {790, 1, 0, 0};
  snd_play(first);
  run(3);
  snd_play(second);
  EXPECT_EQ(spk_current_tone(), 900);  // sounds on until the tick
  run(3);
  EXPECT_EQ(events, (Events{{1, 900}, {4, 790}, {5, 0}}));
}

TEST_F(Player, ADurationOfZeroKeepsSoundingUntilStopped) {
  const uint16_t list[] = {900, 0, 790, 1, 0, 0};
  snd_play(list);
  run(100);
  EXPECT_EQ(events, (Events{{1, 900}}));
  EXPECT_EQ(spk_current_tone(), 900);
  snd_stop();
  EXPECT_EQ(spk_current_tone(), 0);
  run(10);
  EXPECT_EQ(events, (Events{{1, 900}, {100, 0}}));
}

TEST_F(Player, StopSilencesAtOnceAndForgetsTheList) {
  const uint16_t list[] = {900, 5, 790, 5, 0, 0};
  snd_play(list);
  run(2);
  snd_stop();
  run(20);
  EXPECT_EQ(events, (Events{{1, 900}, {2, 0}}));
}

TEST_F(Player, SoundEffectsPlayTheirNotes) {
  struct Effect {
    const uint16_t* list;
    Events expected;
  };
  const Effect effects[] = {
      {beep_sound, {{1, 500}, {3, 0}}},
      {pair_sound, {{1, 20}, {2, 900}, {3, 790}, {4, 830}, {5, 770}, {6, 0}}},
      {undo_sound, {{1, 20}, {2, 1600}, {3, 1800}, {4, 2200}, {5, 2300}, {6, 0}}},
      {no_moves_sound,
       {{1, 20}, {2, 2400}, {3, 20000}, {6, 7000}, {7, 20000}, {9, 3300}, {10, 20000}, {12, 4200},
        {13, 32000}, {15, 0}}},
  };
  for (const auto& e : effects) {
    events.clear();
    tick = 0;
    snd_play(e.list);
    run(30);
    EXPECT_EQ(events, e.expected);
  }
}

TEST_F(Player, SoundLogHasOneLinePerToneOrRest) {
  std::filesystem::path log =
      std::filesystem::temp_directory_path() /
      ("quardent_sound_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".log");
  std::filesystem::remove(log);
  snd_set_sound_log(log.c_str());
  const uint16_t list[] = {900, 2, NOTE_REST, 3, 790, 1, 0, 0};
  const uint32_t start = spk_tick_count();
  snd_play(list);
  run(10);
  snd_set_sound_log(nullptr);
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  std::ostringstream expected;
  expected << start + 1 << " 900 2\n" << start + 3 << " 65535 3\n" << start + 6 << " 790 1\n";
  EXPECT_EQ(text.str(), expected.str());
  EXPECT_EQ(spk_tick_count(), start + 10);
  std::filesystem::remove(log);
}

}  // namespace
