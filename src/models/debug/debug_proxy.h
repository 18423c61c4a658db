// The developer's settings, in debug_data.json: four switches, and other addresses for two servers.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "frame/facade.h"
#include "frame/route.h"
#include "frame/server_config.h"

namespace tarvo {

inline namespace NotificationName {
inline constexpr Notification<> NOTI_CLOSE_DEBUG_LAYER{"noti_close_debug_layer"};
}

inline constexpr Route<> DEBUG_LAYER{"app.views.login.DebugLayer"};

class SettingsFile;

// A setter writes the file at once; the switch takes effect with its apply step.
class DebugProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.DebugProxy";

  DebugProxy();
  ~DebugProxy() override;

  bool getDebugState() const { return state("debug"); }
  bool getGuideState() const { return state("guide"); }
  bool getGuideMapState() const { return state("guide_map"); }
  bool getGMState() const { return state("gm"); }
  void setDebugState(bool on) { setState("debug", on); }
  void setGuideState(bool on) { setState("guide", on); }
  void setGuideMapState(bool on) { setState("guide_map", on); }
  void setGMState(bool on) { setState("gm", on); }

  void applyDebugState() const;
  void applyGuideState() const;
  void applyGuideMapState() const;
  void applyGMState() const;
  void applyAllSetting() const;

  // The override where it has both address and port, else the configured endpoint.
  Endpoint authEndpoint() const;
  Endpoint patchEndpoint() const;

  void saveUpdateIP(const std::string& ip, const std::string& port);
  // Connects to that authentication server, which holds only once that has succeeded.
  void applyAccountIP(const std::string& ip, const std::string& port);

 private:
  bool state(const std::string& key) const;
  void setState(const std::string& key, bool on);
  std::optional<Endpoint> overrideOf(const std::string& server) const;
  void setOverride(const std::string& server, const std::string& ip, const std::string& port);
  void onAccountConnected(const std::string& ip, const std::string& port);

  std::unique_ptr<SettingsFile> file_;
};

inline DebugProxy& retrieveDebugProxy() { return retrieveProxy<DebugProxy>(); }

}  // namespace tarvo
