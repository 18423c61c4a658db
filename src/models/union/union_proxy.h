// The union model: the player's own union, the unions to join and the search, creating, joining and leaving, posts,
// the description, the join conditions and the applications to the own union; its storage and spoils, construction
// with its log and latest builds, the daily gift and the chest.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/facade.h"
#include "frame/verdict.h"
#include "models/bag/bag_item.h"
#include "models/union/routes.h"
#include "models/union/union_chest.h"
#include "models/union/union_data.h"

namespace TarvoProto::lm {
class lmInfoRsp;
class lmFindByNameRsp;
class lmJoinRsp;
class lmSetPostRsp;
class lmApplyListRsp;
class lmDealApplyRsp;
class LmBuildFetchRsp;
class LmDoBuildRsp;
class DailyGiftRsp;
class LmStoreListRsp;
class LmContributeRsp;
class LmExchangeRsp;
class LmSpoilsStoreFetchRsp;
class lmBuildrecordsrsp;
class LmBuildLogRsp;
class lmboxfetchrsp;
class lmboxawardgiftrsp;
class lmboxawardhonorrsp;
}  // namespace TarvoProto::lm

namespace tarvo {

// The union's construction as the player sees it today.
struct UnionBuildInfo {
  int value = 0;  // toward the next level
  int times = 0;  // builds made today
  bool is_next_crit = false;
  int buy_times = 0;
  bool is_can = true;  // false while the player joined too recently
  std::vector<UnionBuildRecordDataVO> logs;
};

// The union's storage as the player sees it.
struct UnionStorage {
  int contribution = 0;  // the player's contribution points
  int contribution_cd = 0;
  int contribute_times = 0;  // units given today
  std::vector<StorageItemDataVO> storageitems;
};

// Which storage items a list shows.
enum class StorageFilter { ALL = 0, PIECES = 1, GRAPHS = 2 };

// An extra build time that may be bought: its price, and the times bought of the most a day.
struct UnionBuildPurchase {
  int diamond = 0;
  int bought = 0;
  int most = 0;
};

// What a post request does to its target.
enum class UnionPostAction { NONE = 1, HAND_OVER = 2, APPOINT_VICE = 3, DEMOTE = 4, EXPEL = 5 };

class UnionProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.UnionProxy";
  static constexpr int FETCH_UNIONS_EACH_NUMBER = 10;
  static constexpr double DEFAULT_APPLY_REFRESH_TIME = 5;
  static constexpr double DEFAULT_STORAGE_REFRESH_TIME = 5;
  static constexpr double DEFAULT_UNION_CHEST_REFRESH_TIME = 30;

  const UnionDataVO* mineUnion() const { return mine_union_ ? &*mine_union_ : nullptr; }
  std::int64_t mineUnionUID() const { return mine_union_ ? mine_union_->id : 0; }
  int mineUnionLevel() const { return mine_union_ ? mine_union_->level : 0; }
  const UnionMenberData* mineUnionMemberData() const;
  std::vector<UnionDataVO> listUnion() const { return union_list_.value_or(std::vector<UnionDataVO>{}); }
  const std::vector<UnionDataVO>& listSearchUnion() const { return search_result_; }
  const std::optional<std::vector<UnionApplyData>>& listApplyList() const { return apply_list_; }
  const UnionDataVO* getUnionFromUnionList(std::int64_t id) const;
  bool checkLevel() const;
  bool canCreateUnionByLevel() const;
  bool canCreateUnionByDiamond() const;
  bool canApplyUnion() const { return !apply_pass_; }

  int openLevel() const { return cc_open_lv_; }
  int createLevel() const { return cc_level_; }
  int createFee() const { return cc_fee_; }

  // Opens the hub at `page` (or the join screen for a player in no union) when the reply comes. Without opening it
  // sends nothing, answering false, while the union is known to be up to date.
  bool reqFetchUnionList(bool open = true, std::optional<UnionPage> page = std::nullopt);
  void reqFetchMoreUnion();
  bool reqSearchUnion(const std::string& name);
  bool reqCreateUnion(const std::string& name, int image);
  bool reqJoinUnion(std::int64_t id);
  bool reqChangeUnionDec(const std::string& text);
  bool reqQuitUnion();
  bool reqSetPost(UnionPostAction action, std::int64_t uid);
  bool reqSetJionCondition(int level, int cup, bool is_auto, std::optional<int> flag = std::nullopt);
  // Within a few seconds of the last list it only announces the one it holds.
  void reqFetchApplyList();
  bool reqHandleApply(bool accept, std::int64_t uid);

  const std::optional<UnionBuildInfo>& mineUnionBuildInfo() const { return build_info_; }
  int timesUnionBuildMax() const { return union_build_max_times_; }
  int buyBuildMaxTimes() const { return buy_build_max_times_; }
  Verdict canDoBuildByTimes() const;
  // The price of a kind of build; refused with the item that is short.
  Verdict canDoBuildByRes(int kind) const;
  // The price of the next build time, or why none can be bought.
  std::optional<UnionBuildPurchase> nextBuildPurchase() const;
  Verdict checkCanBuyBuildTimes() const;
  bool isDailyGiftCanReceived() const { return mine_union_ && mine_union_->isDailyGiftCanReceived(); }

  // These need an own union: without one they send nothing and answer false.
  bool reqFetchBuild();
  bool reqDoBuild(int kind);
  bool reqBuyBuildTimes();
  // Refused, with why, when there is nothing to take: no union, a new member's first day, or taken today.
  Verdict reqDailyGift();
  // The own union's block again, as after the server's day turned: the daily gift is the new day's.
  bool reqRefetchMineUnion();

  const std::optional<UnionStorage>& dataStorage() const { return storage_; }
  int numberContribution() const { return storage_ ? storage_->contribution : 0; }
  int timesContribute() const { return storage_ ? storage_->contribute_times : 0; }
  bool canContribution() const { return storage_ && storage_->contribution_cd <= 0; }
  // A new list but for ALL, which is the storage itself; empty before the storage is in.
  std::vector<StorageItemDataVO> listStorageItems(StorageFilter filter = StorageFilter::ALL) const;
  const StorageItemDataVO* dataStorageItem(int item_id) const;
  const ItemList& listSpoilsItems() const { return spoils_items_; }
  const std::vector<UnionSpoilsStorageMemberDataVO>& listSpoilsMemberInfo() const { return spoils_members_; }
  void sortSpoilsMemberInfo();
  std::vector<UnionBuildRecordDataVO> mineUnionBuildLogs() const;
  // The latest first.
  std::vector<UnionBuildRecord> mineUnionBuildRecords() const;
  const UnionChestData& dataUnionChest() const { return *chest_; }
  // The chest page has told of the new bags.
  void clearChestBornIDs() { chest_->clearBornIDs(); }
  UnionJoinFacts joinFacts() const;
  bool isUnionChestRemind() const { return chest_red_; }
  void setUnionChestRemind(bool flag, bool notify = true);

  // Within a few seconds of the last storage it only announces the one it holds, unless forced.
  bool reqFetchStorage(bool force = false);
  bool reqStorageContribution(int item_id, int num);
  bool reqStorageExchange(int item_id, int num);
  bool reqFetchSpoilsInfo();
  bool reqDistributeSpoils(std::int64_t uid, int item_id);
  bool reqFetchBuildRecords();
  bool reqBuildLog();
  // Within half a minute of the last chest it only announces the one it holds, unless forced.
  bool reqFetchChestData(bool force = false);
  bool reqGetUnionChestGift(std::int64_t onlykey);
  bool reqGetUnionChestHonor(int level);

  // The server says that one of the player's applications was accepted: an open join screen closes, and the union is
  // fetched anew at the next look, which tells its chat of the new member.
  void onApplyPass();
  void onContributionChg(std::optional<int> value);

 private:
  static double deviceSeconds();  // the device's clock in whole seconds
  void onCreate() override;
  void onUnionInfo(const TarvoProto::lm::lmInfoRsp& reply);
  void onMoreUnions(const TarvoProto::lm::lmInfoRsp& reply);
  void onSearch(const TarvoProto::lm::lmFindByNameRsp& reply);
  void onCreated(const std::string& name);
  void onJoin(std::int64_t asked, const TarvoProto::lm::lmJoinRsp& reply);
  void onDec(const std::string& text);
  void onQuit();
  void onSetPost(std::int64_t uid, const TarvoProto::lm::lmSetPostRsp& reply);
  void onApplyList(const TarvoProto::lm::lmApplyListRsp& reply);
  void onDealApply(const TarvoProto::lm::lmDealApplyRsp& reply);
  void openAfterReply();
  void openHub();
  void onBuildInfo(const TarvoProto::lm::LmBuildFetchRsp& reply);
  void onDoBuild(int kind, const TarvoProto::lm::LmDoBuildRsp& reply);
  void onDailyGift(const TarvoProto::lm::DailyGiftRsp& reply);
  void sortUnionList();
  void onStorage(const TarvoProto::lm::LmStoreListRsp& reply);
  void onContribute(const TarvoProto::lm::LmContributeRsp& reply);
  void onExchange(const TarvoProto::lm::LmExchangeRsp& reply);
  void onSpoils(const TarvoProto::lm::LmSpoilsStoreFetchRsp& reply);
  void onDistribute(std::int64_t uid, int item_id);
  void onBuildRecords(const TarvoProto::lm::lmBuildrecordsrsp& reply);
  void onBuildLog(const TarvoProto::lm::LmBuildLogRsp& reply);
  void onChest(const TarvoProto::lm::lmboxfetchrsp& reply);
  void onChestGift(const TarvoProto::lm::lmboxawardgiftrsp& reply);
  void onChestLevel(const TarvoProto::lm::lmboxawardhonorrsp& reply);
  void refreshChestRemind();
  void forgetOwnUnion();
  void updateWarReminders();

  int cc_open_lv_ = 0;
  int cc_level_ = 0;
  int cc_fee_ = 0;
  int union_build_max_times_ = 0;
  int buy_build_max_times_ = 0;
  std::optional<UnionBuildInfo> build_info_;

  std::optional<UnionDataVO> mine_union_;
  std::optional<std::vector<UnionDataVO>> union_list_;  // only while in no union
  std::vector<UnionDataVO> search_result_;
  std::optional<std::vector<UnionApplyData>> apply_list_;
  double apply_refresh_time_ = 0;
  bool union_dirty_ = true;
  bool open_union_ = false;
  bool fetch_more_union_ = false;
  std::optional<UnionPage> union_page_;
  bool apply_pass_ = false;
  bool announce_join_ = false;  // the union that took the player in is yet to hear of it

  std::optional<UnionStorage> storage_;
  double storage_refresh_time_ = 0;
  ItemList spoils_items_;
  std::vector<UnionSpoilsStorageMemberDataVO> spoils_members_;
  std::vector<UnionBuildRecord> build_records_;
  std::unique_ptr<UnionChestData> chest_;
  std::optional<double> chest_refresh_time_;
  bool chest_red_ = false;
  std::optional<bool> is_add_local_;  // the war's reminders are on the phone; unset at first
};

inline UnionProxy& retrieveUnionProxy() { return retrieveProxy<UnionProxy>(); }

}  // namespace tarvo
