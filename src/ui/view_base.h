// The base of every screen, dialog, cell and composite widget that is built from a layout. See docs/views.md.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/event_pool.h"
#include "engine/director.h"
#include "engine/layout/timeline.h"
#include "engine/widgets/button.h"
#include "frame/facade.h"
#include "frame/route.h"
#include "models/screens/managed_view.h"
#include "ui/display_priority.h"

namespace tarvo {

class TimelineNode;
class ViewBase;

// The size that every layout is designed at, and how a window of another shape fits it: a window not much wider than
// the design shows it all, a wider one keeps the design's height, and a much wider one its width.
inline constexpr Size DESIGN_RESOLUTION{1200, 720};
FitPolicy fitPolicyFor(Size frame);

// Fired on eventpool(): a view was shown as a scene or layer; any view left the screen; the player tapped the bound
// node of that name (or a touch area, which gives no name).
inline constexpr Event<ViewBase*> EVENT_VIEW_ENTER{"EVENT_VIEW_ENTER"};
inline constexpr Event<ViewBase*> EVENT_VIEW_EXIT{"EVENT_VIEW_EXIT"};
inline constexpr Event<std::string> EVENT_TOUCHED{"EVENT_TOUCHED"};
// Fired just before a bound node's EVENT_TOUCHED: the node itself, for the guide, whose step may name a node that holds
// it, as a map's slot holds its point's touch panel.
inline constexpr Event<Node*> EVENT_TOUCHED_NODE{"EVENT_TOUCHED_NODE"};

// A tap that no bound node reported, so that the guide hears of it too.
void fireTouched(const std::string& name = {});

struct ViewOptions {
  std::string path;          // of the route that opens the view
  std::string layout;        // in place of the one in its TRAITS
  std::optional<Size> size;  // for a <Layer> root
  // For a nested view, which loads nothing: the enclosing view, and the node of its layout to take over.
  ViewBase* parent_view = nullptr;
  NodePtr layout_node;
};

struct TapOptions {
  bool ban_fire_touch = false;  // no EVENT_TOUCHED
  std::optional<double> pressscale;
};

// Handlers for the touches that begin on a node. They swallow nothing, so a list behind the node still scrolls.
struct TouchArea {
  using Handler = std::function<void(const Touch&)>;
  Handler began;
  Handler moved;
  Handler ended;
  Handler cancelled;
  Handler click;  // after `ended`, unless the touch was a drag
  // A click reports itself to the guide without a name, unless the area reports its own named touch.
  bool ban_fire_touch = false;

  // Shows something, such as a tip, from the press until the finger lifts or starts to drag.
  static TouchArea whilePressed(std::function<void()> show, std::function<void()> hide);
};

// A small animation that a view shows by id.
struct ElementAnim {
  std::string_view res_path;
  std::string_view parent_node;  // by default the view
  Vec2 offset;
  std::optional<double> frame_speed;
  int zorder = 0;
  bool loop = true;
  std::string_view action_name = "action";
  bool auto_remove = false;  // at its first end
};

// A view is made like any node, by makeNode<V>() or parent.add<V>(), or by makeView<V>() with options: its layout is
// loaded, its Bound members are filled, and then onCreate() runs.
class ViewBase : public Node, public ManagedView {
 public:
  static constexpr ViewTraits TRAITS{};

  // A member that takes something from the layout whenever one is loaded; see ui/bound.h.
  class Binding {
   public:
    explicit Binding(ViewBase* view) : view_(*view) { view->bindings_.push_back(this); }
    Binding(const Binding&) = delete;
    virtual void bind() = 0;

   protected:
    ~Binding() = default;
    ViewBase& view_;
  };

  ViewBase() = default;
  ViewBase(const ViewBase&) = delete;

  template <class Self>
  void prepare() {
    construct(Self::TRAITS, {});
  }
  void construct(const ViewTraits& traits, ViewOptions options);
  // Starts the view with a route's arguments; View<Args> turns this into startView().
  virtual void startWith(const std::any& args);

  const std::string& path() const final { return path_; }
  const ViewTraits& traits() const final { return *traits_; }
  void setShown(bool shown) final { setVisible(shown); }
  void dismiss() final { removeFromParent(); }
  ViewBase* parentView() const { return parent_view_; }

  // The layout.
  const std::string& getResourceFileName() const { return csb_full_; }
  // Its file name without folders and ending; empty for a nested view.
  std::string csb() const;
  Node* getResourceNode() const { return resource_node_.get(); }
  Timeline& timeline();
  // Loads a layout in place of the present one, and fills the Bound members anew.
  void createResoueceNode(std::string_view layout, std::optional<Size> size = std::nullopt);

  // Nodes of the layout by name, or by the end of their path ("Panel_top:Text_name"); of several, the last.
  // `get` logs a missing or mistyped node and answers a stand-in that is on no screen.
  template <class T = Node>
  T& get(std::string_view name) {
    if (T* node = tryGet<T>(name)) return *node;
    return static_cast<T&>(standIn(name, makeNode<T>()));
  }
  template <class T = Node>
  T* tryGet(std::string_view name) const {
    return dynamic_cast<T*>(lastNamed(name));
  }
  bool checkNodeViewPath(const Node& node, std::string_view path) const;

  // Showing. A second switch of scene within a frame is dropped.
  void showWithScene();
  virtual void showWithLayer(int priority = DISPLAY_PRIORITY::MODAL_LAYER);
  virtual bool close();
  // Frees unused textures once another scene has replaced this one.
  void enableRemoveTex(bool remove) { remove_tex_ = remove; }

  // Null, and nothing happens, while an element of that id plays. It starts with the next frame.
  TimelineNode* playElementAnim(std::string_view id, const ElementAnim& config, std::function<void()> on_end = {},
                                bool random_start = false);
  TimelineNode* getElementNode(std::string_view id) const;
  void stopElementAnim(std::string_view id);

 protected:
  virtual void onCreate() {}
  // Overrides call these.
  void onEnter() override;
  void onExit() override;
  void onSizeChanged() override;
  void onChildrenChanged() override;

  // By name, these bind every node of that name.
  void onTap(std::string_view name, std::function<void()> handler, TapOptions options = {});
  void onTap(Widget& widget, std::function<void()> handler, TapOptions options = {});
  void closeOnTap(std::initializer_list<std::string_view> names);
  void onTouches(std::string_view name, TouchArea area);

  // The view's mediator of that name, which hears its notifications while the view is on screen.
  Mediator& mediator(std::string_view name = {});

  // Has a proxy hear its socket events while the view is on screen.
  template <class ProxyType>
  void bindSocketEvents() {
    socket_bindings_.push_back([](bool on) {
      auto& proxy = retrieveProxy<ProxyType>();
      on ? proxy.registerSocketEvents() : proxy.unregisterSocketEvents();
    });
  }

  void reportWrongArgs() const;

 private:
  void setParentSizeAndSetScale(std::optional<Size> size);
  void setResourceNode(NodePtr root);
  void takeOver(NodePtr node);
  void fitToScreen();
  bool isNamed(const Node& node, std::string_view name) const;
  Node* lastNamed(std::string_view name) const;
  std::vector<NodePtr> allNamed(std::string_view name) const;
  Node& standIn(std::string_view name, NodePtr node);
  void reportMissing(std::string_view name) const;
  void listenToArea(Node& node, const TouchArea& area);

  const ViewTraits* traits_ = &TRAITS;
  std::string path_;
  std::string csb_full_;
  ViewBase* parent_view_ = nullptr;
  std::optional<Size> parent_size_;
  bool remove_tex_ = false;
  Owner resize_watch_;

  NodePtr resource_node_;
  std::vector<NodePtr> layout_nodes_;
  std::vector<NodePtr> stand_ins_;
  std::vector<Binding*> bindings_;

  std::vector<Node*> areas_;  // of `layout_nodes_`; where they overlap, the first takes the touch
  bool is_click_ = false;

  std::vector<std::unique_ptr<Mediator>> mediators_;
  std::vector<void (*)(bool)> socket_bindings_;
  std::map<std::string, std::shared_ptr<TimelineNode>, std::less<>> elements_;
};

template <class V, class... Args>
std::shared_ptr<V> makeView(ViewOptions options, Args&&... args) {
  auto view = std::make_shared<V>(std::forward<Args>(args)...);
  view->construct(V::TRAITS, std::move(options));
  return view;
}

// The one scene that views come and go on; an empty one is started if none runs.
Node& runningScene();

}  // namespace tarvo
