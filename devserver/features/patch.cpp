// Offers the packages of the patch folder, and those made with the control word "patch".
#include "proto/patch.h"

#include <sodium.h>

#include <array>

#include "base/strings.h"

#include "devserver/feature.h"
#include "devserver/zip_writer.h"
#include "wire/patch_label.h"

namespace tarvo::devserver {
namespace {

const std::string WEB_PATH = "/patches/";

struct Releases {
  // By file name. The folder is read each time, so a package can be dropped in while the stand-in runs. Only files of
  // its own that are named as packages are offered: not links, nor anything else that lies there.
  std::map<std::string, std::string> packages() const {
    std::map<std::string, std::string> found;
    std::error_code no_folder;
    for (const auto& entry : std::filesystem::directory_iterator(folder, no_folder)) {
      const std::string name = entry.path().filename().string();
      std::error_code unreadable;
      if (entry.is_symlink(unreadable) || !entry.is_regular_file(unreadable) || !PatchLabel::parse(name)) continue;
      if (auto bytes = readFile(entry.path())) found[name] = std::move(*bytes);
    }
    for (const auto& [label, files] : made) found[label + "_patch.zip"] = makeZip(files);
    return found;
  }

  Path folder;
  std::map<std::string, std::map<std::string, std::string>> made;  // the files of each label
  std::string required_package;
};

std::string sha256Hex(std::string_view bytes) {
  std::array<unsigned char, crypto_hash_sha256_BYTES> hash{};
  crypto_hash_sha256(hash.data(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return toHex(hash);
}

}  // namespace

void installPatch(DevServer& server) {
  const auto releases = std::make_shared<Releases>(Releases{.folder = server.options().patch_folder});

  server.on(pb::CSPatchCmd_Fetch, [releases](Call& call, const auto& request, auto& reply) {
    reply.mutable_version()->set_version(releases->required_package);
    for (const auto& [name, bytes] : releases->packages()) {
      const auto label = PatchLabel::parse(name);
      if (!label || label->level <= parsePatchLevel(request.version())) continue;
      auto& patch = *reply.mutable_patchinfo()->add_patchs();
      patch.set_name(name);
      patch.set_cdnaddr(call.server().webRoot() + WEB_PATH + name);
      patch.set_size(std::ssize(bytes));
      patch.set_sha256(sha256Hex(bytes));
    }
  });

  server.onWeb(WEB_PATH, [releases](const WebRequest& request) {
    auto package = releases->packages().extract(request.path.substr(WEB_PATH.size()));
    return package ? WebReply{.body = std::move(package.mapped())} : WebReply{.status = 404};
  });

  server.onControl("patch", [releases](DevServer::Words words) {
    if (words.size() != 3 || !PatchLabel::parse(words[0])) throw std::invalid_argument("usage: patch LABEL FILE TEXT");
    releases->made[words[0]]["res/" + words[1]] = words[2];
  });

  server.onControl("release",
                   [releases](DevServer::Words words) { releases->required_package = words.empty() ? "" : words[0]; });
}

}  // namespace tarvo::devserver
