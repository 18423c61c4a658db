/*
 * Checks what the phone functions ask of the native side by putting a recording phone in its
 * place. Installing it chooses the platform; each native call is then written down as text, which
 * is compared with the form expected for Android or iOS. Answers and callbacks can be fed back
 * through the same recorder. Functions that depend on the edition need it set before they are
 * called.
 */
#include "frame/phone.h"

#include "frame/analytics.h"
#include "frame/channel_config.h"
#include "frame/player_identity.h"
#include "tests/support/frame/recording_phone.h"

namespace tarvo::utils {
namespace {

using test::RecordingPhone;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Addresses come from servers and editions: only web pages, and the stores' own pages, are opened.
TEST(Phone, OpensOnlyWebAndStorePages) {
  auto& phone = RecordingPhone::install(PLATFORM_ANDROID);
  // Each address is offered in both places, so one that got through in either would leave a call.
  // The list includes a scheme with nothing after it and an address with a space in it.
  for (const char* hostile : {"javascript:alert(1)", "file:///etc/passwd", "http://plain.example", "intent://x",
                              "HTTPS://", "https://a b", "content://x"}) {
    openApp(hostile, hostile);
    EXPECT_FALSE(isWebPage(hostile)) << hostile;
  }
  EXPECT_THAT(phone.calls, IsEmpty());
  // A refused address is passed on as empty text while the other still goes out. The scheme is
  // accepted in capitals too.
  openApp("javascript:alert(1)", "HTTPS://store.example/tarvo");
  openApp("itms-apps://apps.example/tarvo", "");
  EXPECT_THAT(phone.calls, ElementsAre("Platform.openApp(,HTTPS://store.example/tarvo)",
                                       "Platform.openApp(itms-apps://apps.example/tarvo,)"));
  EXPECT_TRUE(isWebPage("https://notice.example/today"));
  // This check is narrower than openApp: a store address may be opened but does not count as a web
  // page.
  EXPECT_FALSE(isWebPage("itms-apps://apps.example/tarvo"));
}

TEST(Phone, EachOperationReachesItsMethodOnBothPhones) {
  const struct {
    std::function<void()> operation;
    const char* android;
    // Empty text here means that no native call is expected, as for the system tip on iOS.
    const char* ios;
  } cases[] = {
      {screenOn, "Platform.screenOn()", "TarvoPlatform.screenOn{}"},
      {[] { openApp("market://a", "https://b"); }, "Platform.openApp(market://a,https://b)",
       "TarvoPlatform.openApp{url1=market://a,url2=https://b}"},
      {[] { showSystemTips("hi"); }, "Platform.showSystemTips(hi)", ""},
      {restartApplication, "Platform.restartApplication()", "TarvoPlatform.exitApplication{}"},
      {[] { invateFriends({}); }, "SdkWrapper.inviteFriends(<callback>)",
       "TarvoSdkWrapper.inviteFriends{functionId=<callback>}"},
      {[] { addLocalNotification(9, "T", "C", 60); }, "SdkWrapper.addLocalNotification(T,C,60,9,1)",
       "TarvoPlatform.addLocalNotification{content=C,delay=60,id=9,repeatTime=1,title=T}"},
      {[] { logAchievedLevel(1); }, "SdkWrapper.logEvent(AchievedLevel,level,1,,,,)",
       "TarvoSdkWrapper.logEvent{eventType=AchievedLevel,level=1}"},
  };
  for (const auto& [operation, android, ios] : cases) {
    // Windows stands for a platform that is neither phone, where each operation must leave the
    // recorder empty.
    for (const auto kind : {PLATFORM_ANDROID, PLATFORM_IPAD, PLATFORM_WINDOWS}) {
      const RecordingPhone& phone = RecordingPhone::install(kind);
      operation();
      // The first recorded call alone is compared, so each round starts with a newly installed
      // recorder.
      EXPECT_EQ(phone.calls.empty() ? "" : phone.calls[0], isAndroid() ? android : isIOS() ? ios : "");
    }
  }
}

TEST(Phone, AndroidSignaturesFollowTheTypes) {
  const RecordingPhone& phone = RecordingPhone::install(PLATFORM_ANDROID);
  addLocalNotification(9, "T", "C", 60);
  // In JNI notation this is two strings and three ints, returning a boolean. The C++ argument
  // types decide it, so changing one of them changes which Java method is looked up.
  EXPECT_EQ(phone.last_signature, "(Ljava/lang/String;Ljava/lang/String;III)Z");
  invateFriends({});
  // The callback crosses to Java as an int, and the method returns nothing.
  EXPECT_EQ(phone.last_signature, "(I)V");
}

TEST(Phone, SharingHandsOverAPictureFile) {
  const RecordingPhone& phone = RecordingPhone::install(PLATFORM_IPHONE);
  shareLink({});
  // An empty request still carries a picture and a title, so both have defaults.
  EXPECT_THAT(phone.calls, ElementsAre(HasSubstr("/UI_res0/jpg/share.jpg,title=Play Tarvo")));
}

TEST(Phone, FailedQueriesFallBack) {
  RecordingPhone& phone = RecordingPhone::install(PLATFORM_ANDROID);
  // An answer of "-3" counts as a failed query: callers get their fallback text and do not see the
  // number.
  phone.answers = {{"getVersionName", {.value = "-3"}}, {"getProductConfigName", {.value = "-3"}}};
  EXPECT_EQ(getVersionName(), "x.x.x");
  EXPECT_EQ(getProductConfigName(), "product_id");
}

TEST(Phone, TheEditionPicksTheProductColumnAndTheWayOut) {
  test::useEdition("123400701", "123400302");
  RecordingPhone& phone = RecordingPhone::install(PLATFORM_IPHONE);
  EXPECT_EQ(getPayChannel(), SDK_CHANNEL::APPLE);
  EXPECT_EQ(getProductConfigName(), "product_id1");
  EXPECT_EQ(getPushChannelId(), DEFAULT_CHANNEL_ID);
  EXPECT_EQ(getChannelEnum(), std::nullopt);

  // The platform is switched on the recorder already in place, so its list of calls carries on.
  // The expectation below finds the exit call alone, which means that the queries above left no
  // entry in it.
  phone.kind = PLATFORM_ANDROID;
  const Owner owner;
  std::string answer;
  sdkDestroy({owner, [&](const std::string& given) { answer = given; }});
  EXPECT_THAT(phone.calls, ElementsAre("VoskuSdkWrapper.voskuSdkExit(<callback>)"));
  // The native answer comes back later through the stored callback and reaches the handler as
  // unchanged text. The owner must still exist at that point.
  phone.last_callback("false");
  EXPECT_EQ(answer, "false");
}

// The fixture is itself an Owner, so the identity lambda can be registered in its name.
struct Analytics : testing::Test, Owner {
  // Sets the edition first, then the recorder and the identity, and only then reports the events,
  // since what goes out depends on all three. It returns the recorder's own list, not a copy.
  const std::vector<std::string>& playOn(std::string_view channel_id) {
    test::useEdition(channel_id);
    const RecordingPhone& phone = RecordingPhone::install(PLATFORM_ANDROID);
    describePlayerWith(*this, [] { return PlayerIdentity{7, 12, "Ann", 3, 555, 2, "North"}; });
    PlayerInfoGatherProxy& gather = retrievePlayerInfoGatherProxy();
    gather.onLoginAccount(40, true, "guest");
    gather.onLoginGameServer();
    gather.onTaskFinish(5, "Win");
    return phone.calls;
  }
};

TEST_F(Analytics, TheStoreChannelHearsRolesAndDeeds) {
  EXPECT_THAT(playOn("000000700"),
              ElementsAre("VoskuSdkWrapper.setGameRoleData(create_game_role,,7,12,Ann,3,2,North,555)",
                          "VoskuSdkWrapper.setGameRoleData(login_game_sever,,7,12,Ann,3,2,North,555)",
                          "VoskuSdkWrapper.voskuLogEvent(task_finished,7,5,Win,,)"));
}

TEST_F(Analytics, ThePublisherHearsAccountsAndLevels) {
  EXPECT_THAT(playOn("000000600"),
              ElementsAre(HasSubstr(R"("userId":"40","userName":"guest","userSex":2,"userType":0)"),
                          R"(PelmoraSdkWrapper.logEvent(set_player_level,{"level":12}))"));
}

TEST_F(Analytics, OtherChannelsHearNothing) { EXPECT_THAT(playOn("000000100"), IsEmpty()); }

}  // namespace
}  // namespace tarvo::utils
