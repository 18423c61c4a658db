/*
 * Runs the game in a window until the main loop ends, or, with the sim subcommand, plays robots'
 * battles and returns their exit code before a window is opened. A runtime_error that escapes is
 * logged and becomes a failing exit code.
 */
#include <CLI/CLI.hpp>

#include "app/client.h"
#include "app/command_line.h"
#include "base/log.h"
#include "engine/main_loop.h"
#include "tools/sim/command.h"

int main(int argc, char** argv) try {
  using namespace tarvo;
  ClientOptions options{.sound = true};
  CLI::App command_line("Tarvo, a real-time card battle game");
  addClientOptions(command_line, options);
  // The robots' battles, without a window: what the release lays the game's code out from.
  sim::Options battles;
  CLI::App* robots =
      command_line.add_subcommand("sim", "Plays battles between robots without a window, as tarvo-sim does");
  sim::addOptions(*robots, battles);
  CLI11_PARSE(command_line, argc, argv);
  if (*robots) return sim::play(battles);

  const auto window = Window::open({.title = "Tarvo", .size = options.frame});
  if (!window) {
    logError("{}", window.error());
    return EXIT_FAILURE;
  }
  // The window's actual frame size replaces the requested one, so the client is laid out for what
  // was opened.
  options.frame = (*window)->frameSize();
  // Declared after the window, so it is destroyed before it.
  Client client(options);
  runMainLoop(**window, [&client] { client.betweenFrames(); });
  return EXIT_SUCCESS;
} catch (const std::runtime_error& error) {
  tarvo::logError("{}", error.what());
  return EXIT_FAILURE;
}
