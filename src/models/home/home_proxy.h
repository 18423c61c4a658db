// What many features ask of the home town: is the campaign map open, which systems come next; and the way home.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "base/lifetime.h"
#include "frame/facade.h"
#include "frame/verdict.h"

namespace tarvo {

struct SysOpenRow;

struct ComingSystems {
  std::vector<const SysOpenRow*> next;                       // of the lowest opening level above the player's
  std::optional<std::vector<const SysOpenRow*>> opened_now;  // at the player's level exactly
};

class HomeProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.HomeProxy";

  Verdict checkCanOpenBigMap() const;
  ComingSystems listComingSysData();

  // Goes home through the loading scene, and then runs the callback, once the home scene is current. Calls made during
  // one wait share its loading; a wait that another scene ends drops its callbacks.
  void goHomeAndDo(Callback<> callback);
  void goHomeScene();
  bool isWaitingForHome() const { return uievent_id_.has_value(); }

 private:
  void onCreate() override;
  void onSceneChange();

  int big_map_open_level_ = 0;
  std::optional<std::map<int, std::vector<const SysOpenRow*>>> open_sys_configs_;
  std::vector<Callback<>> func_list_;
  std::optional<int> uievent_id_;
};

inline HomeProxy& retrieveHomeProxy() { return retrieveProxy<HomeProxy>(); }

}  // namespace tarvo
