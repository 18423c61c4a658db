// The mark of a place in a ranking: the medal of the first three, "No.N" beyond them, and for a place of 0 or below,
// which the server sends for a player it ranks nowhere, the words for being unranked.
#pragma once

#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace tarvo::utils {

void setRankTextOrSprite(int rank, Text& text, Image& sprite);

}  // namespace tarvo::utils
