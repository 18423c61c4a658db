#include "models/update/hot_update.h"

#include <sodium.h>
#include <zip.h>

#include <array>

#include "base/resources.h"
#include "base/strings.h"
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
    // The packages are captured by value because the handler runs long after offer() has returned.
    // Calling offer() again replaces the earlier list and bytes, which lets a test change what the
    // next attempt gets.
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
  static Path patchFolder() { return retrieveGameLoadingProxy().patchFolder(); }

  HotUpdate update;
  int finishes = 0;
};

TEST_F(Update, PatchesApplyFromTheOldestLevelUp) {
  const auto saying = [](const char* word) { return devserver::makeZip({{"res/texts/word.txt", word}}); };
  // The list is out of order on purpose. Every package writes the same file, so the text at the
  // end shows which was applied last; a name without a version is passed over.
  offer({{"1.10.0300012_c.zip", saying("newest")},
         {"1.9.0300010_a.zip", saying("oldest")},
         {"nonsense.zip", saying("never")},
         {"1.9.0300011_b.zip", saying("middle")}});
  update.start();
  settle();

  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(retrieveGameLoadingProxy().getLongVersion(), "1.10.0300012");
  retrieveGameLoadingProxy().mountPatches();
  EXPECT_EQ(resources().read("texts/word.txt"), "newest");
}

TEST_F(Update, ABadPackageChangesNothingAndIsFetchedAgainLaterEachTime) {
  const std::string sound = devserver::makeZip({{"res/texts/a.txt", "first"}, {"res/texts/b.txt", "second"}});
  std::string flipped = sound;
  // Changes one byte of the stored content while the checksum in the archive stays as it was. The
  // search needs the text to stand uncompressed in the bytes.
  flipped[flipped.find("second")] = 'S';
  // In turn: an archive without its end, where a zip keeps its directory; a wrong checksum; a path
  // that leaves the folder; and a file that patches may not replace. The last three put a good
  // entry first, so an installer that wrote files before checking them all would leave a.txt
  // behind.
  const std::string bad_packages[] = {
      sound.substr(0, sound.size() - 30), flipped,
      devserver::makeZip({{"res/texts/a.txt", "a"}, {"res/texts/../../../escaped.txt", "x"}}),
      devserver::makeZip({{"res/texts/a.txt", "a"}, {"res/channel_config.json", "{}"}})};
  // An empty body makes the first attempt fail, which starts the waits between attempts at one
  // second.
  offer({{"1.0300001_a.zip", ""}});
  update.start();
  settle();
  double delay = 1;
  for (const std::string& package : bad_packages) {
    // The new bytes are in place before the wait ends, so the coming attempt fetches them.
    offer({{"1.0300001_a.zip", package}});
    run(delay - 0.2);
    EXPECT_EQ(storedVersion(), "0300000") << "not fetched again yet";
    run(0.4);
    EXPECT_EQ(update.statusText(), tr("UPDATE_ERROR_UNCOMPRESS"));
    EXPECT_EQ(storedVersion(), "0300000");
    EXPECT_TRUE(std::filesystem::is_empty(patchFolder() / "res"));
    // The waits double: 1, 2, 4 and 8 seconds for the bad packages, then 16 before the sound one.
    delay *= 2;
  }

  offer({{"1.0300001_a.zip", sound}});
  run(delay + 0.5);
  EXPECT_EQ(storedVersion(), "0300001");
  EXPECT_EQ(finishes, 1);
}

// An archive of entries under res/texts/ that each unpack to `size` zeros, all read from one buffer.
std::string zerosArchive(int entries, std::size_t size) {
  const std::string zeros(size, '\0');
  zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, nullptr);
  zip_t* archive = zip_open_from_source(memory, ZIP_TRUNCATE, nullptr);
  // zip_close() gives up the archive's hold on the source, so an extra one is taken here to read
  // the finished bytes afterwards.
  zip_source_keep(memory);
  for (int entry = 0; entry < entries; ++entry) {
    const std::string name = fmt::format("res/texts/{}.txt", entry);
    // The final 0 tells libzip not to free the buffer. The data is read only in zip_close(), so
    // zeros has to live until then.
    zip_file_add(archive, name.c_str(), zip_source_buffer(archive, zeros.data(), zeros.size(), 0), 0);
  }
  // The entries are compressed and written here; only after this does the source have its final
  // size.
  zip_close(archive);
  zip_stat_t written;
  zip_source_stat(memory, &written);
  zip_source_open(memory);
  std::string bytes(written.size, '\0');
  zip_source_read(memory, bytes.data(), bytes.size());
  zip_source_free(memory);
  return bytes;
}

TEST_F(Update, APatchBeyondWhatPatchesAreForIsLeftOutAfterItsLastAttempt) {
  // The last two cases are small to download and grow only when unpacked: 600 entries of 1 MiB
  // make 600 MiB, while 30,000 entries of one byte are too many by number and not by size.
  const std::pair<const char*, std::string> cases[] = {
      {"the edition", devserver::makeZip({{"res/channel_config.json", "{}"}})},
      {"code", devserver::makeZip({{"res/config/scripts/drops.py", "print()"}})},
      {"another picture format", devserver::makeZip({{"res/UI_res0/a.tga", "TGA"}})},
      {"600 MiB unpacked", zerosArchive(600, 1 << 20)},
      {"30,000 entries", zerosArchive(30000, 1)},
  };
  for (const auto& [what, package] : cases) {
    HotUpdate refused;
    int fetched = 0;
    int finished = 0;
    refused.finished.connect(*this, [&finished] { ++finished; });
    offer({{"1.0300001_a.zip", ""}});
    // Set after offer(), because that call installs its own handler for the same address and this
    // one has to replace it to count the fetches.
    server.onWeb("/1.0300001_a.zip", [&fetched, &package](const auto&) {
      ++fetched;
      return devserver::WebReply{package};
    });
    refused.start();
    run(0.5);
    EXPECT_EQ(fetched, 1) << what;
    run(1);
    EXPECT_EQ(fetched, 2) << what << ": again after a second";
    run(60);
    // The first fetch and five more, after waits of 1, 2, 4, 8 and 16 seconds: 31 in all, well
    // within the time run here.
    EXPECT_EQ(fetched, 6) << what;
    // Giving up still sends the finished signal, once, so a bad patch cannot keep the player out
    // of the game.
    EXPECT_EQ(finished, 1) << what << ": the client goes on";
    EXPECT_EQ(refused.statusText(), tr("UPDATE_ERROR_GIVE_UP"));
    EXPECT_EQ(storedVersion(), "0300000");
  }
}

TEST_F(Update, AListedSizeOrHashThatDiffersRefusesThePackage) {
  const std::string package = devserver::makeZip({{"res/texts/a.txt", "a"}});
  std::array<unsigned char, crypto_hash_sha256_BYTES> hash{};
  crypto_hash_sha256(hash.data(), reinterpret_cast<const unsigned char*>(package.data()), package.size());
  const struct {
    std::int64_t size;
    std::string sha256;
    bool installed;
  } cases[] = {{std::ssize(package) + 1, "", false},
               {std::ssize(package), std::string(64, '0'), false},
               {std::ssize(package), toHex(hash), true}};
  for (const auto& [size, sha256, installed] : cases) {
    server.on(pb::CSPatchCmd_Fetch, [&](devserver::Call&, const auto&, auto& reply) {
      auto& patch = *reply.mutable_patchinfo()->add_patchs();
      patch.set_name("1.0300001_a.zip");
      patch.set_cdnaddr(server.webRoot() + "/a.zip");
      patch.set_size(size);
      patch.set_sha256(sha256);
    });
    server.onWeb("/a.zip", [&package](const auto&) { return devserver::WebReply{package}; });
    HotUpdate checked;
    checked.start();
    run(0.5);
    EXPECT_EQ(storedVersion(), installed ? "0300001" : "0300000") << size << " " << sha256;
  }
}

// The patch server's note is the address of a page that the login scene shows in a web view.
TEST_F(Update, TheNoteIsKeptOnlyAsAWebPage) {
  const std::pair<const char*, const char*> cases[] = {
      {"javascript:alert(1)", ""},
      {"file:///etc/passwd", ""},
      {"https://notice.example/today", "https://notice.example/today"}};
  for (const auto& [note, kept] : cases) {
    server.on(pb::CSPatchCmd_Fetch, [note](devserver::Call&, const auto&, auto& reply) { reply.set_note(note); });
    HotUpdate checked;
    checked.start();
    settle();
    // Of the three addresses only the https one is kept, since the others would have the web view
    // run a script or open a local file.
    EXPECT_EQ(retrieveGameLoadingProxy().notice, kept) << note;
  }
}

TEST_F(Update, ANewLevelLeavesTheOldOnesFilesAlone) {
  control("patch 1.0300001 texts/word.txt one");
  control("patch 1.0300002 texts/word.txt two");
  control("patch 1.0300002 texts/more.txt more");
  update.start();
  settle();
  ASSERT_EQ(storedVersion(), "0300002");
  const Path older = GameLoadingProxy::patchFolderOf("0300001");
  EXPECT_EQ(readFile(older / "res/texts/word.txt"), "one");
  // The file that came with the second level must not show up in the first, which would happen if
  // both were unpacked into one folder.
  EXPECT_FALSE(std::filesystem::exists(older / "res/texts/more.txt"));
  EXPECT_EQ(readFile(patchFolder() / "res/texts/word.txt"), "two");

  // Dropping the proxies stands for a restart: the next retrieve reads the stored version again
  // and clears away other levels.
  facade().removeAllProxy();
  EXPECT_EQ(retrieveGameLoadingProxy().version(), "0300002");
  EXPECT_FALSE(std::filesystem::exists(older)) << "the next start deletes the older level";
}

TEST_F(Update, TheQueryIsRepeatedUntilTheServerAnswers) {
  control("ignore CSPatchCmd_Fetch");
  control("down patch");
  update.start();
  run(12);
  control("up patch");
  run(2);
  // The server is back, but the query is repeated at intervals, so the answer comes only with the
  // next one.
  EXPECT_EQ(update.stage(), Stage::QUERYING);
  run(2);
  EXPECT_EQ(update.statusText(), tr("UPDATE_IS_NEWEST"));
  run(12);
  // Several queries were sent by now; only one of them may end the update.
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
  control("patch 1.0300001 texts/a.txt a");
  update.start();
  settle();
  EXPECT_EQ(update.stage(), Stage::CONFIRMING);
  update.confirmDownload();
  // A second tap must not start a second download, which would show as a second finished signal.
  update.confirmDownload();
  settle();
  EXPECT_EQ(update.percent(), 100);
  EXPECT_EQ(finishes, 1);
}

TEST_F(Update, ANewPackageStopsEverything) {
  control("patch 1.0300001 texts/a.txt a");
  control("release 2.0");
  update.start();
  run(12);
  EXPECT_EQ(update.stage(), Stage::NEEDS_PACKAGE);
  EXPECT_EQ(storedVersion(), "0300000");
  // With a new package required, the patch on offer is not installed and finished is not sent, so
  // the client does not go on to the login.
  EXPECT_EQ(finishes, 0);
}

TEST_F(Update, WithoutAPatchFolderTheClientStartsAsItIs) {
  // A file with the folder's name makes creating the folder fail. The update then ends with
  // finished, and the player goes on with the files of the package.
  ASSERT_TRUE(writeFileAtomic(patchFolder(), "a file is in the way"));
  update.start();
  settle();
  EXPECT_EQ(update.statusText(), tr("UPDATE_CREATE_DIR_FAIL"));
  EXPECT_EQ(finishes, 1);
}

TEST(VersionRecord, AHalfMadeLevelIsDeletedAndTheStoredOneKept) {
  ASSERT_TRUE(writeFileAtomic(GameLoadingProxy::patchFolderOf("0300001") / "res/texts/word.txt", "one"));
  ASSERT_TRUE(writeFileAtomic(GameLoadingProxy::patchFolderOf("0300002") / "res/texts/word.txt", "half"));
  // The stored version decides which level is real: the folder of 0300002 exists but was never
  // recorded, so it counts as unfinished.
  settingsStore().setString("common_version", "0300001");
  facade().removeAllProxy();
  EXPECT_EQ(retrieveGameLoadingProxy().version(), "0300001");
  EXPECT_FALSE(std::filesystem::exists(GameLoadingProxy::patchFolderOf("0300002")));
  EXPECT_EQ(readFile(retrieveGameLoadingProxy().patchFolder() / "res/texts/word.txt"), "one");

  settingsStore().setString("common_version", "0300003");
  facade().removeAllProxy();
  EXPECT_EQ(retrieveGameLoadingProxy().version(), "0300000") << "a level without its folder is fetched again";
}

TEST(VersionRecord, AnInvalidLevelIsResetAndTakesThePatchesWithIt) {
  // The first two are kept, up to 0399999. The rest are reset: 0400000 lies beyond the range,
  // 0300000 is the level of the package itself and needs no patches, and 300099 lacks a digit.
  const std::pair<const char*, bool> cases[] = {{"0300099", true},  {"0399999", true}, {"0400000", false},
                                                {"0300000", false}, {"300099", false}, {"", false}};
  for (const auto& [stored, kept] : cases) {
    for (const char* folder : {"wemb_3/res/a", "wemb_2/res/a"}) {
      // Written anew in each round, since the round before may have deleted the folders.
      ASSERT_TRUE(writeFileAtomic(resources().writablePath() / folder, ""));
    }
    settingsStore().setString("common_version", stored);
    facade().removeAllProxy();

    EXPECT_EQ(retrieveGameLoadingProxy().version(), kept ? stored : "0300000");
    EXPECT_EQ(std::filesystem::exists(retrieveGameLoadingProxy().patchFolder()), kept) << stored;
    // This folder goes in every case, also when the stored level is kept.
    EXPECT_FALSE(std::filesystem::exists(resources().writablePath() / "wemb_2"));
  }
}

TEST(VersionRecord, ANewerPackageIsRecognisedByNumber) {
  // The phone's answer has to be in place before the proxy is first retrieved. Compared as text,
  // 1.10.0 would come before 1.2.0; compared by number, 10 is more than 2 and the package counts
  // as newer.
  test::RecordingPhone::install(PLATFORM_IPHONE).answers["getVersionName"] = {true, "1.10.0"};
  settingsStore().setString("view_version", "1.2.0");
  EXPECT_EQ(retrieveGameLoadingProxy().viewVersion(), "1.10.0");
}

}  // namespace
}  // namespace tarvo
