// The nodes of the starter map's points: one class for each kind, and one for the points not reached yet.
#pragma once

#include <memory>

#include "models/guide/newbie_map_proxy.h"
#include "ui/view_base.h"

namespace tarvo::starter_map {

class NewbiePointBase : public ViewBase {
 public:
  // Null for a point of a kind that the map does not know.
  static std::shared_ptr<NewbiePointBase> makePointByData(const NewbieMapPointData& data);
  static std::shared_ptr<NewbiePointBase> makeUnknownCell();

  void setData(NewbieMapPointData& data);
  void playCurrentAnim();
  void stopCurrentAnim();

 protected:
  void onCreate() override;
  virtual void updatePointWithNotPass() {}
  virtual void updatePointWithPass() { showPass(true); }
  virtual void handleClick() {}
  virtual void playPassAnim();
  // Where the marker's arrow stands over the point.
  virtual double arrowHeight();
  void showPass(bool shown);

  NewbieMapPointData* data_ = nullptr;

 private:
  // The data belong to the map's proxy, which the automatic recovery may replace while this point is on the screen:
  // then null, until the map sets the point's data again.
  const NewbieMapPointData* liveData() const;
  void panelClick();
  void palyHitAnim();
  void showTopArrow();

  NodePtr base_anim_ta_;
  NodePtr base_anim_bl_;
  std::optional<std::pair<Vec2, double>> rest_;  // where the hit animation returns to
  int data_id_ = 0;
  int guide_pointers_ = 0;  // guide pointers on the screen
};

}  // namespace tarvo::starter_map
