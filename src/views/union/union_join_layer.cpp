// For a player in no union: the unions to join, ten more as the list reaches its end, the search, and founding one.
#include <fmt/format.h>

#include "base/random.h"
#include "base/utf8.h"
#include "config/client_localize.h"
#include "config/game_codes.h"
#include "engine/action.h"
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

// What a union asks of an applicant, naming only the conditions that it sets.
std::string applyCondition(const UnionDataVO& lm) {
  const int level = lm.join_limit.level;
  const int cup = lm.join_limit.cup;
  if (level > 0 && cup > 0) return tr("UNION_APPLY_CONDITION", level, cup);
  if (level > 0) return tr("UNION_APPLY_CONDITION_LEVEL", level);
  if (cup > 0) return tr("UNION_APPLY_CONDITION_CUP", cup);
  return tr("UNION_APPLY_CONDITION_NONE");
}

// A name within the union's width, of letters, digits and Chinese characters only; the field keeps what is left, and
// a removal (not a cut) is told.
std::string tidyName(TextField& field) {
  const std::string cut = utils::utfStrSub(field.text(), UNION_NAME_MAX_CODE);
  const std::string kept = utils::utfSubCAD(cut);
  if (kept != cut) floatMsg(tr("UNION_NAME_NOT_SYMBOL"));
  field.setText(kept);
  return kept;
}

// One emblem of the founding box's panel, centred in its cell.
class UnionIconCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionIconNode.csb"};

  void setData(int icon_id) {
    Panel& icon = get<Panel>("Sprite_icon");
    utils::setUnionIcon(icon, icon_id);
    icon.setPosition({width() / 2, height() / 2});
  }
};

// A union to join.
class UnionInfoCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionCellNode.csb"};

  void setData(const UnionDataVO& lm) {
    union_id_ = lm.id;
    showBadge(lm.image_id);
    get<Text>("Text_name").setText(lm.name.value_or(""));
    get<Text>("Text_level").setText(tr("UNION_LEVEL", lm.level));
    get<Text>("Text_king").setText(tr("UNION_KING", lm.king_name.value_or("")));
    const UnionLevelRow* row = lm.configCurrentLevel();
    get<Text>("Text_num").setText(tr("UNION_MEMBERS", lm.player_num, row ? row->player_num : 0));
    get<Text>("Text_trophy_num").setText(tr("UNION_CUPS", lm.total_cup));
    get("Button_apply").setVisible(!lm.apply);
    get("Image_already").setVisible(lm.apply);
  }
  void select(bool selected) { get("Image_select").setVisible(selected); }

 private:
  static constexpr double BADGE_WIDTH = 84;

  // Made anew, as wide as the holder wants and as high as its own shape gives, in the holder's middle.
  void showBadge(int image_id) {
    Node& holder = get("Panel_icon");
    holder.removeAllChildren();
    const auto badge = utils::newUnionIcon(image_id);
    if (badge->width() > 0) badge->setScale(BADGE_WIDTH / badge->width());
    badge->setAnchor({0.5, 0.5});
    badge->setPosition({holder.width() / 2, holder.height() / 2});
    holder.addChild(badge);
  }

  void onCreate() override {
    // The server decides.
    onTap("Button_apply", [this] { model().reqJoinUnion(union_id_); });
  }

  std::int64_t union_id_ = 0;
};

class UnionJoinLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionJoinLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_close"});
    search_->onEdit(*this, [this](EditEvent event) {
      if (event == EditEvent::ENDED) tidyName(*search_);
    });
    // With no name the whole list comes back.
    onTap("Button_search", [this] {
      const std::string name = tidyName(*search_);
      if (name.empty()) return showUnionList();
      model().reqSearchUnion(name);
    });
    list_->onSelect(*this, [this](ListEvent event, int index) {
      if (event == ListEvent::ON_SELECTED_ITEM_END) selectRow(index);
    });
    onTap("Button_all", [this] { showUnionList(); });
    onTap("Button_create", [] {
      if (!model().canCreateUnionByLevel()) return floatMsg(tr("UNION_CREATE_LEVEL_NOT_ENOUGH", model().createLevel()));
      openView(UNION_CREATE_LAYER);
    });
    // A pull past the end asks for the next page, also under a search, which the whole list then replaces.
    list_->onScroll(*this, [](ScrollEvent event) {
      if (event == ScrollEvent::SCROLL_TO_BOTTOM) model().reqFetchMoreUnion();
    });
    mediator().on(NOTI_UNION_INFO_CHANGE, [this] { showUnionList(); });
    mediator().on(NOTI_UNION_LIST_CHANGE, [this] { showUnionList(); });
    mediator().on(NOTI_UNION_APPLY, [this](std::int64_t) { showUnionList(); });
    mediator().on(NOTI_UNION_SEARCH, [this] {
      showList(model().listSearchUnion(), true);
      if (model().listSearchUnion().empty()) floatMsg(tr("UNION_SEARCH_NONE"));
    });
    mediator().on(NOTI_UNION_JOIN, [this] { closeWhenOpened(); });
    mediator().on(NOTI_UNION_CREATE, [this] { closeWhenOpened(); });
  }

  void startView() override {
    get<Text>("Text_condition1").setText(tr("UNION_CREATE_CONDITION_1", model().createLevel()));
    get<Text>("Text_condition2").setText(tr("UNION_CREATE_CONDITION_2", model().createFee()));
    showUnionList();
    showWithLayer();
  }

  // The chosen union's description and what it asks of an applicant.
  void selectRow(int index) {
    if (auto* old = dynamic_cast<UnionInfoCell*>(list_->item(selected_))) old->select(false);
    selected_ = index;
    showSelected();
  }

  void showSelected() {
    auto* cell = dynamic_cast<UnionInfoCell*>(list_->item(selected_));
    const UnionDataVO* lm = selected_ >= 0 && selected_ < std::ssize(shown_) ? &shown_[selected_] : nullptr;
    if (cell) cell->select(true);
    get<Text>("Text_uioninfo").setText(lm ? lm->dec.value_or("") : "");
    get<Text>("Text_apply").setText(lm ? applyCondition(*lm) : "");
  }

  void showUnionList() { showList(model().listUnion()); }

  // The rows on screen stay where they were; the selection keeps its place in the list. An empty search result is an
  // empty list: the note that no union exists yet is only for the whole list.
  void showList(std::vector<UnionDataVO> unions, bool searched = false) {
    const float offset = list_->contentOffset().y;
    shown_ = std::move(unions);
    list_->removeAllItems();
    for (const UnionDataVO& lm : shown_) {
      auto cell = makeNode<UnionInfoCell>();
      cell->setData(lm);
      list_->addItem(cell);
    }
    list_->setContentOffset({0, offset});
    get("Text_empty").setVisible(shown_.empty() && !searched);
    showSelected();
  }

  Bound<ListView> list_{this, "Panel_tab"};
  Bound<TextField> search_{this, "Text_editname"};
  std::vector<UnionDataVO> shown_;
  int selected_ = -1;
};

class UnionCreateLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionCreateLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    onTap("Panel_icon", [this] { openIcons(); });
    onTap("Button_close_icon", [this] { closeIcons(); });
    onTap("Button_Confirm", [this] { create(); });
    name_->onEdit(*this, [this](EditEvent event) {
      if (event == EditEvent::ENDED) tidyName(*name_);
    });
    mediator().on(NOTI_UNION_CREATE, [this] { closeWhenOpened(); });
  }

  // The emblem offered first is drawn at random.
  void startView() override {
    get<Text>("Text_fee").setText(model().createFee());
    showIcon(randomInt(UNION_ICON_BEGAN, UNION_ICON_END));
    showWithLayer();
  }

  void showIcon(int icon) {
    icon_ = icon;
    utils::setUnionIcon(get<Image>("Sprite_icon"), icon_);
    get<Text>("Text_icon").setText(tr("UNION_EMBLEM", icon_, UNION_ICON_END));
  }

  Node* getOpenAnimTarget() override { return tryGet("Panel_create"); }

  // Every emblem, laid out at the first look, four to a row and a little under four rows high so that the next row
  // shows it is there; touching another than the chosen one takes it.
  void fillIcons() {
    if (!grid_->items().empty()) return;
    const Size cell{grid_->width() / ICON_GRIDE_COL, grid_->height() / 3.8};
    for (int id = UNION_ICON_BEGAN; id <= UNION_ICON_END; ++id) {
      auto icon = makeNode<UnionIconCell>();
      icon->setSize(cell);
      icon->setData(id);
      onTap(icon->get<Panel>("Sprite_icon"), [this, id] {
        if (id == icon_) return;
        showIcon(id);
        closeIcons();
      });
      grid_->addItem(icon);
    }
  }

  // The box slides aside for the emblems and back; a touch while it slides is let go.
  void openIcons() {
    fillIcons();
    if (sliding_ || icons_open_) return;
    icons_open_ = true;
    Node& panel = get("Panel_icons");
    panel.setVisible(true);
    utils::playOpenLayerAction(panel);
    slide(-ICON_SLIDE);
  }

  void closeIcons() {
    if (sliding_ || !icons_open_) return;
    icons_open_ = false;
    get("Panel_icons").setVisible(false);
    slide(ICON_SLIDE);
  }

  void slide(double by) {
    sliding_ = true;
    get("Panel_create")
        .runAction(action::sequence(
            {action::moveBy(ICON_SLIDE_SECONDS, {by, 0}), action::call(*this, [this] { sliding_ = false; })}));
  }

  void create() {
    const std::string name = tidyName(*name_);
    if (name.empty()) return floatMsg(tr("UNION_NAME_NOT_NULL"));
    if (!model().canCreateUnionByDiamond()) return retrieveStoreProxy().handleDiamondShortage();
    model().reqCreateUnion(name, icon_);
  }

  static constexpr int ICON_GRIDE_COL = 4;
  static constexpr double ICON_SLIDE = 220;
  static constexpr double ICON_SLIDE_SECONDS = 0.2;

  Bound<TextField> name_{this, "Text_edit"};
  Bound<ListView> grid_{this, "Panel_tab"};
  int icon_ = UNION_ICON_BEGAN;
  bool icons_open_ = false;
  bool sliding_ = false;
};

}  // namespace

void registerJoinLayers(ViewRegistry& views) {
  views.add<UnionJoinLayer>(UNION_JOIN_LAYER);
  views.add<UnionCreateLayer>(UNION_CREATE_LAYER);
}

}  // namespace tarvo::unions
