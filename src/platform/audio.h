// Plays sounds by resource path. Until a device is opened it is silent but otherwise the same: it hands out ids and
// reports missing files. Whatever extension a path has, the WAV file of that name is played.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

enum class AudioId {};

class Audio {
 public:
  struct Voice {
    std::string path;
    bool looping = false;
    double volume = 1;
  };

  Audio();
  ~Audio();

  // Answers false, and stays silent, on a machine without sound.
  bool openDevice();

  // Nothing for a missing or unreadable file, which is logged, and for a one-shot while all is paused.
  std::optional<AudioId> play(std::string_view path, bool looping = false, double volume = 1);
  void preload(std::string_view path);
  void setVolume(AudioId id, double volume);
  void stop(AudioId id);
  void pauseAll();
  void resumeAll();
  bool isPaused() const { return paused_; }

  // What is playing, oldest first. Without a device a one-shot stays listed until its channel is needed.
  std::vector<Voice> playing() const;

 private:
  struct Device;
  struct Channel {
    AudioId id{};
    Voice voice;
  };

  std::optional<int> channelOf(AudioId id) const;
  std::optional<int> freeChannel() const;
  bool isBusy(int channel) const;

  std::unique_ptr<Device> device_;
  std::map<int, Channel> channels_;
  int last_id_ = 0;
  bool paused_ = false;
};

Audio& audio();

}  // namespace tarvo
