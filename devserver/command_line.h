// The options of tarvo-devserver.
#pragma once

#include "devserver/dev_server.h"

namespace CLI {
class App;
}

namespace tarvo::devserver {

// The developers' panel is off unless asked for with --gm: it grants anything to whoever asks.
void addServerOptions(CLI::App& app, DevServer::Options& options);

// How to start a client of this server, with the ports it listens on.
std::string clientCommandLine(const DevServer& server);

}  // namespace tarvo::devserver
