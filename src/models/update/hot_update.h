// Brings the game's data up to date: asks the patch server, then downloads and unpacks what is missing, oldest first.
// A patch is a zip archive whose res/ overrides the shipped files. It holds data only; nothing in it is ever run.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "base/scheduler.h"
#include "base/signal.h"
#include "wire/command.h"
#include "wire/patch_label.h"

namespace TarvoProto::patch {
class FetchRsp;
}

namespace tarvo {

struct HttpResponse;

class HotUpdate : public Owner {
 public:
  enum class Stage { QUERYING, NEEDS_PACKAGE, CONFIRMING, DOWNLOADING, FINISHED };

  void start();
  // The player's two answers: in the stage CONFIRMING, and in NEEDS_PACKAGE.
  void confirmDownload();
  void openStorePage() const;

  Stage stage() const { return stage_; }
  const std::string& statusText() const { return status_; }
  const std::string& speedText() const { return speed_; }
  double percent() const { return percent_; }
  std::string totalSizeText() const;

  // Something of the above has changed.
  Signal<> changed;
  // Once, in a frame of its own: the client may start.
  Signal<> finished;

 private:
  struct Patch {
    PatchLabel label;
    std::string address;
    std::int64_t size;
    std::string sha256;  // empty when the list gives none
  };

  void query();
  void onVersionReply(const pb::patch::FetchRsp& reply);
  void listPatches(const pb::patch::FetchRsp& reply);
  void download();
  void onProgress(std::size_t bytes);
  void onDownloaded(const HttpResponse& response);
  void retryAfter(std::string_view error_key, const std::string& reason);
  void finish(std::string_view status_key);
  void show(Stage stage, std::string status);

  Stage stage_ = Stage::QUERYING;
  std::string status_;
  std::string speed_;
  double percent_ = 0;

  Timer query_timer_;
  std::string store_link_;
  std::string store_fallback_;
  std::deque<Patch> patches_;  // still to fetch
  double total_size_ = 0;
  double finished_size_ = 0;
  double download_started_ = 0;
  int attempts_ = 0;  // of the first patch still to fetch
};

}  // namespace tarvo
