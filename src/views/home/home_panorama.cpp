// The town's panorama: its parallax layers, the touches that scroll it or tap a building, and where its window stands
// when the town opens, when the guide points at a building and when the activities' buttons move.
#include <algorithm>
#include <cmath>
#include <span>

#include "engine/input.h"
#include "views/home/building_agent.h"
#include "views/home/home_scene.h"
#include "views/home/landmark_agents.h"

namespace tarvo::home {
namespace {

// The parallax layers by level: the foreground 0, the scrolled container 1, and the farther ones. The sky is last.
constexpr double LEVEL_RATES[] = {1.5, 1, 0.725, 0.67, 0.65, 0.575, 0.55, 0.5, 0.475, 0.3};
constexpr double BG_RATE = 0.2;
constexpr int CONTAINER_LEVEL = 1;

// The nodes that the guide points at, by its index from 1; 7 has none.
constexpr std::string_view GUIDE_BUILDINGS[] = {"FileNode_1011",
                                                "FileNode_1008",
                                                "FileNode_1009",
                                                "FileNode_1006",
                                                "FileNode_1007",
                                                "FileNode_transfer_portal",
                                                "",
                                                "FileNode_herobattle",
                                                "FileNode_magic_house",
                                                "FileNode_portal",
                                                "FileNode_1005",
                                                "FileNode_shop",
                                                "FileNode_1001",
                                                "FileNode_union",
                                                "FileNode_1002",
                                                "FileNode_1003"};

// How far the opening view may slide off its castle, as a share of the window's width, and in what steps.
constexpr double OPENING_SLIDE = 0.3;
constexpr double OPENING_STEP = 4;
// What spoils a view: a name cut by the window's edge, a building cut, a building under the panels or the buttons
// (by the share of it covered; a name counts thrice).
constexpr double NAME_CUT_COST = 10;
constexpr double PICTURE_CUT_COST = 3;
constexpr double COVERED_COST = 20;
constexpr double NAME_COVERED_WEIGHT = 3;
// A building's picture has air above it and at its sides: what is drawn stands in the lower middle of its box.
constexpr double PICTURE_SIDE_AIR = 0.15;
constexpr double PICTURE_DRAWN_HEIGHT = 0.75;

// A building or landmark of the town as it stands in the window: what its picture draws, and its name plate.
struct TownSight {
  Rect picture;
  Rect name;
};

bool cutByEdge(const Rect& box, const Rect& window) {
  return box.intersects(window) && (box.x < window.x || box.right() > window.right());
}

double coveredShare(const Rect& box, std::span<const Rect> panels) {
  double covered = 0;
  for (const Rect& panel : panels) {
    const Rect over = box.intersection(panel);
    covered += over.width * over.height;
  }
  return box.empty() ? 0 : covered / (box.width * box.height);
}

double viewCost(std::span<const TownSight> sights, const Rect& window, std::span<const Rect> panels, double shift) {
  double cost = std::abs(shift) / window.width;
  for (const TownSight& sight : sights) {
    const Rect picture{sight.picture.x + shift, sight.picture.y, sight.picture.width, sight.picture.height};
    const Rect name{sight.name.x + shift, sight.name.y, sight.name.width, sight.name.height};
    if (cutByEdge(name, window)) cost += NAME_CUT_COST;
    if (cutByEdge(picture, window)) cost += PICTURE_CUT_COST;
    cost += COVERED_COST * (coveredShare(picture, panels) + NAME_COVERED_WEIGHT * coveredShare(name, panels));
  }
  return cost;
}

Rect drawnPart(const Rect& box) {
  return {box.x + box.width * PICTURE_SIDE_AIR, box.y, box.width * (1 - 2 * PICTURE_SIDE_AIR),
          box.height * PICTURE_DRAWN_HEIGHT};
}

Rect boxIn(const Node& space, const Node& node) { return space.worldTransform().inverse().bounds(node.worldBox()); }

// The shown name of a building or landmark: the plate round its shown `Text_name_*`.
const Node* namePlate(const Node& node) {
  for (const NodePtr& child : node.children()) {
    if (!child->isVisible()) continue;
    if (child->name().starts_with("Text_name")) return &node;
    if (const Node* plate = namePlate(*child)) return plate;
  }
  return nullptr;
}

}  // namespace

void HomeScene::bindParallax() {
  for (int level = 0; level < static_cast<int>(std::size(LEVEL_RATES)); ++level) {
    Node* layer = tryGet(fmt::format("Panel_level_{}", level));
    if (!layer) continue;
    layer->setTag(level);
    if (level != CONTAINER_LEVEL) layers_.push_back({layer, LEVEL_RATES[level]});
  }
  if (Node* sky = tryGet("Panel_bg")) layers_.push_back({sky, BG_RATE});
}

bool HomeScene::moveDiff(Vec2 delta, bool check_min) {
  delta.y = 0;
  const double before = getContainer().position().x;
  const bool moved = ScalableView::moveDiff(delta, check_min);
  const double step = getContainer().position().x - before;
  for (const Layer& layer : layers_) layer.node->setPositionX(layer.node->position().x + step * layer.rate);
  checkResSmallBubble();
  return moved;
}

void HomeScene::onTouchesBegan(Touches touches) {
  opening_view_ = false;
  if (touches.size() == 1) {
    is_click_ = true;
    start_touch_pos_ = touches[0].location;
  }
  ScalableView::onTouchesBegan(touches);
}

void HomeScene::onTouchesMoved(Touches touches) {
  if (touches.empty()) return;
  if (!start_touch_pos_) start_touch_pos_ = touches[0].location;
  if (touches.size() == 1) {
    if (distanceSquared(*start_touch_pos_, touches[0].location) > CLICK_OFFSET_SQ) is_click_ = false;
    if (!is_click_ && curr_touch_cell_) std::exchange(curr_touch_cell_, nullptr)->setSelect(false);
  } else {
    is_click_ = false;
  }
  if (!input().touchCircle()) ScalableView::onTouchesMoved(touches);
}

void HomeScene::onTouchesEnd(Touches touches) {
  if (touches.size() == 1 && is_click_) {
    touchBuilding(touches[0]);
    fireTouched();
  }
  ScalableView::onTouchesEnd(touches);
  is_click_ = false;
  start_touch_pos_.reset();
}

void HomeScene::onTouchesCancelled(Touches touches) {
  ScalableView::onTouchesCancelled(touches);
  is_click_ = false;
  start_touch_pos_.reset();
}

void HomeScene::touchBuilding(const Touch& touch) {
  const Vec2 point = touch.location;
  bool hit = coach_agent_ && coach_agent_->touchCell(point);
  for (const auto& [id, agent] : building_agent_tab_) {
    if (hit) {
      agent->setSelect(false);
    } else if (agent->touchCell(point, true)) {
      hit = true;
      curr_touch_cell_ = agent;
    }
  }
  if (hit) return;
  // Where two landmarks' touch areas overlap, the first in this order wins.
  std::vector<UIAgent*> landmarks{portal_agent_};
  landmarks.insert(landmarks.end(), declared_agents_.begin(), declared_agents_.end());
  landmarks.insert(landmarks.end(), {horoscope_agent_, glory_agent_});
  for (UIAgent* landmark : landmarks) {
    if (landmark && landmark->touchCell(point)) return;
  }
}

void HomeScene::focusBuilding(Node& node) {
  Node* layer = node.parent();
  if (!layer || layer->tag() < 0 || layer->tag() >= static_cast<int>(std::size(LEVEL_RATES))) return;
  const double rate = LEVEL_RATES[layer->tag()];
  const Node& panel = get("Panel_UI");
  const Vec2 centre = layer->toLocal(panel.toWorld(panel.center()));
  const Vec2 origin = layer->toLocal(node.toWorld({}));
  moveDiff({(centre.x - origin.x) / rate, 0});
}

// The town opens on its castle, slid as little as it takes to show every building and name whole.
void HomeScene::openOnCastle() {
  if (Node* castle = tryGet("FileNode_1005")) focusBuilding(*castle);
  slideOpeningView();
}

// The activities' buttons are laid out again as their times arrive, often after the town has opened: until a finger or
// the guide has moved it, the town opens again round the buttons as they now stand.
void HomeScene::reopenAroundMenu() {
  if (opening_view_) openOnCastle();
}

// Each building and landmark whole in the window, and none under the panels on the left or the activities' buttons:
// the nearest view that comes closest, within a slide of the castle's.
void HomeScene::slideOpeningView() {
  Node& container = getContainer();
  const Node* space = container.parent();
  if (!space) return;
  std::vector<TownSight> sights;
  for (const NodePtr& child : container.children()) {
    if (!child->isVisible() || child->children().empty()) continue;
    const Node* picture = child->children().front().get();
    const Node* plate = namePlate(*child);
    if (plate) sights.push_back({drawnPart(boxIn(*space, *picture)), boxIn(*space, *plate)});
  }
  const Rect window = boxIn(*space, get("Panel_UI"));
  std::vector<Rect> panels;
  for (std::string_view name : {"Panel_left_hud", "Panel_town_buttons"}) {
    if (const Node* panel = tryGet(name)) panels.push_back(boxIn(*space, *panel));
  }
  if (const Node* menu = tryGet("Panel_activity_menu"); menu && menu->isVisible()) {
    for (const NodePtr& entry : menu->children()) {
      if (entry->isVisible()) panels.push_back(boxIn(*space, *entry));
    }
  }
  const double reach = window.width * OPENING_SLIDE;
  double best = 0;
  double best_cost = viewCost(sights, window, panels, 0);
  for (double shift = -reach; shift <= reach; shift += OPENING_STEP) {
    const double allowed = moveDiffTest({shift, 0}).x;
    if (std::abs(allowed - shift) > OPENING_STEP / 2) continue;
    if (const double cost = viewCost(sights, window, panels, shift); cost < best_cost) {
      best = shift;
      best_cost = cost;
    }
  }
  moveDiff({best, 0});
}

// A window that changes its shape places again what was placed for the old one, once the town is back inside it.
void HomeScene::onSizeChanged() {
  View::onSizeChanged();
  if (isRunning()) after(0, [this] { placeForWindow(); });
}

// The resources, the open building's menu, the bubbles at the window's edges, and, until a finger or the guide has
// moved the town, the opening view.
void HomeScene::placeForWindow() {
  fitResources();
  computeViewRect();
  reopenAroundMenu();
  for (const auto& [id, agent] : building_agent_tab_) agent->placeMenu();
  checkResSmallBubble();
}

Node* HomeScene::findbuilding(int index) {
  if (index < 1 || index > static_cast<int>(std::size(GUIDE_BUILDINGS))) return nullptr;
  const std::string_view name = GUIDE_BUILDINGS[index - 1];
  Node* node = name.empty() ? nullptr : tryGet(name);
  if (node) {
    opening_view_ = false;
    focusBuilding(*node);
  }
  return node;
}
}  // namespace tarvo::home
