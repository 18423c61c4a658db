// The player's treasures, and the draw for their parts, which the server calls astrology.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/calendar.h"
#include "base/lifetime.h"
#include "battle/unit/progression.h"
#include "frame/facade.h"
#include "frame/verdict.h"
#include "models/bag/bag_item.h"
#include "models/treasure/treasure_data.h"

namespace TarvoProto::treasure {
class AstrologyRsp;
}  // namespace TarvoProto::treasure

namespace tarvo {

// The keys of the draw table.
enum class TreasureDraw { ONE_FOR_DIAMONDS = 1, ONE_FOR_TICKETS, FIVE_FOR_DIAMONDS, FREE, FIVE_FOR_TICKETS };

enum class ResolveKind { TREASURE_ITEMS = 1, GRAPHS };

class TreasureProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.TreasureProxy";
  static constexpr int ASTROLOGY_CYCLE = 20;

  bool dataReady() const { return data_ready_; }
  Verdict checkSysOpenByLevel() const;

  // These fetch once, when the feature is open, and open nothing.
  void tryFetchTreasureData();
  void tryFetchAstrologyData();
  // These fetch what they need first.
  void reqOpenTreasureScene();
  void reqOpenAstrology(bool show_message = true);
  void openTreasureScene() const;
  void openAstrologyLayer() const;
  void openCheckTreasureInfoLayer(std::vector<TreasureData> treasures) const;

  // No request checks anything: the server refuses.
  void reqFetchData(bool open_scene = true);
  void reqFetchAstrologyData(bool open_scene = true);
  // The reply opens the panel of that player's treasures.
  void reqFetchOtherPlayerTreasure(std::int64_t uid);
  void reqAstrology(TreasureDraw kind);
  // A refusal is shown, and then told to `on_refused`.
  void reqResolve(ResolveKind kind, const ItemList& items, Callback<> on_refused = {});
  void reqTreasureUpgrade(int treasure_id);
  void reqComponentUpgrade(int part_id);

  // Records live as long as the proxy. Activated ones come first.
  std::vector<const TreasureData*> listTreasure() const;
  const TreasureData* dataTreasureByID(int treasure_id) const;
  const TreasureComponentData* dataComponentByID(int part_id) const;
  // For a battle.
  std::vector<TreasureInfo> listTreasureInfo() const;
  int getTreasureCEValue() const;

  Verdict checkTreasureCanUpgrade(int treasure_id) const;
  Verdict checkTreasureComponentCanUpgrade(const TreasureComponentData* part) const;
  Verdict checkTreasureComponentCanUpgradeByID(int part_id) const;
  bool checkTreasureAndComponentCanUpgradeByTreasureID(int treasure_id) const;
  bool checkHasRemind() const;
  bool checkHasAstrologyRemind() const;

  // Draws until the special one; draws left today; seconds until the free one.
  int getSpecialRemainTimes() const { return ASTROLOGY_CYCLE - total_astrology_times_ % ASTROLOGY_CYCLE; }
  int getRemainTimes() const;
  int getFreeDrawRemainTime() const;
  int getDiamondPriceByOnce() const;
  int getTicketPriceByOnce() const;
  int getDiamondPriceByFive() const;
  int getTicketPriceByFive() const;

 private:
  void onCreate() override;
  void onDrawn(TreasureDraw kind, const TarvoProto::treasure::AstrologyRsp& reply);

  std::map<int, TreasureData> treasure_library_;
  bool data_ready_ = false;

  bool astrology_data_ready_ = false;
  TimeStamp last_astrology_time_ = 0;  // of the last free draw
  int today_astrology_times_ = 0;
  int total_astrology_times_ = 0;
};

inline TreasureProxy& retrieveTreasureProxy() { return retrieveProxy<TreasureProxy>(); }

}  // namespace tarvo
