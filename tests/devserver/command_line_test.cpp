#include "devserver/command_line.h"

#include <gmock/gmock.h>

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

}  // namespace
}  // namespace tarvo::devserver
