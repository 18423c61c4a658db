#pragma once

namespace tarvo::devserver {

class DevServer;

// Calls the install function of every source in features/: installServerInfo() for server_info.cpp. The build writes
// it.
void installFeatures(DevServer& server);

}  // namespace tarvo::devserver
