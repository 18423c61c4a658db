// For a player in no union: the unions to join, ten more as the list reaches its end, the search, and founding one.
#include <fmt/format.h>

#include "base/random.h"
#include "base/utf8.h"
#include "config/client_localize.h"
#include "config/game_codes.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/text_field.h"
#include "frame/facade.h"
#include "frame/prompts.h"
#include "models/player/player_proxy.h"
#include "models/store/store_proxy.h"
#include "models/union/notifications.h"
#include "models/union/union_proxy.h"
#include "ui/icons.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/union/union_views.h"

namespace tarvo::unions {
namespace {

UnionProxy& model() { return retrieveUnionProxy(); }

// A name within the union's width, of letters, digits and Chinese characters only; the field keeps what is left, and
// a removal (not a cut) is told.
std::string tidyName(TextField& field) {
  const std::string cut = utils::utfStrSub(field.text(), UNION_NAME_MAX_CODE);
  const std::string kept = utils::utfSubCAD(cut);
  if (kept != cut) floatMsg(tr("UNION_NAME_NOT_SYMBOL"));
  field.setText(kept);
  return kept;
}

class UnionJoinCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionJoinCell.csb"};

  void setData(const UnionDataVO& lm) {
    union_id_ = lm.id;
    utils::setUnionIcon(get<Image>("Image_icon"), lm.image_id);
    get<Text>("Text_name").setText(lm.name.value_or(""));
    get<Text>("Text_level").setText(tr("UNION_LEVEL", lm.level));
    get<Text>("Text_king").setText(tr("UNION_KING", lm.king_name.value_or("")));
    const UnionLevelRow* row = lm.configCurrentLevel();
    get<Text>("Text_members").setText(tr("UNION_MEMBERS", lm.player_num, row ? row->player_num : lm.player_num));
    get("Button_apply").setVisible(!lm.apply);
    get("Text_applied").setVisible(lm.apply);
  }
  void select(bool selected) { get("Image_select").setVisible(selected); }

 private:
  void onCreate() override {
    onTap("Button_apply", [this] {
      if (!model().canApplyUnion()) return floatMsg(tr("UNION_ALREADY_ACCEPTED"));
      model().reqJoinUnion(union_id_);
    });
  }

  std::int64_t union_id_ = 0;
};

class UnionJoinLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionJoinLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    search_->onEdit(*this, [this](EditEvent event) {
      if (event == EditEvent::ENDED) tidyName(*search_);
    });
    // With no name the whole list comes back.
    onTap("Button_search", [this] {
      const std::string name = tidyName(*search_);
      if (name.empty()) {
        searching_ = false;
        return showList(model().listUnion());
      }
      model().reqSearchUnion(name);
    });
    list_->onSelect(*this, [this](ListEvent event, int index) {
      if (event == ListEvent::ON_SELECTED_ITEM_END) selectRow(index);
    });
    onTap("Button_all", [this] {
      searching_ = false;
      showList(model().listUnion());
    });
    onTap("Button_create", [] {
      if (!model().canCreateUnionByLevel()) return floatMsg(tr("UNION_CREATE_LEVEL", model().createLevel()));
      openView(UNION_CREATE_LAYER);
    });
    list_->onScroll(*this, [this](ScrollEvent event) {
      if (event == ScrollEvent::SCROLL_TO_BOTTOM && !searching_) model().reqFetchMoreUnion();
    });
    mediator().on(NOTI_UNION_INFO_CHANGE, [this] { refresh(); });
    mediator().on(NOTI_UNION_LIST_CHANGE, [this] { refresh(); });
    mediator().on(NOTI_UNION_APPLY, [this] { refresh(); });
    mediator().on(NOTI_UNION_SEARCH, [this] {
      searching_ = true;
      showList(model().listSearchUnion());
      if (model().listSearchUnion().empty()) floatMsg(tr("UNION_SEARCH_NONE"));
    });
    mediator().on(NOTI_UNION_JOIN, [this] { close(); });
    mediator().on(NOTI_UNION_CREATE, [this] { close(); });
  }

  void startView() override {
    get<Text>("Text_condition1").setText(tr("UNION_CREATE_CONDITION_1", model().createLevel()));
    get<Text>("Text_condition2").setText(tr("UNION_CREATE_CONDITION_2", model().createFee()));
    refresh();
    showWithLayer();
  }

  // The chosen union's description and what it asks of an applicant.
  void selectRow(int index) {
    if (auto* old = dynamic_cast<UnionJoinCell*>(list_->item(selected_))) old->select(false);
    selected_ = index;
    showSelected();
  }

  void showSelected() {
    auto* cell = dynamic_cast<UnionJoinCell*>(list_->item(selected_));
    const UnionDataVO* lm = selected_ >= 0 && selected_ < std::ssize(shown_) ? &shown_[selected_] : nullptr;
    if (cell) cell->select(true);
    get<Text>("Text_uioninfo").setText(lm ? lm->dec.value_or("") : "");
    get<Text>("Text_apply").setText(lm ? tr("UNION_APPLY_CONDITION", lm->join_limit.level, lm->join_limit.cup) : "");
  }

  void refresh() {
    if (!searching_) showList(model().listUnion());
  }

  // The rows on screen stay where they were; the selection keeps its place in the list.
  void showList(std::vector<UnionDataVO> unions) {
    const float offset = list_->contentOffset().y;
    shown_ = std::move(unions);
    list_->removeAllItems();
    for (const UnionDataVO& lm : shown_) {
      auto cell = makeNode<UnionJoinCell>();
      cell->setData(lm);
      list_->addItem(cell);
    }
    list_->setContentOffset({0, offset});
    get("Text_empty").setVisible(shown_.empty());
    showSelected();
  }

  Bound<ListView> list_{this, "ListView_unions"};
  Bound<TextField> search_{this, "TextField_search"};
  std::vector<UnionDataVO> shown_;
  int selected_ = -1;
  bool searching_ = false;
};

class UnionCreateLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionCreateLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    onTap("Image_icon", [this] { openIcons(); });
    onTap("Button_close_icon", [this] { get("Panel_icons").setVisible(false); });
    onTap("Button_create", [this] { create(); });
    name_->onEdit(*this, [this](EditEvent event) {
      if (event == EditEvent::ENDED) tidyName(*name_);
    });
    mediator().on(NOTI_UNION_CREATE, [this] { close(); });
  }

  // The emblem offered first is drawn at random.
  void startView() override {
    get<Text>("Text_price").setText(model().createFee());
    showIcon(randomInt(UNION_ICON_BEGAN, UNION_ICON_END));
    showWithLayer();
  }

  void showIcon(int icon) {
    icon_ = icon;
    utils::setUnionIcon(get<Image>("Image_icon"), icon_);
    get<Text>("Text_icon").setText(tr("UNION_EMBLEM", icon_, UNION_ICON_END));
  }

  // Every emblem, laid out at the first look; touching another than the chosen one takes it.
  void openIcons() {
    Node& grid = get("Panel_tab");
    if (grid.children().empty()) {
      for (int id = UNION_ICON_BEGAN; id <= UNION_ICON_END; ++id) {
        Panel& emblem = grid.add<Panel>(Size{64, 64});
        emblem.setName(fmt::format("Image_emblem{}", id));
        utils::setUnionIcon(emblem, id);
        onTap(emblem, [this, id] {
          if (id == icon_) return;
          showIcon(id);
          get("Panel_icons").setVisible(false);
        });
      }
    }
    get("Panel_icons").setVisible(true);
  }

  void create() {
    const std::string name = tidyName(*name_);
    if (name.empty()) return floatMsg(tr("UNION_NAME_EMPTY"));
    if (!model().canCreateUnionByDiamond()) {
      return retrieveStoreProxy().handleDiamondShortage(tr("UNION_CREATE_DIAMOND", model().createFee()));
    }
    model().reqCreateUnion(name, icon_);
  }

  Bound<TextField> name_{this, "TextField_name"};
  int icon_ = UNION_ICON_BEGAN;
};

}  // namespace

void registerJoinLayers(ViewRegistry& views) {
  views.add<UnionJoinLayer>(UNION_JOIN_LAYER);
  views.add<UnionCreateLayer>(UNION_CREATE_LAYER);
}

}  // namespace tarvo::unions
