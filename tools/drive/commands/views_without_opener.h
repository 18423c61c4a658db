// The registered views that no player can open, and why: a monkey's report counts them apart, so that the views it
// lists as not reached are those that some button, list entry, push or building of the game would open. The gallery
// shows every one of them.
#pragma once

#include <string_view>

namespace tarvo::drive {

// Pairs the path of a view with the reason why play never opens it, as plain constant data that a
// report can look views up in. An entry stands either for one view or, where its path ends in a
// dot, for every view below that path. Whoever reads the table has to tell the two kinds apart by
// that last character. Both texts are views of string literals here, so nothing is owned or freed.
struct ViewWithoutOpener {
  std::string_view path;  // a whole path, or the start of several ending in '.'
  std::string_view why;
};

// Once the game gains a way to open one of these views, its entry has to go, or the report will
// not list the view as missed when it is not reached. Some reasons rest on other entries: the star
// challenge's layers are here because nothing opens ChallengeLayer, and ResourceFightScene because
// only ChapterSelectorLayer starts it, so an opener for the one calls for another look at the
// rest. A path without a final dot names a single view, which is why PubOpenPackLayer10, 5 and 2
// each have a line, while "app.views.sample." covers a whole group. The array takes its size from
// its entries.
inline constexpr ViewWithoutOpener VIEWS_WITHOUT_OPENER[] = {
    {"app.views.sample.", "the gallery's samples of the kit"},
    {"app.views.login.PhysicsTestScene", "a developers' test scene"},
    {"app.views.login.RVOTestScene", "a developers' test scene"},
    {"app.views.login.ShaderTestScene", "a developers' test scene"},
    {"app.views.home.ItemsLayer", "of the older tile-map home"},
    {"app.views.common.MessageLayer", "messages float instead"},
    {"app.views.common.PopupTextLayer", "messages float instead"},
    {"app.views.building.AddWorkerLayer", "no screen buys a worker queue"},
    {"app.views.building.BuildingAltarLayer", "no screen opens the altar"},
    {"app.views.building.BuildingMagicLayer", "the magic college opens its book instead"},
    {"app.views.deck.HeroLvUpLayer", "a level-up shows no result screen"},
    {"app.views.playerinfo.CDKeyGiftLayer", "a gift code's reply shows the gained items instead"},
    {"app.views.store.CardSelectLayer", "no payment asks for a method"},
    {"app.views.rankList.RankListLayer", "the rankings open their scene instead"},
    {"app.views.pub.PubCardPackLayer", "the pub draws without packs"},
    {"app.views.pub.PubOpenPackLayer10", "the pub draws without packs"},
    {"app.views.pub.PubOpenPackLayer5", "the pub draws without packs"},
    {"app.views.pub.PubOpenPackLayer2", "the pub draws without packs"},
    {"app.views.pub.PubChoukaAnimLayer2", "every draw's animation has a way on of its own"},
    {"app.views.map.ChapterSelectorLayer", "an editor's chapter picker"},
    {"app.views.fight.ResourceFightScene", "only the editor's chapter picker starts it"},
    {"app.views.fight.DefenceScene", "no screen fetches the defence layout to edit"},
    {"app.views.fight.InvesteScene", "no screen shows a layout to invest"},
    {"app.views.fight.UnitDetailLayer", "only the layout editor's units open it"},
    {"app.views.fight.HeroBattleFightScene", "the hero battle fights in the usual scene"},
    {"app.views.boss.HeroChallengeLayer", "no screen opens the weekday bosses"},
    {"app.views.boss.DifficultySelectLayer", "only the weekday bosses open it"},
    {"app.views.boss.HeroChallengeLoseLayer", "only the weekday bosses open it"},
    {"app.views.challenge.ChallengeLayer", "no screen opens the star challenge"},
    {"app.views.challenge.ChallengeStarLayer", "only the star challenge opens it"},
    {"app.views.challenge.ChallengeWinLayer", "only the star challenge opens it"},
    {"app.views.challenge.ChanellgeChestLayer", "only the star challenge opens it"},
    {"app.views.union.challenge.", "the union raid is closed in this game"},
    {"app.views.home.RewardTaskLayer", "no screen fetches the reward tasks to show them"},
    {"app.views.guide.GuideModuleLayer", "no step of the shipped guide shows a feature's picture"},
    {"app.views.guide.GuideCardInfoLayer", "no shipped battle script opens a card's tip"},
    {"app.views.guide.GuideSkillAnim", "no shipped battle script opens a skill's lesson"},
    {"app.views.activity.ClossedBetaTestActivity",
     "only for a publisher's edition, whose login is the phone's, in a week of April 2018"},
};

}  // namespace tarvo::drive
