// How far a new player has come, which decides where the login leads.
#pragma once

namespace tarvo {

// TODO(guide): answer from NewbieGuide and NewbieMapProxy; until they exist, everyone goes straight home
inline bool isNewBier() { return false; }
inline bool isNewbieMapCompleted() { return true; }

}  // namespace tarvo
