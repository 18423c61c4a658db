// Tabs over one holder of pages: a page is made the first time its tab is chosen and then kept, and each tab can show
// a red dot. TabbedDialog is a dialog made of them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/lifetime.h"
#include "engine/widgets/button.h"
#include "ui/dialogs_view_base.h"
#include "ui/view.h"

namespace tarvo {

class TabPages {
 public:
  // Makes the page when its tab is first chosen; it is placed in the holder at the holder's size.
  using Maker = std::function<NodePtr()>;

  // Tabs that addTab makes are copies of `model`, which stays hidden, and go in `bar` in order; `holder` takes the
  // pages. Without a model, tabs are buttons of the layout.
  TabPages(const Owner& owner, Node& bar, Node& holder, Button* model = nullptr);

  // A copy of the model in the bar, named Button_Tab1, Button_Tab2..., or a button of the layout. Answers its index.
  int addTab(std::string title, Maker make);
  int addTab(Button& tab, Maker make);
  template <class Page, class... Args>
  int addPage(std::string title, Args... args) {
    return addTab(std::move(title), [args...] { return makeNode<Page>(args...); });
  }

  // Shows that tab's page, making it first if need be, and hides the others. A tab that the gate refuses stays
  // unchosen; choosing the chosen one again does nothing.
  void select(int index);
  std::optional<int> selected() const { return selected_; }
  int size() const { return static_cast<int>(tabs_.size()); }
  Button& tab(int index) const { return *tabs_.at(static_cast<size_t>(index)).button; }
  // Null until the tab was first chosen.
  Node* page(int index) const { return tabs_.at(static_cast<size_t>(index)).page.get(); }
  template <class Page>
  Page* pageAs(int index) const {
    return dynamic_cast<Page*>(page(index));
  }

  void setRedDot(int index, bool shown);
  bool hasRedDot(int index) const;

  // Asked before a tab is chosen by a tap or by select(); false keeps the present one (and may float why).
  void setGate(std::function<bool(int index)> gate) { gate_ = std::move(gate); }
  // After a tab was chosen and its page shown.
  void onSelect(const Owner& owner, std::function<void(int index)> callback) {
    on_select_ = {owner, std::move(callback)};
  }

 private:
  struct Tab {
    Button* button;
    Maker make;
    NodePtr page;
    Image* dot = nullptr;
  };

  int add(Button& button, Maker make);
  void fitTabs();

  const Owner& owner_;  // the view that holds this
  Node& bar_;
  Node& holder_;
  Button* model_;
  std::vector<Tab> tabs_;
  std::optional<int> selected_;
  std::function<bool(int)> gate_;
  Callback<int> on_select_;
};

// A dialog of tabs along its top and a page below them. Its layout is common/TabbedDialog: a subclass keeps the TRAITS
// or names its own layout with the nodes Panel_Tabs, Panel_Page and Button_TabModel.
//   class MailDialog final : public TabbedDialog<MailArgs> {
//     void startView(const MailArgs& args) override {
//       tabs().addPage<MailPage>(tr("MAIL_SYSTEM"), MailKind::SYSTEM);
//       tabs().addPage<MailPage>(tr("MAIL_FRIENDS"), MailKind::FRIENDS);
//       tabs().setRedDot(1, args.unread_from_friends);
//       tabs().select(0);
//       showWithLayer();
//     }
//   };
class TabbedDialogBase : public DialogsViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "common/TabbedDialog.csb"};

  TabPages& tabs();
  void setTitle(std::string title);

 private:
  std::optional<TabPages> tabs_;
};

template <class Args = NoArgs>
using TabbedDialog = View<Args, TabbedDialogBase>;

}  // namespace tarvo
