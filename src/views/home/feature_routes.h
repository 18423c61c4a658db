// The screens of features that the town leads to before their own models exist. Each goes when its feature comes, in
// favour of the feature's own request.
#pragma once

#include "frame/route.h"

namespace tarvo::home {

// TODO(shop): ShopProxy::reqOpenShopLayer(SHOP_ID_DIAMOND), and ShopProxy::reqFetchFoodInfo for food
inline constexpr Route<> SHOP_LAYER{"app.views.shop.ShopLayer"};
inline constexpr Route<> FOOD_BUY_LAYER{"app.views.shop.FoodBuyLayer"};
// TODO(store): StoreProxy::reqStoreInfo, at its VIP page for the VIP control
inline constexpr Route<> STORE_LAYER{"app.views.store.StoreLayer"};
// TODO(union): UnionProxy::reqFetchUnionList
inline constexpr Route<> UNION_LIST_LAYER{"app.views.union.UnionListLayer"};
// TODO(hero_battle): HeroBattleProxy::reqFetchData
inline constexpr Route<> HERO_BATTLE_SCENE{"app.views.herobattle.HeroBattleChapterScene"};
// TODO(arena): ArenaProxy::reqOpenArenaLayer; TODO(master_arena): MAProxy::reqOpenArenaLayer
inline constexpr Route<> ARENA_LAYER{"app.views.arena.ArenaLayer"};
inline constexpr Route<> MASTER_ARENA_LAYER{"app.views.masterarena.MasterArenaLayer"};
// TODO(qualifying): FightProxy::getPvpInfo
inline constexpr Route<> QUALIFYING_LAYER{"app.views.qualifying.QualifyingLayer"};
// TODO(rank): RankProxy::isCanOpen
inline constexpr Route<> RANK_SCENE{"app.views.rankList.RankScene"};
// TODO(player_info): the player panel
inline constexpr Route<> PLAYER_INFO_LAYER{"app.views.playerinfo.PlayerInfoLayer"};
// TODO(bag): the bag screen
inline constexpr Route<> BAG_LAYER{"app.views.bag.BagLayer"};
// TODO(laird): the lord screens
inline constexpr Route<> LAIRD_SCENE{"app.views.laird.LairdScene"};
// TODO(copies), TODO(hero_soul), TODO(trial), TODO(card_drafting), TODO(forever_fight): their models' openings
inline constexpr Route<> COPIES_LAYER{"app.views.copies.CopiesLayer"};
inline constexpr Route<> HERO_SOUL_LAYER{"app.views.herosoul.HeroSoulLayer"};
inline constexpr Route<> TRIAL_SCENE{"app.views.trial.TrialScene"};
inline constexpr Route<> CARD_DRAFTING_SCENE{"app.views.carddrafting.CDScene"};
inline constexpr Route<> FOREVER_FIGHT_SCENE{"app.views.foreverfight.ForeverFightScene"};
inline constexpr Route<> RUNE_COPIES_LAYER{"app.views.runecopies.RuneCopiesLayer"};
// TODO(activity): DailySignProxy::reqDailySignAwardList
inline constexpr Route<> DAILY_SIGN_LAYER{"app.views.activity.DailySignLayer"};

}  // namespace tarvo::home
