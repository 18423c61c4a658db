// The skill and exclusive-equipment pages of the card detail scene: the hero's skills with their levels and the
// raising of its stars, and the equipment that only this hero wears, with its levels and materials.
#include <fmt/format.h>

#include "base/log.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/equip_info_config.h"
#include "config/tables/equip_lv_config.h"
#include "config/tables/item_info_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/skill_data_config.h"
#include "frame/prompts.h"
#include "frame/verdict.h"
#include "models/deck/deck_proxy.h"
#include "models/player/player_proxy.h"
#include "ui/art_files.h"
#include "ui/dialogs/tips.h"
#include "ui/items/item_cell.h"
#include "ui/node_helpers.h"
#include "ui/text_effects.h"
#include "ui/timeline_node.h"
#include "views/card/card_pages.h"

namespace tarvo::card {
namespace {

// Draws two pages for the hero handed to updateLayer: one lists five skills and enlarges on the
// selected one, the other shows the exclusive equipment's level, its gains at the next level and
// the materials needed. takesCard decides whether a call redraws anything, and both pages keep the
// hero in unit_data_, which their buttons read later. The buttons only pass the hero's id to the
// deck proxy and show a refusal; they do not redraw, so new levels appear with the next
// updateLayer that takes the card.
constexpr int SKILL_SLOTS = 5;
// The first two entries of skill_list have no slot here: slot 1 shows index 2 and slot 5 shows
// index 6.
constexpr int SKILL_OFFSET = 2;
constexpr int MATERIALS = 3;

// Takes ten-thousandths, so 1250 becomes 12.5 before the percent sign is added.
std::string percentText(double ten_thousandths) { return utils::numberToString(ten_thousandths / 100, 2) + "%"; }

// ---- Skills

class CardSkillInfoLayer final : public CardPage {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card/CardSkillInfoLayer.csb"};

  void updateLayer(const CardPtr& unit, bool force) override {
    if (!takesCard(unit, force)) return;
    for (int slot = 1; slot <= SKILL_SLOTS; ++slot) {
      const SkillData* skill = entry(slot);
      // A slot without a skill is passed over, so its widgets keep what they showed before.
      if (!skill) continue;
      if (unit->info) {
        // The logos are counted from the slot alone, without SKILL_OFFSET: slot 1 uses logo 0 but
        // skill 2.
        utils::setSprite(get<Image>(fmt::format("Skill_Icon{}", slot)),
                         unit->info->skill_logo[static_cast<std::size_t>(slot - 1)], ART_TYPE::SKILL_ICON);
      }
      setGrey(slot, !skill->opened);
      get(fmt::format("Image_lock_tips{}", slot)).setVisible(!skill->opened);
      Text& lock = get<Text>(fmt::format("Text_lock_tips{}", slot));
      lock.setVisible(!skill->opened);
      lock.setText(tr(fmt::format("CARD_TRAIN_SKILL_UNLOCK{}", slot)));
    }
    // Comes after the loop because the enlarged icon copies its image from the slot's icon, which
    // must already belong to this card.
    refreshSelected();
  }

  // Restores the slot being left to full opacity and moves the highlight; refreshSelected then
  // dims the new slot. Choosing the current slot again changes nothing.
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
    // Slot 1 stays grey until a card with a skill for it arrives and updateLayer sets its real
    // state.
    setGrey(1, true);
    after(0, [this] { get("Skill_Selected").setPositionX(get("Image_SkillBg1").position().x); });
    for (int slot = 1; slot <= SKILL_SLOTS; ++slot) {
      onTap(fmt::format("Image_SkillBg{}", slot), [this, slot] { setCurrentSkillByIndex(slot); });
    }
    onTap("Button_shengxing", [this] {
      if (unit_data_) floatRefusal(retrieveDeckProxy().heroUpStar(unit_data_->id));
    });
  }

  // Null when there is no card, the list is too short or the entry has no config row, so callers
  // may use data without checking it again.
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
        // Places the unlock hint just behind the name, so the name's text must be set first: a
        // name at 100 that is 80 wide puts the hint at 186.
        unlock.setPositionX(name.position().x + name.textSize().width + 6);
        get(fmt::format("Image_lock_tips{}", curr_index_)).setVisible(true);
      }
    }
    // Zero means that no slot has been left yet. A locked slot that loses the selection keeps its
    // lock sign.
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
  // Each bound is the last level of its frame: level 5 still has the second frame, level 6 the
  // third, and level 10 and above the fourth.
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
    // Without an equipment row the page keeps its earlier drawing, and the materials below are
    // never read from a null row.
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
    // The row for the next level supplies both the promised values and the cost of reaching them;
    // the drawing methods accept null for either row.
    const EquipLvRow* next = decks.levelEquipConfigByUnitIDAndLv(unit->unit_id, level + 1);
    drawProperties(*equip, current, next, at_max);
    // Rewinds before drawMaterials, which may start the looping animation; in the other order that
    // loop would be stopped at once.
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
    // Each redraw creates a new frame, since its layout depends on the level, so the previous one
    // has to go first.
    holder.removeAllChildren();
    TimelineNode& frame = TimelineNode::create(holder, {}, equipFrameLayout(level));
    frame.play("action", true);
    if (auto* icon = frame.findChildByName<Image>("Sprite_Icon")) {
      utils::setSprite(*icon, equip.equip_res, ART_TYPE::HERO_EQUIPS);
      icon->setScale(0.9);
    }
  }

  // Packs the properties that matter into rows from the top. Values now of 500, 0, 300 and then of
  // 600, 0, 400 fill row 1 with 5% to 6% and row 2 with 3% to 4%, while row 3 is hidden. A missing
  // level row counts as zeros, and at the top level just the present value is shown.
  void drawProperties(const EquipInfoRow& equip, const EquipLvRow* current, const EquipLvRow* next, bool at_max) {
    int row = 1;
    for (std::size_t i = 0; i < equip.forge_prop_type.size(); ++i) {
      const double now = current ? current->forge_prop_value[i] : 0;
      const double then = next ? next->forge_prop_value[i] : 0;
      // Skipped without advancing row, so a property that is zero at both levels leaves no gap.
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
    // The third slot accepts two items that count together towards one amount; its icon is the
    // second of them. Holding 3 and 4 when 6 are needed shows 7/6 and is enough.
    const std::array<std::vector<int>, MATERIALS> slots{{{equip.forge_resource_id[0]},
                                                         {equip.forge_resource_id[1]},
                                                         {equip.forge_resource_id3[0], equip.forge_resource_id3[1]}}};
    bool affordable = true;
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const int slot = static_cast<int>(i) + 1;
      Node& panel = get(fmt::format("Panel_pro{}", slot));
      Text& count = get<Text>(fmt::format("Text_pro{}", slot));
      Node& plate = get(fmt::format("Sprite_pro{}", slot));
      // The cell from the last drawing is removed first, or redraws would pile cells on top of
      // each other.
      panel.removeChildByName("display_item");
      const int shown_item = slots[i].back();
      const int needed = next ? next->forge_resource_num[i] : 0;
      const bool known = configReader().read(ITEM_INFO_CONFIG, shown_item) != nullptr;
      // An item that the tables lack leaves its plate as it was.
      if (at_max || !known || needed <= 0) {
        panel.setVisible(false);
        count.setVisible(false);
        if (known) plate.setVisible(false);
        if (!known) count.setText("");
        continue;
      }
      int held = 0;
      for (const int item : slots[i]) held += retrievePlayerProxy().numberByItemID(item);
      panel.setVisible(true);
      count.setVisible(true);
      plate.setVisible(true);
      auto& cell = panel.add<ItemCell>();
      cell.setName("display_item");
      cell.setPosition(panel.size().center());
      cell.setAnchor({0.5, 0.5});
      cell.setData(BagItemVO(shown_item, 0));
      count.setText(utils::numberConversion(held) + "/" + utils::numberConversion(needed));
      utils::switchUITextColor(needed <= held, count);
      // One short material is enough to clear this for good. Slots skipped above do not count
      // against it.
      affordable &= needed <= held;
    }
    if (!at_max && affordable) timeline().play("canUp", true);
  }

  // The check explains a refusal to the player itself, and the request is sent only when it allows
  // the upgrade.
  void forge() {
    if (!unit_data_) return;
    DeckProxy& decks = retrieveDeckProxy();
    if (allowedOrExplain(decks.checkCardCanUpgradeExclusive(unit_data_->id, true)))
      decks.reqEquipUpgrade(unit_data_->id);
  }
};

}  // namespace

// The page classes are local to this source, so callers hold them as CardPage and reach the skill
// selection through selectFirstSkill.
std::shared_ptr<CardPage> makeSkillPage() { return makeNode<CardSkillInfoLayer>(); }
std::shared_ptr<CardPage> makeExclusivePage() { return makeNode<CardExclusiveLayer>(); }

void selectFirstSkill(CardPage& skill_page) {
  // The cast gives null for a page of another kind, which is then left alone.
  if (auto* skills = dynamic_cast<CardSkillInfoLayer*>(&skill_page)) skills->setCurrentSkillByIndex(1);
}

}  // namespace tarvo::card
