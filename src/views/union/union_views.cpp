/*
 * Registers the union's views and declares the union as a feature: the level gate, the landmark
 * that opens it with its name and red dot, and the requests sent after login. The helpers keep no
 * state; they read the proxies at each call, and the changed_by lists name the notifications tied
 * to those readings. The header also gives out two small helpers, for a friend request and for a
 * post's name.
 */
#include "views/union/union_views.h"

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/union_level_config.h"
#include "frame/feature_registry.h"
#include "models/chat/msg_friend_proxy.h"
#include "models/player/gates.h"
#include "models/player/player_proxy.h"
#include "models/union/notifications.h"
#include "models/union/union_challenge_proxy.h"
#include "models/union/union_data.h"
#include "models/union/union_feature.h"
#include "models/union/union_fight_proxy.h"
#include "models/union/union_proxy.h"
#include "ui/view_registry.h"

namespace tarvo::unions {
namespace {

constexpr int UNION_OPEN_PARAM = 74;

// Something waits in the union: a chest or gift bag, the daily gift, a build, an attack of today's war or a raid.
bool unionRed() {
  const UnionProxy& lm = retrieveUnionProxy();
  // Membership comes first: a player without a union gets no dot, whatever the other proxies still
  // hold.
  if (!lm.mineUnion()) return false;
  return lm.isUnionChestRemind() || lm.isDailyGiftCanReceived() || lm.canDoBuildByTimes() ||
         retrieveUnionFightProxy().checkSysRed() || retrieveUnionChallengeProxy().isCanChallenge();
}

// A member's landmark bears the name that the union's level gives it.
std::string landmarkName() {
  const UnionProxy& lm = retrieveUnionProxy();
  if (!lm.mineUnion()) return "";
  // A level without a row in the table gives an empty name, the same as having no union.
  const UnionLevelRow* row = configReader().read(UNION_LEVEL_CONFIG, lm.mineUnionLevel());
  return row ? row->union_name : "";
}

}  // namespace

void askFriendship(std::int64_t uid) { retrieveMsgFriendProxy().reqApply(uid); }

// Any number other than the leader's or the vice-leader's reads as a plain member, so an unknown
// post still gets a name.
std::string postName(int post) {
  return tr(post == UNION_POST_LEADER ? "UNION_POST_LEADER"
            : post == UNION_POST_VICE ? "UNION_POST_VICE"
                                      : "UNION_POST_MEMBER");
}

// The town's landmark opens the union, or the unions to join; a member's union is fetched after the login.
void registerViews(ViewRegistry& views) {
  registerJoinLayers(views);
  registerScene(views);
  registerStorageViews(views);
  registerChestViews(views);
  registerFightViews(views);
  registerFightResultViews(views);
  registerRaidViews(views);
  registerBuildViews(views);
  // The model supplies the base declaration and the views add their parts to it. It is moved away
  // at the end, so additions belong before declareFeature.
  FeatureDeclaration feature = unionFeature();
  feature.gate = levelGate(UNION_OPEN_PARAM, "UNION_LEVEL_LIMIT_TIPS");
  // Opening sends a request and shows no view by itself. The three notifications match what
  // landmarkName reads: whether there is a union, and its level.
  feature.openers.push_back(Opener{.entry = EntryPoint::LANDMARK,
                                   .place = "FileNode_union",
                                   .open = [] { retrieveUnionProxy().reqFetchUnionList(); },
                                   .name = landmarkName,
                                   .changed_by = {changedBy(NOTI_UNION_QUIT), changedBy(NOTI_UNION_INFO_CHANGE),
                                                  changedBy(NOTI_UNION_LEVEL_CHANGE)}});
  // Quitting is listed because it turns unionRed false even while a chest or gift is still
  // waiting.
  feature.red_dots.push_back(
      RedDot{.sprite = "Spr_Union_red",
             .lit = unionRed,
             .changed_by = {changedBy(NOTI_UNION_QUIT), changedBy(NOTI_UNION_CHEST_RED_CHANGE),
                            changedBy(NOTI_UNION_DAILY_GIFT_CHANGE), changedBy(NOTI_UNION_BUILD_INFO_CHANGE),
                            changedBy(NOTI_UNION_BUILD_TIMES_CHANGE), changedBy(NOTI_UNION_BUILD_VALUE_CHANGE),
                            changedBy(NOTI_UNION_LEVEL_CHANGE), changedBy(NOTI_UNION_INFO_CHANGE)}});
  feature.after_login = [] {
    // The test uses the id held by the player proxy, since the union's own data is only being
    // requested here. An id of zero or less means no union, and then neither request is sent.
    if (retrievePlayerProxy().playerUnionID() <= 0) return;
    retrieveUnionProxy().reqFetchUnionList(false);
    retrieveUnionFightProxy().reqFetchStatus();
  };
  declareFeature("union", std::move(feature));
}

}  // namespace tarvo::unions
