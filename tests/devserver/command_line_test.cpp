/*
 * Checks the three kinds of line around the development server: the options it is started with,
 * the client command it prints, and the control lines typed to it. Options are bound to a CLI11
 * app and filled in by parsing, after which a server is built from them. Control lines are first
 * split into words, and the server then acts on the words.
 */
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
    // The sign-in port keeps its default whether or not the panel is asked for.
    EXPECT_EQ(options.ports[std::string(AUTH_NAME)], 5001);
  }
}

TEST(ServerCommandLine, TheStartLineNamesThePortsChosenForAnyFreeOne) {
  DevServer::Options options{.start_time = DevServer::VIRTUAL_START_TIME};
  CLI::App app;
  addServerOptions(app, options);
  std::vector<std::string> arguments;  // reversed, as CLI11 takes them
  for (const char* flag : {"--auth-port", "--patch-port", "--ping-port", "--web-port"}) {
    // Each pair goes in at the front with the value before its flag. Read from the back, as CLI11
    // does, the list becomes --auth-port 0 --patch-port 0 and so on.
    arguments.insert(arguments.begin(), {"0", flag});
  }
  app.parse(arguments);
  const DevServer server(std::move(options));
  // Port 0 lets the system pick a free port, so the real number must be asked of the running
  // server and not taken from the options.
  const int ping_port = server.port(PVP_PING_NAME);
  EXPECT_NE(ping_port, 0);
  EXPECT_THAT(clientCommandLine(server), testing::MatchesRegex(fmt::format(
                                             "tarvo --auth 127.0.0.1:{} --patch 127.0.0.1:{} --ping-port {} --web .*",
                                             server.port(AUTH_NAME), server.port(PATCH_NAME), ping_port)));
}

TEST(ServerCommandLine, AControlLineKeepsAQuotedWordWhole) {
  // The quoted part holds escaped quotes and a space. It must reach the server as one word with
  // the backslashes removed, or the JSON would fall apart.
  const std::string patch = R"(patch 1.0.0300001 tables/SysOpenConfig.json )"
                            R"("{\"14\":{\"id\":14,\"title\":\"Master Arena\"}}")";
  const auto words = controlWords(patch);
  ASSERT_TRUE(words) << words.error();
  EXPECT_THAT(*words, testing::ElementsAre("patch", "1.0.0300001", "tables/SysOpenConfig.json",
                                           R"({"14":{"id":14,"title":"Master Arena"}})"));
  DevServer server(DevServer::Options{.start_time = DevServer::VIRTUAL_START_TIME});
  const Result<> done = server.control(*words);
  EXPECT_TRUE(done) << done.error();

  // Tabs and repeated blanks separate words without making empty ones, even at either end of the
  // line, whereas an unclosed quote is an error.
  const auto spaced = controlWords("\tas  Brannoc say hello\tthere ");
  ASSERT_TRUE(spaced);
  EXPECT_THAT(*spaced, testing::ElementsAre("as", "Brannoc", "say", "hello", "there"));
  EXPECT_FALSE(controlWords(R"(say "hello)"));
}

}  // namespace
}  // namespace tarvo::devserver
