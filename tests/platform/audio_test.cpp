/*
 * Checks the audio service with an opened device and without one, and that a missing device leaves
 * no ALSA lines on the standard error. The parameterised tests open the device in SetUp when their
 * parameter is true. The last test instead runs its own Runtime inside a helper that points the
 * process's standard error at a temporary file.
 */
#include "platform/audio.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>

#include "base/log.h"
#include "base/runtime.h"

namespace tarvo {
namespace {

constexpr std::string_view CLICK = "sound/button_click.mp3";

// With a device and without.
struct AudioTest : testing::TestWithParam<bool> {
  void SetUp() override { ASSERT_TRUE(!GetParam() || audio().openDevice()); }
};

TEST_P(AudioTest, AFloodOfEffectsNeverPushesOutTheMusic) {
  const std::optional<AudioId> music = audio().play(CLICK, true, 0.7);
  // The music was started first, so as long as it is kept it stays at the front of the list, where
  // its new volume of 0.2 is looked for.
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

// What is written to the standard error, by any library, while the work runs.
std::string standardErrorOf(const std::function<void()>& work) {
  // Text still buffered from before would otherwise land in the captured file.
  std::fflush(stderr);
  const std::unique_ptr<FILE, decltype(&std::fclose)> captured(std::tmpfile(), std::fclose);
  const int saved = dup(STDERR_FILENO);
  // Redirecting the descriptor, not the C++ stream, also catches what C libraries print by
  // themselves.
  dup2(fileno(captured.get()), STDERR_FILENO);
  work();
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::rewind(captured.get());
  std::string text;
  // The character is held as an int so that a byte of 0xFF is not taken for EOF.
  for (int c = 0; (c = std::fgetc(captured.get())) != EOF;) text += static_cast<char>(c);
  return text;
}

TEST(AudioDevice, OneThatIsMissingIsNotReportedByTheSoundLibraries) {
  ::setenv("SDL_AUDIODRIVER", "alsa", 1);
  const std::string written = standardErrorOf([] {
    const Runtime runtime;
    audio().openDevice();
  });
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_THAT(written, testing::Not(testing::HasSubstr("ALSA lib")));
}

}  // namespace
}  // namespace tarvo
