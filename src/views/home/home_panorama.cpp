// The town's panorama: its parallax layers, the touches that scroll it or tap a building, and where its window stands
// when the guide points at a building.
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

// A window that changes its shape places again what was placed for the old one, once the town is back inside it.
void HomeScene::onSizeChanged() {
  View::onSizeChanged();
  if (isRunning()) after(0, [this] { placeForWindow(); });
}

// The resources, the open building's menu and the bubbles at the window's edges.
void HomeScene::placeForWindow() {
  fitResources();
  computeViewRect();
  for (const auto& [id, agent] : building_agent_tab_) agent->placeMenu();
  checkResSmallBubble();
}

Node* HomeScene::findbuilding(int index) {
  if (index < 1 || index > static_cast<int>(std::size(GUIDE_BUILDINGS))) return nullptr;
  const std::string_view name = GUIDE_BUILDINGS[index - 1];
  Node* node = name.empty() ? nullptr : tryGet(name);
  if (node) focusBuilding(*node);
  return node;
}
}  // namespace tarvo::home
