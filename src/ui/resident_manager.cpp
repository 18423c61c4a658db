/*
 * Keeps two jobs apart: loadResource fills the layout, picture or sound cache and records nothing,
 * while setResident records a path under its type and loads it only on request. checkResident
 * answers from that record alone, so true does not mean that the resource is loaded.
 */
#include "ui/resident_manager.h"

#include "base/log.h"
#include "base/runtime.h"
#include "engine/layout/layout.h"
#include "engine/picture.h"
#include "frame/sound_manager.h"
#include "ui/puppets/puppet.h"

namespace tarvo {
namespace {

// The type is part of the key, so a path registered under one type is not found under another.
std::string buildResidentName(std::string_view path, std::string_view type) { return fmt::format("{}|{}", type, path); }

}  // namespace

bool ResidentManager::loadResource(std::string_view path, std::string_view type) {
  if (type == RES_TYPE::CSB || type == RES_TYPE::SWF) {
    if (const std::string layout = utils::puppetLayout(path); layouts().exists(layout)) layouts().preload(layout);
  } else if (type == RES_TYPE::TEXTURE) {
    if (pictures().has(path)) pictures().preload(path);
  } else if (type == RES_TYPE::SOUND) {
    soundManager().preloadSound(path);
  } else {
    return false;
  }
  logDebug("[ResidentManager] {} : {}", type, path);
  return true;
}

std::string_view ResidentManager::typeOf(std::string_view path) {
  // The folder is tested before the ending: "flash/a.png" is SWF, not TEXTURE.
  if (path.starts_with("flash/")) return RES_TYPE::SWF;
  if (path.ends_with(".png") || path.ends_with(".jpg")) return RES_TYPE::TEXTURE;
  if (path.ends_with(".mp3")) return RES_TYPE::SOUND;
  return path.ends_with(".plist") ? RES_TYPE::PLIST : RES_TYPE::CSB;
}

void ResidentManager::setResident(std::string_view path, std::string_view type, bool load_now) {
  resident_list_.insert(buildResidentName(path, type));
  if (load_now) loadResource(path, type);
}

bool ResidentManager::checkResident(std::string_view path, std::string_view type) const {
  return resident_list_.contains(buildResidentName(path, type));
}

ResidentManager& residentManager() { return service<ResidentManager>(); }

}  // namespace tarvo
