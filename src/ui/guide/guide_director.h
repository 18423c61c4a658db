// The newbie guide: watches the views that open and close, and on each tick of the application decides whether the
// current step of one of its sections is shown over one of them, as a pointer, a picture or a story.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/guide/guide_section.h"
#include "models/guide/newbie_guide.h"

namespace tarvo {

class Node;
class ViewBase;

class GuideDirector final : public NewbieGuide {
 public:
  static constexpr int DELAY_TICK = 3;
  // Ticks that the lock between two steps may last while no step is on screen.
  static constexpr int LOCK_GRACE_TICKS = 10;

  GuideDirector();
  // Makes it the kind of guide that renewGuide() makes.
  static void install();

  void onTick();
  bool isActive() const override { return active_; }
  void manualDelay(int ticks) override { manual_delay_ = ticks; }
  void doPveFailed() override;
  void exitGuide() override;
  bool allowsTap(std::string_view node_name) const override;

  ViewBase* getTopView() const { return views_.empty() ? nullptr : views_.back(); }
  void pushFunc(std::function<void()> action) { end_funcs_.push_back(std::move(action)); }
  void pushViewExitFunc(std::function<void()> action) { view_exit_funcs_.push_back(std::move(action)); }
  // What a command of a pointer step finds in the view, or null.
  static Node* doCmd(std::string_view command, ViewBase& view);

 private:
  enum class Slot { MAIN, CHAIN, OPTIONAL };

  void onProgressLoaded() override;
  void onOptionalLoaded() override;
  void onViewEnter(ViewBase* view);
  void onViewExit(ViewBase* view);
  void onStoryOver();
  void loadMainSections();
  void loadChain();
  std::optional<GuideSection> findMainSection(int from) const;
  void openMainSection(GuideSection section);
  void checkSection(GuideSection& section);
  void checkOptional();
  ViewBase* match(const GuideStep& step) const;
  bool conditionsHold(const GuideStep& step) const;
  bool show(const GuideStep& step, ViewBase& view);
  bool showPointer(const GuideStep& step, ViewBase& view, bool until_exit);
  void closeGuide(const std::optional<std::string>& node_name);
  void countEarlyTap(const std::optional<std::string>& node_name, const Node* touched);
  void closeChainStep();
  void closeOptionalStep();
  void closeMainStep();
  void mainSectionOver(int id);
  void callOnMapOrHome(const std::function<void(ViewBase&)>& hook) const;
  void releaseStaleLock();
  void releaseVanishedStep();
  void tellOfLock();

  std::vector<ViewBase*> views_;
  std::weak_ptr<Node> touched_;  // the bound node whose tap is being reported
  std::optional<GuideSection> current_section_;
  std::optional<GuideSection> shangzhen_section_;
  std::optional<GuideSection> current_optional_section_;
  std::vector<int> optional_section_list_;
  bool inited_ = false;
  bool shangzhen_inited_ = false;
  bool active_ = false;
  // The layer that shows the active step, and whether it left the screen while the step went on.
  ViewBase* step_view_ = nullptr;
  bool step_view_left_ = false;
  std::optional<GuideStep> active_guide_;
  Slot active_slot_ = Slot::MAIN;
  std::optional<std::string> guide_node_name_;
  int delay_ = 0;
  int manual_delay_ = 0;
  std::vector<std::function<void()>> end_funcs_;
  std::vector<std::function<void()>> view_exit_funcs_;
  ViewBase* handler_view_ = nullptr;
  bool view_dirty_ = true;
  bool optional_arguments_dirty_ = true;
  int delay_check_opation_ = 1;
  int locked_ticks_ = 0;
  bool lock_told_ = false;  // of a tap that the present step's lock kept off
};

}  // namespace tarvo
