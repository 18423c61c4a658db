/*
 * Plays one looping background track and separate effects, each kind behind a switch kept in the
 * settings. The name of the wanted track is held apart from the id of the playing one: while music
 * is off the name is still recorded, and switching it on starts that track.
 */
#include "frame/sound_manager.h"

#include "base/log.h"
#include "base/runtime.h"
#include "platform/settings_store.h"

namespace tarvo {
namespace {

constexpr double MUSIC_VOLUME = 0.7;
constexpr const char* INIT_KEY = "sound_init";
constexpr const char* MUSIC_KEY = "bg_music_enable";
constexpr const char* EFFECTS_KEY = "effect_sound_enable";

bool namesSound(std::string_view name) { return !name.empty() && name != "none"; }

}  // namespace

SoundManager::SoundManager() { initConfig(); }

void SoundManager::initConfig() {
  SettingsStore& settings = settingsStore();
  // Until the marker is set, both switches are written as on; later starts leave the stored
  // choices alone.
  if (!settings.getBool(INIT_KEY)) {
    for (const char* key : {INIT_KEY, MUSIC_KEY, EFFECTS_KEY}) settings.setBool(key, true);
  }
  bg_enable_ = settings.getBool(MUSIC_KEY, true);
  effect_enable_ = settings.getBool(EFFECTS_KEY, true);
}

void SoundManager::playBgMusic(std::string_view name) {
  // Asking for the current track again lets it play on instead of starting it over.
  if (name == bg_music_name_) return;
  bg_music_name_ = name;
  restartTrack();
}

void SoundManager::stopBgMusic() {
  bg_music_name_.clear();
  stopTrack();
}

void SoundManager::stopTrack() {
  // The id is cleared as it is taken, so a second call stops nothing.
  if (const auto id = std::exchange(cur_bgm_id_, std::nullopt)) audio().stop(*id);
}

void SoundManager::restartTrack() {
  stopTrack();
  if (bg_enable_ && !bg_music_name_.empty()) cur_bgm_id_ = audio().play(musicPath(bg_music_name_), true, MUSIC_VOLUME);
}

std::optional<AudioId> SoundManager::playEffect(std::string_view name) {
  return effect_enable_ && namesSound(name) ? audio().play(musicPath(name)) : std::nullopt;
}

void SoundManager::playHeroVoice(std::string_view name) {
  // Tested before the prefix is added, since "hero_voice/none" would pass the test in
  // playEffect().
  if (namesSound(name)) playEffect("hero_voice/" + std::string(name));
}

void SoundManager::stopEffect(AudioId id) { audio().stop(id); }

void SoundManager::setBgMusicEnable(bool on) {
  // Only a real change restarts or stops the track; setting the same value again does not
  // interrupt it.
  if (std::exchange(bg_enable_, on) != on) restartTrack();
  settingsStore().setBool(MUSIC_KEY, on);
}

void SoundManager::setEffectSoundEnable(bool on) {
  effect_enable_ = on;
  settingsStore().setBool(EFFECTS_KEY, on);
}

void SoundManager::saveSoundConfig() {
  settingsStore().setBool(MUSIC_KEY, bg_enable_);
  settingsStore().setBool(EFFECTS_KEY, effect_enable_);
  adjustVolume();
}

void SoundManager::adjustVolume() {
  if (cur_bgm_id_) audio().setVolume(*cur_bgm_id_, bg_enable_ ? MUSIC_VOLUME : 0);
}

void SoundManager::preloadSound(std::string_view name) { audio().preload(musicPath(name)); }

std::string SoundManager::musicPath(std::string_view name) { return "sound/" + std::string(name); }

void SoundManager::enterBackground() {
  logInfo("SoundManager:enterBackground");
  audio().pauseAll();
}

void SoundManager::enterForeground() {
  logInfo("SoundManager:enterForeground");
  audio().resumeAll();
}

SoundManager& soundManager() { return service<SoundManager>(); }

}  // namespace tarvo
