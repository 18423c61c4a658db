#include "platform/audio.h"

#include <gmock/gmock.h>

#include "base/log.h"

namespace tarvo {
namespace {

constexpr std::string_view CLICK = "sound/button_click.mp3";

// With a device and without.
struct AudioTest : testing::TestWithParam<bool> {
  void SetUp() override { ASSERT_TRUE(!GetParam() || audio().openDevice()); }
};

TEST_P(AudioTest, AFloodOfEffectsNeverPushesOutTheMusic) {
  const std::optional<AudioId> music = audio().play(CLICK, true, 0.7);
  for (int count = 0; count < 100; ++count) ASSERT_TRUE(audio().play(CLICK));
  audio().setVolume(*music, 0.2);
  EXPECT_EQ(audio().playing().front().volume, 0.2);
  audio().stop(*music);
  EXPECT_THAT(audio().playing(), testing::Each(testing::Field(&Audio::Voice::looping, false)));
}

TEST_P(AudioTest, AMissingSoundIsReported) {
  const LogCapture log;
  EXPECT_FALSE(audio().play("sound/absent.mp3"));
  EXPECT_TRUE(log.contains("sound/absent.mp3"));
}

INSTANTIATE_TEST_SUITE_P(, AudioTest, testing::Bool());

}  // namespace
}  // namespace tarvo
