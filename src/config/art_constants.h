// Where pictures and layouts lie, and the names of the art that features share.
#pragma once

#include <array>
#include <string_view>

namespace tarvo {

inline constexpr std::string_view ART_DIR = "art_res/";
inline constexpr std::string_view UI_CSD_DIR = "UI_csd0/";
// The earlier folder of layouts, which the smaller rankings dialog and its rows still read.
inline constexpr std::string_view OLD_UI_CSD_DIR = "UI_csd/";

// Folders below ART_DIR.
namespace ART_TYPE {
inline constexpr std::string_view BUILDING = "building/";
inline constexpr std::string_view BUILDING2 = "building2/";
inline constexpr std::string_view BUILDING_ICONS = "building_icons/";
inline constexpr std::string_view CHEST_ICON = "chest_icons/";
inline constexpr std::string_view HERO_EQUIPS = "hero_equips/";
inline constexpr std::string_view HERO_HEADS = "hero_heads/";
inline constexpr std::string_view HERO_ICON_BIG = "hero_icons_big/";
inline constexpr std::string_view HERO_ICON_HALF = "hero_icons_half/";
inline constexpr std::string_view HERO_ICON_SMALL = "hero_icons_small/";
inline constexpr std::string_view HERO_ICON_STORY = "hero_icons_story/";
inline constexpr std::string_view HERO_THUMB = "hero_thumbs/";
inline constexpr std::string_view HREO_ICON = "hero_icons/";
inline constexpr std::string_view ITEMS_ICON = "item_icons/";
inline constexpr std::string_view NEWBIE_GUIDE = "newbie_guide/";
inline constexpr std::string_view PLAYER_ICONS = "player_icons/";
inline constexpr std::string_view RANDOM_EVENT = "random_event/";
inline constexpr std::string_view RANK_BATTLE_ICON = "rank_battle/";
inline constexpr std::string_view RANK_BATTLE_SMALL_ICON = "rank_battle_small/";
inline constexpr std::string_view RANK_BOX_ICON = "rank_box/";
inline constexpr std::string_view ROLE = "role/";
inline constexpr std::string_view RUNE_ICON = "rune_icons/";
inline constexpr std::string_view SKILL_ICON = "skill_icons/";
inline constexpr std::string_view TASK_ICON = "task_icons/";
inline constexpr std::string_view TRAIN_ICON = "train_icons/";
inline constexpr std::string_view TREASURE_ICONS = "treasure_icons/";
inline constexpr std::string_view UNION_ICON = "union_icons/";
}  // namespace ART_TYPE

// File endings of pictures; a plist is a sprite sheet.
namespace ART_POSTFIX {
inline constexpr std::string_view JPG = "jpg";
inline constexpr std::string_view PKM = "pkm";
inline constexpr std::string_view PLIST = "plist";
inline constexpr std::string_view PNG = "png";
}  // namespace ART_POSTFIX

// Kinds of battle backgrounds.
namespace BG_TYPE {
inline constexpr std::string_view CSB = "csb";
inline constexpr std::string_view JPG = "jpg";
}  // namespace BG_TYPE

// Kinds of puppets.
namespace ANIM_TYPE {
inline constexpr std::string_view CCBI = "ccbi";
inline constexpr std::string_view CSB = "csb";
inline constexpr std::string_view CSB_CHARACTER = "csb_character";
inline constexpr std::string_view SWF = "swf";
}  // namespace ANIM_TYPE

// Kinds of resources that can be loaded ahead of their use.
namespace RES_TYPE {
inline constexpr std::string_view SWF = "swf";
inline constexpr std::string_view PLIST = "plist";
inline constexpr std::string_view TEXTURE = "texture";
inline constexpr std::string_view CSB = "csb";
inline constexpr std::string_view SOUND = "sound";
}  // namespace RES_TYPE

// Tints of ordinary sprites.
namespace NORMAL_SHADER_NAME {
inline constexpr std::string_view BANISH = "ShaderBanish";
inline constexpr std::string_view POSITION = "ShaderPlain";
inline constexpr std::string_view RED = "ShaderRed";
inline constexpr std::string_view WHITE = "ShaderWhite";
inline constexpr std::string_view UNLIGHT = "ShaderUnlight";
}  // namespace NORMAL_SHADER_NAME

// Tints of puppets.
namespace SWF_SHADER_NAME {
inline constexpr std::string_view UNLIGHT = "ShaderKVTUnlight";
}  // namespace SWF_SHADER_NAME

// Sprite frames of a card by its quality, 0 to 4.
using QualityFrames = std::array<std::string_view, 5>;
inline constexpr QualityFrames QUALITY_2_FRAME{"s_common_frame_0.png", "s_common_frame_1.png", "s_common_frame_2.png",
                                               "s_common_frame_3.png", "s_common_frame_4.png"};
inline constexpr QualityFrames QUALITY_2_FRAME_RARE{"s_common_frame_rare_0.png", "s_common_frame_rare_1.png",
                                                    "s_common_frame_rare_2.png", "s_common_frame_rare_3.png",
                                                    "s_common_frame_rare_4.png"};
inline constexpr QualityFrames QUALITY_2_FRAME2{"s_common_frame_card_0.png", "s_common_frame_card_1.png",
                                                "s_common_frame_card_2.png", "s_common_frame_card_3.png",
                                                "s_common_frame_card_4.png"};
inline constexpr QualityFrames QUALITY_2_FRAME_BG{"s_common_frame_bg_0.png", "s_common_frame_bg_1.png",
                                                  "s_common_frame_bg_2.png", "s_common_frame_bg_3.png",
                                                  "s_common_frame_bg_4.png"};
inline constexpr QualityFrames QUALITY_2_COST{"s_common_cost_0.png", "s_common_cost_1.png", "s_common_cost_2.png",
                                              "s_common_cost_3.png", "s_common_cost_4.png"};
inline constexpr QualityFrames QUALITY_2_COST_RARE{"s_common_cost_rare_0.png", "s_common_cost_rare_1.png",
                                                   "s_common_cost_rare_2.png", "s_common_cost_rare_3.png",
                                                   "s_common_cost_rare_4.png"};

enum HeroFrameType { HERO_FRAME_TYPE_ORDINARY = 1, HERO_FRAME_TYPE_HASMINUS, HERO_FRAME_TYPE_EMPTY };

// The rotation, in degrees, of the red overlay of the replay scenes.
inline constexpr double STD_ANGLE = 30;

}  // namespace tarvo
