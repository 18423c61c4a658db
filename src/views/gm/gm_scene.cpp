// The developers' panel: a field or a list for each thing the GM commands change, and a button for each command.
#include <fmt/format.h>

#include <algorithm>
#include <deque>

#include "base/runtime.h"
#include "base/strings.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/building_info.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/hero_training_info_config.h"
#include "config/tables/item_info_config.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/rank_battle_config.h"
#include "config/tables/treasure_info_config.h"
#include "engine/layout/layout.h"
#include "engine/picture.h"
#include "engine/widgets/text_field.h"
#include "frame/flags.h"
#include "frame/prompts.h"
#include "models/gm/gm_feature.h"
#include "models/gm/gm_proxy.h"
#include "models/gm/routes.h"
#include "models/login/login_proxy.h"
#include "models/login/server_proxy.h"
#include "models/player/player_proxy.h"
#include "ui/lists/drop_list.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/gm/gm_dp_cell.h"

namespace tarvo::gm {
namespace {

using Rows = std::vector<GMDpRow>;

// Fills the developers' panel: config tables become pick lists, a picked row writes its id into a
// text field, and a tapped button sends its fields' numbers to the GM proxy. Most of the panel is
// data, with arrays naming each list or button, its fields and the function behind it, which
// GMScene walks to build the lists and bind the taps. These rows come from here: name and id may
// be member pointers or callables, and a row is kept only if its id lies strictly between the two
// bounds, so the defaults drop ids of zero and below.
template <typename Row, typename Key, typename Name, typename Id>
void addRows(Rows& rows, const TableRef<Row, Key>& table, Name name, Id id, int above = 0, int below = 1 << 30) {
  for (const Row& row : configReader().rows(table)) {
    const int key = std::invoke(id, row);
    if (key > above && key < below) rows.push_back({std::invoke(name, row), key});
  }
}

// Takes the rows by value so callers can move theirs in. The sort is stable: rows with equal ids
// keep the order in which they were added.
Rows sortedById(Rows rows) {
  std::ranges::stable_sort(rows, {}, &GMDpRow::id);
  return rows;
}

// One whole table as a sorted list, less the rows that the default bounds of addRows drop.
template <typename Row, typename Key, typename Name, typename Id>
Rows tableRows(const TableRef<Row, Key>& table, Name name, Id id) {
  Rows rows;
  addRows(rows, table, name, id);
  return sortedById(std::move(rows));
}

Rows buildingRows() { return tableRows(BUILDING_INFO, &BuildingInfoRow::name, &BuildingInfoRow::id); }
Rows itemRows() { return tableRows(ITEM_INFO_CONFIG, &ItemInfoRow::item_name, &ItemInfoRow::item_id); }
Rows stageRows() { return tableRows(RANK_BATTLE_CONFIG, &RankBattleRow::rank_name, &RankBattleRow::id); }
Rows treasureRows() { return tableRows(TREASURE_INFO_CONFIG, &TreasureInfoRow::name, &TreasureInfoRow::treasure_id); }
Rows trainRows() {
  return tableRows(HERO_TRAIN_INFO_CONFIG, &HeroTrainingInfoRow::name, &HeroTrainingInfoRow::train_type);
}
// Written out by hand: the normal type has id 0, which the default lower bound of addRows would
// drop.
Rows challengeTypeRows() { return {{tr("GM_CHALLENGE_NORMAL"), 0}, {tr("GM_CHALLENGE_ELITE"), 1}}; }

// Heroes and magic cards share one list because the card field takes an id of either kind.
Rows cardRows() {
  Rows rows;
  addRows(rows, HERO_DATA_CONFIG, &HeroDataRow::hero_name, &HeroDataRow::hero_id);
  addRows(rows, MAGIC_DATA_CONFIG, &MagicDataRow::magic_name, &MagicDataRow::magic_id);
  return sortedById(std::move(rows));
}

// Treasure parts are the items numbered between these.
constexpr int FIRST_PART_ABOVE = 11000;
// Both bounds are exclusive, so the kept ids run from 11001 to 19999.
constexpr int LAST_PART_BELOW = 20000;

Rows partRows() {
  Rows rows;
  addRows(rows, ITEM_INFO_CONFIG, &ItemInfoRow::item_name, &ItemInfoRow::item_id, FIRST_PART_ABOVE, LAST_PART_BELOW);
  return sortedById(std::move(rows));
}

// Ties a list to its switch, its field and its source. The source is a function pointer, so tables
// and texts are read when the scene starts, not when this constant is set up.
struct ListSpec {
  std::string_view list;   // its switch is Button_<list>Dp
  std::string_view field;  // where a chosen row's id goes
  Rows (*rows)();
  int shown;
};

// The order counts: the scene builds its lists in this order, and a pick finds its field by the
// same index.
constexpr ListSpec LISTS[] = {
    {"Building", "TextField_Building", buildingRows, 8},
    {"Card", "TextField_Card", cardRows, 8},
    {"Item", "TextField_Item", itemRows, 8},
    {"Train", "TextField_Train", trainRows, 6},
    {"ChallengeType", "TextField_challengetype", challengeTypeRows, 6},
    {"Stage", "TextField_stage", stageRows, 6},
    {"Treasure", "TextField_Treasure", treasureRows, 8},
    {"TI", "TextField_TI", partRows, 8},
};

// The buttons that read no field, one field, or two. A required field that holds no number makes the button do
// nothing; a value field that holds none sends DEFAULT_COUNT.
struct PlainButton {
  std::string_view button;
  // A member pointer, called on the proxy that is fetched at the time of the tap.
  void (GMProxy::*send)();
};
// A gold field without a number sends 1, while a VIP level field without one sends nothing.
struct OneFieldButton {
  std::string_view button;
  std::string_view field;
  bool required;
  void (GMProxy::*send)(int);
};
// Both numbers must be there for a call, but a second field that is not required always supplies
// one.
struct TwoFieldButton {
  std::string_view button;
  std::string_view first;  // always required
  std::string_view second;
  bool second_required;
  void (GMProxy::*send)(int, int);
};

constexpr PlainButton PLAIN_BUTTONS[] = {
    {"Button_FullPlayerLevel", &GMProxy::setPlayerFullLevel},
    {"Button_FullBuilding", &GMProxy::allBuildingFullGrowth},
    {"Button_FullCard", &GMProxy::allCardFullGrowth},
    {"Button_FullResource", &GMProxy::fullResource},
    {"Button_AllItem", &GMProxy::fullItems},
    {"Button_ClearBag", &GMProxy::clearItems},
    {"Button_SetAllTrain", &GMProxy::fullAllTrain},
    {"Button_FullTreasure", &GMProxy::allTreasureFullGrowth},
    {"Button_FullTI", &GMProxy::allTIFullGrowth},
};

// Fields that hold an id, such as the card's, are required: the fallback of 1 would otherwise be
// sent as if that id had been chosen.
constexpr OneFieldButton ONE_FIELD_BUTTONS[] = {
    {"Button_SetPlayerLevel", "TextField_PlayerLevel", false, &GMProxy::setPlayerLevel},
    {"Button_SetPlayerExp", "TextField_PlayerExp", false, &GMProxy::setPlayerExp},
    {"Button_SetGold", "TextField_Gold", false, &GMProxy::setGold},
    {"Button_SetWood", "TextField_Wood", false, &GMProxy::setWood},
    {"Button_SetStone", "TextField_Stone", false, &GMProxy::setStone},
    {"Button_SetDiamond", "TextField_Diamond", false, &GMProxy::setDiamond},
    {"Button_CardFullGrowth", "TextField_Card", true, &GMProxy::cardFullGrowth},
    {"Button_TrainFullGrowth", "TextField_Train", true, &GMProxy::fullTrain},
    {"Button_FullChallenge", "TextField_challengetype", true, &GMProxy::fullChallenge},
    {"Button_SetVIPLevel", "TextField_VIPLevel", true, &GMProxy::setVIPLv},
    {"Button_SetVIPExp", "TextField_VIPExp", true, &GMProxy::setVIPExp},
    {"Button_SetUnion", "TextField_union_level", true, &GMProxy::setUnionLv},
    {"Button_TFCount", "TextField_TFCount", true, &GMProxy::setTFCount},
    {"Button_TreasureFullGrowth", "TextField_Treasure", true, &GMProxy::setTreasureFullGrowth},
    {"Button_TIFullGrowth", "TextField_TI", true, &GMProxy::setTIFullGrowth},
};

// The first field names the target, the second what to set on it. Training and challenge insist on
// the second number too.
constexpr TwoFieldButton TWO_FIELD_BUTTONS[] = {
    {"Button_SetBuildingLevel", "TextField_Building", "TextField_BuildingLevel", false, &GMProxy::setBuildingLevel},
    {"Button_SetCardLevel", "TextField_Card", "TextField_CardLevel", false, &GMProxy::setCardLevel},
    {"Button_SetCardStar", "TextField_Card", "TextField_CardStar", false, &GMProxy::setCardStar},
    {"Button_SetExtLevel", "TextField_Card", "TextField_ExtLevel", false, &GMProxy::setCardExtLevel},
    {"Button_SetGradationLevel", "TextField_Card", "TextField_GradationLevel", false, &GMProxy::setCardGradationLevel},
    {"Button_SetItemLevel", "TextField_Item", "TextField_ItemCount", false, &GMProxy::addItem},
    {"Button_SetTrain", "TextField_Train", "TextField_TrainLv", true, &GMProxy::setTrainLv},
    {"Button_SetChallenge", "TextField_challengetype", "TextField_challengeID", true, &GMProxy::setChallenge},
    {"Button_SetTreasureLevel", "TextField_Treasure", "TextField_TreasureLevel", false, &GMProxy::setTreasureLevel},
    {"Button_SetTILevel", "TextField_TI", "TextField_TILevel", false, &GMProxy::setTILevel},
};

// The rank is kept as a count of this item.
constexpr int STAGE_ITEM_ID = 30;

class GMScene final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "gm/GMScene.csb", .singleton = true, .full_screen = true};
  static constexpr int DEFAULT_COUNT = 1;

  // Finds which list the pick came from and writes the row's id into that list's field. The
  // buttons read the fields only, so an id typed by hand works the same as a picked one.
  void droplistSelected(const DropListPick& pick) {
    // Casting the pointer gives null, not an exception, when the pick carries some other type of
    // row; such a pick is then ignored.
    const auto* row = std::any_cast<GMDpRow>(&pick.data);
    for (std::size_t i = 0; i < lists_.size(); ++i) {
      // Lists are told apart by address, so a pick from a list that is not this scene's changes
      // nothing.
      if (&lists_[i] == pick.target && row) get<TextField>(LISTS[i].field).setText(std::to_string(row->id));
    }
  }

 private:
  // The lists do not exist yet at this point; a pick that arrived before startView would find
  // lists_ empty and do nothing.
  void onCreate() override {
    closeOnTap({"Button_Close"});
    mediator("GMMediator").on(NOTI_DROPLIST_SELECTED, [this](const DropListPick& pick) { droplistSelected(pick); });
    bindButtons();
    fillInformation();
  }

  void startView() override {
    enableRemoveTex(true);
    showWithLayer();
    // One list for each entry and in the same order, which keeps every index into lists_ valid for
    // LISTS.
    for (const ListSpec& spec : LISTS) {
      // The list is made in its final place and only then initialized, as its address is what
      // later identifies it.
      lists_.emplace_back().initialize<GMDpCell>(get<Widget>(fmt::format("Button_{}Dp", spec.list)), spec.rows(), 0,
                                                 spec.shown);
    }
  }

  void onExit() override {
    // The lists give up their contents before the base class runs its own exit.
    for (DropList& list : lists_) list.releaseContent();
    View::onExit();
  }

  // A missing account or server leaves its text empty. A server with id 3 shows as "s3", followed
  // by its host and port.
  void fillInformation() {
    get<Text>("Text_UID").setText(fmt::format("UID:{}", retrievePlayerProxy().playerUID()));
    const Account* account = retrieveLoginProxy().getloginAccount();
    get<Text>("Text_accountname").setText(account ? account->username : "");
    const ServerEntry* server = retrieveServerProxy().getCurrentServer();
    get<Text>("Text_cerrent_server")
        .setText(server ? fmt::format("s{}:{}:{}", server->server_id, server->endpoint.host, server->endpoint.port)
                        : "");
  }

  // Empty when the text does not parse as an int; the callers decide whether that stops the
  // command or falls back.
  std::optional<int> number(std::string_view field) { return parseNumber<int>(get<TextField>(field).text()); }
  int valueOf(std::string_view field) { return number(field).value_or(DEFAULT_COUNT); }

  void bindButtons() {
    // Holding a reference to the entry is sound because the arrays are constants at namespace
    // scope and outlive the scene. A table local to this function would leave the handlers
    // dangling.
    for (const PlainButton& item : PLAIN_BUTTONS) onTap(item.button, [&item] { (retrieveGMProxy().*item.send)(); });
    for (const OneFieldButton& item : ONE_FIELD_BUTTONS) {
      onTap(item.button, [this, &item] {
        // Both branches end up as an optional: the fallback's plain int is wrapped, so a field
        // that is not required always passes the test below.
        const auto value = item.required ? number(item.field) : valueOf(item.field);
        if (value) (retrieveGMProxy().*item.send)(*value);
      });
    }
    for (const TwoFieldButton& item : TWO_FIELD_BUTTONS) {
      onTap(item.button, [this, &item] {
        const auto first = number(item.first);
        // With card 101 and an empty level this sends setCardLevel(101, 1); with an empty card
        // field it sends nothing, whatever the level holds.
        const auto second = item.second_required ? number(item.second) : valueOf(item.second);
        if (first && second) (retrieveGMProxy().*item.send)(*first, *second);
      });
    }
    // Bound apart from the tables because its first argument is a fixed item, not a field: a stage
    // of 5 sends addItem(30, 5).
    onTap("Button_SetStage", [this] {
      if (const auto stage = number("TextField_stage")) retrieveGMProxy().addItem(STAGE_ITEM_ID, *stage);
    });
    onTap("Button_SetAllCard", [this] { setAllCards(); });
    onTap("Button_CleanPackage", [] { cleanPackage(); });
  }

  // Each change is a request of its own; the magic cards take only the level.
  void setAllCards() {
    GMProxy& gm = retrieveGMProxy();
    const auto level = number("TextField_CardLevel");
    const auto star = number("TextField_CardStar");
    const auto exclusive = number("TextField_ExtLevel");
    const auto gradation = number("TextField_GradationLevel");
    // A level of zero or less counts as not given. Star, exclusive and gradation have no such
    // floor, so a typed 0 is sent for them.
    const bool set_level = level && *level > 0;
    for (const HeroDataRow& hero : configReader().rows(HERO_DATA_CONFIG)) {
      // Rows not marked visible are passed over, here and in the magic loop.
      if (hero.visible != 1) continue;
      // Each filled field adds one call per hero: 50 visible heroes with level and star filled
      // make 100 calls.
      if (set_level) gm.setCardLevel(hero.hero_id, *level);
      if (star) gm.setCardStar(hero.hero_id, *star);
      if (exclusive) gm.setCardExtLevel(hero.hero_id, *exclusive);
      if (gradation) gm.setCardGradationLevel(hero.hero_id, *gradation);
    }
    if (!set_level) return;
    for (const MagicDataRow& magic : configReader().rows(MAGIC_DATA_CONFIG)) {
      if (magic.visble == 1) gm.setCardLevel(magic.magic_id, *level);
    }
  }

  // Tables, texts, layouts and pictures are read from their files again when next used, so that edited ones show.
  static void cleanPackage() {
    service<ConfigReader>().unloadFiles();
    reloadClientTexts();
    layouts().clearCache();
    pictures().purgeUnused();
    // Comes last, so the message is looked up after the client texts were reloaded.
    floatMsg(tr("REFRESH_SCRIPT_OK"));
  }

  // A deque because growing it at the end does not move the lists already in it. A vector could,
  // and droplistSelected compares their addresses.
  std::deque<DropList> lists_;
};

}  // namespace

// Adds the panel's opener to the declaration that gmFeature supplies, which has to happen before
// the declaration is moved away.
void registerViews(ViewRegistry& views) {
  views.add<GMScene>(GM_SCENE);
  FeatureDeclaration feature = gmFeature();
  // The flag is read each time shown is called, not fixed at declaration.
  feature.openers.push_back(
      Opener{.place = "btn_gm", .shown = [] { return flags().GM_ENABLE; }, .open = [] { openView(GM_SCENE); }});
  declareFeature("gm", std::move(feature));
}

}  // namespace tarvo::gm
