// The developers' commands, each of which changes the signed-in player's data on the game server. After a change the
// features concerned fetch their data again, so that every screen shows the new values.
#pragma once

#include <optional>

#include "frame/facade.h"

namespace TarvoProto::gm {
class OptRsp;
enum OptType : int;
enum OptSecType : int;
}  // namespace TarvoProto::gm

namespace tarvo {

class GMProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.GMProxy";

  void setPlayerLevel(int level);
  void setPlayerExp(int exp);
  void setVIPLv(int level);
  void setVIPExp(int exp);
  void setTFCount(int count);
  void setPlayerFullLevel();

  void setGold(int amount);
  void setWood(int amount);
  void setStone(int amount);
  void setDiamond(int amount);
  void fullResource();

  void setBuildingLevel(int building_id, int level);
  void allBuildingFullGrowth();

  void setCardLevel(int card_id, int level);
  void setCardStar(int card_id, int star);
  void setCardExtLevel(int card_id, int level);
  void setCardGradationLevel(int card_id, int level);
  void cardFullGrowth(int card_id);
  void allCardFullGrowth();

  void addItem(int item_id, int count);
  void fullItems();
  void clearItems();

  void setChallenge(int type, int challenge_id);
  void fullChallenge(int type);

  void setTrainLv(int train_type, int level);
  void fullTrain(int train_type);
  void fullAllTrain();

  void setUnionLv(int level);

  void setTreasureLevel(int treasure_id, int level);
  void setTreasureFullGrowth(int treasure_id);
  void allTreasureFullGrowth();
  void setTILevel(int part_id, int level);
  void setTIFullGrowth(int part_id);
  void allTIFullGrowth();

 private:
  // One of the request's Param1 to Param5; the others stay absent.
  struct Value {
    int param;
    int value;
  };

  void opt(TarvoProto::gm::OptType type, TarvoProto::gm::OptSecType sec_type, std::optional<int> id = {},
           std::optional<Value> value = {});
  void onOpt(const TarvoProto::gm::OptRsp& reply) const;
};

inline GMProxy& retrieveGMProxy() { return retrieveProxy<GMProxy>(); }

}  // namespace tarvo
