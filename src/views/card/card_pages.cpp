// The pages of the card detail scene but the gradation: properties, biography, skills, equipment and tips.
#include "views/card/card_pages.h"

#include <cmath>

#include "base/log.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/equip_info_config.h"
#include "config/tables/equip_lv_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/hero_tips_config.h"
#include "config/tables/item_info_config.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/magic_lv_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/skill_data_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/shapes.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/placement.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/building/building_data.h"
#include "models/building/building_proxy.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/routes.h"
#include "models/player/player_proxy.h"
#include "ui/art_files.h"
#include "ui/cards/deck_cell.h"
#include "ui/cards/deck_simple_cell.h"
#include "ui/dialogs/tips.h"
#include "ui/icons.h"
#include "ui/items/item_cell.h"
#include "ui/node_helpers.h"
#include "ui/text_effects.h"
#include "ui/timeline_node.h"

namespace tarvo::card {

void CardPage::doLayerSize(Size size) {
  setSize(size);
  if (Node* root = getResourceNode()) root->setSize(size);
}

bool CardPage::takesCard(const CardPtr& unit, bool force) {
  if (!unit || (unit == unit_data_ && !force)) return false;
  unit_data_ = unit;
  return true;
}

namespace {

constexpr int SKILL_SLOTS = 5;
constexpr int SKILL_OFFSET = 2;
constexpr int MATERIALS = 3;
constexpr int RADAR_CORNERS = 5;

void floatRefusal(const Verdict& verdict) {
  if (!verdict && !verdict.text().empty()) sendNotification(NOTI_MESSAGE_SHOW, verdict.text());
}

std::string percentText(double ten_thousandths) { return utils::numberToString(ten_thousandths / 100, 2) + "%"; }

// ---- Properties

// A value counts up from where it stood when the card was first shown.
struct Baseline {
  double total = 0;
  double addition = 0;
};

struct ShownProperty {
  const char* text;
  double PropertySet::*member;
};
constexpr std::array<ShownProperty, 7> COUNTED{{{"Text_Hp", &PropertySet::hp},
                                                {"Text_Arm", &PropertySet::arm},
                                                {"Text_Crit", &PropertySet::crit_chance},
                                                {"Text_Hit", &PropertySet::hit},
                                                {"Text_Armp", &PropertySet::armp},
                                                {"Text_CritResist", &PropertySet::crit_resist},
                                                {"Text_Dodge", &PropertySet::dodge}}};

class CardPropertyLayer final : public CardPage {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card/CardPropertyLayer.csb"};
  explicit CardPropertyLayer(CardPageHost& host) : host_(host) {}

  void updateLayer(const CardPtr& unit, bool force) override {
    if (unit != unit_data_) baselines_.clear();
    if (takesCard(unit, force)) drawCard();
    refreshProperties();
  }

 private:
  void onCreate() override {
    for (int corner = 0; corner <= RADAR_CORNERS; ++corner) {
      corners_[static_cast<std::size_t>(corner)] = get(fmt::format("Point{}", corner)).position();
    }
    Node& area = get("Panel_Draw");
    radar_ = &area.add<DrawNode>();
    onTap("Button_info", [this] {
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
    drawRadar(hero ? std::array{hero->quality_lv, hero->attack_lv, hero->alive_lv, hero->ass_lv, hero->control_lv}
                   : std::array<int, 5>{});
    hero_type_ = unit_data_->info ? unit_data_->info->hero_type : 0;
    if (hero_type_ > 0 && hero_type_ <= HERO_TYPES) {
      get<Button>("Button_herotype").setImage(fmt::format("s_card_hero_type{}.png", hero_type_));
    }
  }

  void drawRadar(const std::array<int, 5>& ratings) {
    const Vec2 centre = corners_[0];
    std::array<Vec2, RADAR_CORNERS> points;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const double share = std::clamp(ratings[i], 0, 5) / 5.0;
      points[i] = centre + (corners_[i + 1] - centre) * share;
      get(fmt::format("Point{}", i + 1)).setPosition(points[i]);
    }
    const std::array order{points[0], points[1], points[3], points[4], points[2]};
    radar_->clear();
    std::array<Vec2, RADAR_CORNERS> rim;
    for (std::size_t i = 0; i < rim.size(); ++i) rim[i] = corners_[i + 1];
    const std::array rim_order{rim[0], rim[1], rim[3], rim[4], rim[2]};
    radar_->fillPolygon(rim_order, {20, 28, 52, 200});
    radar_->strokePolygon(rim_order, 2, {90, 110, 160, 255});
    for (const Vec2 corner : rim) radar_->strokeLine(centre, corner, 1, {90, 110, 160, 160});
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
    const double PropertySet::*attack = magic_attack ? &PropertySet::ap : &PropertySet::ad;
    const double addition = additions.*attack;
    get<Text>("Text_Attack").setText(plainNumber(std::floor(unit_data_->base_property.*attack - addition)));
    get<Text>("Text_Attack_add").setText(addition > 0 ? "+" + plainNumber(std::floor(addition)) : "");
    for (const char* name : {"Text_Hp", "Text_Arm", "Text_Crit", "Text_Hit", "Text_Armp", "Text_CritResist",
                             "Text_Dodge", "Text_Attack"}) {
      placeAddition(name);
    }
  }

  void showCounted(const ShownProperty& shown, const PropertySet& additions) {
    Text& value = get<Text>(shown.text);
    Text& extra = get<Text>(std::string(shown.text) + "_add");
    const double total = unit_data_->base_property.*shown.member;
    const double addition = additions.*shown.member;
    const auto kept = baselines_.find(shown.text);
    if (kept == baselines_.end()) {
      baselines_[shown.text] = {total, addition};
      value.setText(plainNumber(std::floor(total - addition)));
      extra.setText(addition > 0 ? "+" + plainNumber(std::floor(addition)) : "");
      return;
    }
    const Baseline before = kept->second;
    const auto count = [](double from, double to) { return std::max((to - from) / 8, 0.2); };
    utils::makeUpdateScrollText(value, {.from = before.total - before.addition,
                                        .to = total - addition,
                                        .step = count(before.total - before.addition, total - addition)});
    if (addition <= 0) {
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
    extra.setPositionX(value.position().x + value.textSize().width * (1 - value.anchor().x) + 5);
  }

  void showTypeTip() {
    if (hero_type_ <= 0) return;
    const Node& badge = get("Button_herotype");
    openView(COMMON_TIPS_BOX, {.info = tr(fmt::format("CARD_HERO_TYPE_TIPS_{}", hero_type_)),
                               .pos = badge.toWorld({badge.width() / 2, 0})});
  }

  CardPageHost& host_;
  std::array<Vec2, RADAR_CORNERS + 1> corners_{};
  DrawNode* radar_ = nullptr;
  int hero_type_ = 0;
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
      host_.hideAllPage();
      host_.showAndUpdateProtertyPage();
    });
    onTap("Button_sound", [this] {
      if (unit_data_ && unit_data_->info) soundManager().playHeroVoice(unit_data_->info->hero_voice_1);
    });
  }

  CardPageHost& host_;
};

// ---- Skills

class CardSkillInfoLayer final : public CardPage {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card/CardSkillInfoLayer.csb"};

  void updateLayer(const CardPtr& unit, bool force) override {
    if (!takesCard(unit, force)) return;
    for (int slot = 1; slot <= SKILL_SLOTS; ++slot) {
      const SkillData* skill = entry(slot);
      if (!skill) continue;
      if (unit->info) {
        utils::setSprite(get<Image>(fmt::format("Skill_Icon{}", slot)),
                         unit->info->skill_logo[static_cast<std::size_t>(slot - 1)], ART_TYPE::SKILL_ICON);
      }
      setGrey(slot, !skill->opened);
      get(fmt::format("Image_lock_tips{}", slot)).setVisible(!skill->opened);
      Text& lock = get<Text>(fmt::format("Text_lock_tips{}", slot));
      lock.setVisible(!skill->opened);
      lock.setText(tr(fmt::format("CARD_TRAIN_SKILL_UNLOCK{}", slot)));
    }
    refreshSelected();
  }

  void setCurrentSkillByIndex(int slot) {
    if (slot == curr_index_) return;
    get(fmt::format("Image_SkillBg{}", curr_index_)).setOpacity(Node::OPAQUE);
    get("Skill_Selected").setPositionX(get(fmt::format("Image_SkillBg{}", slot)).position().x);
    last_index_ = curr_index_;
    curr_index_ = slot;
    refreshSelected();
  }

 private:
  void onCreate() override {
    setGrey(1, true);
    after(0, [this] { get("Skill_Selected").setPositionX(get("Image_SkillBg1").position().x); });
    for (int slot = 1; slot <= SKILL_SLOTS; ++slot) {
      onTap(fmt::format("Image_SkillBg{}", slot), [this, slot] { setCurrentSkillByIndex(slot); });
    }
    onTap("Button_shengxing", [this] {
      if (unit_data_) floatRefusal(retrieveDeckProxy().heroUpStar(unit_data_->id));
    });
  }

  const SkillData* entry(int slot) const {
    if (!unit_data_) return nullptr;
    const std::vector<SkillData>& skills = unit_data_->skills.skill_list;
    const auto index = static_cast<std::size_t>(slot + SKILL_OFFSET - 1);
    return index < skills.size() && skills[index].data ? &skills[index] : nullptr;
  }

  void setGrey(int slot, bool grey) {
    const Shader shader = grey ? Shader::GRAY : Shader::PLAIN;
    get<Image>(fmt::format("Image_SkillBg{}", slot)).setShader(shader);
    get<Image>(fmt::format("Skill_Icon{}", slot)).setShader(shader);
  }

  void refreshSelected() {
    if (const SkillData* skill = entry(curr_index_)) {
      Text& name = get<Text>("Text_skill_name");
      name.setText(skill->data->name);
      get<Text>("Text_skill_info").setText(skill->data->description);
      get(fmt::format("Image_SkillBg{}", curr_index_)).setOpacity(128);
      Image& icon = get<Image>("Image_curr_icon");
      icon.setImage(get<Image>(fmt::format("Skill_Icon{}", curr_index_)).imagePath());
      Text& unlock = get<Text>("Text_unlock");
      unlock.setVisible(!skill->opened);
      icon.setShader(skill->opened ? Shader::PLAIN : Shader::GRAY);
      if (!skill->opened) {
        unlock.setText(tr("CHARACTER_CHINESE_PARENTHESIS1") +
                       tr(fmt::format("CARD_TRAIN_SKILL_UNLOCK{}", curr_index_)) +
                       tr("CHARACTER_CHINESE_PARENTHESIS2"));
        unlock.setPositionX(name.position().x + name.textSize().width + 6);
        get(fmt::format("Image_lock_tips{}", curr_index_)).setVisible(true);
      }
    }
    if (last_index_ > 0) {
      if (const SkillData* previous = entry(last_index_); previous && !previous->opened) {
        get(fmt::format("Image_lock_tips{}", last_index_)).setVisible(true);
      }
    }
  }

  int curr_index_ = 1;
  int last_index_ = 0;
};

// ---- Exclusive equipment

const char* equipFrameLayout(int level) {
  if (level <= 2) return "card/CardExNode1.csb";
  if (level <= 5) return "card/CardExNode2.csb";
  if (level <= 9) return "card/CardExNode3.csb";
  return "card/CardExNode4.csb";
}

class CardExclusiveLayer final : public CardPage {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card/CardExclusiveLayer.csb"};

  void updateLayer(const CardPtr& unit, bool force) override {
    if (!takesCard(unit, force)) return;
    const EquipInfoRow* equip = unit->info ? configReader().read(EQUIP_INFO_CONFIG, unit->info->equip_id) : nullptr;
    if (!equip) {
      logWarn("equip config not found:{}", unit->id);
      return;
    }
    const int level = unit->exclusive_lv;
    const bool at_max = level >= configReader().param(Param::EQUIP_LEVEL_MAX);
    get<Text>("Text_level").setText(std::to_string(level) + tr("CARD_LEVEL"));
    drawArt(*equip, level);
    const DeckProxy& decks = retrieveDeckProxy();
    const EquipLvRow* current = decks.levelEquipConfigByUnitIDAndLv(unit->unit_id, level);
    const EquipLvRow* next = decks.levelEquipConfigByUnitIDAndLv(unit->unit_id, level + 1);
    drawProperties(*equip, current, next, at_max);
    timeline().gotoFrameAndPause(0);
    drawMaterials(*equip, next, at_max);
    get("Text_enable").setVisible(level == 0);
    get("Text_upgrade").setVisible(level != 0);
  }

 private:
  void onCreate() override {
    onTap("Button_make", [this] { forge(); });
  }

  void drawArt(const EquipInfoRow& equip, int level) {
    Node& holder = get("Node_Ex");
    holder.removeAllChildren();
    TimelineNode& frame = TimelineNode::create(holder, {}, equipFrameLayout(level));
    frame.play("action", true);
    if (auto* icon = frame.findChildByName<Image>("Sprite_Icon")) {
      utils::setSprite(*icon, equip.equip_res, ART_TYPE::HERO_EQUIPS);
      icon->setScale(0.9);
    }
  }

  void drawProperties(const EquipInfoRow& equip, const EquipLvRow* current, const EquipLvRow* next, bool at_max) {
    int row = 1;
    for (std::size_t i = 0; i < equip.forge_prop_type.size(); ++i) {
      const double now = current ? current->forge_prop_value[i] : 0;
      const double then = next ? next->forge_prop_value[i] : 0;
      if (now == 0 && then == 0) continue;
      get(fmt::format("Panel_property{}", row)).setVisible(true);
      get<Text>(fmt::format("Label_property{}", row))
          .setText(getPropertyCnNameByID(static_cast<int>(equip.forge_prop_type[i])) + tr("CHARACTER_CHINESE_COLON"));
      get<Text>(fmt::format("Text_old_property{}", row)).setText(percentText(now));
      get(fmt::format("Sprite_arrow{}", row)).setVisible(!at_max);
      get<Text>(fmt::format("Text_property{}", row)).setText(at_max ? "" : percentText(then));
      ++row;
    }
    for (; row <= MATERIALS; ++row) get(fmt::format("Panel_property{}", row)).setVisible(false);
  }

  void drawMaterials(const EquipInfoRow& equip, const EquipLvRow* next, bool at_max) {
    get("Text_tips").setVisible(at_max);
    const std::array<std::vector<int>, MATERIALS> slots{{{equip.forge_resource_id[0]},
                                                         {equip.forge_resource_id[1]},
                                                         {equip.forge_resource_id3[0], equip.forge_resource_id3[1]}}};
    bool affordable = true;
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const int slot = static_cast<int>(i) + 1;
      Node& panel = get(fmt::format("Panel_pro{}", slot));
      Text& count = get<Text>(fmt::format("Text_pro{}", slot));
      panel.removeChildByName("display_item");
      const int shown_item = slots[i].back();
      const int needed = next ? next->forge_resource_num[i] : 0;
      const bool known = configReader().read(ITEM_INFO_CONFIG, shown_item) != nullptr;
      if (at_max || !known || needed <= 0) {
        panel.setVisible(false);
        count.setVisible(false);
        if (!known) count.setText("");
        continue;
      }
      int held = 0;
      for (const int item : slots[i]) held += retrievePlayerProxy().numberByItemID(item);
      panel.setVisible(true);
      count.setVisible(true);
      auto& cell = panel.add<ItemCell>();
      cell.setName("display_item");
      cell.setPosition(panel.size().center());
      cell.setAnchor({0.5, 0.5});
      cell.setData(BagItemVO(shown_item, 0));
      count.setText(utils::numberConversion(held) + "/" + utils::numberConversion(needed));
      utils::switchUITextColor(needed <= held, count);
      affordable &= needed <= held;
    }
    if (!at_max && affordable) timeline().play("canUp", true);
  }

  void forge() {
    if (!unit_data_) return;
    DeckProxy& decks = retrieveDeckProxy();
    const Verdict verdict = decks.checkCardCanUpgradeExclusive(unit_data_->id, true);
    if (!verdict) return floatMsg(verdict.text());
    decks.reqEquipUpgrade(unit_data_->id);
  }
};

// ---- Tips

constexpr double COMBO_CARD = 90;
constexpr double COMBO_CARD_GAP = 6;
constexpr int COMBO_CARDS_IN_VIEW = 4;  // more than these scroll
constexpr double DECK_BOTTOM = 26;      // the combinations stop this far above the page's foot

class CardTipsLayer final : public CardPage {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card/CardTipsLayer.csb"};

  void updateLayer(const CardPtr& unit, bool) override {
    if (!unit || unit->unit_id == unit_id_) return;
    unit_id_ = unit->unit_id;
    const HeroTipsRow* row = configReader().read(HERO_TIPS_CONFIG, unit_id_);
    ListView& list = get<ListView>("ListView_deck");
    list.removeAllItems();
    Text& tips = get<Text>("Text_tips");
    if (!row) {
      tips.setText("");
      return;
    }
    std::string text;
    for (std::size_t n = 0; n < row->tips.size(); ++n) {
      if (row->tips[n].empty()) continue;
      if (!text.empty()) text += "\n";
      text += fmt::format("{}. {}", n + 1, row->tips[n]);
    }
    utils::setRichString(tips, text);
    fitDeckBelowTips(tips);
    for (std::size_t n = 0; n < row->combo.size() && !row->combo[n].empty(); ++n) addCombination(list, *row, n);
    list.scrollToStart();
  }

 private:
  // The combinations fill the page from the foot of the tips down, however many lines the tips take: the deck
  // panel keeps that room from its top when the page is sized again.
  void fitDeckBelowTips(const Text& tips) {
    Node& page = *tips.parent();
    const double text_bottom = tips.position().y - tips.anchor().y * tips.textSize().height;
    const double from_top = page.height() - std::min(text_bottom - 12, tips.position().y);
    Node& deck = get("Panel_deck");
    Placement& placement = deck.component<Placement>() ? *deck.component<Placement>() : deck.addComponent<Placement>();
    const double side = deck.position().x - deck.anchor().x * deck.width();
    placement.width = Length{1, -2 * side};
    placement.height = Length{1, -from_top - DECK_BOTTOM};
    placement.x = Length{0.5, 0};
    placement.y = Length{0.5, (DECK_BOTTOM - from_top) / 2};
    placement.apply(deck, page.size());
  }

  void addCombination(ListView& list, const HeroTipsRow& row, std::size_t n) {
    Node& cell = list.addCopyOf(get("Panel_combo"));
    cell.setVisible(true);
    utils::seekChildByName<Text>(&cell, "Text_tips_name")->setText(row.title[n]);
    Text& description = *utils::seekChildByName<Text>(&cell, "Text_tips_des");
    description.setText(row.descrip[n]);
    utils::seekChildByName<Node>(&cell, "Image_line")->setVisible(n > 0);
    fillCards(*utils::seekChildByName<Node>(&cell, "Panel_cards"), comboUnits(row.combo[n]));
    growToDescription(cell, description);
  }

  static std::vector<int> comboUnits(std::string_view combo) {
    std::vector<int> units;
    for (const std::string_view part : split(combo, '|')) {
      const int unit_id = parseNumber<int>(part).value_or(0);
      if (unit_id > 0) units.push_back(unit_id);
    }
    return units;
  }

  // A row of small cards that scrolls sideways once it holds more than fit.
  static void fillCards(Node& holder, const std::vector<int>& units) {
    const double view_width = COMBO_CARDS_IN_VIEW * (COMBO_CARD + COMBO_CARD_GAP) - COMBO_CARD_GAP;
    auto& row = holder.add<ScrollView>(ScrollDirection::HORIZONTAL, Size{view_width, COMBO_CARD});
    row.setName("ScrollView_cards");
    row.setScrollBarEnabled(false);
    double x = 0;
    for (const int unit_id : units) {
      auto card = makeNode<DeckSimpleCell>();
      card->setCostEnabled(false);
      if (!card->setData(unit_id)) continue;
      card->doCellSize({COMBO_CARD, COMBO_CARD});
      card->setAnchor({0, 0});
      card->setPosition({x, 0});
      row.content().addChild(card);
      x += COMBO_CARD + COMBO_CARD_GAP;
    }
    row.setContentSize({std::max(x - COMBO_CARD_GAP, view_width), COMBO_CARD});
  }

  // A long description makes its cell taller; what the layout pins to the cell's top stays there.
  static void growToDescription(Node& cell, const Text& description) {
    const double needed = cell.height() - description.position().y + description.textSize().height + 15;
    if (needed > cell.height()) cell.setSize({cell.width(), needed});
  }

  int unit_id_ = 0;
};

// ---- A magic card's values

class CardMagicPropertyLayer final : public CardPage {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card/CardMagicInfoLayer.csb"};

  void updateLayer(const CardPtr& unit, bool force) override {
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
    showFace();
    const BuildingMagicData* item = retrieveBuildingProxy().dataMagicItem(unit.id);
    if (!item || !item->info_config) {
      logWarn("magic data not found :{}", unit.id);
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
    if (!face_) {
      face_ = &room.add<DeckCell>();
      face_->setSwallowTouches(false);
      face_->setAnchor({0.5, 0.5});
      face_->setPosition(room.center());
    }
    face_->updateViewByUnit(unit_data_);
    face_->setStarVisiable(false);
    if (face_->width() > 0 && face_->height() > 0) {
      face_->setScale(std::min(room.width() / face_->width(), room.height() / face_->height()));
    }
  }

  static std::string valueAt(const BuildingMagicData& item, int level) {
    const MagicLvRow* row = item.levelConfigByLevel(level);
    return row && !row->value.empty() ? row->value : "0";
  }

  DeckCell* face_ = nullptr;
};

}  // namespace

std::shared_ptr<CardPage> makeMagicPropertyPage() { return makeNode<CardMagicPropertyLayer>(); }
std::shared_ptr<CardPage> makePropertyPage(CardPageHost& host) { return makeNode<CardPropertyLayer>(host); }
std::shared_ptr<CardPage> makeBiographyPage(CardPageHost& host) { return makeNode<CardBiographyLayer>(host); }
std::shared_ptr<CardPage> makeSkillPage() { return makeNode<CardSkillInfoLayer>(); }
std::shared_ptr<CardPage> makeExclusivePage() { return makeNode<CardExclusiveLayer>(); }
std::shared_ptr<CardPage> makeTipsPage() { return makeNode<CardTipsLayer>(); }

void selectFirstSkill(CardPage& skill_page) {
  if (auto* skills = dynamic_cast<CardSkillInfoLayer*>(&skill_page)) skills->setCurrentSkillByIndex(1);
}

std::vector<std::string> propertyGainTexts(const UnitDataParam& old, const UnitData& unit) {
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
    if ((member == &PropertySet::ad && magic) || (member == &PropertySet::ap && !magic)) continue;
    const double gain = unit.base_property.*member - old.properties.*member;
    if (gain != 0) texts.push_back(fmt::format("{}+{}", tr(label), plainNumber(std::round(gain))));
  }
  return texts;
}

void PropertyFloats::queue(Node& anchor, const UnitDataParam& old, const UnitData& unit) {
  anchor_ = &anchor;
  std::ranges::move(propertyGainTexts(old, unit), std::back_inserter(waiting_));
  if (!floating_) next();
}

void PropertyFloats::clear() {
  waiting_.clear();
  floating_ = false;
  ++chain_;
}

void PropertyFloats::next() {
  if (waiting_.empty()) {
    floating_ = false;
    return;
  }
  floating_ = true;
  TimelineNode& node = TimelineNode::create(*anchor_, {}, "card/CardPropertyFloatNode.csb");
  if (auto* text = node.findChildByName<Text>("Text_info")) text->setText(waiting_.front());
  waiting_.erase(waiting_.begin());
  soundManager().playEffect("anniudianji.mp3");
  const int chain = chain_;
  node.timeline().onEvent("fade", *this, [this, chain] {
    if (chain == chain_) next();
  });
  node.timeline().play("action", node, [&node] { node.removeFromParent(); });
}

}  // namespace tarvo::card
