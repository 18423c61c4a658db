// What a match's scene shows over its battle: the fairness tip, the versus banner, the emote panel and the latency
// badge.
#include <fmt/format.h>

#include <cmath>

#include "base/event_pool.h"
#include "base/scheduler.h"
#include "battle/match/battle_view.h"
#include "config/art_constants.h"
#include "config/client_localize.h"
#include "engine/picture.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "models/fight/battle_proxy.h"
#include "models/fight/fight.h"
#include "models/player/game_data.h"
#include "models/player/player_proxy.h"
#include "models/qualifying/events.h"
#include "models/qualifying/fight_proxy.h"
#include "models/qualifying/stages.h"
#include "ui/art_files.h"
#include "ui/player_heads.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/qualifying/qualifying_views.h"

namespace tarvo::qualifying {
namespace {

constexpr Color OWN_OUTLINE{0, 32, 97};
constexpr Color RIVAL_OUTLINE{97, 0, 0};
// Counts the icon buttons and the phrase buttons alike: one loop binds both, the icons sending 1
// to 4 and the phrases 101 to 104.
constexpr int ICON_EMOTES = 4;
constexpr int FIRST_PHRASE = 101;
constexpr double SILENT_AFTER = 1.5;
// Both bounds are exclusive: 100 ms still counts as good and 200 ms as fair, while 201 ms is bad.
constexpr int MID_MS = 100;
constexpr int BAD_MS = 200;
// Caps only the figure shown: an echo after 1500 ms reads as 1000.
constexpr int MOST_MS = 1000;

// Removes itself once its animation has played.
class Banner : public View<> {
 protected:
  void play() {
    showWithLayer();
    // The handler is attached before the animation starts, so its end cannot be missed; without it
    // the banner would stay open.
    timeline().onEnd("action", *this, [this] { close(); });
    timeline().play("action");
  }
};

class QualifyingBeganTipsLayer final : public Banner {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rank_arena/QualifyingBeganTipsLayer.csb", .full_screen = true};

 private:
  void startView() override { play(); }
};

// Repeats the play-then-close steps of Banner because it takes arguments, and so derives from a
// different View base.
class QualifyingVsLayer final : public View<QualifyingVsArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rank_arena/QualifyingVsLayer.csb", .full_screen = true};

 private:
  void onCreate() override {
    get<Text>("Text_name_1").setOutline(4, OWN_OUTLINE);
    get<Text>("Text_name_2").setOutline(4, RIVAL_OUTLINE);
  }

  // The player is always on the left, defending or not.
  void startView(const QualifyingVsArgs& args) override {
    // Sides passed by the caller are shown in the order given, first on the left. Without them the
    // current teams are read from the proxy, and if there are none the animation still plays over
    // the unfilled layout.
    if (args.sides) {
      showSide(1, args.sides->first, args.card_drafting);
      showSide(2, args.sides->second, args.card_drafting);
    } else if (const FightProxy& fights = retrieveFightProxy(); const auto& teams = fights.teams()) {
      // Only the attacker's uid is compared, so anyone who is not the attacker sees the defender
      // on the left.
      const bool attacking = teams->attack_desc.uid == retrievePlayerProxy().playerUID();
      const bool drafting = fights.soloType() == MatchType::CARD_DRAFTING;
      showSide(1, attacking ? teams->attack_desc : teams->defend_desc, drafting);
      showSide(2, attacking ? teams->defend_desc : teams->attack_desc, drafting);
    }
    showWithLayer();
    timeline().onEnd("action", *this, [this] { close(); });
    timeline().play("action");
  }

  // The side's whole figure from its big picture; a head without one shows the head.
  void showSide(int side, const PlayerDesc& desc, bool card_drafting) {
    get<Text>(fmt::format("Text_name_{}", side)).setText(desc.nick);
    Image& head = get<Image>(fmt::format("head_icon_{}", side));
    // The file name is the icon's name plus a suffix, and it is looked up before use because not
    // every head has a big picture.
    const std::string big = utils::getResourcePath(desc.icon + "_big.png", ART_TYPE::HERO_ICON_BIG);
    if (pictures().has(big)) {
      head.setImage(big);
    } else {
      utils::setPlayerHeadSprite(head, desc.image, desc.uid);
    }
    Text& label = get<Text>(fmt::format("Label_rank_{}", side));
    // Card drafting hides both the stage name and the badge. They are still filled in, so
    // visibility alone tells the two modes apart.
    label.setVisible(!card_drafting);
    label.setText(stageName(desc.uiRankStage));
    Image& badge = get<Image>(fmt::format("Sprite_rank_{}", side));
    badge.setVisible(!card_drafting);
    utils::setSprite(badge, fmt::format("rank_battle_small_{}", desc.uiRankStage), ART_TYPE::RANK_BATTLE_SMALL_ICON);
  }
};

// The player against a rival of another name and stage.
QualifyingVsArgs sampleSides() {
  const PlayerProxy& player = retrievePlayerProxy();
  PlayerDesc own{.uid = player.playerUID(),
                 .nick = player.playerName(),
                 .icon = utils::headIdToHeadRes(player.playerHeadValue()),
                 .image = player.playerHeadValue(),
                 .uiRankStage = 2};
  PlayerDesc rival{
      .uid = 2, .nick = "Ysolde Thornwood", .icon = utils::headIdToHeadRes(2), .image = 2, .uiRankStage = 3};
  return {.sides = std::pair{std::move(own), std::move(rival)}};
}

// The mute flag lives in the fight proxy, and this layer keeps no copy: the button is set from the
// proxy on creation and again after each tap.
class FacicalExpresionLayer final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rank_arena/FacialExpresionNode.csb"};

 private:
  void onCreate() override {
    get("Panel_facial_expr").setVisible(false);
    onTap("btn_facial_switch", [this] { toggleDetail(); });
    for (int id = 1; id <= ICON_EMOTES; ++id) {
      // The id is captured by value, since the loop variable is gone by the time a button is
      // pressed.
      onTap(fmt::format("Button_facial_{}", id), [this, id] { send(id); });
      const int phrase = FIRST_PHRASE + id - 1;
      onTap(fmt::format("Button_facial_a{}", id), [this, phrase] { send(phrase); });
      get<Text>(fmt::format("Text_phrase{}", id)).setText(tr(fmt::format("FACIAL_EXPRESION_{}", id)));
    }
    // A mute holds from one match to the next, and shows so.
    get<Button>("btn_ban_facial").setSelected(retrieveFightProxy().banFacialExpresion());
    onTap("btn_ban_facial", [this] {
      FightProxy& fights = retrieveFightProxy();
      fights.setBanFacialExpresion(!fights.banFacialExpresion());
      get<Button>("btn_ban_facial").setSelected(fights.banFacialExpresion());
    });
  }

  void startView() override { showWithLayer(); }

  // The panel's own visibility is the only record of whether it is open, and the switch button is
  // set from it after each flip so that the two agree.
  void toggleDetail() {
    Node& panel = get("Panel_facial_expr");
    panel.setVisible(!panel.isVisible());
    get<Button>("btn_facial_switch").setSelected(panel.isVisible());
  }

  // Every press sends; one's own emote shows when it comes back.
  void send(int id) {
    retrieveFightProxy().sendFacialExpr(id);
    // This flips the panel rather than hiding it, so it closes only because a press comes while it
    // is open.
    toggleDetail();
  }
};

// Once a second the badge sends the current clock reading, and the echo brings that same reading
// back. The round trip is therefore the clock now minus the value received, with no list of
// outstanding pings to keep.
class QualifyingPingNode final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rank_arena/QualifyingPingNode.csb"};

 private:
  void onCreate() override {
    eventpool().registerEvent(EVENT_RTS_PING, *this, [this](const double& sent) { onRecvPing(sent); });
    get("Text_ping").every(1, [this] { updateStatus(); });
  }

  void startView() override { showWithLayer(); }

  // Once the match is decided its latency is nobody's concern, and the links close under the result: the badge goes.
  void updateStatus() {
    // Returning here also stops the pings, as the send comes last in this method.
    if (matchIsOver()) return setVisible(false);
    const double now = scheduler().now();
    // The age is counted from when the last echoed ping was sent, and is checked before the next
    // one goes out. With pings at 10 s and 11 s, the tick at 12 s finds an age of 1 if the second
    // was echoed and leaves the figure alone; if only the first was, the age is 2 and the badge
    // turns bad.
    if (last_echo_ > 0 && now - last_echo_ > SILENT_AFTER) show("bad", ">500");
    retrieveFightProxy().sendPing(now);
  }

  // A match that is missing or not yet loaded counts as over too, and those tests come first
  // because the view is read only from a loaded fight. A result heard by the proxy is enough even
  // if the battle view has none yet.
  static bool matchIsOver() {
    const FightPtr fight = retrieveBattleProxy().loadedFight();
    return !fight || !fight->loaded() || fight->view().result().has_value() || retrieveFightProxy().resultHeard();
  }

  void onRecvPing(double sent) {
    // An echo still on its way when the badge is hidden is dropped.
    if (!isVisible()) return;
    last_echo_ = sent;
    // Seconds become milliseconds, rounded up: a trip of 0.1203 s gives 121, which shows as fair.
    const int rtt = static_cast<int>(std::ceil((scheduler().now() - sent) * 1000));
    show(rtt > BAD_MS ? "bad" : rtt > MID_MS ? "fair" : "good", std::to_string(std::min(MOST_MS, rtt)));
  }

  void show(std::string_view state, std::string_view figure) {
    get<Image>("spr_ping").setImage(fmt::format("art_res/qualifying/qualifying_ping_{}.png", state));
    get<Text>("Text_ping").setText(tr("PING_STR", figure));
  }

  // Send time, in scheduler seconds, of the ping last echoed. It stays 0 until the first echo,
  // which keeps the silence check from firing before then.
  double last_echo_ = 0;
};

}  // namespace

// Only the versus layer takes arguments, so it alone is registered with a function that supplies
// them.
void registerOverlays(ViewRegistry& views) {
  views.add<QualifyingBeganTipsLayer>(QUALIFYING_BEGAN_TIPS_LAYER);
  views.add<QualifyingVsLayer>(QUALIFYING_VS_LAYER, sampleSides);
  views.add<FacicalExpresionLayer>(FACIAL_EXPRESION_LAYER);
  views.add<QualifyingPingNode>(QUALIFYING_PING_NODE);
}

}  // namespace tarvo::qualifying
