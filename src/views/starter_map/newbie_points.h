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

  // Draws the point as it stands; the pass animation, once, if it is due.
  void setData(NewbieMapPointData& data);
  void playCurrentAnim();
  void stopCurrentAnim();

 protected:
  void onCreate() override;
  virtual void updatePointWithNotPass(const NewbieMapPointData&) {}
  virtual void updatePointWithPass(const NewbieMapPointData&) { showPass(true); }
  virtual void handleClick(const NewbieMapPointData&) {}
  virtual void playPassAnim();
  // Where the marker's arrow stands over the point.
  virtual double arrowHeight();
  void showPass(bool shown);

 private:
  // The point keeps its id, not the record: the map's proxy, which a recovery or relogin replaces while this point
  // is on the screen, is asked for it when needed. Null once the proxy has no such point.
  const NewbieMapPointData* liveData() const;
  void panelClick();
  void palyHitAnim();
  void showTopArrow();

  NodePtr base_anim_ta_;
  NodePtr base_anim_bl_;
  std::optional<std::pair<Vec2, double>> rest_;  // where the hit animation returns to
  int point_id_ = 0;
  int guide_pointers_ = 0;  // guide pointers on the screen
};

}  // namespace tarvo::starter_map
