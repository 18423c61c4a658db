// Another player's card, as the rankings, the arena, unions and chat open it: head, level, name, trophies, arena place,
// VIP and tier, and strips of the player's arena attack, arena defence and first decks.
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/rank_battle_config.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "frame/sound_manager.h"
#include "models/player_info/routes.h"
#include "models/treasure/treasure_proxy.h"
#include "ui/art_files.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/player_heads.h"
#include "ui/view.h"
#include "views/rank_list/rank_card_cell.h"
#include "views/rank_list/rank_list_views.h"

namespace tarvo::rank_list {
namespace {

constexpr Size CARD_CELL{112.5, 110};

void fillCard(RankCardCell& cell, const PlayerInfoVO::Card& card) {
  cell.setData(card.id, card.star, card.lv, card.equip_lv, card.gradation_lv);
}

class RankInfoLayer final : public DialogView<PlayerInfoVO> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rankList/RanKInfoLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    for (const char* name : {"Button_Close", "Panel_1"}) onTap(name, [this] { close(); });
    onTap("Panel_treasure", [this] { openTreasures(); });
  }

  void startView(const PlayerInfoVO& info) override {
    info_ = info;
    utils::setPlayerHeadSprite(get<Image>("Sp_Head"), info.head_id, info.uid);
    utils::setHeadFrameSprite(get<Image>("Sp_Head_Bg"), info.head_id);
    get<Text>("Text_lv").setText(info.player_level);
    get<Text>("Text_Name").setText(info.player_name);
    get<Text>("Text_award").setText(info.cup_num);
    // No arena place is no place at all, as the friend's menu shows it, rather than a place 0.
    get<Text>("Text_rank").setText(info.rank_num > 0 ? std::to_string(info.rank_num) : "--");
    showVip(info.vip_lv);
    showTier(info.qualify_stage);
    addStrip(get("Panel_Pk_Attack"), info.pk_attack_data);
    addStrip(get("Panel_Pk_Defend"), info.pk_defense_data);
    addStrip(get("Panel_Use_Deck1"), info.use_deck1);
    showWithLayer();
  }

  // With no row for the stage, the tier keeps what the layout shows.
  void showTier(int stage) {
    const RankBattleRow* row = configReader().read(RANK_BATTLE_CONFIG, stage);
    if (!row) return;
    get<Text>("Text_rankbattle").setText(row->rank_name);
    utils::setSprite(get<Image>("Sprite_title"), fmt::format("rank_battle_small_{}", stage),
                     ART_TYPE::RANK_BATTLE_SMALL_ICON);
  }

  // A strip is made only for a list with cards; an empty one shows its host's "no cards" line. A strip longer than its
  // host scrolls sideways.
  void addStrip(Node& host, const PlayerInfoVO::Cards& cards) {
    if (Node* none = host.find("Text_none")) none->setVisible(cards.empty());
    if (cards.empty()) return;
    auto& strip = utils::createComScrollListView<RankCardCell, PlayerInfoVO::Card>(host, ScrollDirection::HORIZONTAL,
                                                                                   {.cell_size = CARD_CELL});
    strip.onUpdate(*this, [](RankCardCell& cell, const PlayerInfoVO::Card& card, int) { fillCard(cell, card); });
    strip.reload(cards);
  }

  // The badge is the VIP level's own picture, level 0 included; a card without the level shows none.
  void showVip(std::optional<int> level) {
    auto& badge = get<Image>("Sprite_vip");
    badge.setVisible(level.has_value());
    if (level) badge.setImage(fmt::format("#s_common_vip{}.png", *level));
  }

  void openTreasures() const {
    soundManager().playEffect("button_click.mp3");
    if (info_.uid > 0) retrieveTreasureProxy().reqFetchOtherPlayerTreasure(info_.uid);
  }

  PlayerInfoVO info_;
};

PlayerInfoVO sampleCard() {
  PlayerInfoVO info{.uid = 100042,
                    .player_name = "Maren of the Fens",
                    .player_level = 34,
                    .vip_lv = 3,
                    .head_id = 2,
                    .cup_num = 1820,
                    .rank_num = 57,
                    .qualify_stage = 4};
  info.pk_attack_data = {{1, 3, 30, 1, 2}, {2, 2, 28, 1, 0}, {3, 4, 30, 1, 5}, {1001, 1, 10, 1, 0}};
  info.use_deck1 = {{4, 1, 12, 1, 0}, {5, 5, 40, 1, 11}, {1002, 1, 8, 1, 0}};
  return info;
}

}  // namespace

PlayerDefLineLayer::PlayerDefLineLayer() = default;

void PlayerDefLineLayer::onCreate() {
  Node& list = get("Panel_herolist");
  const double quarter = list.width() / DEFAULT_CELL_NUM;
  for (int slot = 0; slot < DEFAULT_CELL_NUM; ++slot) {
    auto& cell = list.add<RankCardCell>();
    cell.setPosition({quarter * (slot + 0.5), list.height() / 2});
    cell.setData(std::nullopt);
    slots_.push_back(&cell);
  }
}

void PlayerDefLineLayer::setData(std::optional<int> index, const PlayerInfoVO::Cards& cards) {
  get<Text>("Text_title").setText(index ? tr("DEFENCE_TITLE") + std::to_string(*index) : tr("DEFENCE_TITLE"));
  for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
    if (slot < cards.size()) {
      fillCard(*slots_[slot], cards[slot]);
    } else {
      slots_[slot]->setData(std::nullopt);
    }
  }
}

void registerRankInfoLayer(ViewRegistry& views) { views.add<RankInfoLayer>(PLAYER_INFO_CARD, sampleCard); }

}  // namespace tarvo::rank_list
