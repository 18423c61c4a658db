// What a handler of the stand-in works with: a player's stored state, and the way to reach that player's client.
#pragma once

#include <google/protobuf/message.h>

#include <any>
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "base/json.h"
#include "wire/envelope.h"
#include "wire/message_json.h"

// A feature's state is a struct that lists its fields; its name is its key in the store. It may hold messages, and it
// may have `void start(const Player&)`, which fills it for a player who has none yet.
//   struct Bag {
//     std::map<int, int> items;
//     TARVO_STORED(Bag, items)
//   };
// A struct that is only ever stored inside another never reads its key.
#define TARVO_STORED(Type, ...)                                         \
  [[maybe_unused]] static constexpr std::string_view STORE_KEY = #Type; \
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Type, __VA_ARGS__)

template <std::derived_from<tarvo::Message> Type>
struct nlohmann::adl_serializer<Type> {
  static void to_json(json& fields, const Type& message) { fields = tarvo::messageToJson(message); }
  static void from_json(const json& fields, Type& message) {
    if (const auto read = tarvo::messageFromJson(fields, message); !read) throw std::runtime_error(read.error());
  }
};

namespace tarvo {
class ConfigReader;
}

namespace tarvo::devserver {

class DevServer;
class Link;
class Store;

// The stand-in's own result codes; a feature's are rows of the error table.
inline constexpr int RESULT_UNKNOWN_REQUEST = 9001;
inline constexpr int RESULT_NOT_SIGNED_IN = 9002;
inline constexpr int RESULT_SERVER_FAULT = 9003;

// Thrown by a handler: the reply carries the result, and nothing that the handler did is kept or sent.
struct Refused {
  int result;
};

// Thrown by a handler for work that the stand-in cannot afford in this poll: nothing it did is kept, and the request
// is answered in a later poll, before anything else on its link.
struct Postponed {};

inline void require(bool condition, int result) {
  if (!condition) throw Refused{result};
}

// The states that one request has touched and the messages that it wants to send: all kept, or all dropped.
class Transaction {
 public:
  struct Outgoing {
    Uid uid;
    Envelope message;
  };

  Transaction(DevServer& server, Store& store) : server_(server), store_(store) {}

  DevServer& server() const { return server_; }

  // `start` runs on a state that the store does not have.
  template <typename State>
  State& load(Uid uid, const std::function<void(State&)>& start) {
    Loaded& loaded = loaded_[{uid, State::STORE_KEY}];
    // The cast throws when two features have given their states one name.
    if (loaded.state.has_value()) return *std::any_cast<std::shared_ptr<State>>(loaded.state);
    const auto text = read(uid, State::STORE_KEY);
    const auto state = std::make_shared<State>(text ? Json::parse(*text).template get<State>() : State{});
    loaded = {state, text.value_or(""), [state] { return Json(*state); }};
    if (!text) start(*state);
    return *state;
  }

  // A state that this transaction has loaded or the store has, else null: none is made.
  template <typename State>
  State* find(Uid uid) {
    if (!loaded_.contains({uid, State::STORE_KEY}) && !read(uid, State::STORE_KEY)) return nullptr;
    return &load<State>(uid, [](State&) {});
  }

  // `finish` runs on it when the handler has returned.
  template <typename Report>
  Report& gather(Uid uid, std::function<void(Report&)> finish) {
    std::any& slot = gathered_[{uid, typeid(Report)}];
    if (!slot.has_value()) {
      finishers_.push_back([&report = slot.emplace<Report>(), finish = std::move(finish)] { finish(report); });
    }
    return std::any_cast<Report&>(slot);
  }

  std::vector<Uid> holdersOf(std::string_view key) const;
  // Those stored with the value at the JSON path, and those loaded now, which may have changed: look at each.
  std::vector<Uid> candidatesWhere(std::string_view key, std::string_view path, std::string_view value) const;
  void send(Uid uid, Envelope message) { outgoing_.push_back({uid, std::move(message)}); }

  // Stores what has changed, and hands over what is to be sent.
  std::vector<Outgoing> commit();

 private:
  struct Loaded {
    std::any state;
    std::string stored_text;
    std::function<Json()> to_json;
  };

  std::optional<std::string> read(Uid uid, std::string_view key) const;

  DevServer& server_;
  Store& store_;
  std::map<std::pair<Uid, std::string_view>, Loaded> loaded_;
  std::map<std::pair<Uid, std::type_index>, std::any> gathered_;
  std::vector<std::function<void()>> finishers_;
  std::vector<Outgoing> outgoing_;
};

// A handle, valid inside one handler.
class Player {
 public:
  Player(Transaction& transaction, Uid uid) : transaction_(transaction), uid_(uid) {}

  Uid uid() const { return uid_; }
  Player other(Uid uid) const { return {transaction_, uid}; }

  // Change it in place; it is stored when the handler returns.
  template <typename State>
  State& state() const {
    if constexpr (requires(State & fresh) { fresh.start(*this); }) {
      return transaction_.load<State>(uid_, [this](State& fresh) { fresh.start(*this); });
    } else {
      return transaction_.load<State>(uid_, [](State&) {});
    }
  }

  // What a handler collects for one message. Its `finish(const Player&)` runs once, before the reply leaves.
  template <typename Report>
  Report& gathered() const {
    return transaction_.gather<Report>(uid_, [player = *this](Report& report) { report.finish(player); });
  }

  // The one state that belongs to nobody: the accounts, the unions.
  template <typename State>
  State& shared() const {
    return other(0).state<State>();
  }

  template <typename State>
  std::vector<Uid> everyoneWith() const {
    return transaction_.holdersOf(State::STORE_KEY);
  }
  // This player's state if there is one, else null: none is made.
  template <typename State>
  State* existing() const {
    return transaction_.find<State>(uid_);
  }
  // Those whose stored state holds the value at the JSON path, and those loaded now: look at each.
  template <typename State>
  std::vector<Uid> candidatesWhere(std::string_view path, std::string_view value) const {
    return transaction_.candidatesWhere(State::STORE_KEY, path, value);
  }

  // These two leave before the reply, and only reach a player who is signed in. tell() is a reply that nobody asked
  // for, or an earlier page of one.
  template <typename Content>
  void push(const Push<Content>& kind, const Content& content) const {
    transaction_.send(uid_, Envelope::push(kind.id, content));
  }
  template <typename RequestBlock, typename ReplyBlock>
  void tell(const Command<RequestBlock, ReplyBlock>& command, const ReplyBlock& block) const {
    transaction_.send(uid_, Envelope::reply(command, block));
  }

  DevServer& server() const { return transaction_.server(); }
  const ConfigReader& config() const;
  // Seconds since 1970 on the stand-in's clock.
  std::int64_t now() const;

 protected:
  void become(Uid uid) { uid_ = uid; }

 private:
  Transaction& transaction_;
  Uid uid_;
};

// The player who is asking: nobody (uid 0) on a link where no one has signed in.
class Call : public Player {
 public:
  using Player::Player;

  // From now on the link speaks for this player.
  void signIn(Uid uid) { become(uid); }

  // For a command that has no reply.
  void leaveUnanswered() { answered_ = false; }
  bool answered() const { return answered_; }

  int port = 0;          // on which the request came in
  Link* link = nullptr;  // on which it came, unless the stand-in acts outside a request

 private:
  bool answered_ = true;
};

}  // namespace tarvo::devserver
