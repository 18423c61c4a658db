// The rows that list players write every name that the game gives its guests whole, at the row's own size: a name is
// capped only to keep a longer one, chosen later, off what stands beside it.
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/geometry.h"
#include "devserver/possessions.h"
#include "engine/director.h"
#include "engine/layout/layout.h"
#include "engine/widgets/text.h"
#include "ui/home/currency_strip.h"
#include "ui/lists/list_elements.h"
#include "ui/view_registry.h"

namespace tarvo {
namespace {

struct NameRow {
  std::string_view layout;
  std::string_view name;
  std::string_view within;  // the part of the row that holds the name; the row itself when empty
  std::string_view before;  // what stands to the name's right on its line, if anything
  bool bounded = true;      // false where the name may stand out past its row, as a map's cell over open ground
  std::string_view place;   // what the row writes before the name, as a ranking's place
};

std::vector<std::string> guestNames() {
  constexpr int GIVEN_NAMES = 32;
  constexpr int HOUSES = 18;
  std::vector<std::string> names;
  for (int number = 0; number < GIVEN_NAMES * HOUSES; ++number) {
    names.push_back(devserver::freshName(number, [](const std::string&) { return false; }));
  }
  return names;
}

TEST(PlayerNames, EveryGuestNameFitsWholeInEachListRow) {
  director().runScene(makeNode());
  registerListElements(layouts());
  const std::vector<std::string> names = guestNames();
  ASSERT_GE(std::set<std::string>(names.begin(), names.end()).size(), 500U);
  for (const NameRow& row : {
           NameRow{"rankList/RankScene.csb", "Text_Name", "Image_bottom", "Panel_mine_Union"},
           NameRow{"chat/FriendCell.csb", "Text_name", "", "Sprite_red"},
           NameRow{"chat/FriendCellMenuNode.csb", "Text_name", "Panel_menu", ""},
           NameRow{"union/UnionMemberCell.csb", "Text_name", "", ""},
           NameRow{"mail/SysMsgCell.csb", "Text_name", "", ""},
           NameRow{"chat/ChatCell_other.csb", "Text_name", "", ""},
           NameRow{"arena/ArenaRankCell.csb", "Text_name", "", ""},
           NameRow{"arena/ArenaRankSimCell.csb", "Text_name", "", ""},
           NameRow{"arena/ArenaRecordCell.csb", "Text_name_1", "", "Text_time"},
           NameRow{"arena/ArenaRecordCell.csb", "Text_name_2", "", "Button_play"},
           NameRow{"union/fight/UnionFightListCell.csb", "Text_name", "", ""},
           NameRow{"arena/ArenaLayer.csb", "Text_target1name", "Panel_target1", ""},
           NameRow{"masters_arena/MasterArenaScene.csb", "Text_target1name", "Panel_target1", ""},
           NameRow{"union/fight/UnionFightMapCell_1.csb", "Text_name", "", "", false},
           NameRow{"union/UnionStorageContributionCell.csb", "Text_name", "", "Image_distribution"},
           NameRow{"union/UnionDistributePlayerCell.csb", "Text_player_name", "", ""},
           NameRow{"union/chest/UnionChestGiftContributionCell.csb", "Text_name", "", ""},
           NameRow{"activity/ForeverFight/ActivityForeverFightRankCell.csb", "Text_name", "", "Panel_items"},
           NameRow{"activity/RedEnvelopes/RedEnvelopesInfoCell.csb", "Text_name", "", ""},
           NameRow{"activity/CERankCell.csb", "Text_name", "", "Panel_items"},
           NameRow{"activity/RedEnvelopes/RedEnvelopesSmallCell.csb", "Text_player_name", "Panel_normal_state", ""},
           NameRow{"union/challenge/UnionChallengeDamageRankSmallCell.csb", "Text_name", "", "Text_damage", true, "3."},
           NameRow{"union/challenge/UnionChallengeDamageRankCell.csb", "Text_Name", "", "LoadingBar_damage"},
           NameRow{"union/challenge/UnionChallengeDamageRankLayer.csb", "Text_Name", "Panel_bottom",
                   "LoadingBar_damage"},
       }) {
    SCOPED_TRACE(row.layout);
    const NodePtr layout = loadLayout(row.layout, director().visibleSize());
    ASSERT_TRUE(layout);
    auto* text = layout->find<Text>(row.name);
    ASSERT_NE(text, nullptr) << row.name;
    const Node* within = row.within.empty() ? layout.get() : layout->find(row.within);
    const Node* before = row.before.empty() ? nullptr : layout->find(row.before);
    ASSERT_NE(within, nullptr);
    for (const std::string& name : names) {
      text->setText(fmt::format("{}{}", row.place, name));
      ASSERT_DOUBLE_EQ(text->shownFontSize(), text->style().size) << name;
      ASSERT_LE(text->textSize().width, text->worldBox().width + 0.5) << name;
      ASSERT_LE(text->textSize().height, text->worldBox().height + 0.5) << name;
      if (row.bounded) {
        ASSERT_LE(text->worldBox().right(), within->worldBox().right()) << name;
      }
      if (before) {
        ASSERT_LT(text->worldBox().right(), before->worldBox().x) << name;
      }
    }
  }
}

// The town's header, the player's own panel and the ranked match's banners, laid out for the narrowest window: a name
// keeps its size, in a second line where a banner has room for one, and stays clear of what stands beside it.
TEST(PlayerNames, EveryGuestNameFitsWholeInTheHeaderThePlayerPanelAndTheMatchBanners) {
  struct Place {
    std::string_view layout;
    std::string_view name;
    std::string_view within;                 // what holds the name and what stands under it
    std::vector<std::string_view> clear_of;  // what stands beside it
  };
  constexpr Size NARROWEST{1080, 720};
  director().runScene(makeNode());
  viewRegistry().addElement<CurrencyStrip>("CurrencyStrip");
  const std::vector<std::string> names = guestNames();
  for (const Place& place : {
           Place{"newhome/HomeScene.csb", "text_player_name", "Panel_header", {"Button_vip", "Panel_p_head"}},
           Place{"map/BigMapScene.csb", "text_player_name", "Panel_header", {"Button_VIP", "Panel_p_head"}},
           Place{"player_info/PlayerInfoLayer.csb", "Text_nick", "Node_about", {}},
           Place{"rank_arena/QualifyingVsLayer.csb", "Text_name_1", "Panel_Band", {"Image_versus", "Panel_portrait_1"}},
           Place{"rank_arena/QualifyingVsLayer.csb", "Text_name_2", "Panel_Band", {"Image_versus", "Panel_portrait_2"}},
           Place{"fight/FightBeganLayer.csb", "Text_name_1", "Panel_side_1", {"Sprite_vs"}},
           Place{"fight/FightBeganLayer.csb", "Text_name_2", "Panel_side_2", {"Sprite_vs"}},
           Place{"rank_arena/QualifyingMatchLayer.csb", "Text_name1", "Panel_band_1", {"Image_versus"}},
           Place{"rank_arena/QualifyingMatchLayer.csb", "Text_name2", "Panel_band_2", {"Image_versus"}},
       }) {
    SCOPED_TRACE(fmt::format("{} {}", place.layout, place.name));
    const NodePtr layout = loadLayout(place.layout, NARROWEST);
    ASSERT_TRUE(layout);
    auto* text = layout->find<Text>(place.name);
    const Node* within = layout->find(place.within);
    ASSERT_TRUE(text && within);
    const auto inside = [](const Rect& box, const Rect& outer) {
      return box.x >= outer.x && box.right() <= outer.right() && box.y >= outer.y && box.top() <= outer.top();
    };
    for (const std::string& name : names) {
      text->setText(name);
      ASSERT_DOUBLE_EQ(text->shownFontSize(), text->style().size) << name;
      ASSERT_LE(text->textSize().width, text->worldBox().width + 0.5) << name;
      ASSERT_LE(text->textSize().height, text->worldBox().height + 0.5) << name;
      ASSERT_TRUE(inside(text->worldBox(), within->worldBox())) << name;
      ASSERT_TRUE(inside(text->parent()->worldBox(), within->worldBox())) << name;
      for (const std::string_view other : place.clear_of) {
        const Node* beside = layout->find(other);
        ASSERT_NE(beside, nullptr) << other;
        ASSERT_FALSE(text->worldBox().intersects(beside->worldBox())) << name << " against " << other;
      }
    }
  }
}

}  // namespace
}  // namespace tarvo
