// The one number that holds a player's head picture, its frame, and whether a downloaded picture replaces it.
#pragma once

namespace tarvo {

// Each constant is the size of a field's decimal slot, so head ids stay below 1000, frame ids
// below 10000 and custom values below 10; a larger value would spill into the next field.
inline constexpr int PLAYER_HEAD_MAX_INFO_HEAD = 1000;
inline constexpr int PLAYER_HEAD_MAX_INFO_FRAME = 10000;
inline constexpr int PLAYER_HEAD_MAX_INFO_CUSTOM = 10;
inline constexpr int PLAYER_HEAD_INFO_FRAME_ID_DEFAULT = 2001;
inline constexpr int PLAYER_HEAD_INFO_CUSTOM_DEFAULT = 0;
inline constexpr int PLAYER_HEAD_INFO_CUSTOM_FACEBOOK = 1;

namespace utils {

// Head 12 with frame 2003 and custom 1 packs as 12 + (2003 + 10000) * 1000 = 12003012.
constexpr int makePlayerHeadInfo(int head_id, int frame_id = 0, int custom = PLAYER_HEAD_INFO_CUSTOM_DEFAULT) {
  return head_id + (frame_id + custom * PLAYER_HEAD_MAX_INFO_FRAME) * PLAYER_HEAD_MAX_INFO_HEAD;
}

constexpr int getPlayerHeadID(int info) { return info % PLAYER_HEAD_MAX_INFO_HEAD; }

constexpr int getPlayerHeadFrameID(int info) {
  const int frame_id = info / PLAYER_HEAD_MAX_INFO_HEAD % PLAYER_HEAD_MAX_INFO_FRAME;
  return frame_id > 0 ? frame_id : PLAYER_HEAD_INFO_FRAME_ID_DEFAULT;
}

constexpr int getPlayerHeadCustom(int info) {
  return info / (PLAYER_HEAD_MAX_INFO_HEAD * PLAYER_HEAD_MAX_INFO_FRAME) % PLAYER_HEAD_MAX_INFO_CUSTOM;
}

// A frame of 0 is not kept: it reads as the default and is written back as such, so 12 with custom
// 1 becomes 12001012.
constexpr int setPlayerHeadCustom(int info, int custom = PLAYER_HEAD_INFO_CUSTOM_DEFAULT) {
  return makePlayerHeadInfo(getPlayerHeadID(info), getPlayerHeadFrameID(info), custom);
}

}  // namespace utils
}  // namespace tarvo
