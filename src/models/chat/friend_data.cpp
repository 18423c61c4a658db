/*
 * Fills a friend's record from the server's data and appends private lines to its conversation.
 * Each line gets a speaker built on the spot: the player's own role from the player's data, or the
 * friend's from this record, so initializeWithCSCode() has to come before lines are added.
 */
#include "models/chat/friend_data.h"

#include "models/chat/chat_markup.h"
#include "models/player/player_proxy.h"
#include "models/qualifying/fight_proxy.h"
#include "proto/friends.h"

namespace tarvo {
namespace {

// The player's own ranked stage, which the player's private lines show.
int ownStage() { return retrieveFightProxy().getCurStage(); }

ChatRole ownRole() {
  const PlayerProxy& player = retrievePlayerProxy();
  return {.uid = player.playerUID(),
          .image = player.playerData().player_head,
          .name = player.playerData().name,
          .lv = player.playerLevel(),
          .stage = ownStage()};
}

}  // namespace

FriendData FriendData::createWithCSCode(const pb::friends::Player& info, bool is_friend) {
  FriendData data;
  data.initializeWithCSCode(info, is_friend);
  return data;
}

void FriendData::initializeWithCSCode(const pb::friends::Player& info, bool friend_of_player) {
  uid = info.uid();
  level = info.lv();
  name = info.name();
  image = info.image();
  vip_lv = info.viplv();
  online = info.isonline() == 1;
  stage = info.stage();
  // A negative count from the server is taken as 0.
  unread_num = std::max(info.unreadnum(), 0);
  is_friend = friend_of_player;
}

void FriendData::addMsgs(const std::vector<pb::friends::PrivateLine>& lines, bool fetched) {
  const ChatRole mine = ownRole();
  const ChatRole theirs{.uid = uid, .image = image, .name = name, .lv = level, .stage = stage};
  for (const pb::friends::PrivateLine& line : lines) {
    // A line whose uid is not the player's is put down to this friend, whatever uid it carries.
    const ChatRole& said_by = line.uid() == mine.uid ? mine : theirs;
    msgs.push_back(ChatDataVO::create(CHAT_TYPE::FRIEND, saidText(line.msg()), said_by, line.msgtimespace()));
  }
  // The flag is just ever raised here: a later call with fetched false does not take it back.
  if (fetched) is_fetch = true;
  unread_num = 0;
}

// Keeps the text as the caller gives it, without the saidText() pass of addMsgs(), and leaves the
// unread count alone.
void FriendData::addMsg(std::string text, bool is_mine, TimeStamp time) {
  const ChatRole said_by =
      is_mine ? ownRole() : ChatRole{.uid = uid, .image = image, .name = name, .lv = level, .stage = stage};
  msgs.push_back(ChatDataVO::create(CHAT_TYPE::FRIEND, std::move(text), said_by, time));
}

}  // namespace tarvo
