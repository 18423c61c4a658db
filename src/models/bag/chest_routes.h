// The opening of a reward chest, and a look into one that is not yet earned.
#pragma once

#include <optional>
#include <string>

#include "base/lifetime.h"
#include "frame/route.h"
#include "models/bag/bag_item.h"

namespace tarvo {

class Text;

enum ChestType {
  CHEST_TYPE_BRONZE = 1,
  CHEST_TYPE_SILVER = 2,
  CHEST_TYPE_GOLD = 3,
  CHEST_TYPE_GEM = 4,
  CHEST_TYPE_TRIAL_SILVER = 22,
};

struct ChestOpenArgs {
  ItemList items{};  // which the player holds already
  int chest_type = 0;
  Callback<> end_cb_func{};
};
inline constexpr Route<ChestOpenArgs> CHEST_OPEN_LAYER{"app.views.common.ChestOpenLayer"};

// A title that counts down: `format` holds the fields of the time left ("%02h:%02m:%02s") and may hold markup.
struct TitleCountDown {
  double seconds = 0;
  std::string format{};
};

struct ChestPreviewArgs {
  std::string title{};
  ItemList items{};
  Callback<Text&> fill_title{};                      // in place of `title`
  std::optional<TitleCountDown> title_count_down{};  // likewise
};
inline constexpr Route<ChestPreviewArgs> CHEST_PREVIEW_LAYER{"app.views.common.ChestPreviewLayer"};

}  // namespace tarvo
