// The defeat screen, and the base of every victory screen. Their layouts use fight/result/templates.xml.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "models/fight/routes.h"
#include "ui/view.h"
#include "views/fight/result/result_screen.h"

namespace tarvo {
class HeroExpFrame;
struct CardExpVO;
template <class Cell, class Data>
class ScrollCellList;
}  // namespace tarvo

namespace tarvo::fight {

// The left page of a victory screen: the best hero in a light.
class ComWinComponentLayer final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight/result/ComWinComponentLayer.csb"};

  // A trophy stands in for no hero, or a spell.
  void setMvpHeroID(std::optional<int> card_id);
  void play();

 private:
  bool started_ = false;
};

// Use it as `View<Args, FightWinBaseLayer>`, on a layout that has a Panel_Left.
class FightWinBaseLayer : public ResultScreen {
 protected:
  // Overrides call these two.
  void onCreate() override;
  void onEnter() override;

  virtual void buildLeftPage();
  // Centres the node there; null without a container.
  virtual Node* addToLeftPage(NodePtr node);
  virtual void updateMvpHero();
  virtual void playLeftPageAnim();
  virtual Node* getLeftPageContainer() { return tryGet("Panel_Left"); }

  // The "showdd" event's lights, on a layout with a Node_dd: its dots, and a light behind the best hero.
  void playDotsAndHeroLight();
  // The won cards' experience on Panel_Heros, a Panel_HeroCell each, centred and hidden until played; nothing for
  // none.
  void fillHeroExpList(const std::vector<CardExpVO>& cards);
  // Shows the cards and plays their entrance, then `then`; at once when there are none.
  void playHeroExpList(std::function<void()> then);
  // Shows every card as it ends.
  void finishHeroExpList();

  std::shared_ptr<ComWinComponentLayer> left_page_;

 private:
  ScrollCellList<HeroExpFrame, CardExpVO>* hero_exp_list_ = nullptr;
};

class FightLoseLayer : public View<FightResultArgs, ResultScreen> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "fight/result/FightLoseLayer.csb", .singleton = true, .full_screen = true};

  void startView(const FightResultArgs& args) override;

 protected:
  void onCreate() override;
  virtual void confirmClick();
  // A mode that retries in its own way overrides both: the button is hidden when there is nothing to retry with.
  virtual void retryClick();
  virtual bool canRetry() const;

  FightResultArgs args_;

 private:
  bool retried_ = false;
};

// The statistics of the last battle.
void openFightStatistics();
// The heroes' experience as a victory lists it: the MVP first, the rest in their order, so that a list longer than its
// row never hides the hero whose portrait the screen shows.
std::vector<CardExpVO> withMvpFirst(std::vector<CardExpVO> cards, std::optional<int> mvp);
// A real-time match's result screen, whose Button_ok leaves, the way leave() says. Its Button_share takes the touch and
// does nothing: a match has nothing to share to. A Button_stat opens the match's statistics. Use it as
// `View<Args, OkShareResult<FightWinBaseLayer>>` or over ResultScreen.
template <class Base>
class OkShareResult : public Base {
 protected:
  void onCreate() override {
    Base::onCreate();
    this->onTap("Button_ok", [this] { this->leave(); });
    this->onTap("Button_share", [] {});
    if (this->tryGet("Button_stat")) this->onTap("Button_stat", openFightStatistics);
  }
};
// Through the loading scene to the next view; by default home.
void leaveFight(const std::optional<ViewRequest>& next_view = std::nullopt, bool resume = false);

}  // namespace tarvo::fight
