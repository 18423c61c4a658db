/*
 * Registers the campaign map's views with the view registry and declares the map as a feature that
 * the portal can open. Most of the helpers above the registration build sample arguments: each
 * view is added with a function that makes them on demand. Some samples are plain values, while
 * others write into the shared proxies, because the scene gets its units or points from there and
 * not from its arguments. The feature's callbacks fetch their proxy at each call, so they answer
 * from the state of that moment.
 */
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/map_info_config.h"
#include "frame/feature_registry.h"
#include "models/bag/bag_item.h"
#include "models/deck/card_marks.h"
#include "models/deck/deck_proxy.h"
#include "models/fight/battle_proxy.h"
#include "models/home/home_proxy.h"
#include "models/home/portal_proxy.h"
#include "models/map/big_map_proxy.h"
#include "models/map/editer_proxy.h"
#include "models/map/res_info.h"
#include "models/player/player_proxy.h"
#include "proto/event.pb.h"
#include "proto/map.pb.h"
#include "ui/view_registry.h"
#include "views/fight/resource_fight_scene.h"
#include "views/fight/sample_fights.h"
#include "views/map/big_map_scene.h"
#include "views/map/challenge_views.h"
#include "views/map/challenge_win_layer.h"
#include "views/map/chapter_selector.h"
#include "views/map/defence_views.h"
#include "views/map/editer_scenes.h"
#include "views/map/res_win_layer.h"

namespace tarvo::map {
namespace {

ChallengeWinArgs sampleWin() {
  // Four of each, as many as the panel shows at full size.
  return {.item_list = {BagItemVO(1, 1200), BagItemVO(2, 30), BagItemVO(110, 3), BagItemVO(3, 500)},
          .player_exp = 190,
          .exp_list = sampleHeroExps(4)};
}

constexpr int CAMPAIGN_CARD = 1;

DefenceViewArgs sampleDefence() {
  DefenceViewArgs args{.restype = RES_TYPE_POINT, .map_id = 3, .cost = 6, .map_lv = 12};
  for (const int id : {1, 2, 3, 4, 5, 6, 7, 8}) {
    // A card that can't be made from the config is dropped, so the list may hold fewer than eight
    // units.
    if (CardPtr card = UnitData::initializeByLevel(configReader(), id, {.level = 6})) args.unit_list.push_back(card);
  }
  // Sixteen slots: ids 1 to 4 stand at indexes 0, 1, 4 and 8, and a zero fills each of the others.
  // All four ids are also among the units loaded above.
  args.card_list = {1, 2, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0};
  return args;
}

// The points of the first three areas, with a taken lumber camp and the diamond mine.
TarvoProto::map::FetchRsp sampleMap() {
  TarvoProto::map::FetchRsp reply;
  for (const int id : {2, 3, 4, 5, 6}) {
    auto& point = *reply.mutable_maplist()->add_mapinfos();
    point.set_mapid(id);
    point.set_name(id == 5 ? "Edda Fairwind" : "Thornwall Keep");
    point.set_lv(id + 2);
    point.set_state(id == 3 ? 1 : 0);
    point.set_refreshtime(3600);
    point.set_image(id == 5 ? 1003 : 6);
    const MapInfoRow* row = configReader().read(MAP_INFO_CONFIG, id);
    // A point without a config row, or of a type not above POINT_TYPE_ENEMY, keeps an empty grow
    // list.
    if (row && row->map_type > POINT_TYPE_ENEMY) {
      auto& grow = *point.mutable_growlist()->add_iteminfo();
      grow.set_id(row->item_id);
      grow.set_num(row->item_num_hour);
    }
  }
  return reply;
}

// Every chest claimed but the prey's, and the first plot challenge waiting.
TarvoProto::event::FetchRsp sampleMarkers() {
  TarvoProto::event::FetchRsp reply;
  // Of the lowest six bits only bit 4 is clear, which leaves one chest unclaimed.
  reply.set_lastrewardmapid(0b101111);
  reply.set_curplotlevel(1);
  return reply;
}

ResWinArgs sampleResWin() {
  return {.map_id = 3,
          .grow_item = BagItemVO(3, 12),
          .item_list = {BagItemVO(2, 12345), BagItemVO(3, 40), BagItemVO(6, 1)},
          .player_exp = 16,
          .exp_list = sampleHeroExps(5),  // one more than the row holds at full size
          .point_type = POINT_TYPE_WOOD_1,
          .show_defence_btn = true,
          .next_view = BIG_MAP_SCENE.with()};
}

// The layout of the first chapter against the sample deck.
FightArgs sampleResourceFight() {
  FightParams params = fight::sampleFightParams(MODE_RESOURCE);
  params.battle.map = styledMap(MAP_RESOURCE, TMX_RESOURCE);
  params.battle.robot_pk_type.reset();
  params.battle.player_level = retrievePlayerProxy().playerLevel();
  takeChapterLayout(params, 1);
  // The deck that came with the sample parameters is emptied first, so that the enemy fields only
  // the units of the defence layout. This has to follow the call that takes the chapter's layout.
  params.battle.enemy.deck.clear();
  for (const LayoutUnit& unit : params.battle.defence_layout) params.battle.enemy.deck.push_back(unit.unit_data);
  return {retrieveBattleProxy().loadFight(std::move(params))};
}

// Three heroes stand on the battlefield's markers; eight more wait in the hand.
FightArgs sampleLayoutScene(LayoutSceneExtras extras) {
  std::vector<MapUnitVO> placed;
  std::vector<MapUnitVO> hand;
  for (const int id : {1, 2, 4, 6, 8, 17, 19, 46, 31, 13, 10}) {
    const CardPtr made = DeckProxy::makeUnitDataByID(id, 6);
    // An id without a card is skipped, and the next one moves up: the first three cards that can
    // be made are placed, the rest go to the hand.
    if (!made) continue;
    // The flag below is set on a copy, which leaves the unit that the deck proxy returned
    // unchanged.
    auto card = std::make_shared<UnitData>(*made);
    card->visible = true;
    (placed.size() < 3 ? placed : hand).push_back({id, std::move(card)});
  }
  // The units travel through the editor proxy, not through the fight's parameters, so each layout
  // sample replaces the units that the one before it set.
  retrieveEditerProxy().setMapUnitData(std::move(placed), std::move(hand));
  return {retrieveBattleProxy().loadFight(EditerProxy::editorParams(std::move(extras)))};
}

std::optional<BigMapDataVO> sampleHeldPoint() {
  std::optional<BigMapDataVO> point = BigMapDataVO::create(3);
  // Without a point 3 the empty optional is passed on as it is, and the scene's extras then carry
  // no point.
  if (!point) return point;
  point->name = "Edda Fairwind";
  point->player_level = 14;
  point->cup = 860;
  point->cost = 6;
  point->award = ItemList{BagItemVO(ITEM_ID_GOLD, 2400), BagItemVO(ITEM_ID_WOOD, 380)};
  return point;
}

// The action power over its cap: green once full, red when none is left.
Counter actionPower() {
  const PlayerProxy& player = retrievePlayerProxy();
  const int now = player.playerActPower();
  const int most = player.currentMaxAct();
  // The full check comes first, so a cap of 0 with 0 left counts as full. With a cap of 50, 60 and
  // 50 give GOOD, 20 gives PLAIN and 0 gives BAD.
  const Counter::Tone tone = most <= now ? Counter::Tone::GOOD : now == 0 ? Counter::Tone::BAD : Counter::Tone::PLAIN;
  return {.text = fmt::format("{}/{}", now, most), .tone = tone, .red = most <= now};
}

}  // namespace

void registerViews(ViewRegistry& views) {
  // The mark is worked out whenever it is asked for, so it follows the decks that the proxy holds
  // at that time.
  setCardMark(CardMark::MAP_DEFENCE, [](int card_id) { return retrieveResInfoProxy().hasDeck(card_id); });
  views.add<ChallengeWinLayer>(CHALLENGE_WIN_LAYER, sampleWin);
  // The scene takes no arguments, so its sample points and markers must be in the proxy before
  // this function returns.
  views.add<BigMapScene>(BIG_MAP_SCENE, [] {
    retrieveBigMapProxy().storePoints(sampleMap());
    retrieveBigMapProxy().onEvents(sampleMarkers(), false);
    return NoArgs{};
  });
  views.add<ResLandLayer>(RES_LAND_LAYER, sampleDefence);
  views.add<ResAdjustPreviewLayer>(RES_ADJUST_PREVIEW_LAYER, sampleDefence);
  views.add<ResAdjustLayer>(RES_ADJUST_LAYER, sampleDefence);
  views.add<ResWinLayer>(RES_WIN_LAYER, sampleResWin);
  views.add<ChallengeInfoLayer>(CHALLENGE_INFO_LAYER, [] {
    return ChallengeInfoArgs{.challenge_id = 3,
                             .award = ItemList{BagItemVO(2, 500), BagItemVO(3, 30)},
                             .event_vo = BigMapEventVO::initializeByChallengeId(3, false)};
  });
  // It shares its argument type with the challenge panel, but its event is filled in by hand to
  // give it the defence type.
  views.add<DefenceInfoLayer>(DEFENCE_INFO_LAYER, [] {
    return ChallengeInfoArgs{
        .challenge_id = 7101,
        .award = ItemList{BagItemVO(2, 500)},
        .event_vo = {.event_id = 1, .challenge_id = 7101, .event_type = BigMapEventVO::EVENT_TYPE_DEFENCE}};
  });
  views.add<ChapterSelectorLayer>(CHAPTER_SELECTOR_LAYER, [] {
    ChapterSelectorArgs args{
        .launch = {.params = styledParams(MODE_RESOURCE, BATTLE_PARAM_PVE, MAP_RESOURCE, TMX_RESOURCE),
                   .back = {.next_view = BIG_MAP_SCENE.with()}}};
    // Read when the sample is made, not at registration, so it is the player's level at that time.
    args.launch.params.battle.player_level = retrievePlayerProxy().playerLevel();
    return args;
  });
  views.add<fight::ResourceFightScene>(RESOURCE_FIGHT_SCENE, sampleResourceFight);
  views.add<DefenceScene>(DEFENCE_SCENE, [] { return sampleLayoutScene({.from_type = 1}); });
  views.add<InvesteScene>(INVESTE_SCENE, [] { return sampleLayoutScene({.big_map_data = sampleHeldPoint()}); });
  // Opening the card only asks the proxy for the map's info; no scene is named here. The request
  // after login goes to the same proxy that answers the MAP_DEFENCE mark.
  declareFeature("map", {
                            .gate = [] { return retrieveHomeProxy().checkCanOpenBigMap(); },
                            .openers = {{.entry = EntryPoint::PORTAL,
                                         .card = CAMPAIGN_CARD,
                                         .open = [] { retrieveBigMapProxy().reqBigMapInfo(); },
                                         .level = [] { return retrievePortalProxy().bigMapOpenLv(); },
                                         .counter = actionPower}},
                            .after_login = [] { retrieveResInfoProxy().requestInfo(); },
                        });
}

}  // namespace tarvo::map
