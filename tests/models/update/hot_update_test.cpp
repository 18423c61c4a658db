#include "models/update/hot_update.h"

#include "base/resources.h"
#include "config/client_localize.h"
#include "devserver/feature.h"
#include "devserver/zip_writer.h"
#include "models/update/game_loading_proxy.h"
#include "platform/settings_store.h"
#include "proto/patch.h"
#include "tests/support/frame/connected_client.h"
#include "tests/support/frame/recording_phone.h"

namespace tarvo {
namespace {

using Stage = HotUpdate::Stage;

struct Update : test::ConnectedTest {
  Update() {
    update.finished.connect(*this, [this] { ++finishes; });
  }

  // The stand-in offers these packages, in this order.
  void offer(std::vector<std::pair<std::string, std::string>> packages) {
    server.on(pb::CSPatchCmd_Fetch, [=, this](devserver::Call&, const auto&, auto& reply) {
      for (const auto& [name, bytes] : packages) {
        auto& patch = *reply.mutable_patchinfo()->add_patchs();
        patch.set_name(name);
        patch.set_cdnaddr(server.webRoot() + "/" + name);
      }
    });
    for (const auto& [name, bytes] : packages) {
      server.onWeb("/" + name, [body = bytes](const auto&) { return devserver::WebReply{body}; });
    }
  }

  static std::string storedVersion() { return settingsStore().getString("common_version"); }
  static Path patchFolder() { return GameLoadingProxy::patchFolder(); }

  HotUpdate update;
  int finishes = 0;
};

TEST_F(Update, PatchesApplyFromTheOldestLevelUp) {
  const auto saying = [](const char* word) { return devserver::makeZip({{"res/word.txt", word}}); };
  offer({{"1.10.0300012_c.zip", saying("newest")},
         {"1.9.0300010_a.zip", saying("oldest")},
         {"nonsense.zip", saying("never")},
         {"1.9.0300011_b.zip", saying("middle")}});
  update.start();
  settle();

  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(retrieveGameLoadingProxy().getLongVersion(), "1.10.0300012");
  retrieveGameLoadingProxy().mountPatches();
  EXPECT_EQ(resources().read("word.txt"), "newest");
}

TEST_F(Update, ABadPackageChangesNothingAndIsFetchedAgain) {
  const std::string sound = devserver::makeZip({{"res/a.txt", "first"}, {"res/b.txt", "second"}});
  std::string flipped = sound;
  flipped[flipped.find("second")] = 'S';
  const std::string bad_packages[] = {"", sound.substr(0, sound.size() - 30), flipped,
                                      devserver::makeZip({{"res/a.txt", "a"}, {"res/../../escaped.txt", "x"}})};
  offer({{"1.0300001_a.zip", ""}});
  update.start();
  for (const std::string& package : bad_packages) {
    offer({{"1.0300001_a.zip", package}});
    run(1.5);
    EXPECT_EQ(update.statusText(), tr("UPDATE_ERROR_UNCOMPRESS"));
    EXPECT_EQ(storedVersion(), "0300000");
    EXPECT_TRUE(std::filesystem::is_empty(patchFolder() / "res"));
  }

  offer({{"1.0300001_a.zip", sound}});
  run(1.5);
  EXPECT_EQ(storedVersion(), "0300001");
  EXPECT_EQ(finishes, 1);
}

TEST_F(Update, TheQueryIsRepeatedUntilTheServerAnswers) {
  control("ignore CSPatchCmd_Fetch");
  control("down patch");
  update.start();
  run(12);
  control("up patch");
  run(2);
  EXPECT_EQ(update.stage(), Stage::QUERYING);
  run(2);
  EXPECT_EQ(update.statusText(), tr("UPDATE_IS_NEWEST"));
  run(12);
  EXPECT_EQ(finishes, 1);
}

TEST_F(Update, ARefusedQueryIsRetriedOnceForEachConnection) {
  int asked = 0;
  server.on(pb::CSPatchCmd_Fetch, [&asked](devserver::Call&, const auto&, auto&) {
    ++asked;
    devserver::require(false, 1000114);
  });
  update.start();
  run(30);
  // A fresh connection every 5 s, and on each the first question and one retry.
  EXPECT_LE(asked, 13);
  EXPECT_EQ(update.stage(), Stage::QUERYING);
}

TEST_F(Update, OffWifiThePlayerIsAskedFirst) {
  test::RecordingPhone::install(PLATFORM_ANDROID).wifi = false;
  control("patch 1.0300001 a.txt a");
  update.start();
  settle();
  EXPECT_EQ(update.stage(), Stage::CONFIRMING);
  update.confirmDownload();
  update.confirmDownload();
  settle();
  EXPECT_EQ(update.percent(), 100);
  EXPECT_EQ(finishes, 1);
}

TEST_F(Update, ANewPackageStopsEverything) {
  control("patch 1.0300001 a.txt a");
  control("release 2.0");
  update.start();
  run(12);
  EXPECT_EQ(update.stage(), Stage::NEEDS_PACKAGE);
  EXPECT_EQ(storedVersion(), "0300000");
  EXPECT_EQ(finishes, 0);
}

TEST_F(Update, WithoutAPatchFolderTheClientStartsAsItIs) {
  ASSERT_TRUE(writeFileAtomic(patchFolder(), "a file is in the way"));
  update.start();
  settle();
  EXPECT_EQ(update.statusText(), tr("UPDATE_CREATE_DIR_FAIL"));
  EXPECT_EQ(finishes, 1);
}

TEST(VersionRecord, AnInvalidLevelIsResetAndTakesThePatchesWithIt) {
  const std::pair<const char*, bool> cases[] = {{"0300099", true},  {"0399999", true}, {"0400000", false},
                                                {"0300000", false}, {"300099", false}, {"", false}};
  for (const auto& [stored, kept] : cases) {
    for (const char* folder : {"wemb_3/res/a", "wemb_2/res/a"}) {
      ASSERT_TRUE(writeFileAtomic(resources().writablePath() / folder, ""));
    }
    settingsStore().setString("common_version", stored);
    facade().removeAllProxy();

    EXPECT_EQ(retrieveGameLoadingProxy().version(), kept ? stored : "0300000");
    EXPECT_EQ(std::filesystem::exists(GameLoadingProxy::patchFolder()), kept) << stored;
    EXPECT_FALSE(std::filesystem::exists(resources().writablePath() / "wemb_2"));
  }
}

TEST(VersionRecord, ANewerPackageIsRecognisedByNumber) {
  test::RecordingPhone::install(PLATFORM_IPHONE).answers["getVersionName"] = {true, "1.10.0"};
  settingsStore().setString("view_version", "1.2.0");
  EXPECT_EQ(retrieveGameLoadingProxy().viewVersion(), "1.10.0");
}

}  // namespace
}  // namespace tarvo
