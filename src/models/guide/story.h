// Opens the dialogues of story/, and plays the voices that go with their lines.
#pragma once

#include <string>
#include <string_view>

#include "base/lifetime.h"
#include "frame/route.h"

namespace tarvo {

struct StoryArgs {
  std::string story_content{};
  std::string story_file_name{};
  double time_auto_next = 20;  // seconds
  Callback<> callback{};
};
inline constexpr Route<StoryArgs> STORY_LAYER{"app.views.common.StoryLayer"};

namespace utils {

// False, and no callback, when there is no such file ("1001.txt").
bool showStory(std::string_view file_name, Callback<> on_end = {});

// One voice speaks at a time. A line without a recording leaves the present one alone.
void playStoryEffect(std::string_view story_file_name, int line);
void playOpenEffect(int section, int step);
void stopStoryEffect();

}  // namespace utils
}  // namespace tarvo
