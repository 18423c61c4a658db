// The pages of the card detail scene that show its values: properties, biography and a magic card's values; and the
// floats of an upgrade's gains. The skills, the equipment, the tips and the gradation have files of their own.
#include "views/card/card_pages.h"

#include <cmath>

#include "base/log.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/magic_lv_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/shapes.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/building/building_data.h"
#include "models/building/building_proxy.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/routes.h"
#include "ui/cards/deck_cell.h"
#include "ui/dialogs/tips.h"
#include "ui/icons.h"
#include "ui/node_helpers.h"
#include "ui/text_effects.h"
#include "ui/timeline_node.h"

namespace tarvo::card {

// Both the page and the root of its layout get the size, as setting one is not relied on to resize
// the other. A page without a layout root is sized alone.
void CardPage::doLayerSize(Size size) {
  setSize(size);
  if (Node* root = getResourceNode()) root->setSize(size);
}

bool CardPage::takesCard(const CardPtr& unit, bool force) {
  // Compares the pointers and not the contents. A card that was changed in place looks the same
  // here, and the caller has to pass force to have it drawn again. A null card is refused even
  // with force.
  if (!unit || (unit == unit_data_ && !force)) return false;
  unit_data_ = unit;
  // True tells the page to redraw; by then unit_data_ already holds the new card.
  return true;
}

void floatRefusal(const Verdict& verdict) {
  // Silent for a permission and for a refusal that has no text to show.
  if (!verdict && !verdict.text().empty()) sendNotification(NOTI_MESSAGE_SHOW, verdict.text());
}

namespace {

// Point1 to Point5 are the corners; Point0 is the centre and comes on top of this count.
constexpr int RADAR_CORNERS = 5;

// ---- Properties

// A value counts up from where it stood when the card was first shown.
struct Baseline {
  // The total includes the addition. The screen shows them apart, as total less addition and as a
  // "+" text beside it.
  double total = 0;
  double addition = 0;
};

// Ties a text node to the value that it shows. The bonus goes to the node of the same name with
// "_add" after it, so the layout must have both.
struct ShownProperty {
  const char* text;
  double PropertySet::*member;
};
// Attack is missing here because its value is ad or ap depending on the hero, and
// refreshProperties sets it without counting. A new entry also belongs in the list of names there,
// or its bonus would not be placed at first.
constexpr std::array<ShownProperty, 7> COUNTED{{{"Text_Hp", &PropertySet::hp},
                                                {"Text_Arm", &PropertySet::arm},
                                                {"Text_Crit", &PropertySet::crit_chance},
                                                {"Text_Hit", &PropertySet::hit},
                                                {"Text_Armp", &PropertySet::armp},
                                                {"Text_CritResist", &PropertySet::crit_resist},
                                                {"Text_Dodge", &PropertySet::dodge}}};

// drawCard handles what depends on the card alone, the radar and the type badge, and runs when a
// card is taken. refreshProperties runs on every update and compares the values with baselines_.
class CardPropertyLayer final : public CardPage {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card/CardPropertyLayer.csb"};
  explicit CardPropertyLayer(CardPageHost& host) : host_(host) {}

  void updateLayer(const CardPtr& unit, bool force) override {
    // This has to come before takesCard, which overwrites unit_data_ and would make the two cards
    // look equal. Without it a new hero's values would count up from the last hero's.
    if (unit != unit_data_) baselines_.clear();
    if (takesCard(unit, force)) drawCard();
    // Not tied to takesCard, because the bonuses from buildings and stars are read from the deck
    // model and can change while the card stays the same.
    refreshProperties();
  }

 private:
  void onCreate() override {
    for (int corner = 0; corner <= RADAR_CORNERS; ++corner) {
      // The corners are read once, at creation. drawRadar later moves these same nodes to the
      // rated points, so reading them again would shrink the radar from hero to hero.
      corners_[static_cast<std::size_t>(corner)] = get(fmt::format("Point{}", corner)).position();
    }
    Node& area = get("Panel_Draw");
    radar_ = &area.add<DrawNode>();
    onTap("Button_info", [this] {
      // Hiding comes first, since hideAllPage would hide the biography too if it were already
      // shown.
      host_.hideAllPage();
      host_.showAndUpdateBiographyLayer();
    });
    onTap("Button_upgrade", [this] {
      if (unit_data_) floatRefusal(retrieveDeckProxy().heroUpgrade(unit_data_->id));
    });
    onTap("Button_herotype", [this] { showTypeTip(); });
  }

  void drawCard() {
    const HeroDataRow* hero = configReader().read(HERO_DATA_CONFIG, unit_data_->id);
    // A card without a hero row gets five zeros, which draws the rating as a single point in the
    // centre.
    drawRadar(hero ? std::array{hero->quality_lv, hero->attack_lv, hero->alive_lv, hero->ass_lv, hero->control_lv}
                   : std::array<int, 5>{});
    hero_type_ = unit_data_->info ? unit_data_->info->hero_type : 0;
    // The badge changes only for types that have a picture. showTypeTip relies on the value stored
    // above and opens nothing for 0.
    if (hero_type_ > 0 && hero_type_ <= HERO_TYPES) {
      get<Button>("Button_herotype").setImage(fmt::format("s_card_hero_type{}.png", hero_type_));
    }
  }

  void drawRadar(const std::array<int, 5>& ratings) {
    const Vec2 centre = corners_[0];
    std::array<Vec2, RADAR_CORNERS> points;
    for (std::size_t i = 0; i < points.size(); ++i) {
      // A rating of 3 lies at 3/5 = 0.6 of the way from the centre to its corner. Values outside 0
      // to 5 are clamped, so 7 ends on the rim and not beyond it.
      const double share = std::clamp(ratings[i], 0, 5) / 5.0;
      points[i] = centre + (corners_[i + 1] - centre) * share;
      get(fmt::format("Point{}", i + 1)).setPosition(points[i]);
    }
    // The points are not numbered around the rim, and joining them by number would make the edges
    // cross. The walk is 1, 2, 4, 5, 3, and the rim below has to use the same one.
    const std::array order{points[0], points[1], points[3], points[4], points[2]};
    // The draw node keeps its shapes between calls, so the last hero's are removed first.
    radar_->clear();
    std::array<Vec2, RADAR_CORNERS> rim;
    for (std::size_t i = 0; i < rim.size(); ++i) rim[i] = corners_[i + 1];
    const std::array rim_order{rim[0], rim[1], rim[3], rim[4], rim[2]};
    radar_->fillPolygon(rim_order, {20, 28, 52, 200});
    radar_->strokePolygon(rim_order, 2, {90, 110, 160, 255});
    for (const Vec2 corner : rim) radar_->strokeLine(centre, corner, 1, {90, 110, 160, 160});
    // Drawn after the background, rim and spokes so that the half-transparent rating lies over
    // them.
    radar_->fillPolygon(order, {255, 196, 64, 110});
    radar_->strokePolygon(order, 1, {255, 214, 120, 255});
  }

  void refreshProperties() {
    if (!unit_data_) return;
    const PropertySet additions = retrieveDeckProxy().propertyFromBuildingAndStar(unit_data_->id);
    for (const ShownProperty& shown : COUNTED) showCounted(shown, additions);
    const bool magic_attack = unit_data_->info && unit_data_->info->attack_type == DAMAGE_TYPE_AP;
    get("Node_fagong").setVisible(magic_attack);
    get("Node_wugong").setVisible(!magic_attack);
    // The pointer to member picks the value once, and both the total and the bonus are then read
    // through it.
    const double PropertySet::*attack = magic_attack ? &PropertySet::ap : &PropertySet::ad;
    const double addition = additions.*attack;
    // Both parts are rounded down separately: a total of 150.6 with a bonus of 20.3 shows 130 and
    // +20.
    get<Text>("Text_Attack").setText(plainNumber(std::floor(unit_data_->baseProperty().*attack - addition)));
    get<Text>("Text_Attack_add").setText(addition > 0 ? "+" + plainNumber(std::floor(addition)) : "");
    for (const char* name : {"Text_Hp", "Text_Arm", "Text_Crit", "Text_Hit", "Text_Armp", "Text_CritResist",
                             "Text_Dodge", "Text_Attack"}) {
      // Placed after the texts are set, because the position of a bonus depends on the width of
      // the number before it.
      placeAddition(name);
    }
  }

  void showCounted(const ShownProperty& shown, const PropertySet& additions) {
    Text& value = get<Text>(shown.text);
    Text& extra = get<Text>(std::string(shown.text) + "_add");
    const double total = unit_data_->baseProperty().*shown.member;
    const double addition = additions.*shown.member;
    const auto kept = baselines_.find(shown.text);
    if (kept == baselines_.end()) {
      // The baseline is stored at the first display and not moved by later ones, so each refresh
      // of the same card counts from there again. It goes away when another card comes in.
      baselines_[shown.text] = {total, addition};
      value.setText(plainNumber(std::floor(total - addition)));
      extra.setText(addition > 0 ? "+" + plainNumber(std::floor(addition)) : "");
      return;
    }
    const Baseline before = kept->second;
    // A rise takes about eight steps, from 100 to 180 in steps of 10. The lower bound of 0.2 keeps
    // small changes moving: 100 to 101 would give 0.125.
    const auto count = [](double from, double to) { return std::max((to - from) / 8, 0.2); };
    utils::makeUpdateScrollText(value, {.from = before.total - before.addition,
                                        .to = total - addition,
                                        .step = count(before.total - before.addition, total - addition)});
    if (addition <= 0) {
      // A count started by an earlier refresh may still be running and would write its number over
      // the empty text.
      extra.unscheduleUpdate();
      extra.setText("");
      return;
    }
    utils::makeUpdateScrollText(extra,
                                {.from = before.addition,
                                 .to = addition,
                                 .format = NumberFormat("+%d"),
                                 .step = count(before.addition, addition),
                                 .on_step = [this, name = std::string(shown.text)](double) { placeAddition(name); }});
  }

  void placeAddition(const std::string& name) {
    const Text& value = get<Text>(name);
    Text& extra = get<Text>(name + "_add");
    // Finds the right edge of the number for any anchor and leaves a gap of 5. At x 100 and width
    // 40, an anchor of 0 gives 145 and one of 0.5 gives 125.
    extra.setPositionX(value.position().x + value.textSize().width * (1 - value.anchor().x) + 5);
  }

  void showTypeTip() {
    if (hero_type_ <= 0) return;
    const Node& badge = get("Button_herotype");
    openView(COMMON_TIPS_BOX, {.info = tr(fmt::format("CARD_HERO_TYPE_TIPS_{}", hero_type_)),
                               .pos = badge.toWorld({badge.width() / 2, 0})});
  }

  // A reference that the page does not own, so the host has to outlive the page.
  CardPageHost& host_;
  std::array<Vec2, RADAR_CORNERS + 1> corners_{};
  DrawNode* radar_ = nullptr;
  int hero_type_ = 0;
  // Keyed by the name of the text node, and emptied as soon as a different card arrives.
  std::map<std::string, Baseline> baselines_;
};

// ---- Biography

class CardBiographyLayer final : public CardPage {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card/CardBiographyLayer.csb"};
  explicit CardBiographyLayer(CardPageHost& host) : host_(host) {}

  void updateLayer(const CardPtr& unit, bool force) override {
    if (!takesCard(unit, force)) return;
    get<Text>("Text_info").setText(unit->info ? unit->info->hero_des : "");
  }

 private:
  void onCreate() override {
    onTap("Button_pro", [this] {
      // Mirrors the button on the property page: hide everything, then show the other view through
      // the host.
      host_.hideAllPage();
      host_.showAndUpdateProtertyPage();
    });
    onTap("Button_sound", [this] {
      if (unit_data_ && unit_data_->info) soundManager().playHeroVoice(unit_data_->info->hero_voice_1);
    });
  }

  CardPageHost& host_;
};

// ---- A magic card's values

class CardMagicPropertyLayer final : public CardPage {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card/CardMagicInfoLayer.csb"};

  void updateLayer(const CardPtr& unit, bool force) override {
    // takesCard refuses null, so the card can be dereferenced here.
    if (takesCard(unit, force)) fill(*unit);
    get<Button>("Button_qinghua").setEnabled(true);
    get("Text_enable").setVisible(true);
    get("Text_disable").setVisible(false);
  }

 private:
  void onCreate() override {
    onTap("Button_qinghua", [this] {
      if (unit_data_) openView(BUILDING_MAGIC_UPGRADE_LAYER, {.id = unit_data_->id});
    });
  }

  void fill(const UnitData& unit) {
    get<Text>("Text_name").setText(unit.info ? unit.info->name : "");
    // The name and the face need no magic data, so they are drawn before the lookup that may end
    // this method.
    showFace();
    const BuildingMagicData* item = retrieveBuildingProxy().dataMagicItem(unit.id);
    if (!item || !item->info_config) {
      logWarn("magic data not found :{}", unit.id);
      // The texts are emptied because the page is reused, and the last spell's values would
      // otherwise stand under this one's name.
      for (const char* text : {"Text_MagicInfo", "Text_damage", "Text_damage_next"}) get<Text>(text).setText("");
      return;
    }
    const MagicDataRow& info = *item->info_config;
    get<Text>("Text_MagicInfo").setText(info.description1);
    get<Text>("Text_damage").setText(fmt::format("{}: {}", info.description2, valueAt(*item, unit.level)));
    get<Text>("Text_damage_next")
        .setText(unit.level < info.lv_limit
                     ? fmt::format("{}: {}{}", info.description2, valueAt(*item, unit.level + 1), tr("CARD_NEXT_LEVEL"))
                     : tr("CARD_MAX_LEVEL"));
  }

  // The spell's card face, as large as its panel allows.
  void showFace() {
    Node& room = get("Panel_icon");
    // The face is made once and then given each new card, so it stays a single child of the panel.
    if (!face_) {
      face_ = &room.add<DeckCell>();
      face_->setSwallowTouches(false);
      face_->setAnchor({0.5, 0.5});
      face_->setPosition(room.center());
    }
    face_->updateViewByUnit(unit_data_);
    face_->setStarVisiable(false);
    // Zero sizes are skipped, as they would divide by zero below.
    if (face_->width() > 0 && face_->height() > 0) {
      // The smaller ratio keeps the whole face inside: a face of 100 by 200 in a room of 200 by
      // 300 gives 2 and 1.5, and is scaled by 1.5.
      face_->setScale(std::min(room.width() / face_->width(), room.height() / face_->height()));
    }
  }

  static std::string valueAt(const BuildingMagicData& item, int level) {
    const MagicLvRow* row = item.levelConfigByLevel(level);
    // A level without a row and a row with a blank value both read as "0", so the line never ends
    // after its colon.
    return row && !row->value.empty() ? row->value : "0";
  }

  DeckCell* face_ = nullptr;
};

}  // namespace

std::shared_ptr<CardPage> makeMagicPropertyPage() { return makeNode<CardMagicPropertyLayer>(); }
std::shared_ptr<CardPage> makePropertyPage(CardPageHost& host) { return makeNode<CardPropertyLayer>(host); }
std::shared_ptr<CardPage> makeBiographyPage(CardPageHost& host) { return makeNode<CardBiographyLayer>(host); }

std::vector<std::string> propertyGainTexts(const UnitDataParam& old, const UnitData& unit) {
  // The order here is the order in which the gains float up one after another.
  static constexpr std::array<std::pair<double PropertySet::*, const char*>, 9> ORDER{{
      {&PropertySet::hp, "HERO_PROPERTY_FIELD_HP"},
      {&PropertySet::ad, "HERO_PROPERTY_FIELD_AD"},
      {&PropertySet::ap, "HERO_PROPERTY_FIELD_AP"},
      {&PropertySet::arm, "HERO_PROPERTY_FIELD_ARM"},
      {&PropertySet::armp, "HERO_PROPERTY_FIELD_ARMP"},
      {&PropertySet::crit_chance, "HERO_PROPERTY_FIELD_CRITCHANCE"},
      {&PropertySet::crit_resist, "HERO_PROPERTY_FIELD_CRITRESIST"},
      {&PropertySet::hit, "HERO_PROPERTY_FIELD_HIT"},
      {&PropertySet::dodge, "HERO_PROPERTY_FIELD_DODGE"},
  }};
  const bool magic = unit.info && unit.info->attack_type == DAMAGE_TYPE_AP;
  std::vector<std::string> texts;
  for (const auto& [member, label] : ORDER) {
    // A hero deals one kind of attack, so the gain of the other kind is dropped. A unit without
    // info counts as physical, as it does on the property page.
    if ((member == &PropertySet::ad && magic) || (member == &PropertySet::ap && !magic)) continue;
    const double gain = unit.baseProperty().*member - old.properties.*member;
    // Unchanged values give no line, so a card without gains yields an empty list and nothing
    // floats.
    if (gain != 0) texts.push_back(fmt::format("{}+{}", tr(label), plainNumber(std::round(gain))));
  }
  return texts;
}

void PropertyFloats::queue(Node& anchor, const UnitDataParam& old, const UnitData& unit) {
  anchor_ = &anchor;
  std::ranges::move(propertyGainTexts(old, unit), std::back_inserter(waiting_));
  // While a float is playing, new texts simply join the end of the queue, and its fade event will
  // reach them. Starting again here would put two on top of each other. The anchor has to stay
  // alive as long as texts wait.
  if (!floating_) next();
}

void PropertyFloats::clear() {
  waiting_.clear();
  floating_ = false;
  // Floats already on screen still play to their end. The new number makes their fade events
  // outdated, so they cannot call next for texts that were queued after the clear.
  ++chain_;
}

void PropertyFloats::next() {
  if (waiting_.empty()) {
    // The end of the queue marks the chain as idle, so the next call of queue starts a new one.
    floating_ = false;
    return;
  }
  floating_ = true;
  TimelineNode& node = TimelineNode::create(*anchor_, {}, "card/CardPropertyFloatNode.csb");
  // The text is taken before the front entry is erased, and a layout without that label still runs
  // its turn.
  if (auto* text = node.findChildByName<Text>("Text_info")) text->setText(waiting_.front());
  waiting_.erase(waiting_.begin());
  soundManager().playEffect("anniudianji.mp3");
  // Captured by value to recognise the chain later: a float started under 3 finds 4 after a clear
  // and stops there.
  const int chain = chain_;
  // The next float starts at the fade event and not at the end of the animation, so one can rise
  // while the last is still vanishing.
  node.timeline().onEvent("fade", *this, [this, chain] {
    if (chain == chain_) next();
  });
  // Each node removes itself when its animation is over, whether or not its chain has been cleared
  // in the meantime.
  node.timeline().play("action", node, [&node] { node.removeFromParent(); });
}

}  // namespace tarvo::card
