/*
 * Resolves paths to pieces of textures and lets go of textures that are no longer used. The sheet
 * index is read once, at construction; lookups then try the added pictures, the loaded ones and
 * last a fresh load, whose result is remembered even if empty. Both cleanups compare a texture's
 * use count with the references the cache itself holds, so a stray copy kept in this code would
 * make a texture look used.
 */
#include "engine/picture.h"

#include <algorithm>
#include <array>
#include <set>

#include "base/json.h"
#include "base/log.h"
#include "base/resources.h"
#include "base/runtime.h"
#include "base/scheduler.h"
#include "engine/glyph_atlas.h"
#include "platform/draw_list.h"

namespace tarvo {
namespace {

constexpr std::string_view SHEET_INDEX = "sheets/index.json";
constexpr double IDLE_CHECK_SECONDS = 2.5;

using Four = std::array<double, 4>;

std::shared_ptr<Texture> openTexture(const Path& file) {
  const Result<Size> size = readImageSize(file);
  if (size) return std::make_shared<Texture>(file, *size);
  logError("{}", size.error());
  return nullptr;
}

}  // namespace

// With 200 by 100 pixels at (10, 20) shown as 100 by 50 points, the density is 2, so the area {10,
// 5, 20, 20} becomes the pixels {30, 30, 40, 40}. What lies outside the picture is cut off, and
// insets are not carried over.
Picture Picture::cropped(const Rect& area) const {
  if (size.width <= 0 || size.height <= 0) return {};
  const Vec2 density{pixels.width / size.width, pixels.height / size.height};
  const Rect kept = area.intersection({0, 0, size.width, size.height});
  return {
      texture,
      {pixels.x + kept.x * density.x, pixels.y + kept.y * density.y, kept.width * density.x, kept.height * density.y},
      kept.size()};
}

Picture pictureFromFile(const Path& file) {
  const Result<Size> size = readImageSize(file);
  if (!size) return {};
  return {std::make_shared<Texture>(file, *size), {0, 0, size->width, size->height}, *size};
}

PictureCache::PictureCache() {
  readIndex();
  scheduler().every(*this, IDLE_CHECK_SECONDS, [this] { releaseIdle(); });
}

void PictureCache::readIndex() {
  const std::optional<std::string> text = resources().read(SHEET_INDEX);
  if (!text) return;
  const Result<Json> index = parseJson(*text);
  if (!index) return logError("{}: {}", SHEET_INDEX, index.error());
  try {
    for (const Json& sheet : index->at("sheets")) {
      sheets_.push_back({sheet.at("file").get<std::string>()});
      for (const auto& [path, entry] : sheet.at("frames").items()) {
        const auto [x, y, width, height] = entry.at("rect").get<Four>();
        Frame frame{sheets_.size() - 1, {x, y, width, height}, entry.value("scale", 1.0)};
        if (const auto sides = jsonMember<Four>(entry, "insets"))
          frame.insets = {(*sides)[0], (*sides)[1], (*sides)[2], (*sides)[3]};
        // loadFrame divides by the scale, so a frame without a positive one must not enter the
        // table.
        if (frame.pixels.empty() || frame.scale <= 0) {
          logError("{}: the frame {} has no size", SHEET_INDEX, path);
          continue;
        }
        frames_[path] = frame;
        // emplace keeps the first path for a file name that occurs in several folders, whereas the
        // line above lets a later entry of the same path win.
        paths_by_file_name_.emplace(path.substr(path.rfind('/') + 1), path);
      }
    }
  } catch (const Json::exception& error) {
    logError("{}: {}", SHEET_INDEX, error.what());
  }
}

// An exact frame path wins over a bare file name. The view returned points into the caller's text
// or into the map, so it must not outlive either.
std::string_view PictureCache::fullPath(std::string_view path) const {
  if (path.starts_with('#')) path.remove_prefix(1);
  const auto found = paths_by_file_name_.find(path);
  return found == paths_by_file_name_.end() || frames_.contains(path) ? path : std::string_view(found->second);
}

Picture PictureCache::get(std::string_view path) {
  const Picture& picture = find(path);
  // This time stamp is what makes a texture a candidate for releaseIdle; preload goes straight to
  // find and so leaves it out.
  if (picture) last_held_[picture.texture] = scheduler().now();
  return picture;
}

bool PictureCache::preload(std::string_view path) { return static_cast<bool>(find(path)); }

const Picture& PictureCache::find(std::string_view path) {
  static const Picture NONE;
  if (path.empty()) return NONE;
  if (const auto added = added_.find(path); added != added_.end()) return added->second;
  if (const auto loaded = loaded_.find(path); loaded != loaded_.end()) return loaded->second;
  // A failed load is stored as an empty picture. Both cleanups pass over entries without a
  // texture, so it is not tried or logged again under this path.
  return loaded_[std::string(path)] = load(fullPath(path));
}

bool PictureCache::has(std::string_view path) {
  return !path.empty() &&
         (added_.contains(path) || frames_.contains(fullPath(path)) || resources().exists(fullPath(path)));
}

std::vector<std::string> PictureCache::sheetFiles(std::string_view group) const {
  std::vector<std::string> files;
  const std::string prefix = fmt::format("sheets/{}_", group);
  for (const Sheet& sheet : sheets_) {
    // The cap keeps substr from throwing on a name shorter than the prefix. For the group
    // "battle", "sheets/battle_2.png" leaves "2.png" and counts, while "sheets/battle_boss_1.png"
    // leaves "boss_1.png" and does not.
    const std::string_view number = std::string_view(sheet.file).substr(std::min(prefix.size(), sheet.file.size()));
    if (sheet.file.starts_with(prefix) && number.ends_with(".png") && number.size() > 4 &&
        std::ranges::all_of(number.substr(0, number.size() - 4), [](char c) { return c >= '0' && c <= '9'; })) {
      files.push_back(sheet.file);
    }
  }
  return files;
}

std::string PictureCache::sheetFile(std::string_view path) const {
  if (added_.contains(path)) return {};
  path = fullPath(path);
  const auto frame = frames_.find(path);
  if (frame == frames_.end() || resources().exists(path)) return {};
  return sheets_[frame->second.sheet].file;
}

void PictureCache::add(std::string path, Picture picture) { added_[std::move(path)] = std::move(picture); }

Picture PictureCache::load(std::string_view path) {
  const auto frame = frames_.find(path);
  Picture picture = frame == frames_.end() ? Picture{} : loadFrame(frame->second);
  const std::optional<Path> loose = resources().find(path);
  if (!loose && frame == frames_.end()) logError("missing picture {}", path);

  // A loose picture that replaces a frame takes that frame's size and borders, however finely it is painted.
  if (auto texture = loose ? openTexture(*loose) : nullptr) {
    if (!picture) picture.size = texture->size();
    picture.pixels = {0, 0, texture->size().width, texture->size().height};
    picture.texture = std::move(texture);
  }
  return picture;
}

Picture PictureCache::loadFrame(const Frame& frame) {
  Sheet& sheet = sheets_[frame.sheet];
  if (!sheet.texture) {
    const std::optional<Path> file = resources().find(sheet.file);
    if (!file) logError("missing sprite sheet {}", sheet.file);
    if (file) sheet.texture = openTexture(*file);
  }
  // At a scale of 2, a frame of 128 by 64 pixels measures 64 by 32 points.
  return {sheet.texture, frame.pixels, frame.pixels.size() * (1 / frame.scale), frame.insets};
}

void PictureCache::purgeUnused() {
  service<GlyphAtlas>().clear();
  // A loose picture that a node still shows is remembered, or the next node would load it a second time.
  std::erase_if(loaded_, [this](const auto& entry) {
    // Entries cut from a sheet go even while a node shows them, since they are cheaply made again
    // from the sheet. They must go before the loop below: each holds its sheet's texture, whose
    // count could not fall to 1 otherwise.
    const std::shared_ptr<Texture>& texture = entry.second.texture;
    return texture && (texture.use_count() == 1 || std::ranges::count(sheets_, texture, &Sheet::texture) > 0);
  });
  for (Sheet& sheet : sheets_) {
    if (sheet.texture.use_count() == 1) sheet.texture.reset();
  }
}

void PictureCache::releaseIdle() {
  // Each texture, with the number of this cache's own references to it.
  std::map<const Texture*, std::pair<std::shared_ptr<Texture>, long>> textures;
  const auto count = [&textures](const std::shared_ptr<Texture>& texture) {
    if (texture) ++textures.try_emplace(texture.get(), texture, 0).first->second.second;
  };
  // Pictures in `added_` are not counted, so a texture kept there looks held from outside and is
  // not released.
  for (const auto& [path, picture] : loaded_) count(picture.texture);
  for (const Sheet& sheet : sheets_) count(sheet.texture);

  const double now = scheduler().now();
  std::set<const Texture*> idle;
  for (const auto& [key, entry] : textures) {
    const auto& [texture, own] = entry;
    const auto held = last_held_.find(texture);
    if (held == last_held_.end()) continue;  // never handed out
    // The 1 is the reference in `textures`. A sheet with three loaded frames has 4 of the cache's
    // own, so a use count of 5 means nobody else holds it and 6 means somebody does, which starts
    // its idle time afresh.
    if (texture.use_count() - 1 > own) {
      held->second = now;
    } else if (now - held->second >= IDLE_SECONDS) {
      idle.insert(key);
    }
  }
  // The local references must go before the caches let go, or the idle textures would still be
  // alive when the last line looks for expired ones.
  textures.clear();
  std::erase_if(loaded_, [&idle](const auto& entry) { return idle.contains(entry.second.texture.get()); });
  for (Sheet& sheet : sheets_) {
    if (idle.contains(sheet.texture.get())) sheet.texture.reset();
  }
  std::erase_if(last_held_, [](const auto& entry) { return entry.first.expired(); });
}

PictureCache& pictures() { return service<PictureCache>(); }

}  // namespace tarvo
