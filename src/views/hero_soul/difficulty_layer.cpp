// One hero's six stages, with fight, sweep and reset; and the notice that the next attempt costs other food.
#include "base/log.h"
#include "config/art_constants.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/hero_soul_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/text.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/notifications.h"
#include "models/deck/routes.h"
#include "models/hero_soul/hero_soul_proxy.h"
#include "models/hero_soul/notifications.h"
#include "models/hero_soul/routes.h"
#include "models/player/player_proxy.h"
#include "ui/art_files.h"
#include "ui/items/item_lists.h"
#include "ui/node_helpers.h"
#include "ui/text_effects.h"
#include "ui/view.h"
#include "views/hero_soul/hero_soul_views.h"

namespace tarvo::hero_soul {
namespace {

// Draws a hero's stages from what HeroSoulProxy holds and sends the fight, sweep and reset
// requests back to it. startView sets hero_id_, which the drawing steps depend on, then chooses a
// stage through showDifficulty. From then on cur_level_ records the choice, and selected() turns
// it into stage data whenever a button or a redraw needs it. Notices about a saved deck or changed
// soul data redraw the matching parts. The second dialog stands apart: it shows the cost notice
// and passes its tick box to saveRemind.
constexpr int LEVELS = 6;

class HeroSoulDifficultyLayer final : public DialogView<HeroSoulDifficultyArgs> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "soul/HeroSoulDifficultyLayer.csb", .full_screen = true, .can_save_state = true};

  // Saves the stage now selected, not the one the layer was opened with; before any choice it
  // falls back to stage 1.
  std::any saveUIArgs() const override {
    return HeroSoulDifficultyArgs{.hero_id = hero_id_, .level = cur_level_.value_or(1)};
  }

 private:
  static HeroSoulProxy& soul() { return retrieveHeroSoulProxy(); }

  void onCreate() override {
    closeOnTap({"Button_Close"});
    for (int level = 1; level <= LEVELS; ++level) {
      onTap(fmt::format("Button_dif_{}", level), [this, level] {
        // An empty cur_level_ is unequal to any number, so the first choice always passes, while a
        // tap on the stage already shown does nothing.
        if (cur_level_ != level) showDifficulty(level);
      });
    }
    onTap("Button_Challenge", [this] {
      // The stage is looked up at the moment of the tap, not when the handler is made, so it
      // follows the current selection. With no data for it, nothing is sent.
      if (const HeroSoulData* level = selected()) soul().tryChallenge(level->id);
    });
    onTap("Button_sweep", [this] {
      if (const HeroSoulData* level = selected()) soul().trySweep(level->id);
    });
    onTap("Button_reset", [this] { soul().offerReset(hero_id_); });
    onTap("Button_Card", [] { openView(DECK_OPERATION_SCENE); });
    mediator().on(NOTI_DECK_SAVE, [this] { updateDeck(); });
    // After a fight, sweep or reset changes the data, the attempts and the selected stage are
    // drawn again, without moving the selection.
    mediator().on(NOTI_HERO_SOUL_CHANGE, [this] {
      updateTimes();
      if (cur_level_) showDifficulty(*cur_level_);
    });
    // The list is reached through a plain pointer that this layer does not delete. It must be set
    // here, because showDifficulty uses it as soon as startView runs.
    awards_ = &ItemAnimationList::on(get("Panel_draw"));
    awards_->configure({.cells_in_view = 3});
  }

  void startView(const HeroSoulDifficultyArgs& args) override {
    // Comes first, since the drawing steps below and selected() all look things up by this id.
    hero_id_ = args.hero_id;
    drawButtons();
    drawHero();
    updateTimes();
    updateDeck();
    cur_level_.reset();
    // A requested stage outside the six is moved to the nearest one: 0 becomes 1 and 9 becomes 6.
    // This also keeps the node names built from it within the layout.
    showDifficulty(std::clamp(args.level, 1, LEVELS));
    showWithLayer();
  }

  // Returns null when no stage is chosen or the hero has no data for it. The pointer leads into
  // the level map, so callers use it at once and ask again next time instead of keeping it.
  const HeroSoulData* selected() const {
    const HeroSoulLevels& levels = soul().listSoulDataByHeroID(hero_id_);
    const auto found = cur_level_ ? levels.find(*cur_level_) : levels.end();
    return found == levels.end() ? nullptr : &found->second;
  }

  void drawButtons() {
    const HeroSoulLevels& levels = soul().listSoulDataByHeroID(hero_id_);
    for (int level = 1; level <= LEVELS; ++level) {
      const auto found = levels.find(level);
      // A stage needs both a data entry and the proxy's consent; one without an entry is drawn as
      // closed.
      const bool open = found != levels.end() && soul().isCanChallenge(found->second.id);
      get<Button>(fmt::format("Button_dif_{}", level)).setEnabled(open);
      get(fmt::format("Node_open_{}", level)).setVisible(open);
      get(fmt::format("Node_unopen_{}", level)).setVisible(!open);
      if (found != levels.end()) {
        // The required level is filled in for open stages too; which of the two nodes is seen was
        // settled above.
        get<Text>(fmt::format("Text_open_tips_{}", level))
            .setText(tr("HERO_SOUL_UNOPEN_LEVEL_TIPS", found->second.config->open_level));
      }
    }
  }

  void drawHero() {
    const HeroDataRow* hero = configReader().read(HERO_DATA_CONFIG, hero_id_);
    const UnitInfoRow* unit = hero ? configReader().read(UNIT_INFO_CONFIG, hero->unit_id) : nullptr;
    // The hero row leads to the unit row, and if either is missing the picture and name stay as
    // the layout has them.
    if (!unit) return;
    utils::setSprite(get<Image>("Sprite_hero"), unit->icon_res + "_big", ART_TYPE::HERO_ICON_BIG);
    get<Image>("Sprite_race").setImage(fmt::format("s_common_race_icon_{}.png", unit->race));
    // Quality below 1 uses the picture for 1, while the name colour further down takes the quality
    // as it is.
    get<Image>("Sprite_qualty").setImage(fmt::format("s_hs_{}.png", std::max(unit->quality, 1)));
    Text& name = get<Text>("Text_hero_name");
    name.setText(unit->name);
    const NameColor colour = heroNameColor(unit->quality);
    name.setTextColor(colour.color);
    name.setOutline(colour.outline, colour.outline_color);
  }

  void updateTimes() {
    const int used = soul().timesChallengeByHeroID(hero_id_);
    const int max = soul().timesFreeChallenge();
    Text& times = get<Text>("Text_times");
    // The remainder stops at zero: with 2 free attempts and 3 used it reads 0/2, not -1/2.
    times.setText(fmt::format("{}/{}", std::max(max - used, 0), max));
    // The good tone needs at least one free attempt left; used equal to max already gives the bad
    // one.
    const NameColor tone = used < max ? GOOD_TEXT_COLOR : BAD_TEXT_COLOR;
    times.setTextColor(tone.color);
    times.setOutline(2, tone.outline_color);
  }

  void updateDeck() {
    get<Text>("Text_Go_Figtt_deck").setText(tr("CHALLENGE_SEL_DECK_ID", retrieveDeckProxy().currentDeckId()));
  }

  void showDifficulty(int level) {
    // The old mark is hidden before the new one is shown. When the same stage is redrawn both are
    // one node, and the reverse order would leave it hidden.
    if (cur_level_) get(fmt::format("Sprite_select_{}", *cur_level_)).setVisible(false);
    get(fmt::format("Sprite_select_{}", level)).setVisible(true);
    // Must be set before selected() is called, because that reads the stage from here.
    cur_level_ = level;
    const HeroSoulData* data = selected();
    if (!data) return;
    awards_->reload(data->draw_items);
    Text& tip = get<Text>("Text_sweep_tips");
    tip.setVisible(true);
    // The player's level is checked first, so a player at 18 facing a sweep level of 20 is told
    // about the level even if sweeping is also not enabled. The tip's visibility then decides how
    // the sweep button looks.
    if (retrievePlayerProxy().playerLevel() < data->config->sweep_level) {
      tip.setText(tr("HERO_SOUL_SWEEP_LEVEL", data->config->sweep_level));
    } else if (!data->sweeping_enabled) {
      tip.setText(tr("HERO_SOUL_SWEEP_SKILL"));
    } else {
      tip.setVisible(false);
    }
    // Greyed while the stage cannot be swept, as the boss's is; a tap still says why.
    get<Button>("Button_sweep").setBright(!tip.isVisible());
    get<Text>("Text_food").setText(1);
    ListView& skills = get<ListView>("ListView_1");
    // The rows of the stage shown before are removed, since the loop below only adds copies of the
    // model.
    skills.removeAllItems();
    const Node& model = get("Panel_lv_ex");
    int row = 0;
    get("Text_no_skills").setVisible(data->skillsDescribe().empty());
    for (const std::string& skill : data->skillsDescribe()) {
      Node& line = skills.addCopyOf(model);
      line.setVisible(true);
      auto* index = utils::seekChildByName<Text>(&line, "Text_index");
      auto* text = utils::seekChildByName<Text>(&line, "Text_des");
      if (!index || !text) continue;
      // The number rises only for lines that have both texts, so a line skipped above leaves no
      // gap in the count.
      index->setText(std::to_string(++row) + tr("CHARACTER_CHINESE_PUNCTUATION1"));
      text->setText(skill);
      // The taller text sets the height, with 4 added: 48 against 24 gives 52. The texts must
      // already be filled, and the resize must come before the two positions below, which use the
      // new height.
      line.setSize(Size{line.width(), std::max(text->textSize().height, index->textSize().height) + 4});
      index->setPosition({0, line.height()});
      text->setPosition({text->position().x, line.height()});
    }
  }

  int hero_id_ = 0;
  std::optional<int> cur_level_;
  ItemAnimationList* awards_ = nullptr;
};

class FoodChangeRemindLayer final : public DialogView<FoodChangeRemindArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "soul/FoodChangeRemindLayer.csb"};

 private:
  void onCreate() override {
    onTap("Button_select", [this] {
      cur_select_ = !cur_select_;
      get("Image_select").setVisible(cur_select_);
    });
    onTap("Button_confirm", [this] {
      // The tick is passed on inverted: a ticked box saves false for this number of attempts, an
      // unticked one saves true.
      retrieveHeroSoulProxy().saveRemind(times_, !cur_select_);
      closeWhenOpened();
    });
  }

  void startView(const FoodChangeRemindArgs& args) override {
    times_ = args.times;
    cur_select_ = false;
    get("Image_select").setVisible(false);
    // The text takes the attempts first and the food second, so 2 attempts and food 12 are passed
    // as 2, 12.
    get<RichText>("Text_info").setText(tr("HERO_SOUL_FOOD_CHANGE_TIPS", args.times, args.food));
    showWithLayer();
  }

  int times_ = 0;
  bool cur_select_ = false;
};

}  // namespace

void registerDifficultyLayers(ViewRegistry& views) {
  views.add<HeroSoulDifficultyLayer>(HERO_SOUL_DIFFICULTY_LAYER, [] { return HeroSoulDifficultyArgs{.hero_id = 1}; });
  views.add<FoodChangeRemindLayer>(FOOD_CHANGE_REMIND_LAYER,
                                   [] { return FoodChangeRemindArgs{.food = 12, .times = 2}; });
}

}  // namespace tarvo::hero_soul
