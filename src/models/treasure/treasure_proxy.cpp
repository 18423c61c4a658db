/*
 * Keeps the player's treasures and draw counters in step with the server and answers from them
 * what may be upgraded, drawn or shown. onCreate() has to run first: it fills treasure_library_
 * with the table's treasures at level 0, and replies only change the levels of entries found
 * there. Requests are answered later, through callbacks; where a reply brings new state, it is
 * stored before a notification goes out or a screen opens. data_ready_ and astrology_data_ready_
 * turn true with the first reply of their kind and stop the try methods from asking again.
 */
#include "models/treasure/treasure_proxy.h"

#include <algorithm>

#include "base/log.h"
#include "base/lookup.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/draw_treasure_config.h"
#include "config/tables/param_base_config.h"
#include "frame/error_display.h"
#include "frame/request.h"
#include "models/bag/bag_proxy.h"
#include "models/clock/msg_server_proxy.h"
#include "models/deck/deck_proxy.h"
#include "models/player/player_proxy.h"
#include "models/treasure/notifications.h"
#include "models/treasure/routes.h"
#include "models/vip/vip_system_proxy.h"
#include "proto/treasure.h"

namespace tarvo {
namespace {

using Library = std::map<int, TreasureData>;

// What stands in for a row that the draw table lacks.
constexpr int UNKNOWN_PRICE_OF_ONE = 999;
constexpr int UNKNOWN_PRICE_OF_FIVE = 9999;
// Above 0, so a missing row does not light the reminder as a free draw would.
constexpr int UNKNOWN_WAIT = 9999;

// The kind's number is both the key in the draw table and the type sent to the server.
const DrawTreasureRow* drawRow(TreasureDraw kind) {
  return configReader().read(DRAW_TREASURE_CONFIG, static_cast<int>(kind));
}

bool isFiveDraws(TreasureDraw kind) {
  return kind == TreasureDraw::FIVE_FOR_DIAMONDS || kind == TreasureDraw::FIVE_FOR_TICKETS;
}

int priceOf(TreasureDraw kind) {
  if (const DrawTreasureRow* row = drawRow(kind)) return row->num;
  return isFiveDraws(kind) ? UNKNOWN_PRICE_OF_FIVE : UNKNOWN_PRICE_OF_ONE;
}

Library makeLibrary() {
  Library library;
  for (const TreasureInfoRow& row : configReader().rows(TREASURE_INFO_CONFIG)) {
    // The result is used unchecked because create() looks in the very table being walked. This
    // relies on each row being found under its own treasure_id.
    library.emplace(row.treasure_id, *TreasureData::create(row.treasure_id));
  }
  return library;
}

void setTreasureLevel(Library& library, int treasure_id, int level) {
  if (TreasureData* treasure = lookup(library, treasure_id)) return treasure->setLevel(level);
  logWarn("[TreasureProxy] The server speaks of the unknown treasure {}", treasure_id);
}

void setPartLevel(Library& library, int part_id, int level) {
  // The server names a part without its treasure, so the library is searched, and the first
  // treasure that has the part gets the level.
  for (auto& [id, treasure] : library) {
    if (TreasureComponentData* part = treasure.dataComponentByID(part_id)) return part->setLevel(level);
  }
  logWarn("[TreasureProxy] The server speaks of the unknown part {}", part_id);
}

// What the reply does not name is at level 0.
void applyLevels(Library& library, const pb::treasure::FetchRsp& reply) {
  for (auto& [id, treasure] : library) {
    // Clearing has to precede the two loops below, or it would wipe the levels they set.
    treasure.setLevel(0);
    treasure.updateComponentInfo({});
  }
  for (const auto& entry : reply.treasurelist().treasure()) setTreasureLevel(library, entry.id(), entry.lv());
  for (const auto& entry : reply.treasurepartlist().treasurepart()) setPartLevel(library, entry.id(), entry.lv());
}

template <typename LevelRow>
bool bagCovers(const LevelRow& level) {
  for (std::size_t slot = 0; slot < level.resource_id.size(); ++slot) {
    const int item_id = level.resource_id[slot];
    // A slot without a positive id costs nothing. If the level takes 5 of one item and 100 of
    // another, a bag with 5 and 99 fails on the second.
    if (item_id > 0 && retrieveBagProxy().getItemNum(item_id) < level.resource_num[slot]) return false;
  }
  return true;
}

}  // namespace

void TreasureProxy::onCreate() { treasure_library_ = makeLibrary(); }

Verdict TreasureProxy::checkSysOpenByLevel() const {
  const int open_level = configReader().param(Param::TREASURE_OPEN_LEVEL);
  // With an open level of 20, a player at 19 is refused, with 20 handed on for the message, and
  // one at 20 is allowed.
  return retrievePlayerProxy().playerLevel() < open_level ? refuse("TREASURE_UNOPEN", open_level) : ALLOWED;
}

void TreasureProxy::tryFetchTreasureData() {
  if (!data_ready_ && checkSysOpenByLevel()) reqFetchData(false);
}

void TreasureProxy::tryFetchAstrologyData() {
  if (!astrology_data_ready_ && checkSysOpenByLevel()) reqFetchAstrologyData(false);
}

// Once the levels have arrived the scene opens without asking the server again.
void TreasureProxy::reqOpenTreasureScene() { data_ready_ ? openTreasureScene() : reqFetchData(); }

void TreasureProxy::reqOpenAstrology(bool show_message) {
  const Verdict open = checkSysOpenByLevel();
  // show_message decides whether a refusal is explained to the player or passes in silence. Unlike
  // the treasure scene, this one fetches anew even when its data is ready.
  if (show_message ? allowedOrExplain(open) : static_cast<bool>(open)) reqFetchAstrologyData();
}

void TreasureProxy::openTreasureScene() const { openView(TREASURE_SCENE); }
void TreasureProxy::openAstrologyLayer() const { openView(TREASURE_DRAW_SCENE); }

void TreasureProxy::openCheckTreasureInfoLayer(std::vector<TreasureData> treasures) const {
  openView(TREASURE_INFO_LAYER, {std::move(treasures)});
}

void TreasureProxy::reqFetchData(bool open_scene) {
  request(*this, pb::CSTreasureCmd_Fetch).send([this, open_scene](const pb::treasure::FetchRsp& reply) {
    applyLevels(treasure_library_, reply);
    // exchange() gives the old flag while setting it, so the combat value is checked on the first
    // reply only, after the levels are in place.
    if (!std::exchange(data_ready_, true)) retrievePlayerProxy().checkCEValue(false);
    sendNotification(NOTI_TREASURE_CHANGE);
    if (open_scene) openTreasureScene();
  });
}

void TreasureProxy::reqFetchOtherPlayerTreasure(std::int64_t uid) {
  if (uid == 0) return;
  auto fetch = request(*this, pb::CSTreasureCmd_Fetch);
  fetch->set_fetchuid(uid);
  fetch.send([this](const pb::treasure::FetchRsp& reply) {
    // The command is the same as for the player's own treasures, so the reply goes into a library
    // of its own; treasure_library_ must not take another player's levels.
    Library library = makeLibrary();
    applyLevels(library, reply);
    std::vector<TreasureData> treasures;
    for (auto& [id, treasure] : library) treasures.push_back(std::move(treasure));
    std::ranges::stable_partition(treasures, &TreasureData::isActive);
    openCheckTreasureInfoLayer(std::move(treasures));
  });
}

void TreasureProxy::reqFetchAstrologyData(bool open_scene) {
  auto fetch = request(*this, pb::CSTreasureCmd_AstrologyFetch);
  fetch.send([this, open_scene](const pb::treasure::AstrologyFetchRsp& reply) {
    last_astrology_time_ = reply.lastfreetime();
    today_astrology_times_ = reply.dailyastrologytimes();
    total_astrology_times_ = reply.totalastrologytimes();
    // Counters and flag are set before the screen opens and listeners are told, so both find the
    // new state.
    astrology_data_ready_ = true;
    if (open_scene) openAstrologyLayer();
    sendNotification(NOTI_TREASURE_DRAW_CHANGE, std::nullopt);
  });
}

void TreasureProxy::reqAstrology(TreasureDraw kind) {
  auto draw = request(*this, pb::CSTreasureCmd_Astrology);
  draw->set_type(static_cast<int>(kind));
  draw.send([this, kind](const pb::treasure::AstrologyRsp& reply) { onDrawn(kind, reply); });
}

void TreasureProxy::onDrawn(TreasureDraw kind, const pb::treasure::AstrologyRsp& reply) {
  total_astrology_times_ = reply.totalastrologytimes();
  today_astrology_times_ = reply.dailyastrologytimes();
  // The reply is not asked for the time of the draw, so the server clock of this moment starts the
  // new wait. Paid draws leave the wait alone.
  if (kind == TreasureDraw::FREE) last_astrology_time_ = serverNow();
  sendNotification(NOTI_TREASURE_DRAW, utils::mergeItems(utils::unpackItemList(reply.list(), /*keep_apart=*/true),
                                                         utils::unpackItemList(reply.extralist())));
  // Either kind of five reports 5; single draws, the free one included, report 1.
  sendNotification(NOTI_TREASURE_DRAW_CHANGE, isFiveDraws(kind) ? 5 : 1);
}

void TreasureProxy::reqResolve(ResolveKind kind, const ItemList& items, Callback<> on_refused) {
  auto resolve = request(*this, pb::CSTreasureCmd_Decompose);
  resolve->set_type(static_cast<int>(kind));
  *resolve->mutable_list() = utils::packNetItemList(items);
  // Takes the place of plain error handling so that the caller can react too: the error is shown
  // first, then on_refused runs if one was given. Success changes nothing here and is only
  // announced.
  resolve.onFailure([on_refused = std::move(on_refused)](int result) {
    showErrorInfo(result);
    if (on_refused) on_refused();
  });
  resolve.send([] { sendNotification(NOTI_TREASURE_RESOLVE); });
}

void TreasureProxy::reqTreasureUpgrade(int treasure_id) {
  auto promote = request(*this, pb::CSTreasureCmd_PromoteTreasure);
  promote->set_id(treasure_id);
  promote.send([this](const pb::treasure::PromoteRsp& reply) {
    // An absent level would read as 0 and make the treasure inactive, so it is stored only when
    // the reply has one. It is stored before the notification, whose listeners may look the
    // treasure up.
    if (reply.has_lv()) setTreasureLevel(treasure_library_, reply.id(), reply.lv());
    sendNotification(NOTI_TREASURE_UPGRADE, reply.id());
    retrieveDeckProxy().reqDeckInfo(true);
  });
}

void TreasureProxy::reqComponentUpgrade(int part_id) {
  auto promote = request(*this, pb::CSTreasureCmd_PromotePart);
  promote->set_id(part_id);
  promote.send([this](const pb::treasure::PromoteRsp& reply) {
    // The same guard as for a treasure; the part is found by its id alone, whichever treasure
    // holds it.
    if (reply.has_lv()) setPartLevel(treasure_library_, reply.id(), reply.lv());
    sendNotification(NOTI_TREASURE_COMPONENT_UPGRADE, reply.id());
    retrieveDeckProxy().reqDeckInfo(true);
  });
}

std::vector<const TreasureData*> TreasureProxy::listTreasure() const {
  std::vector<const TreasureData*> treasures;
  // The pointers lead into the library itself, so they show later level changes and hold as long
  // as the entries stay there.
  for (const auto& [id, treasure] : treasure_library_) treasures.push_back(&treasure);
  // Active treasures come first, and each group keeps its order by id: levels 0, 3, 0, 1 for ids 1
  // to 4 give 2, 4, 1, 3.
  std::ranges::stable_partition(treasures, &TreasureData::isActive);
  return treasures;
}

const TreasureData* TreasureProxy::dataTreasureByID(int treasure_id) const {
  return lookup(treasure_library_, treasure_id);
}

const TreasureComponentData* TreasureProxy::dataComponentByID(int part_id) const {
  for (const auto& [id, treasure] : treasure_library_) {
    if (const TreasureComponentData* part = treasure.dataComponentByID(part_id)) return part;
  }
  return nullptr;
}

std::vector<TreasureInfo> TreasureProxy::listTreasureInfo() const {
  std::vector<TreasureInfo> infos;
  for (const auto& [id, treasure] : treasure_library_) {
    std::vector<TreasureComponent> parts;
    for (const TreasureComponentData& part : treasure.listComponents()) parts.push_back({part.id(), part.level()});
    // Treasures already come in order of id from the map; sorting the parts makes the whole list
    // independent of the order of the table's columns.
    std::ranges::sort(parts, {}, &TreasureComponent::id);
    infos.push_back({id, treasure.level(), std::move(parts)});
  }
  return infos;
}

int TreasureProxy::getTreasureCEValue() const {
  int sum = 0;
  for (const auto& [id, treasure] : treasure_library_) sum += treasure.numberAllCombatEffectiveness();
  return sum;
}

Verdict TreasureProxy::checkTreasureCanUpgrade(int treasure_id) const {
  const TreasureData* treasure = dataTreasureByID(treasure_id);
  if (!treasure) return refuse();
  // The next level's row holds the cost, and its absence means that the top is reached. The checks
  // run from level to parts to cost, so the player is told the first reason that applies. At level
  // 3 this takes a row for 4, each part at 4 or more, and the items of row 4.
  const TreasureLvRow* next = treasure->levelConfigByNextLevel();
  if (!next) return refuse("TREASURE_UPGRADE_FAILURE_BY_LEVEL");
  if (!treasure->isCanUpgradeByComponents()) return refuse("TREASURE_UPGRADE_FAILURE_BY_COMPONENT");
  return bagCovers(*next) ? ALLOWED : refuse("TREASURE_UPGRADE_FAILURE_BY_RESOURCE");
}

Verdict TreasureProxy::checkTreasureComponentCanUpgrade(const TreasureComponentData* part) const {
  // Null is accepted so that the result of a failed lookup can be passed straight in; the refusal
  // then carries no message.
  if (!part) return refuse();
  const TreasureItemLvRow* next = part->levelConfigByNextLevel();
  if (!next) return refuse("TREASURE_COMPONENT_UPGRADE_FAILURE_BY_LEVEL");
  return bagCovers(*next) ? ALLOWED : refuse("TREASURE_COMPONENT_UPGRADE_FAILURE_BY_RESOURCE");
}

Verdict TreasureProxy::checkTreasureComponentCanUpgradeByID(int part_id) const {
  return checkTreasureComponentCanUpgrade(dataComponentByID(part_id));
}

bool TreasureProxy::checkTreasureAndComponentCanUpgradeByTreasureID(int treasure_id) const {
  const TreasureData* treasure = dataTreasureByID(treasure_id);
  const auto can_rise = [this](const auto& part) { return static_cast<bool>(checkTreasureComponentCanUpgrade(&part)); };
  // An unknown id ends here, before its parts are touched. One part that can rise is enough, even
  // if the treasure itself cannot.
  return treasure &&
         (checkTreasureCanUpgrade(treasure_id) || std::ranges::any_of(treasure->listComponents(), can_rise));
}

bool TreasureProxy::checkHasRemind() const {
  const auto can_rise = [this](const auto& entry) {
    return checkTreasureAndComponentCanUpgradeByTreasureID(entry.first);
  };
  // The level gate comes first, so below it no treasure or bag item is looked at.
  return checkSysOpenByLevel() && std::ranges::any_of(treasure_library_, can_rise);
}

bool TreasureProxy::checkHasAstrologyRemind() const {
  // Either a free draw that is due or enough tickets for a single draw will do; diamonds do not
  // count.
  return getFreeDrawRemainTime() <= 0 ||
         getTicketPriceByOnce() <= retrievePlayerProxy().numberByItemID(ITEM_ID_ASTROLOGY_TICKET);
}

int TreasureProxy::getRemainTimes() const {
  // Held at 0 when more draws were made than the limit allows: a limit of 10 with 12 made gives 0,
  // not -2.
  return std::max(retrieveVIPSystemProxy().timesAstrology() - today_astrology_times_, 0);
}

int TreasureProxy::getFreeDrawRemainTime() const {
  const DrawTreasureRow* row = drawRow(TreasureDraw::FREE);
  if (!row) return UNKNOWN_WAIT;
  // No free draw is on record, as before the first fetch, so the whole wait is reported.
  if (last_astrology_time_ <= 0) return row->space_time;
  // With a wait of 7200, a draw 1800 ago leaves 5400 and one 9000 ago leaves 0. A recorded time
  // ahead of the clock is capped at 7200. The bounds also keep the result within an int.
  return static_cast<int>(
      std::clamp<TimeStamp>(row->space_time - utils::toNowTime(last_astrology_time_), 0, row->space_time));
}

// The four prices differ only in the row they read; without that row, a single draw costs 999 and
// five cost 9999.
int TreasureProxy::getDiamondPriceByOnce() const { return priceOf(TreasureDraw::ONE_FOR_DIAMONDS); }
int TreasureProxy::getTicketPriceByOnce() const { return priceOf(TreasureDraw::ONE_FOR_TICKETS); }
int TreasureProxy::getDiamondPriceByFive() const { return priceOf(TreasureDraw::FIVE_FOR_DIAMONDS); }
int TreasureProxy::getTicketPriceByFive() const { return priceOf(TreasureDraw::FIVE_FOR_TICKETS); }

}  // namespace tarvo
