/*
 * Answers the requests of the role panel: its summary, the head image, the name, gift codes and
 * progress through the guide. Each handler works on the calling player's stored state, mainly Role
 * and GuideProgress, and refuses a bad request through require before it changes anything. Gift
 * codes come from a resource file read once, while the codes a player has used are stored with the
 * player. Guide progress is either saved section by section or skipped as a whole, and skipping
 * hands out the rewards and the level as well.
 */
#include "proto/role_panel.h"

#include <algorithm>
#include <set>

#include "base/json.h"
#include "base/log.h"
#include "base/lookup.h"
#include "base/resources.h"
#include "base/strings.h"
#include "base/utf8.h"
#include "config/config_reader.h"
#include "config/head_info.h"
#include "config/tables/avatar_info_config.h"
#include "config/tables/guide_config.h"
#include "config/tables/new_hero_config.h"
#include "config/tables/new_map_config.h"
#include "config/tables/param_base_config.h"
#include "devserver/cards.h"
#include "devserver/feature.h"
#include "devserver/features/qualifying_records.h"
#include "devserver/guide_progress.h"
#include "devserver/possessions.h"

namespace tarvo::devserver {
namespace {

using namespace pb::role_panel;

constexpr int ERR_ROLE_NAME_INVALID = 1013901;
constexpr int ERR_ROLE_NAME_TAKEN = 1013902;
constexpr int ERR_GIFT_CODE_UNKNOWN = 1013903;

constexpr int WIDEST_NAME = 20;
// Guide values from 101 to 200 are optional sections, kept as bits. Those below and those from 201
// on share the single main number.
constexpr int FIRST_OPTIONAL_SECTION = 101;
constexpr int FIRST_CHAIN_SECTION = 201;
constexpr int OPTIONAL_SECTION_BITS = 32;
constexpr int LEVEL_AFTER_GUIDE = 5;
constexpr int TEAM_AFTER_GUIDE = 1;

constexpr std::string_view GIFT_CODES_FILE = "devserver/gift_codes.json";

// The codes and what each gives, from the stand-in's rows.
std::map<std::string, Items> readGiftCodes() {
  std::map<std::string, Items> codes;
  const auto text = resources().read(GIFT_CODES_FILE);
  const auto rows = parseJson(text.value_or(""));
  // Without rows the map stays empty, and redeem then refuses every code as unknown.
  if (!rows || !rows->contains("rows")) {
    logWarn("The gift codes of {} cannot be read", GIFT_CODES_FILE);
    return codes;
  }
  for (const Json& row : (*rows)["rows"]) {
    // Keys are kept in lower case because redeem lowers what the player types. Two rows with the
    // same code add to one list of items.
    Items& items = codes[toLowerAscii(row.value("code", ""))];
    for (const Json& item : row.value("items", Json::array())) items.push_back({item.at(0), item.at(1)});
  }
  return codes;
}

// Read on first use and kept for the life of the process, so later edits of the file are not seen,
// and references to the gifts stay valid.
const std::map<std::string, Items>& giftCodes() {
  static const std::map<std::string, Items> codes = readGiftCodes();
  return codes;
}

struct RedeemedCodes {
  std::set<std::string> codes;

  TARVO_STORED(RedeemedCodes, codes)
};

void fetch(Call& call, const pb::Pad0&, FetchRsp& reply) {
  auto& panel = *reply.mutable_roleinfo();
  panel.set_ranking(call.state<Role>().rank);
  panel.set_points(call.state<Qualifying>().score);
  panel.set_guide(call.state<GuideProgress>().main);
  panel.set_guidemt100(call.state<GuideProgress>().optional);
}

void changeHead(Call& call, const ModifyImgReq& request, ModifyImgRsp& reply) {
  Role& role = call.state<Role>();
  // One image number packs the head, its custom kind and its frame, which the utils functions take
  // apart.
  const int head_id = utils::getPlayerHeadID(request.image());
  const bool keeps_head = head_id == utils::getPlayerHeadID(role.head);
  const bool is_social = utils::getPlayerHeadCustom(request.image()) != PLAYER_HEAD_INFO_CUSTOM_DEFAULT;
  // A head is allowed if it is the present one, so that the frame alone can change, or a custom
  // one, or that of the player's role or of a card owned.
  require(keeps_head || is_social || head_id == role.role || call.state<Cards>().owned.contains(head_id),
          ERR_ILLEGAL_REQ);
  required(call.config().read(AVATAR_INFO_CONFIG, utils::getPlayerHeadFrameID(request.image())));
  role.head = request.image();
  reply.set_newimg(role.head);
}

void rename(const Player& player, const std::string& name) {
  // Cutting the name to the widest allowed must leave it unchanged, which shows that it fits. A
  // name of nothing but blanks is refused too.
  require(!trim(name).empty() && utils::utfStrSub(name, WIDEST_NAME) == name, ERR_ROLE_NAME_INVALID);
  for (const Uid uid : player.everyoneWith<Role>())
    require(player.other(uid).state<Role>().name != name, ERR_ROLE_NAME_TAKEN);
  Role& role = player.state<Role>();
  // The first rename is free: exchange returns the old flag and sets it in the same step. From the
  // second on the price is paid before the name changes.
  if (std::exchange(role.renamed, true)) pay(player, ITEM_ID_DIAMOND, player.config().param(Param::RENAME_PRICE));
  role.name = name;
}

void redeem(Call& call, const CDKeyReq& request, CDKeyRsp& reply) {
  const std::string code = toLowerAscii(trim(request.key()));
  const Items& gift = required(lookup(giftCodes(), code), ERR_GIFT_CODE_UNKNOWN);
  // Inserting is both the test and the record: second is false if the code was there already.
  // Unknown codes are refused earlier, so they never enter the set.
  require(call.state<RedeemedCodes>().codes.insert(code).second, ERR_ALREADY_CLAIMED);
  *reply.mutable_list() = give(call, gift);
}

void saveGuide(GuideProgress& progress, int value) {
  if (value < FIRST_OPTIONAL_SECTION || value >= FIRST_CHAIN_SECTION) {
    progress.main = value;
  } else {
    // Section 101 sets bit 0 and 104 sets bit 3, adding 8. The last that fits is 132; from 133 to
    // 200 the shift would leave the 32 bits, which is undefined, so those are refused.
    require(value - FIRST_OPTIONAL_SECTION < OPTIONAL_SECTION_BITS, ERR_ILLEGAL_REQ);
    progress.optional |= 1U << (value - FIRST_OPTIONAL_SECTION);
  }
}

// Joins two numbers in one: the section after the last main one, plus 1000 times the last chain
// section. If those are 40 and 215, the result is 41 + 215000 = 215041. Ids may have gaps, since
// the search keeps the highest id found.
int progressAtEndOfGuide(const ConfigReader& config) {
  const auto lastSection = [&config](int from, int below) {
    int last = 0;
    for (int id = from; id < below; ++id) last = config.read(GUIDE_CONFIG, id) ? id : last;
    return last;
  };
  return lastSection(1, FIRST_OPTIONAL_SECTION) + 1 + 1000 * lastSection(FIRST_CHAIN_SECTION, 1000);
}

// The player gets what the starter map would have given.
void skipGuide(Call& call, const pb::Pad1&, CancelGuideRsp& reply) {
  GuideProgress& progress = call.state<GuideProgress>();
  require(!progress.skipped, ERR_ALREADY_CLAIMED);
  // Replaces the whole record, so optional goes back to its default as well. Setting skipped here
  // is what makes a second request fail.
  progress = {.main = progressAtEndOfGuide(call.config()), .skipped = true};
  for (const NewMapRow& point : call.config().rows(NEW_MAP_CONFIG)) giveDrop(call, point.drop_id);
  for (const NewHeroRow& recruit : call.config().rows(NEW_HERO_CONFIG)) {
    if (recruit.team_id == TEAM_AFTER_GUIDE) giveCard(call, recruit.hero_id);
  }
  // The level is only ever raised: a player already past it keeps theirs. The reply reads level
  // and experience afterwards, so it shows the new values.
  if (levelOf(call) < LEVEL_AFTER_GUIDE) setLevel(call, LEVEL_AFTER_GUIDE);
  reply.set_level(levelOf(call));
  reply.set_exp(call.state<Role>().exp);
  reply.set_guide(progress.main);
}

}  // namespace

void installRolePanel(DevServer& server) {
  server.on(pb::CSRolePannelCmd_Fetch, fetch);
  server.on(pb::CSRolePannelCmd_ModifyImg, changeHead);
  server.on(pb::CSRolePannelCmd_ModifyName,
            [](Call& call, const auto& request, auto&) { rename(call, request.name()); });
  server.on(pb::CSRolePannelCmd_CDKey, redeem);
  server.on(pb::CSRolePannelCmd_Guide,
            [](Call& call, const auto& request, auto&) { saveGuide(call.state<GuideProgress>(), request.guide()); });
  server.on(pb::CSRolePannelCmd_CancelGuide, skipGuide);
  // The switch is the client's own business.
  server.on(pb::CSRolePannelCmd_Voice, [](Call&, const auto&, auto&) {});
}

}  // namespace tarvo::devserver
