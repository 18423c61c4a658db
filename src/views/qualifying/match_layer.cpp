// Between asking for a match and its loading: the seconds waited over a globe of flickering heads, then the rival
// beside the player and three seconds before the fight server is called.
#include <fmt/format.h>

#include "base/log.h"
#include "base/random.h"
#include "config/art_constants.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/rank_robots_config.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "models/card_drafting/cd_proxy.h"
#include "models/player/game_data.h"
#include "models/player/player_proxy.h"
#include "models/qualifying/fight_proxy.h"
#include "models/qualifying/notifications.h"
#include "models/qualifying/stages.h"
#include "ui/art_files.h"
#include "ui/display_priority.h"
#include "ui/player_heads.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/qualifying/qualifying_views.h"

namespace tarvo::qualifying {
namespace {

constexpr int FIGHT_LOADING_DELAY = 3;
constexpr std::string_view FLICKER_EFFECT = "rank_arena/pw_sjk_0.csb";
constexpr int FLICKER_LAYERS = 4;          // of a copy of the effect
constexpr double SECOND_COPY_AFTER = 0.5;  // seconds: two copies, eight layers, then flicker
constexpr double RESHUFFLE_SECONDS = 1.3;
constexpr int STAGES = 8;  // of the ladder: a robot rival wears any one's badge
constexpr Color OWN_OUTLINE{0, 32, 97};
constexpr Color RIVAL_OUTLINE{97, 0, 0};

class QualifyingMatchLayer final : public View<QualifyingMatchArgs> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "rank_arena/QualifyingMatchLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    onTap("Button_Back", [this] { backClick(); });
    mediator().on(NOTI_QUALIFYING_MATCH_OK, [this] { fightCountDown(); });
    mediator().on(NOTI_QUALIFYING_MATCH_CANCEL, [this] { close(); });
    get<Text>("Text_name1").setOutline(2, OWN_OUTLINE);
    get<Text>("Text_name2").setOutline(2, RIVAL_OUTLINE);
    for (const RankRobotsRow& robot : configReader().rows(RANK_ROBOTS_CONFIG)) pool_.push_back(robot.robot_res);
  }

  void startView(const QualifyingMatchArgs& args) override {
    card_drafting_ = args.is_card_drafting;
    get("Image_loading").setVisible(false);
    get("Image_match").setVisible(true);
    get("Image_Tips").setVisible(card_drafting_);
    get("Node_PlayerVS").setVisible(false);
    get("Node_Fight_VS").setVisible(false);
    showWaited();
    waiting_ = every(1, [this] {
      ++waited_;
      showWaited();
    });
    setSelfSide();
    showWithLayer(DISPLAY_PRIORITY::MODAL_LAYER);
    layers_.clear();
    addRandomIconEffect();
    flicker_ = everyFrame([this](double dt) { startRandom(dt); });
  }

  void showWaited() { get<Text>("Text_time").setText(tr("QUALIFYING_MATCH_TIMER", waited_)); }

  void setSelfSide() {
    const PlayerProxy& player = retrievePlayerProxy();
    utils::setPlayerHead(get<Panel>("sprite_icon1"), player.playerHeadValue(), player.playerUID());
    get<Text>("Text_name1").setText(player.playerName());
    showBadge("rank_battle_icon1", retrieveFightProxy().getCurStage());
    showHalfBody("image_player_1", player.playerRoleHeroID());
  }

  // The side's lord from the waist up, behind its head and name.
  void showHalfBody(std::string_view node, int role_id) {
    utils::setSprite(get<Image>(node), utils::headIdToHeadRes(role_id) + "_story", ART_TYPE::HERO_ICON_STORY);
  }

  void showBadge(std::string_view node, int stage) {
    Image& badge = get<Image>(node);
    badge.setVisible(!card_drafting_);
    badge.setImage(stageBadge(stage));
  }

  // A copy of the heads' effect, behind the globe and any copy before it, whose four layers take robots at once.
  void addRandomIconEffect() {
    get("Node_PlayerVS").setVisible(false);
    get("Node_Fight_VS").setVisible(false);
    TimelineNode& copy = TimelineNode::create(get("Node_effect"), {}, FLICKER_EFFECT);
    copy.setZOrder(-static_cast<int>(layers_.size()) - 1);
    copy.play("action", true);
    for (int number = 1; number <= FLICKER_LAYERS; ++number) {
      const std::string name = fmt::format("RandomLayer_{}", number);
      Node* layer = copy.findChildByName(name);
      if (!layer) {
        logError("QualifyingMatchLayer initIconEffect Fail, find layer Empty: {}", name);
        continue;
      }
      layers_.push_back(layer);
      fillLayer(*layer);
    }
  }

  // Each head of the layer takes a robot that has not been drawn yet, while any are left.
  void fillLayer(Node& layer) {
    for (const NodePtr& child : layer.children()) {
      auto* head = dynamic_cast<Panel*>(child.get());
      if (!head || head->name() != "HeroIcon") continue;
      if (pool_.empty()) return;
      const std::size_t drawn = static_cast<std::size_t>(randomInt(0, static_cast<int>(pool_.size()) - 1));
      utils::setPlayerHead(*head, pool_[drawn]);
      pool_.erase(pool_.begin() + static_cast<std::ptrdiff_t>(drawn));
    }
  }

  // Half a second in, a second copy joins the first; every 1.3 s each layer shows or hides with even odds, and a shown
  // one takes new heads.
  void startRandom(double dt) {
    flicker_time_ += dt;
    if (flicker_time_ > SECOND_COPY_AFTER && layers_.size() <= FLICKER_LAYERS) addRandomIconEffect();
    if (flicker_time_ < RESHUFFLE_SECONDS) return;
    flicker_time_ = 0;
    for (Node* layer : layers_) {
      layer->setVisible(randomInt(1, 4) > 2);
      if (layer->isVisible()) fillLayer(*layer);
    }
  }

  void fightCountDown() {
    const FightProxy& fights = retrieveFightProxy();
    if (!fights.teams()) return;
    get("Node_PlayerVS").setVisible(true);
    get("Node_Fight_VS").setVisible(true);
    get("Image_loading").setVisible(true);
    get("Node_effect").setVisible(false);
    get("Image_match").setVisible(false);
    cancel(waiting_);
    cancel(flicker_);
    timeline().play("action");
    const PlayerDesc& rival = fights.isMirror() ? fights.teams()->attack_desc : fights.teams()->defend_desc;
    utils::setPlayerHead(get<Panel>("sprite_icon2"), rival.image, rival.uid);
    showBadge("rank_battle_icon2", fights.teams()->is_robot ? randomInt(1, STAGES) : rival.uiRankStage);
    get<Text>("Text_name2").setText(rival.nick);
    showHalfBody("image_player_2", rival.RoleID);
    showBadge("rank_battle_icon1", fights.getCurStage());
    count_down_ = FIGHT_LOADING_DELAY;
    get<Text>("Text_loading").setText(count_down_);
    cancel(counting_);
    counting_ = every(1, [this] {
      get<Text>("Text_loading").setText(--count_down_);
      if (count_down_ > 0) return;
      cancel(counting_);
      retrieveFightProxy().createPvpSocket();
    });
  }

  void backClick() {
    if (card_drafting_) return retrieveCDProxy().reqMatchCancel();
    retrieveFightProxy().leaveMatch();
  }

  bool card_drafting_ = false;
  int waited_ = 0;
  int count_down_ = FIGHT_LOADING_DELAY;
  std::vector<int> pool_;
  std::vector<Node*> layers_;  // of the heads' effect, each copy's four
  double flicker_time_ = 0;
  TaskId waiting_{};
  TaskId flicker_{};
  TaskId counting_{};
};

}  // namespace

void registerMatch(ViewRegistry& views) { views.add<QualifyingMatchLayer>(QUALIFYING_MATCH_LAYER); }

}  // namespace tarvo::qualifying
