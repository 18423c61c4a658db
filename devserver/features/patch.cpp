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
// Joined to a label to form the package's name, and cut off again by isMade to get the label back.
constexpr std::string_view MADE_SUFFIX = "_patch.zip";

std::string sha256Hex(std::string_view bytes) {
  std::array<unsigned char, crypto_hash_sha256_BYTES> hash{};
  crypto_hash_sha256(hash.data(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return toHex(hash);
}

struct Offer {
  std::string name;
  std::int64_t size = 0;
  std::string sha256;
};

// `zip` and `sha256` are derived from `files`; make replaces them together, so the hash sent by a
// fetch is that of the bytes served.
struct Made {
  std::map<std::string, std::string> files;
  std::string zip;
  std::string sha256;
};

// The folder is looked at for each list, so that a package can be dropped in while the stand-in runs. Only files of its
// own that are named as packages are offered: not links, nor anything else that lies there. Each is read and hashed
// once, and again only when its size or time has changed.
class Releases {
 public:
  explicit Releases(Path folder) : folder_(std::move(folder)) {}

  // Folder packages come first, in name order, then the made ones in label order, since both come
  // out of sorted maps.
  std::vector<Offer> offers() {
    std::vector<Offer> found;
    std::map<std::string, Measured> still_there;
    for (const auto& [name, path] : packagesInFolder()) {
      // Skipped here because the loop over `made_` adds the same name below; without this it would
      // be offered twice.
      if (isMade(name)) continue;
      if (const std::optional<Measured> package = measure(name, path)) {
        found.push_back({name, static_cast<std::int64_t>(package->size), package->sha256});
        still_there.emplace(name, *package);
      }
    }
    // Only packages seen in this pass are remembered, so the hash of a file that has left the
    // folder is forgotten with it.
    measured_ = std::move(still_there);
    for (const auto& [label, made] : made_) {
      found.push_back({label + std::string(MADE_SUFFIX), std::ssize(made.zip), made.sha256});
    }
    return found;
  }

  std::optional<std::string> bytesOf(const std::string& name) const {
    if (const Made* made = isMade(name)) return made->zip;
    const auto packages = packagesInFolder();
    // The requested name is only a key among the scanned packages and is never joined to the
    // folder's path, so a name the scan did not yield finds nothing.
    const auto found = packages.find(name);
    return found == packages.end() ? std::nullopt : readFile(found->second);
  }

  void make(const std::string& label, const std::string& file, const std::string& text) {
    Made& made = made_[label];
    // Files gather under their label: making X with a.txt and then with b.txt gives a zip of
    // res/a.txt and res/b.txt, while a.txt given again replaces its text.
    made.files["res/" + file] = text;
    made.zip = makeZip(made.files);
    made.sha256 = sha256Hex(made.zip);
  }

  std::string required_package;

 private:
  struct Measured {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time{};
    std::string sha256;
  };

  // What the control word made takes the place of a package of the same name.
  const Made* isMade(const std::string& name) const {
    // For "X_patch.zip" the label looked up is "X". A name without the suffix is looked up whole,
    // and the comparison below then rejects it, as "X" is not "X_patch.zip".
    const auto made = made_.find(name.substr(0, name.rfind(MADE_SUFFIX)));
    return made != made_.end() && made->first + std::string(MADE_SUFFIX) == name ? &made->second : nullptr;
  }

  std::map<std::string, Path> packagesInFolder() const {
    std::map<std::string, Path> found;
    std::error_code no_folder;
    // With an error code given, a folder that cannot be opened yields an empty range instead of an
    // exception, so there are simply no packages.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, no_folder)) {
      const std::string name = entry.path().filename().string();
      std::error_code unreadable;
      // The link test has to stand beside the file test, because is_regular_file follows a link
      // and would accept one that points to a file.
      if (entry.is_symlink(unreadable) || !entry.is_regular_file(unreadable) || !PatchLabel::parse(name)) continue;
      found.emplace(name, entry.path());
    }
    return found;
  }

  std::optional<Measured> measure(const std::string& name, const Path& path) const {
    std::error_code unreadable;
    const std::uintmax_t size = std::filesystem::file_size(path, unreadable);
    const auto time = std::filesystem::last_write_time(path, unreadable);
    if (unreadable) return std::nullopt;
    if (const auto known = measured_.find(name);
        known != measured_.end() && known->second.size == size && known->second.time == time)
      return known->second;
    const std::optional<std::string> bytes = readFile(path);
    if (!bytes) return std::nullopt;
    // The size is that of the bytes just hashed, not the one asked for above, so size and hash
    // describe the same content even if the file changed in between.
    return Measured{bytes->size(), time, sha256Hex(*bytes)};
  }

  Path folder_;
  std::map<std::string, Measured> measured_;  // by file name
  std::map<std::string, Made> made_;          // by label
};

}  // namespace

void installPatch(DevServer& server) {
  // Shared by the four handlers below, so a package made by a control word shows in the next fetch
  // and can be downloaded at once.
  const auto releases = std::make_shared<Releases>(server.options().patch_folder);

  server.on(pb::CSPatchCmd_Fetch, [releases](Call& call, const auto& request, auto& reply) {
    reply.mutable_version()->set_version(releases->required_package);
    for (const auto& [name, size, sha256] : releases->offers()) {
      const auto label = PatchLabel::parse(name);
      // A client at level 3 is offered levels 4 and up, but not 3 again.
      if (!label || label->level <= parsePatchLevel(request.version())) continue;
      auto& patch = *reply.mutable_patchinfo()->add_patchs();
      patch.set_name(name);
      patch.set_cdnaddr(call.server().webRoot() + WEB_PATH + name);
      patch.set_size(size);
      patch.set_sha256(sha256);
    }
  });

  server.onWeb(WEB_PATH, [releases](const WebRequest& request) {
    auto package = releases->bytesOf(request.path.substr(WEB_PATH.size()));
    return package ? WebReply{.body = std::move(*package)} : WebReply{.status = 404};
  });

  server.onControl("patch", [releases](DevServer::Words words) {
    if (words.size() != 3 || !PatchLabel::parse(words[0])) throw std::invalid_argument("usage: patch LABEL FILE TEXT");
    releases->make(words[0], words[1], words[2]);
  });

  server.onControl("release",
                   [releases](DevServer::Words words) { releases->required_package = words.empty() ? "" : words[0]; });
}

}  // namespace tarvo::devserver
