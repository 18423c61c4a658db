// Accounts and the directory on the authentication server, and the session login on the game servers. The channels'
// servers are out of reach, so the stand-in checks a channel's token itself (see channelToken).
#include <fmt/ranges.h>

#include <deque>

#include "config/config_reader.h"
#include "config/constants.h"
#include "config/head_info.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/server_name_config.h"
#include "config/tables/unit_info_config.h"
#include "devserver/accounts.h"
#include "devserver/cards.h"
#include "devserver/feature.h"
#include "devserver/features/qualifying_records.h"
#include "devserver/possessions.h"
#include "devserver/starter_map.h"
#include "devserver/tasks.h"
#include "proto/account.h"
#include "proto/binding.h"
#include "proto/directory.h"
#include "proto/loginout.h"
#include "proto/push_token.h"

namespace tarvo::devserver {
namespace {

using pb::account::AccountInfo;
using pb::account::Credentials;
using namespace pb::directory;

// The channel id reported for a login that came without an open id.
constexpr const char* OWN_CHANNEL = "000000000";

// Each game server listens on a port of its own, by which a login is told to be its. Its name is the game's own, the
// row of its id in the server names, as the rankings and the arenas show it.
struct GameServer {
  // Keys Account::roles and Account::recent_servers, so a changed id cuts accounts off from the
  // roles they hold there.
  int id;
  SvrState state;
  // The values add up: 7 is all three, 0 none.
  int flags;  // 1 visible, 2 new, 4 recommended
};

// The order matters: the first entry gets the main game port in installLogin and is where
// addScriptedPlayer puts its players.
constexpr GameServer GAME_SERVERS[] = {
    {3, CSSvrState_Idle, 7},  {1, CSSvrState_Busy, 1},      {2, CSSvrState_Crow, 1},
    {21, CSSvrState_Idle, 1}, {22, CSSvrState_Maintain, 1}, {23, CSSvrState_Idle, 0},
};

// An open id is the channel's word that a player signed in there, so it counts only with the token minted for it.
template <typename OpenIdInfo>
const OpenIdInfo& signedByChannel(const Call& call, const OpenIdInfo& info) {
  require(!info.openid().empty(), ERR_ILLEGAL_REQ);
  require(call.server().isChannelToken(info.openid(), info.token()), ERR_CHANNEL_TOKEN);
  return info;
}

void bindChannel(Call& call, Account& account, const pb::account::OpenIDInfo& info) {
  signedByChannel(call, info);
  Accounts(call).bindOpenId(account, info.channelid(), info.openid());
}

// Shared by logIn, bindGuest and bindOfficial: the account is returned only after the guard has
// checked the password, so those callers make no check of their own.
Account& accountNamed(Call& call, PasswordGuard& guard, const AccountInfo& info) {
  PasswordGuard::checkLengths(info.name(), info.passwd());
  Account& account = required(Accounts(call).with(&Account::name, info.name()), ERR_ACCOUNT_NOT_REGIST);
  guard.check(call, account.id, account.password_hash, info.passwd());
  return account;
}

// Turns an account into one with a name and password, be it the empty one that signUp has just
// added or a guest's that signUpGuest keeps.
void giveName(Call& call, PasswordGuard& guard, Account& account, const AccountInfo& info) {
  require(!info.name().empty() && !info.passwd().empty(), ERR_ILLEGAL_REQ);
  PasswordGuard::checkLengths(info.name(), info.passwd());
  // Names are unique across all accounts, guests included, since accountNamed finds an account by
  // its name alone.
  require(!Accounts(call).with(&Account::name, info.name()), ERR_NAME_TAKEN);
  account.name = info.name();
  account.password_hash = guard.hash(call, info.passwd());
  account.adult = info.adflag() == 1;
}

// It is a guest no longer: the device's key makes a new one.
Account& takeGuest(Call& call, const Credentials& request) {
  Account* guest = Accounts(call).with(&Account::guest_key_hash, hashGuestKey(request.hardwarename()));
  // An unknown key is refused here, so the pointer is not null when it is dereferenced below.
  required(guest, ERR_ACCOUNT_NOT_REGIST).guest_key_hash.clear();
  return *guest;
}

Account& signUp(Call& call, PasswordGuard& guard, const Credentials& request) {
  Account& account = Accounts(call).add();
  giveName(call, guard, account, request.accountinfo());
  return account;
}

Account& logIn(Call& call, PasswordGuard& guard, const Credentials& request) {
  return accountNamed(call, guard, request.accountinfo());
}

// The names that the next new guests go by, in turn, as the control word "guest-name" gave them.
using GivenNames = std::deque<std::string>;

// A new guest's name is drawn from its device's key, so that no two stand-ins name their first guest alike.
Account& logInGuest(Call& call, GivenNames& given, const Credentials& request) {
  // Without this, all devices that send no key would share one guest account.
  require(!request.hardwarename().empty(), ERR_ILLEGAL_REQ);
  const Accounts accounts(call);
  const std::string key_hash = hashGuestKey(request.hardwarename());
  // A returning device gets its account back before a given name is looked at, so only new guests
  // use those up.
  if (Account* known = accounts.with(&Account::guest_key_hash, key_hash)) return *known;
  Account& guest = accounts.add();
  guest.guest_key_hash = key_hash;
  const auto taken = [&accounts](const std::string& name) { return accounts.with(&Account::name, name) != nullptr; };
  if (!given.empty() && !taken(given.front())) {
    guest.name = given.front();
  } else {
    // Twelve hex digits are 48 bits, at most 281474976710655, so the number fits the signed 64-bit
    // seed without turning negative. The same key gives the same seed, and `taken` lets freshName
    // pass over names in use.
    guest.name = freshName(static_cast<std::int64_t>(std::stoull(key_hash.substr(0, 12), nullptr, 16)), taken);
  }
  // The name is dropped even when it was taken and not used; otherwise it would block the names
  // queued behind it.
  if (!given.empty()) given.pop_front();
  return guest;
}

// The first login with an open id makes the account and binds it, later ones find it by that id.
// The guard goes unused, and is there because on_login calls every identify function with the same
// arguments.
Account& logInOpenId(Call& call, PasswordGuard&, const Credentials& request) {
  const Accounts accounts(call);
  const auto& info = signedByChannel(call, request.openidinfo());
  if (Account* known = accounts.with(&Account::open_id, info.openid())) return *known;
  Account& account = accounts.add();
  accounts.bindOpenId(account, info.channelid(), info.openid());
  return account;
}

// Binds a guest in one of two ways. With an open id the guest's account itself lives on and gains
// the binding; with a name and password its roles move to that existing account, which is the one
// returned and so the one the session opens for.
Account& bindGuest(Call& call, PasswordGuard& guard, const Credentials& request) {
  Account& guest = takeGuest(call, request);
  if (request.has_openidinfo()) {
    bindChannel(call, guest, request.openidinfo());
    return guest;
  }
  Account& account = accountNamed(call, guard, request.accountinfo());
  // An account holds one role per game server. A guest's role on server 3 can join an account that
  // has one on server 1, but not an account that already has one on 3. The role keeps its uid, and
  // with it the state stored under that uid.
  for (const auto& role : guest.roles) require(account.roles.insert(role).second, ERR_ACCOUNT_HAS_ROLE);
  account.recent_servers.insert(account.recent_servers.begin(), guest.recent_servers.begin(),
                                guest.recent_servers.end());
  // Comes last, as the roles and recent servers are copied out of the guest above.
  Accounts::empty(guest);
  return account;
}

// Unlike signUp, this keeps the guest's own account, so its id, roles and recent servers carry
// over.
Account& signUpGuest(Call& call, PasswordGuard& guard, const Credentials& request) {
  Account& guest = takeGuest(call, request);
  giveName(call, guard, guest, request.accountinfo());
  return guest;
}

Account& bindOfficial(Call& call, PasswordGuard& guard, const Credentials& request) {
  Account& account = accountNamed(call, guard, request.accountinfo());
  bindChannel(call, account, request.openidinfo());
  return account;
}

// Every way to log in differs only in its identify function, which finds or makes the account or
// refuses the request; on_login wraps it in the shared work of opening a session and filling the
// reply.
void installAccounts(DevServer& server, const std::shared_ptr<Sessions>& sessions) {
  const auto guard = std::make_shared<PasswordGuard>();
  const auto on_login = [&](const auto& command, const auto& identify) {
    // The handler outlives this function, so it copies the shared pointers and the identify
    // function, whereas on_login itself captures by reference and is used only here.
    server.on(command,
              [sessions, guard, identify](Call& call, const Credentials& request, pb::account::LoginRsp& reply) {
                const Account& account = identify(call, *guard, request);
                reply.set_session(sessions->open(account.id, call.now()));
                reply.set_hasbindingopenid(!account.open_id.empty());
                AccountInfo& info = *reply.mutable_accountinfo();
                info.set_accountid(account.id);
                info.set_name(account.name);
                info.set_adflag(account.adult);
                info.set_channelid(request.has_openidinfo() ? account.channel_id : OWN_CHANNEL);
              });
  };
  on_login(pb::CSAccountCmd_Register, signUp);
  on_login(pb::CSAccountCmd_Login, logIn);
  const auto given_names = std::make_shared<GivenNames>();
  on_login(pb::CSAccountCmd_TouristLogin,
           [given_names](Call& call, PasswordGuard&, const Credentials& request) -> Account& {
             return logInGuest(call, *given_names, request);
           });
  // Words are joined by single spaces, so "guest-name Red Fox" queues the one name "Red Fox".
  // Repeated commands queue up in order.
  server.onControl("guest-name", [given_names](DevServer::Words words) {
    if (words.empty()) throw std::invalid_argument("write guest-name NAME");
    given_names->push_back(fmt::format("{}", fmt::join(words, " ")));
  });
  on_login(pb::CSAccountCmd_OpenIDLogin, logInOpenId);
  on_login(pb::CSAccountCmd_TouristBinding, bindGuest);
  on_login(pb::CSAccountCmd_TouristRAndB, signUpGuest);
  on_login(pb::CSAccountCmd_OpenIDBindOfficial, bindOfficial);

  const auto acknowledge = [](Call&, const auto&, auto&) {};
  server.on(pb::CSAccountCmd_LogOut, acknowledge);
  server.on(pb::CSAccountCmd_AppFlyerBind, acknowledge);
  // The account is looked up only to check the session; the request's other contents are not kept
  // here.
  server.on(pb::CSThirdMsgPushCmd_Binding,
            [sessions](Call& call, const auto& request, auto&) { sessions->accountOf(call, request.session()); });
}

// The player's own role as the login gives it, with the ranked score that the player's record keeps as its points.
pb::RoleInfo ownRole(const Player& player) {
  pb::RoleInfo info = describeRole(player);
  info.set_points(player.state<Qualifying>().score);
  return info;
}

// Lists every server whatever its state or flags, in order of port, then the servers last entered,
// newest first, then a short view of the account's role on each server.
void listServers(Call& call, const Account& account, const std::map<int, GameServer>& by_port, FetchRsp& reply) {
  for (const auto& [port, game] : by_port) {
    GsSvrInfo& info = *reply.add_gssvrinfos();
    info.set_svrid(game.id);
    // A server without a row in the table is still listed, with its name unset.
    if (const ServerNameRow* row = call.config().read(SERVER_NAME_CONFIG, game.id)) info.set_svrname(row->server_name);
    info.set_state(game.state);
    info.set_isnew(game.flags);
    // All the servers share one address, so the port alone tells them apart.
    info.set_ipaddr(LOOPBACK);
    info.set_port(port);
  }
  for (const int id : account.recent_servers) reply.add_recsvrinfos()->set_svrid(id);
  // The session names an account, not a player, so each role's state is reached through its uid.
  for (const auto& [id, uid] : account.roles) {
    const Role& role = call.other(uid).state<Role>();
    auto& info = *reply.add_rolesvrinfos();
    info.set_svrid(id);
    info.set_imageid(role.head);
    info.set_level(role.level);
  }
}

// Enters the session's account into one game server, making its role there on the first visit. The
// port the call came in on has already picked the server.
void enterGame(Call& call, Sessions& sessions, const std::string& session, const GameServer& game,
               pb::loginout::LoginRsp& reply) {
  Account& account = sessions.accountOf(call, session);
  // Stands before the role is made, so a server in maintenance, such as 22, gains no roles and
  // does not enter the recent list.
  require(game.state != CSSvrState_Maintain, ERR_SERVER_MAINTENANCE);
  // A missing entry is created as 0, which means no role yet. Being a reference, it stores the new
  // uid in the account as well.
  Uid& uid = account.roles[game.id];
  const bool is_new = uid == 0;
  if (is_new) uid = Accounts(call).newRole();
  // Erasing first keeps each server in the list once: entering 1 with 3, 1 listed gives 1, 3.
  std::erase(account.recent_servers, game.id);
  account.recent_servers.insert(account.recent_servers.begin(), game.id);

  // Has to come before the state is read, since the Role below is that of the player signed in
  // here.
  call.signIn(uid);
  Role& role = call.state<Role>();
  // Copied at each login, because the account may have been bound to a channel since the last one.
  role.open_id = account.open_id;
  // A guest's first role goes by the guest's name, so that the title, the stories and the town agree.
  const bool is_guest = !account.guest_key_hash.empty() && account.password_hash.empty() && account.open_id.empty();
  if (is_new && is_guest && !roleNameTaken(call, account.name)) role.name = account.name;
  *reply.mutable_roleinfo() = ownRole(call);
  *reply.mutable_roleinfo()->mutable_newbieinfo() = describeStarterMap(call);
  if (is_new) reply.mutable_roleinfo()->set_isnew(0);
  reply.set_chatticket(mintChatTicket(call));
  reply.set_logintype(sessions.enter(session, uid) ? pb::loginout::CSLoginType_Normal
                                                   : pb::loginout::CSLoginType_Offline);
}

// The choice is made once: 0 means not chosen yet, and a second request or a hero outside the list
// is refused.
void setRole(Call& call, const pb::loginout::SetRoleReq& request) {
  Role& role = call.state<Role>();
  require(role.role == 0 && std::ranges::count(PLAYER_ROLE_HERO_ID, request.role()) > 0, ERR_ILLEGAL_REQ);
  role.role = request.role();
  role.head = utils::makePlayerHeadInfo(role.role, PLAYER_HEAD_INFO_FRAME_ID_DEFAULT, !role.open_id.empty());
  enlistRoleLord(call, role.role);
}

// Binds from within the game, where the caller is known by uid and not by session, so the account
// is found as the one holding that role.
void bindInGame(Call& call, const pb::binding::OpenIDReq& request) {
  const Accounts accounts(call);
  const auto& info = signedByChannel(call, request.openidinfo());
  Account& account = required(accounts.holding(call.uid()), ERR_ACCOUNT_NOT_REGIST);
  accounts.bindOpenId(account, info.channelid(), info.openid());
  // Keeps the role's copy in step at once; otherwise it would stay old until enterGame copies it
  // at the next login.
  call.state<Role>().open_id = account.open_id;
  noteProgress(call);  // the binding achievement
}

// A player that no client plays, on the first game server, for a journey that needs a second player but not its
// screens: "scripted NAME", then "as NAME WORDS..." has it act. Its account has no password, so nobody logs in to it.
void addScriptedPlayer(DevServer& server, const std::string& name) {
  // Filled in by the lambda, which has run by the time actAs returns its result.
  Uid uid = 0;
  const int result = server.actAs(0, [&](const Player& nobody) {
    const Accounts accounts(nobody);
    require(!accounts.with(&Account::name, name), ERR_NAME_TAKEN);
    Account& account = accounts.add();
    account.name = name;
    uid = account.roles[GAME_SERVERS[0].id] = accounts.newRole();
    account.recent_servers = {GAME_SERVERS[0].id};
    const Player player = nobody.other(uid);
    Role& role = player.state<Role>();
    role.name = name;
    role.role = PLAYER_ROLE_HERO_ID[0];
    role.head = utils::makePlayerHeadInfo(role.role, PLAYER_HEAD_INFO_FRAME_ID_DEFAULT, false);
    enlistRoleLord(player, role.role);
  });
  // Stops before namePlayer, which would otherwise tie the name to a uid of 0 when the name was
  // taken.
  if (result != 0) throw std::invalid_argument(fmt::format("{} cannot be made: the result {}", name, result));
  server.namePlayer(name, uid);
}

}  // namespace

// One Sessions object is shared by all the handlers, so a session opened by an account login is
// known to the directory, the game login and the web check.
void installLogin(DevServer& server) {
  const auto sessions = std::make_shared<Sessions>();
  std::map<int, GameServer> by_port;
  for (const GameServer& game : GAME_SERVERS) {
    // The map is empty only for the first entry, which takes the port the server already has; each
    // other entry adds one. The finished map is then copied into the handlers.
    by_port[by_port.empty() ? server.port(GAME_NAME) : server.addPort(GAME_NAME)] = game;
  }

  installAccounts(server, sessions);
  server.onWebSession([&server, sessions](const std::string& session, Uid role) {
    // Stays false unless the session's account holds that very role on some server.
    bool holds = false;
    server.actAs(0, [&](const Player& anyone) {
      const Account& account = sessions->accountOf(anyone, session);
      holds = std::ranges::any_of(account.roles, [role](const auto& held) { return held.second == role; });
    });
    return holds;
  });
  server.on(pb::CSDirCmd_Fetch, [sessions, by_port](Call& call, const auto& request, auto& reply) {
    listServers(call, sessions->accountOf(call, request.session()), by_port, reply);
  });
  const auto log_in = [sessions, by_port](Call& call, const auto& request, auto& reply) {
    enterGame(call, *sessions, request.session(), by_port.at(call.port), reply);
  };
  // Open to callers with no player yet, since it is this command that signs one in.
  server.on(pb::CSLoginoutCmd_Login, log_in, Access::ANYONE);
  server.on(pb::CSLoginoutCmd_GetSimple,
            [](Call& call, const auto&, auto& reply) { *reply.mutable_roleinfo() = ownRole(call); });
  server.on(pb::CSLoginoutCmd_SetRole, [](Call& call, const auto& request, auto&) { setRole(call, request); });
  server.on(pb::CSBindingCmd_OpenID, [](Call& call, const auto& request, auto&) { bindInGame(call, request); });
  server.onControl("scripted", [&server](DevServer::Words words) {
    if (words.size() != 1 || words[0].empty()) throw std::invalid_argument("write scripted NAME");
    addScriptedPlayer(server, words[0]);
  });
}

}  // namespace tarvo::devserver
