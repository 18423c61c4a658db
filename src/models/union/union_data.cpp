/*
 * Fills the union records from server blocks and keeps a union current afterwards. A union is read
 * in one pass: its own fields, then the member list built anew, then the gift and the join limits.
 * Later calls change the level, the join limit or the members in place. Config rows are looked up
 * by id or level, and a missing row shows as a null pointer or a fallback value.
 */
#include "models/union/union_data.h"

#include <algorithm>

#include "config/config_reader.h"
#include "proto/lm.pb.h"

namespace tarvo {
namespace {

// Turns a field's presence flag into an optional, so that an absent text stays distinct from an
// empty one. The value is passed in even when absent and is then ignored.
template <typename Block>
std::optional<std::string> textOf(bool present, const Block& value) {
  return present ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

// Best called on a fresh record: an absent image, post or contribution keeps the value already
// there, while an absent name clears the old one.
void UnionMenberData::initializeWithCSCode(const TarvoProto::lm::Member& block) {
  uid = block.uid();
  name = textOf(block.has_name(), block.name());
  if (block.has_image()) image = block.image();
  lv = block.lv();
  cup = block.cup();
  if (block.has_post()) post = block.post();
  offer = block.contribution();
  join_time = block.jointime();
  state = block.state();
  if (block.has_totallmcontribution()) total_contribution = block.totallmcontribution();
  if (block.has_curlmcontribution()) cur_contribution = block.curlmcontribution();
}

UnionDataVO UnionDataVO::createWithCSCode(const TarvoProto::lm::Union& block) {
  UnionDataVO data;
  data.initializeWithCSCode(block);
  return data;
}

// An absent logo or level keeps its old value, but absent texts are cleared. The result is true on
// every path.
bool UnionDataVO::initializeWithCSCode(const TarvoProto::lm::Union& block) {
  id = block.lmid();
  name = textOf(block.has_lmname(), block.lmname());
  king_name = textOf(block.has_kingname(), block.kingname());
  if (block.has_logoimage()) image_id = block.logoimage();
  dec = textOf(block.has_lmdec(), block.lmdec());
  if (block.has_lmlv()) level = block.lmlv();
  player_num = block.lmcurplayernum();
  total_cup = block.lmtotalcup();
  liveness = block.lmpopularity();
  // Cleared first, so that filling the same record twice does not double the list.
  members.clear();
  for (const auto& entry : block.memberlist().member()) {
    UnionMenberData member;
    member.initializeWithCSCode(entry);
    // The last leader listed with a name is the one shown.
    if (member.post == UNION_POST_LEADER && member.name) king_name = member.name;
    members.push_back(std::move(member));
  }
  daily_gift_flag = block.dailygift();
  const UnionLevelRow* gift_row = configReader().read(UNION_LEVEL_CONFIG, block.dailygiftlv());
  // Without a row for the gift's level the gift counts as level 1; updateUnionLevel instead keeps
  // the former gift level.
  daily_gift_level = gift_row ? gift_row->daily_present : 1;
  // Only the two thresholds are read here; is_auto changes through updateJoinLimitWithCSCode.
  join_limit.level = block.lmlimitlv();
  join_limit.cup = block.lmlimitcup();
  return true;
}

void UnionDataVO::updateUnionLevel(int new_level) {
  level = new_level;
  if (const UnionLevelRow* row = configReader().read(UNION_LEVEL_CONFIG, new_level))
    daily_gift_level = row->daily_present;
}

void UnionDataVO::updateJoinLimitWithCSCode(const TarvoProto::lm::JoinCondition& condition) {
  join_limit.level = condition.limitlv();
  join_limit.cup = condition.limitcup();
  join_limit.is_auto = condition.autojoin() == 1;
}

// The pointer goes into the members vector, so it holds only until the list is refilled or an
// entry is removed.
const UnionMenberData* UnionDataVO::dataMemberByUID(std::int64_t uid) const {
  const auto found = std::ranges::find(members, uid, &UnionMenberData::uid);
  return found == members.end() ? nullptr : &*found;
}

UnionMenberData* UnionDataVO::dataMemberByUID(std::int64_t uid) {
  const auto found = std::ranges::find(members, uid, &UnionMenberData::uid);
  return found == members.end() ? nullptr : &*found;
}

// The head count is the server's number, not members.size(), so it is lowered by hand, and only
// when a member was found: 30 becomes 29, while an unknown uid leaves 30.
bool UnionDataVO::removeMemberDataByUID(std::int64_t uid) {
  const auto found = std::ranges::find(members, uid, &UnionMenberData::uid);
  if (found == members.end()) return false;
  members.erase(found);
  --player_num;
  return true;
}

void UnionDataVO::setJoinUnionInfo(bool is_first, std::optional<std::int64_t> stamp) {
  is_first_union = is_first;
  join_union_stamp = stamp.value_or(0);
}

const UnionLevelRow* UnionDataVO::configCurrentLevel() const { return configReader().read(UNION_LEVEL_CONFIG, level); }

// At level 4 this reads row 5; callers have to expect null where the table has no such row.
const UnionLevelRow* UnionDataVO::configNextLevel() const { return configReader().read(UNION_LEVEL_CONFIG, level + 1); }

void UnionApplyData::initializeWithCSCode(const TarvoProto::lm::ApplyMember& block) {
  uid = block.uid();
  if (block.has_image()) image_id = block.image();
  lv = block.level();
  name = textOf(block.has_name(), block.name());
  cup = block.cupnum();
  apply_time = block.applytime();
}

UnionBuildRecordDataVO UnionBuildRecordDataVO::createWithCSCode(const TarvoProto::lm::BuildLogEntry& block) {
  return {.uid = block.uid(),
          .name = block.name(),
          .post = block.post(),
          .day_value = block.curbuild(),
          .week_value = block.curwkbuild(),
          .total_value = block.totalbuild()};
}

UnionSpoilsStorageMemberDataVO UnionSpoilsStorageMemberDataVO::createWithCSCode(
    const TarvoProto::lm::SpoilsMember& block) {
  return {.uid = block.uid(),
          .name = block.name(),
          .level = block.lv(),
          .image = block.image(),
          .week_v = block.wkcontri(),
          .is_distribute = block.putspoils() == 1};
}

void StorageItemDataVO::initializeWithCSCode(const TarvoProto::lm::StoreItem& block) {
  id = block.itemid();
  num = block.itemnum();
  src_type = block.srctype();
  restrict_num = block.restrict();
  restrict_had = block.restricthad();
  price = block.excontribution();
  // Looked up with the id just read, so it has to follow that assignment.
  config = configReader().read(ITEM_INFO_CONFIG, id);
}

}  // namespace tarvo
