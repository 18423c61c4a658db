/*
 * Binds the command line's options to the server's settings, and turns text into words and a
 * running server into the command that reaches it.
 */
#include "devserver/command_line.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <iomanip>
#include <sstream>

namespace tarvo::devserver {

void addServerOptions(CLI::App& app, DevServer::Options& options) {
  app.add_option("--store", options.store_file, "The database; by default beside the client's files");
  app.add_option("--patches", options.patch_folder, "A folder of patches to offer");
  app.add_option("--time", options.start_time, "The clock's start, in seconds since 1970");
  app.add_option(
      "--channel-key", options.channel_key,
      "The key that clients give as --channel-key to sign their desktop channel logins; by default a new one");
  // Options starts with the panel on, so it is turned off here and the flag alone turns it on.
  options.gm_panel = false;
  app.add_flag("--gm", options.gm_panel, "Answer the developers' panel, which grants anything to any player");
  const auto add_port = [&](const std::string& flag, std::string_view server, int port) {
    // The index creates the map entry, and CLI keeps a reference to it until it parses. Map
    // entries stay in place as further ports are added, but options must outlive the parsing.
    app.add_option(flag, options.ports[std::string(server)], "0 for any free one")
        ->check(CLI::Range(0, 65535))
        ->default_val(port);
  };
  add_port("--auth-port", AUTH_NAME, 5001);
  add_port("--patch-port", PATCH_NAME, 19940);
  add_port("--ping-port", PVP_PING_NAME, 12345);
  add_port("--web-port", WEB_NAME, 5080);
}

std::string clientCommandLine(const DevServer& server) {
  // Asks the server for its ports, since an option of 0 does not tell which port was taken.
  return fmt::format("tarvo --auth {0}:{1} --patch {0}:{2} --ping-port {3} --web {4}", LOOPBACK, server.port(AUTH_NAME),
                     server.port(PATCH_NAME), server.port(PVP_PING_NAME), server.webRoot());
}

Result<std::vector<std::string>> controlWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream stream(line);
  // Blanks are skipped before the end is tested, so trailing blanks add no empty word.
  for (std::string word; stream >> std::ws && !stream.eof(); words.push_back(std::move(word))) {
    if (!(stream >> std::quoted(word))) return Failure{"a quote is not closed"};
  }
  return words;
}

}  // namespace tarvo::devserver
