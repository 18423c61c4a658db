/*
 * Plays sounds on a fixed set of mixer channels and keeps its own record of which voice was last
 * put on each. Starting a sound finds its file, picks a channel, loads the chunk through the
 * device's cache and notes the voice under a new id; later calls look the channel up by that id.
 * Where no device is open the record alone decides what counts as playing. Opening a device drops
 * the record.
 */
#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <utility>

#ifdef __linux__
#include <dlfcn.h>
#endif

#include "base/log.h"
#include "base/resources.h"
#include "base/runtime.h"

namespace tarvo {
namespace {

// Both the number of channels the mixer is given and the range `freeChannel` searches, so the two
// cannot differ.
constexpr int CHANNELS = 32;
constexpr int SAMPLE_RATE = 44100;
// At 44100 samples a second, 1024 samples are about 23 ms of sound.
constexpr int BUFFER_SAMPLES = 1024;

// Out-of-range volumes are clamped first, as the mixer takes a negative one for a question and
// changes nothing. With a maximum of 128, 0.5 gives 64 and 1.7 gives 128.
int mixerVolume(double volume) { return static_cast<int>(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME); }

std::optional<Path> findSound(std::string_view path) {
  std::optional<Path> file = resources().find(Path(path).replace_extension(".wav").generic_string());
  if (!file) logError("missing sound {}", path);
  return file;
}

#ifdef __linux__
void logAlsa(const char* file, int line, const char* function, int error, const char* format, ...) {
  std::array<char, 512> text{};
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text.data(), text.size(), format, arguments);
  va_end(arguments);
  logDebug("ALSA {}:{} {}: {} ({})", file ? file : "", line, function ? function : "", text.data(), error);
}
#endif

// Without a sound card, ALSA writes each step of its failed search to the standard error: that goes to the debug log
// instead. The library stays loaded, as the mixer keeps it anyway.
void quietAlsa() {
#ifdef __linux__
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  // Static, so that repeated attempts to open a device load the library once.
  static void* const library = dlopen("libasound.so.2", RTLD_LAZY);
  if (!library) return;
  if (const auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(library, "snd_lib_error_set_handler"))) {
    setHandler(&logAlsa);
  }
#endif
}

}  // namespace

// Exists only while the mixer is open, so a null `device_` is the test for silence throughout.
struct Audio::Device {
  struct FreeChunk {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
  };

  // The order matters: no channel may still play a chunk that is freed, and the chunks must go
  // before the mixer closes. Left to the member's own destructor, they would be freed after it.
  ~Device() {
    Mix_HaltChannel(-1);
    chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  Mix_Chunk* chunk(const Path& file) {
    // A file that fails to load keeps its null entry, so it is neither tried nor logged again
    // while this device lives.
    const auto [entry, is_new] = chunks.try_emplace(file);
    if (is_new) {
      entry->second.reset(Mix_LoadWAV(file.c_str()));
      if (!entry->second) logError("{}: {}", file.string(), Mix_GetError());
    }
    return entry->second.get();
  }

  std::map<Path, std::unique_ptr<Mix_Chunk, FreeChunk>> chunks;
};

// Defined here rather than in the header because destroying `device_` needs the complete `Device`.
Audio::Audio() = default;
Audio::~Audio() = default;

bool Audio::openDevice() {
  if (device_) return true;
  quietAlsa();
  const bool initialized = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!initialized || Mix_OpenAudio(SAMPLE_RATE, MIX_DEFAULT_FORMAT, 2, BUFFER_SAMPLES) != 0) {
    static bool told = false;  // once a process: a relaunch tries again quietly
    logMessage(std::exchange(told, true) ? LogLevel::Debug : LogLevel::Info,
               fmt::format("playing without sound: {}", SDL_GetError()));
    // Undoes the initialisation where only the mixer failed to open.
    if (initialized) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(CHANNELS);
  device_ = std::make_unique<Device>();
  // Voices noted during silence were never started on the mixer, so they are dropped and their ids
  // no longer match. A caller that wants them to go on must ask `playing()` before opening.
  channels_.clear();
  return true;
}

std::optional<AudioId> Audio::play(std::string_view path, bool looping, double volume) {
  const std::optional<Path> file = findSound(path);
  const std::optional<int> channel = freeChannel();
  // A one-shot that cannot be heard now is not worth hearing later.
  if (!file || !channel || (paused_ && !looping)) return std::nullopt;
  if (device_) {
    Mix_Chunk* chunk = device_->chunk(*file);
    // Set before the sound starts, or its first moments would have the volume of the channel's
    // former sound.
    Mix_Volume(*channel, mixerVolume(volume));
    if (!chunk || Mix_PlayChannel(*channel, chunk, looping ? -1 : 0) < 0) return std::nullopt;
    // A looping sound asked for during a pause is started and held at once, so that `resumeAll`
    // sets it going.
    if (paused_) Mix_Pause(*channel);
  }
  // Ids count up from 1, so a smaller id means an older sound; `playing` and `freeChannel` rely on
  // that.
  const auto id = static_cast<AudioId>(++last_id_);
  // Replaces the record of any sound that had this channel, whose id then finds nothing.
  channels_[*channel] = {id, {std::string(path), looping, volume}};
  return id;
}

void Audio::preload(std::string_view path) {
  if (const std::optional<Path> file = findSound(path); file && device_) device_->chunk(*file);
}

void Audio::setVolume(AudioId id, double volume) {
  const std::optional<int> channel = channelOf(id);
  if (!channel) return;
  channels_[*channel].voice.volume = volume;
  if (device_) Mix_Volume(*channel, mixerVolume(volume));
}

void Audio::stop(AudioId id) {
  const std::optional<int> channel = channelOf(id);
  if (!channel) return;
  channels_.erase(*channel);
  if (device_) Mix_HaltChannel(*channel);
}

void Audio::pauseAll() {
  paused_ = true;
  if (device_) Mix_Pause(-1);
}

void Audio::resumeAll() {
  paused_ = false;
  if (device_) Mix_Resume(-1);
}

std::vector<Audio::Voice> Audio::playing() const {
  // Sorted by id, which is by age, since the channel numbers say nothing about the order of
  // starting. Sounds that have ended are still in `channels_` and are passed over.
  std::map<AudioId, Voice> by_age;
  for (const auto& [number, channel] : channels_) {
    if (isBusy(number)) by_age[channel.id] = channel.voice;
  }
  std::vector<Voice> voices;
  for (const auto& [id, voice] : by_age) voices.push_back(voice);
  return voices;
}

// An ended sound is still found until its channel is taken again, so changing or stopping it then
// does no harm.
std::optional<int> Audio::channelOf(AudioId id) const {
  for (const auto& [number, channel] : channels_) {
    if (channel.id == id) return number;
  }
  return std::nullopt;
}

// An idle channel, else the one whose one-shot began longest ago.
std::optional<int> Audio::freeChannel() const {
  std::optional<int> oldest;
  for (int number = 0; number < CHANNELS; ++number) {
    if (!isBusy(number)) return number;
    // `at` cannot throw here: a channel counts as busy only if it has an entry.
    const Channel& channel = channels_.at(number);
    // Looping sounds are not displaced; if all 32 channels loop, nothing is free and `play` gives
    // up.
    if (!channel.voice.looping && (!oldest || channel.id < channels_.at(*oldest).id)) oldest = number;
  }
  return oldest;
}

// Without a device nothing ever ends by itself, so an entry is enough. With one, a paused channel
// still counts as playing and is not taken for idle.
bool Audio::isBusy(int channel) const { return channels_.contains(channel) && (!device_ || Mix_Playing(channel)); }

Audio& audio() { return service<Audio>(); }

}  // namespace tarvo
