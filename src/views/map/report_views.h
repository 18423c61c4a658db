// The rows of the map's report list, and the panel that a row opens.
#pragma once

#include <functional>

#include "models/map/big_map_proxy.h"
#include "views/map/map_cells.h"

namespace tarvo::map {

class ReportListCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "map/ReportListCell.csb"};
  void setData(const BigMapReportVO& report);
  void onClick(const Owner& owner, std::function<void()> handler) { on_click_ = {owner, std::move(handler)}; }
  // The frame of the row whose report is shown.
  void setSelected(bool selected) { get("Image_Selected").setVisible(selected); }
  bool isSelected() { return get("Image_Selected").isVisible(); }

 private:
  void onCreate() override;
  Callback<> on_click_;
};

// Null for a kind of report that has no panel.
std::shared_ptr<MapPanel> makeReportPanel(const BigMapReportVO& report);
// A castle's fall counted in cups, gold, wood and war coins, lost and to be won back; the map opens the other one.
std::shared_ptr<MapPanel> makeCountedCastleReportPanel(const BigMapReportVO& report);
// The notice panel of any report, a new world's too, which the map never opens.
std::shared_ptr<MapPanel> makeNoticePanel(const BigMapReportVO& report);

}  // namespace tarvo::map
