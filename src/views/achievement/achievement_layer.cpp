// The achievement screen: four pages of goals, each row with its progress, rewards and claim.
#include <fmt/format.h>

#include <array>

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/param_base_config.h"
#include "engine/picture.h"
#include "frame/phone.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/achievement/achievement_proxy.h"
#include "models/achievement/notifications.h"
#include "models/achievement/routes.h"
#include "models/arena/arena_proxy.h"
#include "models/login/binding_proxy.h"
#include "models/login/login_proxy.h"
#include "models/player/player_proxy.h"
#include "ui/animations.h"
#include "ui/items/item_lists.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/view.h"
#include "views/achievement/achievement_views.h"

namespace tarvo::achievement {
namespace {

constexpr double PROGRESS_LEN = 345;
constexpr int LOWER_IS_BETTER_GROUP = 1015;
constexpr int NO_PROGRESS_STANDIN = 100000;
constexpr Color CLAIMED_TINT{192, 192, 192};
constexpr Color SELECTED_TAB_TEXT{42, 26, 8};
constexpr double TAB_OUTLINE = 2;

double progressRatio(const AchievementData& achievement) {
  if (achievement.id / 1000 != LOWER_IS_BETTER_GROUP) {
    return static_cast<double>(achievement.has_times) / achievement.total_times;
  }
  const int had = achievement.has_times == 0 ? NO_PROGRESS_STANDIN : achievement.has_times;
  return static_cast<double>(achievement.total_times) / had;
}

}  // namespace

// A row of the kind without a count keeps the bar its layout has, whatever row used the cell before.
double progressBarWidth(const AchievementData& achievement, double layout_width) {
  if (achievement.total_times <= 0) return layout_width;
  return PROGRESS_LEN * std::clamp(progressRatio(achievement), 0.0, 1.0);
}

namespace {

class AchievementCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "achievement/AchievementCell.csb"};

  void setData(const AchievementData* achievement) {
    cur_id_ = achievement->id;
    const AchievementData& shown = *achievement;
    condition_->setText(shown.total_times > 0 ? fmt::format("{}/{}", shown.has_times, shown.total_times) : "");
    progress_->setWidth(progressBarWidth(shown, layout_bar_width_));
    name_->setText(shown.config_info->name);
    info_->setText(shown.config_info->des);
    ItemAnimationList::on(*items_)
        .configure({.cell_size = Size{items_->height() + 10, items_->height()}})
        .reload(utils::getItemListByDropID(shown.config_info->drop_id));
    const std::string icon = fmt::format("s_achievement_icon_{}.png", shown.config_info->sub_type);
    if (pictures().has(icon)) icon_->setImage(icon);
    goto_->setVisible(shown.config_info->sub_type == ACHIEVEMENT_SUB_TYPE_BINDING && !shown.isDone());
    setState(shown.done_flag);
  }

 private:
  void onCreate() override {
    layout_bar_width_ = progress_->width();
    onTap(*get_, [this] { retrieveAchievementProxy().reqGetAchievementReward(cur_id_); });
    onTap(*goto_, [] { bindAccount(); });
  }

  void setState(Progress state) {
    stamp_->setVisible(false);
    get_->setVisible(false);
    utils::stopBtnFireAnim(*get_);
    panel_->setColor(colors::WHITE);
    bg_->setImage(state == Progress::CLAIMABLE ? "art_res/common/s_common_finish_bg.png"
                                               : "art_res/common/s_common_scalebg_51.png");
    if (state == Progress::CLAIMABLE) {
      get_->setVisible(true);
      utils::playBtnFireAnim(*get_);
    } else if (state == Progress::CLAIMED) {
      stamp_->setVisible(true);
      panel_->setColor(CLAIMED_TINT);
    }
  }

  static void bindAccount() {
    if (retrieveLoginProxy().isFacebookLogin()) return floatMsg(tr("ALREADY_BINDING"));
    BindingProxy& binding = retrieveBindingProxy();
    retrieveLoginProxy().doSdkLogin(
        {binding, [&binding](const ChannelCredentials& credentials) { binding.reqBindingOpenID(credentials); }});
  }

  int cur_id_ = 0;
  double layout_bar_width_ = 0;
  Bound<Widget> panel_{this, "Panel"};
  Bound<Image> bg_{this, "Image_bg"};
  Bound<Text> name_{this, "Text_name"};
  Bound<Text> info_{this, "Text_info"};
  Bound<Text> condition_{this, "Text_condition"};
  Bound<Image> progress_{this, "Image_Progress"};
  Bound<Widget> items_{this, "Panel_Items"};
  Bound<Image> icon_{this, "Sprite_icon"};
  Bound<Image> stamp_{this, "Sprite_achievement"};
  Bound<Button> get_{this, "Button_get"};
  Bound<Button> goto_{this, "Button_goto"};
};

class AchievementLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "achievement/AchievementLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_close"});
    for (std::size_t index = 0; index < TAB_NAMES.size(); ++index) {
      onTap(tab(index), [this, index] { onDifficultyClick(tab(index).tag()); });
      red_[index].setVisible(false);
    }
    list_->setCellName("achievement_cell_name");
    mediator().on(NOTI_ACHIEVEMENT_CHANGE, [this] { updateCurrentPage(); });
  }

  void startView() override {
    showWithLayer();
    showPage(AchievementPage::THING);
    after(0, [this] { checkAllRedPoint(); });
  }

  void onDifficultyClick(int page) {
    soundManager().playEffect("button_click.mp3");
    const int level = retrievePlayerProxy().playerLevel();
    const ConfigReader& config = configReader();
    if (page == static_cast<int>(AchievementPage::MATCH) && level < config.param(Param::QUALIFYING_OPEN_LEVEL)) {
      return floatMsg(tr("QUALIFYING_LEVEL_NOT_ENOUGH", config.param(Param::QUALIFYING_OPEN_LEVEL)));
    }
    const ArenaProxy& arena = retrieveArenaProxy();
    if (page == static_cast<int>(AchievementPage::ARENA) && !arena.checkLevelCanArena()) {
      return floatMsg(tr("ARENA_LEVEL_NOT_ENOUGH", arena.challengeConfig().open_level));
    }
    if (static_cast<AchievementPage>(page) != cur_select_) showPage(static_cast<AchievementPage>(page));
  }

  void showPage(AchievementPage page) {
    data_ = retrieveAchievementProxy().achievementCanShowDataByType(page);
    list_->reload(data_);
    for (std::size_t index = 0; index < TAB_NAMES.size(); ++index) {
      const bool selected = tab(index).tag() == static_cast<int>(page);
      tab(index).setImage(selected ? "art_res/achievement/s_achievement_menu_bg2.png"
                                   : "art_res/achievement/s_achievement_menu_bg1.png");
      tab_texts_[index].setTextColor(selected ? SELECTED_TAB_TEXT : colors::WHITE);
      tab_texts_[index].setOutline(selected ? 0 : TAB_OUTLINE, colors::BLACK);
    }
    cur_select_ = page;
  }

  void updateCurrentPage() {
    showPage(cur_select_);
    checkRedPointByIndex(cur_select_);
  }

  void checkAllRedPoint() {
    for (int page = 1; page <= ACHIEVEMENT_PAGE_COUNT; ++page) checkRedPointByIndex(static_cast<AchievementPage>(page));
  }

  void checkRedPointByIndex(AchievementPage page) {
    const AchievementList rows = retrieveAchievementProxy().achievementCanShowDataByType(page);
    const bool claimable =
        std::ranges::any_of(rows, [](const auto* row) { return row->isDone() && !row->isReceived(); });
    red_[static_cast<int>(page) - 1].setVisible(claimable);
  }

  Image& tab(std::size_t index) { return get<Image>(TAB_NAMES[index]); }

  static constexpr std::array<std::string_view, ACHIEVEMENT_PAGE_COUNT> TAB_NAMES{"Image_thing", "Image_hero",
                                                                                  "Image_arena", "Image_match"};
  BoundArray<Image, ACHIEVEMENT_PAGE_COUNT> red_{this, "Sprite_red_{}"};
  BoundArray<Text, ACHIEVEMENT_PAGE_COUNT> tab_texts_{this, "Text_tab{}"};
  BoundList<AchievementCell, const AchievementData*> list_{this, "Panel_tab"};
  AchievementPage cur_select_ = AchievementPage::THING;
  AchievementList data_;
};

}  // namespace

// The gallery's screen fills itself from a quiet fetch.
void registerAchievementLayer(ViewRegistry& views) {
  views.add<AchievementLayer>(ACHIEVEMENT_LAYER, [] {
    retrieveAchievementProxy().tryFecthAchievement();
    return AchievementLayer::Args{};
  });
}

}  // namespace tarvo::achievement
