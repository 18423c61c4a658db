#include "devserver/command_line.h"

#include <gmock/gmock.h>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

namespace tarvo::devserver {
namespace {

TEST(ServerCommandLine, TheDevelopersPanelAnswersOnlyWhenAskedFor) {
  for (const auto& [arguments, gm_panel] :
       {std::pair(std::vector<std::string>{}, false), std::pair(std::vector<std::string>{"--gm"}, true)}) {
    DevServer::Options options;
    CLI::App app;
    addServerOptions(app, options);
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());  // as CLI11 takes them
    app.parse(reversed);
    EXPECT_EQ(options.gm_panel, gm_panel) << arguments.size();
    EXPECT_EQ(options.ports[std::string(AUTH_NAME)], 5001);
  }
}

TEST(ServerCommandLine, TheStartLineNamesThePortsChosenForAnyFreeOne) {
  DevServer::Options options{.start_time = DevServer::VIRTUAL_START_TIME};
  CLI::App app;
  addServerOptions(app, options);
  std::vector<std::string> arguments;  // reversed, as CLI11 takes them
  for (const char* flag : {"--auth-port", "--patch-port", "--ping-port", "--web-port"}) {
    arguments.insert(arguments.begin(), {"0", flag});
  }
  app.parse(arguments);
  const DevServer server(std::move(options));
  const int ping_port = server.port(PVP_PING_NAME);
  EXPECT_NE(ping_port, 0);
  EXPECT_THAT(clientCommandLine(server), testing::MatchesRegex(fmt::format(
                                             "tarvo --auth 127.0.0.1:{} --patch 127.0.0.1:{} --ping-port {} --web .*",
                                             server.port(AUTH_NAME), server.port(PATCH_NAME), ping_port)));
}

}  // namespace
}  // namespace tarvo::devserver
