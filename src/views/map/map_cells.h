// What stands on the campaign map: a point's cell, its first-visit chest, a marker of an event, and the panels that a
// tap on a point or a cloud opens beside it.
#pragma once

#include "models/map/big_map_data.h"
#include "ui/puppets/puppet.h"
#include "ui/view_base.h"

namespace tarvo::map {

class BigMapCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "map/BigMapCell.csb"};
  void setData(const BigMapDataVO& data);
  void playShowAnim();
  void playWinAnim();
  // Plays "disappear" once and then leaves the map.
  void playHideAnim();
  // A point's cell holds no event, so the award it asks for is that of no event, and nothing is sent.
  void openChallengeInfo();
  // The icon of what the point yields first; empty without a yield or when the item has no picture.
  static std::string growIconOf(const BigMapDataVO& data);
  static constexpr std::string_view GEM_NAME = "diamond";
  static constexpr Vec2 GEM_PLACE{100, 100};  // on the icon's panel, where its icon stands
  static constexpr std::string_view DIAMOND_EFFECT = "Effect/changjing/zuan/zuan.csb";
  static constexpr std::string_view TREASURE_STONE_EFFECT = "Effect/changjing/zuan/zuan_0.csb";
  static constexpr std::string_view WIN_ANIM = "map/BigMapCellWinAnim1.csb";

 private:
  void onCreate() override;
  void panelClick();
  void showGem(int point_type);
  int id_ = 0;
  bool opened_ = false;
};

// Stands in the point's place until its chest is claimed; it opens once the point's area is explored.
class BigMapCell2 final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "map/BigMapCell_2.csb"};
  void setData(int map_id);
  void setCellEnabled(bool enabled);

 private:
  void onCreate() override;
  void panelClick();
  int map_id_ = 0;
  bool enable_ = true;
};

class BigMapCell1 final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "map/BigMapCell_1.csb"};
  void setEventData(const BigMapEventVO& event);
  void playShowAnim();
  void playHideAnim();
  static std::string_view markerOf(int event_type);

  static constexpr std::string_view HALO = "Effect/UItexiao/xdaditu/daditu_guanghuan.csb";
  static constexpr std::string_view CHEST = "Effect/UItexiao/baoxiang/daditu_baoxiang.csb";
  static constexpr std::string_view FIGHT_MARKER = "Effect/UItexiao/xdaditu/daditu_zhandoudaiji.csb";
  static constexpr std::string_view CHALLENGE_MARKER = "Effect/UItexiao/xdaditu/daditu_dian.csb";
  static constexpr std::string_view ELITE_MARKER = "Effect/UItexiao/jygk.csb";
  static constexpr double FIGURE_HEIGHT = 57;  // the figure and the halo stand here
  static constexpr double CHEST_HEIGHT = 87;
  static constexpr double MARKER_GAP = 15;  // between the top of the figure and its sign
  static constexpr double HALO_SCALE = 0.9;
  double ch_scale = 0.8;

 private:
  void onCreate() override;
  void panelClick();
  BigMapEventVO event_vo_{};
  PuppetPtr puppet_;
};

// A panel beside a point (arrow left or right) or over a cloud (arrow up or down).
class MapPanel : public ViewBase {
 public:
  Size getSize() const;
  void setArrowLeft(double y);
  void setArrowRight(double y);
  void setArrowUp(double x);
  void setArrowDown(double x);

 protected:
  void showArrow(std::string_view shown, std::string_view hidden, Vec2 at);
};

// A panel that counts down to its point's refresh.
class CountdownPanel : public MapPanel {
 protected:
  void startCountdown(double seconds);
  void showTime();
  double left_ = 0;
};

// The panel of a point that the player may scout and attack.
class CastleInfoLayer final : public CountdownPanel {
 public:
  static constexpr ViewTraits TRAITS{.layout = "map/CastleInfo.csb"};
  void setData(const BigMapDataVO& point);
  // Scouts the point's line-up to set it, as a held point's own panel does; no button of this panel leads here.
  void showDefence();

 private:
  void onCreate() override;
  void attack();
  void askPrey();
  void changePrey();

  int id_ = 0;
  int cost_ = 20;  // diamonds for another prey
};

// The panel of a point, by its kind and state; and the explore panel of a locked area.
std::shared_ptr<MapPanel> makePointPanel(const BigMapDataVO& point);
std::shared_ptr<MapPanel> makeExplorePanel(const AreaInfo& area);

}  // namespace tarvo::map
