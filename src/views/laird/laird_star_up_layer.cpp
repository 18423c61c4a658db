// A lord's new star: its stars and two bonuses before and after, counting up, and the character skill that the star
// opens. A tap speeds the animation up; once it has ended, a tap closes the layer.
#include "config/client_localize.h"
#include "config/constants.h"
#include "config/tables/laird_data_config.h"
#include "config/tables/skill_data_config.h"
#include "frame/sound_manager.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/routes.h"
#include "ui/art_files.h"
#include "ui/icons.h"
#include "ui/stars.h"
#include "ui/text_effects.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/laird/laird_views.h"

namespace tarvo::laird {
namespace {

// Added to the star to get a slot counted from 1: star 1 gives slot 3, which is skills[2].
constexpr int SKILL_SLOT_BEFORE_CHARACTER = 2;
constexpr double LEAST_STEP = 0.2;
constexpr int STEPS = 12;

// Timeline events drive the sequence. "action" plays first; its "startStar" event starts the gold
// star and its "line1" event starts the counting. The gold star's "next" event leads to "skill",
// then "text", then finish, which loops "light" and lets a tap close the layer.
class LairdStarUpLayer final : public View<CardUpArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "laird/LairdStarUpLayer.csb", .full_screen = true};

 private:
  void onCreate() override {
    // Read before any tap can change the speed; panelClick multiplies it and finish restores it.
    base_speed_ = timeline().timeSpeed();
    onTap("UI_Layer", [this] { panelClick(); });
    timeline().onEvent("startStar", *this, [this] { startStar(); });
    timeline().onEvent("line1", *this, [this] { countUp(); });
  }

  void startView(const CardUpArgs& args) override {
    unit_ = args.unit_data;
    if (!unit_) return;
    // The unit already has its new star, so the old state is star - 1. The lower bound of 1 keeps
    // that from going below 0.
    const int star = std::clamp(unit_->star, 1, LAIRD_MAX_STAR);
    if (unit_->info) {
      for (const std::string_view node : {"Sprite_laird_old", "Sprite_laird_new"})
        utils::setSprite(get<Image>(node), unit_->info->icon_res + "_big", ART_TYPE::HERO_ICON_BIG);
    }
    const std::vector<LairdBonus> old_bonuses = utils::getLairdProKeyMap(unit_->id, star - 1);
    for (std::size_t k = 0; k < 2; ++k) {
      const std::string n = std::to_string(k + 1);
      const bool shown = k < old_bonuses.size();
      for (const std::string_view node : {"Sprite_pro_", "Label_pro_", "Text_pro_", "Sprite_arrow_", "Text_pro_new_"})
        get(std::string(node) + n).setVisible(shown);
      if (!shown) continue;
      const LairdBonus& bonus = old_bonuses[k];
      const LairdDataRow* next = utils::getLairdDataConfigByIDAndStar(unit_->id, star);
      // Without a row for the new star the value stays as it was, and the counter has nothing to
      // count.
      const int after = next ? valueOf(*next, bonus.key) : bonus.value;
      (k == 0 ? old_pro1_ : old_pro2_) = bonus.value;
      (k == 0 ? new_pro1_ : new_pro2_) = after;
      utils::setLairdPropertyIcon(get<Image>("Sprite_pro_" + n), bonus.key);
      const std::string key = fmt::format("LAIRD_PROPERTY_NAME_{}", bonus.key);
      get<Text>("Label_pro_" + n).setText(hasText(key) ? tr(key) : "");
      get<Text>("Text_pro_" + n).setText(std::to_string(bonus.value));
      // The new value starts out equal to the old one; countUp raises it later.
      get<Text>("Text_pro_new_" + n).setText(std::to_string(bonus.value));
    }
    utils::setLairdBigStar(*this, "Sprite_old_star", star - 1, LAIRD_MAX_STAR);
    utils::setLairdBigStar(*this, "Sprite_new_star", star - 1, LAIRD_MAX_STAR);
    Node& row = get("Panel_Star_New");
    // Each star takes a fifth of the row: with a width of 200, star 3 puts the gold star at 2 * 40
    // + 15 = 95.
    gold_star_ = &TimelineNode::create(row, {(star - 1) * row.width() / 5 + 15, row.height() / 2}, "deck/GoldStar.csb");
    gold_star_->setVisible(false);
    gold_star_->timeline().onEvent("next", *this, [this] { afterStars(); });
    if (unit_->info) utils::setSprite(get<Image>("Skill_Icon"), unit_->info->skill_logo[1], ART_TYPE::SKILL_ICON);
    const std::vector<SkillData>& skills = unit_->skills.skill_list;
    const std::size_t slot = static_cast<std::size_t>(star + SKILL_SLOT_BEFORE_CHARACTER);
    // A lord with fewer skills than the slot number keeps the layout's own texts.
    if (slot <= skills.size()) {
      get<Text>("Text_SkillDesc").setText(skills[slot - 1].data ? skills[slot - 1].data->description : "");
      get<Text>("Text_SkillName").setText("");
    }
    soundManager().playEffect("level_up_music.mp3");
    showWithLayer();
    anim_finish_ = false;
    // gold_star_ has to exist by now, since an event of this animation uses it. Both star rows are
    // hidden until startStar shows them.
    timeline().play("action");
    get("Panel_Star_Old").setVisible(false);
    get("Panel_Star_New").setVisible(false);
  }

  // Any key other than the first three is taken as apdef.
  static int valueOf(const LairdDataRow& row, std::string_view key) {
    if (key == "atk") return row.atk;
    if (key == "def") return row.def;
    if (key == "ap") return row.ap;
    return row.apdef;
  }

  void startStar() {
    gold_star_->setVisible(true);
    // The gold star has a timeline of its own, so the speed gained by taps so far is passed on
    // here: after two taps it runs 4 times as fast. Later taps change only the layer's timeline.
    gold_star_->timeline().setTimeSpeed(gold_star_->timeline().timeSpeed() * cur_speed_rate_);
    gold_star_->timeline().play("action");
    get("Panel_Star_Old").setVisible(true);
    get("Panel_Star_New").setVisible(true);
  }

  // The two animations are chained through their end callbacks, so finish cannot run before "text"
  // has ended.
  void afterStars() {
    gold_star_->setScale(1.2);
    timeline().play("skill", *this, [this] { timeline().play("text", *this, [this] { finish(); }); });
  }

  void countUp() {
    // The first bonus sets the step for both rows. From 10 to 34 it is 24 / 12 = 2; from 10 to 11
    // it would be about 0.08, so the least step of 0.2 is used.
    const double step = std::max((new_pro1_ - old_pro1_) / static_cast<double>(STEPS), LEAST_STEP);
    const std::pair<int, int> rows[] = {{old_pro1_, new_pro1_}, {old_pro2_, new_pro2_}};
    for (std::size_t k = 0; k < 2; ++k) {
      utils::makeUpdateScrollText(get<Text>(fmt::format("Text_pro_new_{}", k + 1)),
                                  {.from = static_cast<double>(rows[k].first),
                                   .to = static_cast<double>(rows[k].second),
                                   .format = NumberFormat("%d"),
                                   .step = step});
    }
  }

  // The speed goes back to normal so that the looping light does not keep the haste of earlier
  // taps.
  void finish() {
    anim_finish_ = true;
    timeline().setTimeSpeed(base_speed_);
    timeline().play("light", true);
  }

  void panelClick() {
    if (anim_finish_) {
      close();
      return;
    }
    // The rate doubles with each tap, to 2, 4 and 8, and is always applied to base_speed_, not to
    // the current speed, so the doublings do not compound twice.
    cur_speed_rate_ *= 2;
    timeline().setTimeSpeed(base_speed_ * cur_speed_rate_);
  }

  CardPtr unit_;
  TimelineNode* gold_star_ = nullptr;
  double base_speed_ = 1;
  double cur_speed_rate_ = 1;
  bool anim_finish_ = false;
  int old_pro1_ = 0;
  int new_pro1_ = 0;
  int old_pro2_ = 0;
  int new_pro2_ = 0;
};

}  // namespace

void registerStarUpLayer(ViewRegistry& views) {
  views.add<LairdStarUpLayer>(LAIRD_STAR_UP_LAYER, [] {
    CardPtr lord = DeckProxy::makeUnitDataByID(514);
    // With star 1 the sample runs from no star to the first one.
    if (lord) lord->star = 1;
    return CardUpArgs{.unit_data = lord};
  });
}

}  // namespace tarvo::laird
