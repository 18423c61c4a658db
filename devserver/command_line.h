// The options of tarvo-devserver.
#pragma once

#include <string>
#include <vector>

#include "base/result.h"
#include "devserver/dev_server.h"

namespace CLI {
class App;
}

namespace tarvo::devserver {

// The developers' panel is off unless asked for with --gm: it grants anything to whoever asks.
void addServerOptions(CLI::App& app, DevServer::Options& options);

// How to start a client of this server, with the ports it listens on.
std::string clientCommandLine(const DevServer& server);

// A line of control words as a journey writes them after `server`: double quotes keep spaces in a word, and a
// backslash keeps a quote in it, so that a patch's text can be given whole.
Result<std::vector<std::string>> controlWords(const std::string& line);

}  // namespace tarvo::devserver
