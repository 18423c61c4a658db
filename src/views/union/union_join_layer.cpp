// For a player in no union: the unions to join, ten more as the list reaches its end, the search, and founding one.
#include <fmt/format.h>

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
  static constexpr ViewTraits TRAITS{.layout = "union/UnionJoinLayer.csb", .singleton = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    onTap("Button_search", [this] {
      const std::string name = search_->text();
      if (name.empty()) return floatMsg(tr("UNION_SEARCH_EMPTY"));
      model().reqSearchUnion(name);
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
    refresh();
    showWithLayer();
  }

  void refresh() {
    if (!searching_) showList(model().listUnion());
  }

  void showList(const std::vector<UnionDataVO>& unions) {
    const float offset = list_->contentOffset().y;
    list_->removeAllItems();
    for (const UnionDataVO& lm : unions) {
      auto cell = makeNode<UnionJoinCell>();
      cell->setData(lm);
      list_->addItem(cell);
    }
    list_->setContentOffset({0, offset});
    get("Text_empty").setVisible(unions.empty());
  }

  Bound<ListView> list_{this, "ListView_unions"};
  Bound<TextField> search_{this, "TextField_search"};
  bool searching_ = false;
};

class UnionCreateLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionCreateLayer.csb", .singleton = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    onTap("Button_prev", [this] { showIcon(icon_ == UNION_ICON_BEGAN ? UNION_ICON_END : icon_ - 1); });
    onTap("Button_next", [this] { showIcon(icon_ == UNION_ICON_END ? UNION_ICON_BEGAN : icon_ + 1); });
    onTap("Button_create", [this] { create(); });
    mediator().on(NOTI_UNION_CREATE, [this] { close(); });
  }

  void startView() override {
    get<Text>("Text_price").setText(model().createFee());
    showIcon(UNION_ICON_BEGAN);
    showWithLayer();
  }

  void showIcon(int icon) {
    icon_ = icon;
    utils::setUnionIcon(get<Image>("Image_icon"), icon_);
    get<Text>("Text_icon").setText(tr("UNION_EMBLEM", icon_, UNION_ICON_END));
  }

  void create() {
    const std::string name = name_->text();
    const int width = utils::utfStrLen(name);
    if (width == 0) return floatMsg(tr("UNION_NAME_EMPTY"));
    if (width > UNION_NAME_MAX_CODE) return floatMsg(tr("UNION_NAME_TOO_LONG"));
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
