// The panels over the world map, beside a point or over a cloud, and the list of reports that slides in from the
// left and brings each report's point into view.
#include <fmt/format.h>

#include <algorithm>

#include "base/log.h"
#include "engine/action.h"
#include "engine/widgets/list_view.h"
#include "models/map/big_map_proxy.h"
#include "views/map/big_map_scene.h"
#include "views/map/map_cells.h"
#include "views/map/report_views.h"

namespace tarvo::map {
namespace {

using namespace action;

constexpr double ARROW_WIDTH = 26;
constexpr int CLOUD_ACTION = 201;
constexpr Color CLOUD_DIM{192, 192, 192};
constexpr Color CLOUD_PLAIN{255, 255, 255};
// Where a report's point lands: low on the screen, or higher for a point in the map's upper part.
constexpr double REPORT_SPOT_X = 800;
constexpr double REPORT_SPOT_LOW = 100;
constexpr double REPORT_SPOT_HIGH = 550;
constexpr double REPORT_SLIDE = 0.5;
constexpr int REPORT_SLIDE_ACTION = 204;

// Brings the row to the middle of the list, as far as the list scrolls.
void centreRow(ListView& rows, int index) {
  const Node* row = rows.item(index);
  if (!row) return;
  const double middle = row->boundingBox().center().y;
  // A row centred at 1500 in a list 600 high asks for an offset of -1200; with a lowest offset of
  // -1000 the list stops there, so no empty space shows past its end.
  rows.setContentOffset({0, std::clamp(rows.height() / 2 - middle, rows.minContentOffset().y, 0.0)});
}

}  // namespace

// The position is the middle of the panel's left edge, as addPanel anchors it. Ten is added to the
// height so the panel stays 5 clear of the top and bottom. With a padded height of 310 and bounds
// 640 high, a target at 600 moves the panel down to 485, while the arrow stays at 600 and arrow_at
// is 270, counted from the bottom of the padded box.
PanelPlace placeBesidePoint(Vec2 target, Size panel, Size bounds) {
  const double w = panel.width + 10;
  const double h = panel.height + 10;
  PanelPlace place{.position = target, .arrow = target};
  if (place.position.y + h / 2 > bounds.height) place.position.y = bounds.height - h / 2;
  // The bottom is checked after the top, so a panel taller than the bounds keeps its lower edge in
  // view.
  if (place.position.y - h / 2 < 0) place.position.y = h / 2;
  if (place.arrow.y + ARROW_WIDTH > bounds.height) place.arrow.y = bounds.height - ARROW_WIDTH;
  if (place.arrow.y - ARROW_WIDTH < 0) place.arrow.y = ARROW_WIDTH;
  // Without room on the right the panel goes to the left of the target: at 1200 with a padded
  // width of 410 it starts at 630. The extra 160 clears the point itself, which showCastleInfo's
  // target lies 100 to the right of.
  if (place.position.x + w > bounds.width) {
    place.flipped = true;
    place.position.x -= 160 + w;
    place.arrow.x -= 160 + w;
  }
  place.arrow_at = place.arrow.y - place.position.y + h / 2;
  return place;
}

// The position is the middle of the panel's bottom edge, and callers must anchor the panel there.
// low is the left limit, checked last so that it wins over the right one. With low at 450 and a
// panel 400 wide, a target at 500 puts the panel at 650; the arrow stays at 500 and arrow_at is
// 50, counted from the panel's left edge.
PanelPlace placeOverTarget(Vec2 target, Size panel, double low, Size bounds, double gap) {
  const double w = panel.width;
  const double h = panel.height;
  PanelPlace place{.position = target, .arrow = target};
  if (place.position.x + w / 2 > bounds.width) place.position.x = bounds.width - w / 2;
  if (place.position.x - w / 2 < low) place.position.x = low + w / 2;
  if (place.arrow.x + ARROW_WIDTH > bounds.width) place.arrow.x = bounds.width - ARROW_WIDTH;
  if (place.arrow.x - ARROW_WIDTH < low) place.arrow.x = low + ARROW_WIDTH;
  // Without room above, the panel hangs below: at 500 with a height of 200, a gap of 60 and bounds
  // 640 high, it moves to 240 and its top lies 60 under the target.
  if (place.position.y + h > bounds.height) {
    place.flipped = true;
    place.position.y -= gap + h;
    place.arrow.y -= gap + h;
  }
  place.arrow_at = place.arrow.x - place.position.x + w / 2;
  return place;
}

// ---- Panels

void BigMapScene::addPanel(std::shared_ptr<MapPanel> panel, Vec2 position) {
  panel->setAnchor({0, 0.5});
  panel->setPosition(position);
  get("Panel_UI").addChild(panel);
  // One panel is open at a time, whatever its kind, and closeReportPanel removes the one held
  // here.
  report_panel_ = panel;
}

void BigMapScene::showCastleInfo(int map_id) {
  closeReportPanel();
  const BigMapDataVO* point = model().getMapDataVO(map_id);
  Node* anchor = tryGet(fmt::format("Node_{}", map_id));
  if (!point || !anchor) return;
  Node& overlay = get("Panel_UI");
  // The point and the panel have different parents, so the target goes through world coordinates.
  const Vec2 target = overlay.toLocal(anchor->toWorld({0, 0}) + Vec2{100, 0});
  std::shared_ptr<MapPanel> panel = makePointPanel(*point);
  const PanelPlace place = placeBesidePoint(target, panel->getSize(), overlay.size());
  place.flipped ? panel->setArrowRight(place.arrow_at) : panel->setArrowLeft(place.arrow_at);
  addPanel(panel, place.position);
}

void BigMapScene::showCloudClick(int area_id) {
  closeReportPanel();
  const auto area = model().getAreaInfo().find(area_id);
  Node* cloud = tryGet(fmt::format("Image_cloud_{}", area_id));
  if (area == model().getAreaInfo().end() || !cloud) return;
  // The pulse carries a tag because closeReportPanel leaves it running; stopSelectAction finds it
  // by that tag.
  cloud->runAction(repeat(sequence({tintTo(0.5, CLOUD_DIM), tintTo(0.5, CLOUD_PLAIN)}), -1), CLOUD_ACTION);
  Node& overlay = get("Panel_UI");
  const Vec2 target = overlay.toLocal(cloud->toWorld(cloud->center()) + Vec2{0, 30});
  std::shared_ptr<MapPanel> panel = makeExplorePanel(area->second);
  const PanelPlace place = placeOverTarget(target, panel->getSize(), 0, overlay.size(), 60);
  place.flipped ? panel->setArrowUp(place.arrow_at) : panel->setArrowDown(place.arrow_at);
  panel->setAnchor({0.5, 0});
  panel->setPosition(place.position);
  overlay.addChild(panel);
  report_panel_ = panel;
}

void BigMapScene::closeReportPanel() {
  // The member is emptied before the removal, so a second call finds nothing to remove.
  if (auto panel = std::exchange(report_panel_, nullptr)) panel->removeFromParent();
}

void BigMapScene::stopSelectAction() {
  for (int area = 2; area <= 16; ++area) {
    if (Node* cloud = tryGet(fmt::format("Image_cloud_{}", area))) {
      cloud->stopActionsByTag(CLOUD_ACTION);
      // Stopping can catch the tint halfway, so the plain colour is put back.
      cloud->setColor(CLOUD_PLAIN);
    }
  }
}

void BigMapScene::closePanels() {
  closeReportPanel();
  stopSelectAction();
}

void BigMapScene::closeAllPanel() {
  closePanels();
  closeReportList();
}

bool BigMapScene::releasedOnReports(const Touch& touch) {
  Node& reports = get("Panel_Reports");
  // The flag turns false as the list starts to slide out, so a release on a list that is still
  // leaving does not count.
  return report_opened_ && reports.isVisible() && reports.worldBox().contains(touch.location);
}

// ---- Reports

// The two marks of the log button: unread reports, and prey rewards waiting.
void BigMapScene::updateLogRed() {
  const auto [unread, prey] = model().hasNewReport();
  get("Sprite_report_red").setVisible(unread > 0);
  get("Sprite_report_prey").setVisible(prey > 0);
}

// The rows are built when the list opens; a report that comes while it is open changes only the marks.
void BigMapScene::fillReports() {
  auto& rows = get<ListView>("ListView_Reports");
  rows.removeAllItems();
  const auto& reports = model().getAllReportData();
  get("Text_NoReport").setVisible(reports.empty());
  const int count = std::min(static_cast<int>(reports.size()), BigMapProxy::MAX_REPORT_COUNT);
  for (int position = 1; position <= count; ++position) {
    auto row = makeView<ReportListCell>({});
    row->setData(reports[position - 1]);
    row->setName("report_cell");
    row->setTag(position);
    row->onClick(*this, [this, position] { openAndShowReport(position); });
    rows.addItem(row);
  }
}

// Redraws the rows already built and adds none; it ends at the shorter of rows and reports.
void BigMapScene::updateReportCell() {
  auto& rows = get<ListView>("ListView_Reports");
  const auto& reports = model().getAllReportData();
  for (int index = 0; index < rows.itemCount() && index < std::ssize(reports); ++index) {
    if (auto* row = dynamic_cast<ReportListCell*>(rows.item(index))) row->setData(reports[index]);
  }
}

// Opening an open list only fills it again. A closed one slides in on the next frame, after the release that opened
// it has reached the overlay, then brings the given report to the middle and shows it.
void BigMapScene::openReportLayer(std::optional<int> seq) {
  fillReports();
  const auto& reports = model().getAllReportData();
  const auto found =
      seq ? std::ranges::find(reports, *seq, [](const BigMapReportVO& report) { return report.base_info.seq; })
          : reports.end();
  // Positions count from 1, so the third report gives 3. A report past MAX_REPORT_COUNT has no
  // row, and the list then opens without showing one, as it does when no seq is given or none
  // matches.
  const std::optional<int> position = found != reports.end() && found - reports.begin() < BigMapProxy::MAX_REPORT_COUNT
                                          ? std::optional(static_cast<int>(found - reports.begin()) + 1)
                                          : std::nullopt;
  after(0, [this, position] {
    // The test waits for the frame, so two calls made before it start a single slide.
    if (report_opened_) return;
    report_opened_ = true;
    Node& list = get("Panel_Reports");
    list.setVisible(true);
    // A closing slide still under way would end by hiding the list that is being opened.
    list.stopActionsByTag(REPORT_SLIDE_ACTION);
    list.runAction(action::sequence({action::moveTo(REPORT_SLIDE, reports_open_at_),
                                     action::call(*this,
                                                  [this, position] {
                                                    if (!position) return;
                                                    centreRow(get<ListView>("ListView_Reports"), *position - 1);
                                                    openAndShowReport(*position);
                                                  })}),
                   REPORT_SLIDE_ACTION);
  });
}

void BigMapScene::closeReportList() {
  if (!std::exchange(report_opened_, false)) return;
  Node& list = get("Panel_Reports");
  // Stopping an opening slide also drops its last step, which would show a report after the list
  // was closed.
  list.stopActionsByTag(REPORT_SLIDE_ACTION);
  list.runAction(action::sequence({action::moveTo(REPORT_SLIDE, reports_open_at_ - Vec2{REPORT_LIST_WIDTH, 0}),
                                   action::call(list, [&list] { list.setVisible(false); })}),
                 REPORT_SLIDE_ACTION);
}

// The row is marked as the one shown, and as read.
void BigMapScene::openAndShowReport(int position) {
  const auto& reports = model().getAllReportData();
  if (position < 1 || position > std::ssize(reports)) return;
  const int seq = reports[position - 1].base_info.seq;
  showReport(seq);
  model().openReport(position);
  auto& rows = get<ListView>("ListView_Reports");
  for (int index = 0; index < rows.itemCount(); ++index) {
    auto* row = dynamic_cast<ReportListCell*>(rows.item(index));
    if (!row) continue;
    row->setSelected(index == position - 1);
    // Drawn after openReport, so the row shows the state which that call left.
    if (index == position - 1 && index < std::ssize(reports)) row->setData(reports[index]);
  }
}

// The map glides so that the report's point stands clear of the list, and its panel opens above the point.
void BigMapScene::showReport(int seq) {
  closeReportPanel();
  const BigMapReportVO* report = model().findReport(seq);
  if (!report) return logWarn("Error report_vo {}", seq);
  const int point_id = report->base_info.point_id;
  Node* anchor = tryGet(fmt::format("Node_{}", point_id));
  if (point_id < 1 || point_id > 32 || !anchor) return logWarn("Error point_id {}", point_id);
  const Vec2 at = anchor->toWorld({0, 0});
  Node& container = getContainer();
  // In a map 2000 high, a point above 1450 goes to height 550 and the rest go to 100. Brought down
  // to 100, a point at 1900 would leave the map's top edge at only 200 on the screen.
  const bool high = anchor->position().y > container.boundingBox().height - REPORT_SPOT_HIGH;
  const Vec2 spot = container.parent()->toWorld({REPORT_SPOT_X, high ? REPORT_SPOT_HIGH : REPORT_SPOT_LOW});
  // The view is remembered where the glide ends, so that leaving the map during it keeps the new view.
  model().setMapPos({.anchor = container.anchor(),
                     .position = container.position() + moveDiffTest(spot - at),
                     .scale = container.scale()});
  // Both places are in world coordinates, so their difference is the shift: from (1000, 300) to
  // (800, 100) the map moves by (-200, -200). The report is looked up again by seq when the glide
  // ends, since the pointer found at the start may no longer hold, and closeReportPanel runs again
  // for a panel opened meanwhile.
  autoMoveDiff(spot - at, 0.5, {*this, [this, seq, anchor] {
                                  closeReportPanel();
                                  const BigMapReportVO* shown = model().findReport(seq);
                                  if (!shown) return;
                                  auto panel = makeReportPanel(*shown);
                                  if (!panel) return logWarn("Error report type : {}", shown->base_info.report_type);
                                  Node& overlay = get("Panel_UI");
                                  const Vec2 target = overlay.toLocal(anchor->toWorld({0, 150}));
                                  // The left limit is the list's width, so the panel is not placed
                                  // under the open list.
                                  const PanelPlace place =
                                      placeOverTarget(target, panel->getSize(), REPORT_LIST_WIDTH, overlay.size(), 160);
                                  place.flipped ? panel->setArrowUp(place.arrow_at)
                                                : panel->setArrowDown(place.arrow_at);
                                  panel->setAnchor({0.5, 0});
                                  panel->setPosition(place.position);
                                  overlay.addChild(panel);
                                  report_panel_ = panel;
                                }});
}

}  // namespace tarvo::map
