// Watches requests whose answer must come within seconds: an unanswered track times out after 9 to 13 of them.
#pragma once

#include <map>

#include "frame/facade.h"

namespace tarvo {

class TrackProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.TrackProxy";

  // Answers the track's id.
  int startTrack(Callback<> timeout_cb = {});
  // A track that is marked received expires without a call.
  void setReceived(int id, bool received);
  bool isExist(int id) const { return tracks_.contains(id); }
  void stopTrack(int id) { tracks_.erase(id); }

 private:
  struct Track {
    double start_second;
    Callback<> timeout_cb;
    bool is_received = false;
  };

  void onCreate() override;
  void sweep();

  std::map<int, Track> tracks_;
  int track_id_ = 1;
};

inline TrackProxy& retrieveTrackProxy() { return retrieveProxy<TrackProxy>(); }

namespace utils {
inline int startTrack(Callback<> timeout_cb = {}) { return retrieveTrackProxy().startTrack(std::move(timeout_cb)); }
inline void setTrackReceived(int id, bool received) { retrieveTrackProxy().setReceived(id, received); }
inline bool isTrackExist(int id) { return retrieveTrackProxy().isExist(id); }
inline void stopTrack(int id) { retrieveTrackProxy().stopTrack(id); }
}  // namespace utils

}  // namespace tarvo
