// What all owned lords add up to and what a point of each is worth in battle; and a lord's bonuses at each star.
#include <cmath>

#include "config/battle_codes.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/laird_attr_config.h"
#include "config/tables/laird_data_config.h"
#include "config/tables/skill_data_config.h"
#include "config/tables/unit_info_config.h"
#include "models/deck/deck_proxy.h"
#include "models/laird/laird_feature.h"
#include "models/laird/routes.h"
#include "ui/cards/laird_previews.h"
#include "ui/icons.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/laird/laird_views.h"

namespace tarvo::laird {
namespace {

// A property goes by different names in different places, and a row ties them together: "atk" in
// the star table is "ad" in node names, and "apdef" is "armp". total is a pointer to member, so
// totals.*property.total picks the matching sum without a switch.
struct PropertyKey {
  std::string_view key;   // of the star table
  std::string_view node;  // of the layout
  int attr_type;          // of the attribute table
  int LairdProperty::*total;
};
// The order matters: updateLayer numbers Text_pro1 to Text_pro4 by position here, whereas it finds
// its other nodes by name.
constexpr PropertyKey PROPERTIES[] = {{"atk", "ad", LORD_ATTR_ATK, &LairdProperty::atk},
                                      {"def", "arm", LORD_ATTR_DEF, &LairdProperty::def},
                                      {"ap", "ap", LORD_ATTR_AP, &LairdProperty::ap},
                                      {"apdef", "armp", LORD_ATTR_APDEF, &LairdProperty::apdef}};

// A key without a text gives an empty name, because hasText is asked before tr.
std::string nameOf(std::string_view key) {
  const std::string text_key = fmt::format("LAIRD_PROPERTY_NAME_{}", key);
  return hasText(text_key) ? tr(text_key) : "";
}

class LairdPropertyLayer final : public View<LairdPropertyPreviewArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "laird/LairdPropertyPreviewLayer.csb", .full_screen = true};

 private:
  void onCreate() override {
    onTap("UI_Layer", [this] { closeMe(); });
  }

  void startView(const LairdPropertyPreviewArgs& args) override {
    cb_func_ = args.cb_func;
    updateLayer();
    showWithLayer();
  }

  void updateLayer() {
    const LairdProperty totals = retrieveDeckProxy().getLairdProperty();
    int line = 1;
    for (const PropertyKey& property : PROPERTIES) {
      const int total = totals.*property.total;
      get<Text>(fmt::format("Text_laird_{}_1", property.node)).setText(std::to_string(total));
      get<Text>(fmt::format("Text_laird_{}_2", property.node)).setText("0");
      get<Text>(fmt::format("Text_laird_{}_3", property.node)).setText(std::to_string(total));
      get<Text>(fmt::format("Text_pro{}", line++)).setText(nameOf(property.key));
      get<Text>(fmt::format("shrinkText_Label_{}_info", property.node))
          .setText(tr("LAIRD_PROPERTY_LABEL", nameOf(property.key)));
    }
    for (const LairdAttrRow& row : configReader().rows(LAIRD_ATTR_CONFIG)) {
      // Rows whose type is not among the four properties are passed over. If two rows share a
      // type, the later one overwrites the text of the earlier.
      const auto found = std::ranges::find(PROPERTIES, row.type, &PropertyKey::attr_type);
      if (found == std::end(PROPERTIES)) continue;
      // The value is in hundredths of a percent: 1250.7 is floored to 1250, divided to 12.5 and
      // printed as 12.5%. 1200 prints as 12%, since %g drops trailing zeros.
      get<Text>(fmt::format("Text_{}_add_info", found->node))
          .setText(formatText("%g%%", std::floor(row.value) / 100) +
                   tr(fmt::format("LAIRD_PROPERTY_ADDITION_NAME_{}", found->key)));
    }
  }

  // LairdScene passes a callback that hides its Sprite_tips_light, so the layer has to be left
  // through here; a plain close would leave that light on.
  void closeMe() {
    Callback<> then = std::move(cb_func_);
    if (then) then();
    close();
  }

  Callback<> cb_func_;
};

class LairdStarPreviewLayer final : public View<LairdStarPreviewArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "laird/LairdStarPreviewLayer.csb", .full_screen = true};

 private:
  void onCreate() override { closeOnTap({"UI_Layer"}); }

  // A star without a row is skipped and its nodes stay as the layout has them. A star that has a
  // row but only one bonus gets its second icon and text hidden.
  void startView(const LairdStarPreviewArgs& args) override {
    for (int star = 1; star <= LAIRD_MAX_STAR; ++star) {
      if (!utils::getLairdDataConfigByIDAndStar(args.laird_id, star)) continue;
      const std::vector<LairdBonus> bonuses = utils::getLairdProKeyMap(args.laird_id, star);
      for (std::size_t k = 0; k < 2; ++k) {
        showBonus(get<Image>(fmt::format("Sprite_star{}_pro{}", star, k + 1)),
                  get<Text>(fmt::format("Text_star{}_pro_{}", star, k + 1)),
                  k < bonuses.size() ? &bonuses[k] : nullptr);
      }
    }
    showWithLayer();
  }
};

}  // namespace

void registerPreviews(ViewRegistry& views) {
  // The skill and character previews take the same argument type, so one factory serves both.
  const auto sample_lord = [] { return LairdUnitArgs{.unit = DeckProxy::makeUnitDataByID(514)}; };
  views.add<LairdPropertyLayer>(LAIRD_PROPERTY_PREVIEW_LAYER);
  views.add<LairdStarPreviewLayer>(LAIRD_STAR_PREVIEW_LAYER, [] { return LairdStarPreviewArgs{.laird_id = 514}; });
  views.add<LairdSkillPreviewLayer>(LAIRD_SKILL_PREVIEW_LAYER, sample_lord);
  views.add<LairdCharacterPreviewLayer>(LAIRD_CHARACTER_PREVIEW_LAYER, sample_lord);
}

}  // namespace tarvo::laird
