/*
 * Turns a picture's name and art type into a path, and loads or shows the picture found there. The
 * functions that take a name go through findFile, which tries several file types, and most then
 * hand the path to their counterpart that takes one. The last part keeps a shared list of the
 * language's sheet files, which has to be recorded before the questions about it can be answered
 * with yes.
 */
#include "ui/art_files.h"

#include <algorithm>
#include <iterator>

#include "base/log.h"
#include "base/runtime.h"
#include "base/scheduler.h"
#include "engine/picture.h"

namespace tarvo::utils {
namespace {

// Owns the callbacks waiting for the next frame, so that loading needs no node from its caller.
struct PendingLoads : Owner {};

}  // namespace

std::string getResourceDir(std::string_view art_type) { return fmt::format("{}{}", ART_DIR, art_type); }

std::string getResourcePath(std::string_view name, std::string_view art_type) {
  return getResourceDir(art_type).append(name);
}

std::optional<std::string> findFile(std::string_view name, std::string_view art_type, std::string_view postfix) {
  // The frames of a sheet are known by the paths that they would have as loose files.
  for (const std::string_view candidate : {postfix, ART_POSTFIX::PNG, ART_POSTFIX::JPG}) {
    std::string path = fmt::format("{}.{}", getResourcePath(name, art_type), candidate);
    if (!candidate.empty() && pictures().has(path)) return path;
  }
  logError("utils.findFile cannot find {} in {}", name, art_type);
  return std::nullopt;
}

bool loadResourceByPath(std::string_view path, Callback<> on_loaded) {
  if (!pictures().preload(path)) return false;
  // Even when the picture is ready at once the callback waits a frame, so the caller has its
  // return value before the callback runs.
  if (on_loaded) scheduler().nextFrame(service<PendingLoads>(), std::move(on_loaded));
  return true;
}

bool loadResourceByName(std::string_view name, std::string_view art_type, Callback<> on_loaded,
                        std::string_view postfix) {
  const auto path = findFile(name, art_type, postfix);
  // A name that was not found stops here, already logged by findFile, and the callback is dropped.
  return path && loadResourceByPath(*path, std::move(on_loaded));
}

namespace {

// The picture store answers an empty name for a picture on no sheet, which becomes nothing here.
std::optional<std::string> sheetOf(std::string_view path) {
  std::string sheet = pictures().sheetFile(path);
  return sheet.empty() ? std::nullopt : std::optional(std::move(sheet));
}

}  // namespace

PlacedSprite newSpriteByPath(std::string_view path) { return {makeNode<Sprite>(path), sheetOf(path)}; }

std::optional<std::string> setSpriteByPath(Sprite& sprite, std::string_view path) {
  sprite.setPicture(path);
  return sheetOf(path);
}

std::shared_ptr<Sprite> newSprite(std::string_view name, std::string_view art_type, std::string_view postfix) {
  return makeNode<Sprite>(findFile(name, art_type, postfix).value_or(""));
}

void setSprite(Sprite& sprite, std::string_view name, std::string_view art_type, std::string_view postfix) {
  // The sprite is touched only after a path is found, which is how it keeps its old picture
  // otherwise.
  if (const auto path = findFile(name, art_type, postfix)) setSpriteByPath(sprite, *path);
}

void setSprite(Panel& image, std::string_view name, std::string_view art_type, std::string_view postfix) {
  if (const auto path = findFile(name, art_type, postfix)) image.setImage(*path);
}

namespace {

// Empty until recorded, and until then no sheet or picture counts as the language's.
struct LangResTextures {
  std::vector<std::string> names;
};

}  // namespace

void recordLangResTextures() {
  std::vector<std::string>& names = service<LangResTextures>().names;
  // Recording again replaces the list, so sheets from an earlier recording do not linger.
  names.clear();
  for (const std::string_view sheet : {"res", "res2", "res3"})
    std::ranges::copy(pictures().sheetFiles(sheet), std::back_inserter(names));
}

bool isLangResTexture(std::string_view sheet_file) {
  const std::vector<std::string>& names = service<LangResTextures>().names;
  // A loose picture has an empty sheet name, which must not match.
  return !sheet_file.empty() && std::ranges::find(names, sheet_file) != names.end();
}

bool isLangResPicture(std::string_view path) {
  // With nothing recorded the answer is no, without looking up the picture's sheet.
  return !service<LangResTextures>().names.empty() && isLangResTexture(pictures().sheetFile(path));
}

}  // namespace tarvo::utils
