// The installed version, and the two connections that the client needs before anyone logs in.
#pragma once

#include <string>
#include <string_view>

#include "base/files.h"
#include "frame/facade.h"
#include "wire/command.h"

namespace TarvoProto::patch {
class FetchRsp;
}

namespace tarvo {

// Part by part and by number, so that 1.2.0 is older than 1.10.0.
bool isOlderVersion(std::string_view version, std::string_view other);

// Being made, it deletes the patches that do not belong to the installed package.
class GameLoadingProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.GameLoadingProxy";
  static constexpr std::string_view BASE_VERSION = "0300000";

  // The patch level, of seven digits, and the version of the package.
  const std::string& version() const { return version_; }
  const std::string& viewVersion() const { return view_version_; }
  std::string getLongVersion() const { return view_version_ + "." + version_; }
  void saveVersion(std::string common_version, std::string view_version);

  // Goes back to the base version. False when some files stay.
  bool wipePatches();
  // Each patch level has a folder of its own, which holds all patches up to it. A patch is installed by making the
  // next level's folder; storing the version switches to it at once, and the next start deletes the older folders.
  Path patchFolder() const { return patchFolderOf(version_); }
  static Path patchFolderOf(std::string_view version);
  // Puts the patches in front of the shipped data. Call it before anything is loaded.
  void mountPatches() const;

  // An existing authentication connection keeps its endpoint.
  void createAuthSocket();
  void closeAuthSocket();
  // Asks on a fresh connection what this client lacks, and goes on trying until it connects. The caller closes it.
  void createPatchSocket(Callback<const pb::patch::FetchRsp&> on_reply);

  std::string notice;  // of the latest answer of the patch server

 private:
  void onCreate() override;
  void requestVersion(const Callback<const pb::patch::FetchRsp&>& on_reply);

  std::string version_;
  std::string view_version_;
  Owner patch_query_;  // of the retries on the present patch connection, which a new one ends
};

inline GameLoadingProxy& retrieveGameLoadingProxy() { return retrieveProxy<GameLoadingProxy>(); }

}  // namespace tarvo
