/*
 * Shows either the sprite or the text and hides the other, so the same pair can be set again for
 * another rank.
 */
#include "ui/rank_mark.h"

#include <fmt/format.h>

#include "config/client_localize.h"

namespace tarvo::utils {

void setRankTextOrSprite(int rank, Text& text, Image& sprite) {
  const bool medal = rank >= 1 && rank <= 3;
  sprite.setVisible(medal);
  text.setVisible(!medal);
  if (medal) return sprite.setImage(fmt::format("s_common_rank_{}.png", rank));
  text.setText(rank <= 0 ? tr("ACTIVITY_FOREVER_FIGHT_UNOPEN_DES") : fmt::format("No.{}", rank));
}

}  // namespace tarvo::utils
