/*
 * Checks four services: the sound switches, the track timeout, the saved settings of each player
 * and the explanation of a refusal. They are reached through global accessors, so what one call
 * sets is still there for the next. Time passes for the tracks only when the scheduler is updated
 * by hand.
 */
#include "base/resources.h"
#include "base/scheduler.h"
#include "frame/player_identity.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "frame/track_proxy.h"
#include "frame/user_default_proxy.h"
#include "frame/verdict.h"

namespace tarvo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> playing() {
  std::vector<std::string> paths;
  for (const auto& voice : audio().playing()) paths.push_back(voice.path);
  return paths;
}

TEST(SoundManager, TheSwitchesHoldBackSoundAndLast) {
  SoundManager& sound = soundManager();
  sound.playBgMusic("castle_music.mp3");
  // Asking again for the music that is playing starts no second voice, and the effect name "none"
  // plays nothing.
  sound.playBgMusic("castle_music.mp3");
  sound.playEffect("none");
  EXPECT_THAT(playing(), ElementsAre("sound/castle_music.mp3"));

  sound.setBgMusicEnable(false);
  sound.setEffectSoundEnable(false);
  sound.playBgMusic("login_music.mp3");
  sound.playEffect("error_info.mp3");
  EXPECT_THAT(playing(), IsEmpty());

  sound.setBgMusicEnable(true);
  // Music asked for while the switch was off is remembered and starts now, in place of the earlier
  // piece. The effect is not made up for.
  EXPECT_THAT(playing(), ElementsAre("sound/login_music.mp3"));
  // A newly built manager reads the switches back, so they are stored outside the object.
  EXPECT_TRUE(SoundManager().bgMusicEnabled());
  EXPECT_FALSE(SoundManager().effectSoundEnabled());
}

TEST(TrackProxy, OnlyAnUnansweredTrackTimesOut) {
  const Owner owner;
  std::string timed_out;
  TrackProxy& tracks = retrieveTrackProxy();
  const auto start = [&](char name) { return tracks.startTrack({owner, [&timed_out, name] { timed_out += name; }}); };
  const auto wait = [](int seconds) {
    while (seconds-- > 0) scheduler().update(1);
  };
  start('a');
  tracks.setReceived(start('b'), true);
  tracks.stopTrack(start('c'));
  wait(5);
  const int later = start('d');
  // Track a has now lasted 11 updates, and it goes on the 12th. Track d began after 5 updates and
  // is gone after 16, having seen 11 itself, so the limit is not the same exact number of updates
  // for every track.
  wait(6);
  EXPECT_EQ(timed_out, "");
  wait(1);
  EXPECT_EQ(timed_out, "a");
  EXPECT_TRUE(tracks.isExist(later));
  wait(4);
  EXPECT_EQ(timed_out, "ad");
}

TEST(UserDefaults, EachPlayerHasASectionEvenIfAskedBeforeTheLogin) {
  const Path file = resources().writablePath() / "user_default.json";
  // The broken file has to be in place before the proxy is first retrieved, because the proxy then
  // sets it aside as .corrupt and starts anew.
  ASSERT_TRUE(writeFileAtomic(file, "{broken"));
  EXPECT_EQ(retrieveUserDefaultProxy().getUserKey(), "user_0");
  EXPECT_EQ(readFile(file.string() + ".corrupt"), "{broken");

  const Owner player;
  describePlayerWith(player, [] { return PlayerIdentity{.uid = 7}; });
  EXPECT_TRUE(retrieveUserDefaultProxy().saveSevenDayNew());
  facade().removeAllProxy();
  // The proxy has been replaced, so this false comes from what the first save left behind for
  // player 7; player 8 has a section of its own.
  EXPECT_FALSE(retrieveUserDefaultProxy().saveSevenDayNew());

  describePlayerWith(player, [] { return PlayerIdentity{.uid = 8}; });
  EXPECT_TRUE(retrieveUserDefaultProxy().isSevenDayNew());
}

TEST(Verdict, ARefusalIsExplainedAndNamesWhatIsShort) {
  const Owner owner;
  std::vector<std::string> heard;
  facade().registerCommand(NOTI_MESSAGE_SHOW, owner, [&](const std::string& text) { heard.push_back(text); });
  facade().registerCommand(NOTI_ITEM_SHORT, owner, [&](int item_id) { heard.push_back(std::to_string(item_id)); });

  EXPECT_TRUE(allowedOrExplain(ALLOWED));
  EXPECT_FALSE(allowedOrExplain(refuse()));
  EXPECT_FALSE(allowedOrExplain(refuse("ARENA_DAY_AGO", 3).shortOf(7)));

  // Being allowed sends nothing, and neither does a refusal without a text. The last refusal fills
  // 3 into its text and sends item 7 as a separate notification.
  EXPECT_THAT(heard, ElementsAre("3d ago", "7"));
}

}  // namespace
}  // namespace tarvo
