/*
 * Opens a dialogue with its text read from the resources, and plays recorded voices one at a time.
 * Both play functions build a file name through playVoice(), which stops the voice kept in
 * StoryVoice before it starts the next.
 */
#include "models/guide/story.h"

#include <fmt/format.h>

#include "base/resources.h"
#include "base/runtime.h"
#include "frame/sound_manager.h"

namespace tarvo::utils {
namespace {

struct StoryVoice {
  std::optional<AudioId> playing;
};

void playVoice(std::string_view stem, int number) {
  const std::string name = fmt::format("guide_voice/{}_{:02}", stem, number);
  if (!resources().exists("sound/" + name + ".wav") && !resources().exists("sound/" + name + ".mp3")) return;
  stopStoryEffect();
  service<StoryVoice>().playing = soundManager().playEffect(name + ".mp3");
}

}  // namespace

bool showStory(std::string_view file_name, Callback<> on_end) {
  std::optional<std::string> text = resources().read(fmt::format("story/{}", file_name));
  if (!text) return false;
  openView(
      STORY_LAYER,
      {.story_content = std::move(*text), .story_file_name = std::string(file_name), .callback = std::move(on_end)});
  return true;
}

void playStoryEffect(std::string_view story_file_name, int line) {
  playVoice(story_file_name.substr(0, story_file_name.find('.')), line);
}

void playOpenEffect(int section, int step) { playVoice(fmt::format("open_{}", section), step); }

void stopStoryEffect() {
  // The id is cleared as it is taken, so a second call finds nothing to stop.
  if (const auto voice = std::exchange(service<StoryVoice>().playing, std::nullopt)) soundManager().stopEffect(*voice);
}

}  // namespace tarvo::utils
