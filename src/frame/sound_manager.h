// All music and sound effects, by their file names under sound/, and the player's two switches.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/audio.h"

namespace tarvo {

class SoundManager {
 public:
  SoundManager();

  // One track loops at a time. With music off it is remembered, and starts when music is switched on.
  void playBgMusic(std::string_view name);
  void stopBgMusic();

  // Nothing plays with effects off, or for the names "" and "none".
  std::optional<AudioId> playEffect(std::string_view name);
  void playHeroVoice(std::string_view name);
  void stopEffect(AudioId id);

  bool bgMusicEnabled() const { return bg_enable_; }
  bool effectSoundEnabled() const { return effect_enable_; }
  void setBgMusicEnable(bool on);
  void setEffectSoundEnable(bool on);
  void saveSoundConfig();

  void preloadMusic(std::string_view name) { preloadSound(name); }
  void preloadSound(std::string_view name);
  static std::string musicPath(std::string_view name);

  void enterBackground();
  void enterForeground();

 private:
  void initConfig();
  void adjustVolume();
  void stopTrack();
  void restartTrack();

  bool bg_enable_ = true;
  bool effect_enable_ = true;
  std::string bg_music_name_;
  std::optional<AudioId> cur_bgm_id_;
};

SoundManager& soundManager();

}  // namespace tarvo
