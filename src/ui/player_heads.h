// A player's head picture and its frame, from the number of config/head_info.h.
#pragma once

#include <cstdint>

#include "config/art_constants.h"
#include "config/head_info.h"
#include "engine/widgets/image.h"

namespace tarvo::utils {

// Given the player's `uid`, a head that asks for it turns into the downloaded picture when that is there, unless it
// has left the scene by then.
void setPlayerHeadSprite(Panel& image, int head_info, std::int64_t uid = 0,
                         std::string_view art_type = ART_TYPE::HERO_ICON_SMALL);
std::shared_ptr<Image> newPlayerHeadSprite(int head_info, std::int64_t uid = 0,
                                           std::string_view art_type = ART_TYPE::HERO_ICON_SMALL);
// Takes a frame id or a whole head info. False if the frame has no picture.
bool setHeadFrameSprite(Panel& image, int frame_or_head_info);

// Fills a <PlayerHead> of a layout: its picture and its frame.
void setPlayerHead(Panel& head, int head_info, std::int64_t uid = 0);

}  // namespace tarvo::utils
