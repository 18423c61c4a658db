// tarvo-sim: plays battles without a screen and prints one JSON line for each.
#include <CLI/CLI.hpp>

#include "tools/sim/command.h"

int main(int argc, char** argv) {
  tarvo::sim::Options options;
  CLI::App command("Plays battles between robots, with decks drawn by the seed. Prints a JSON line for each.");
  tarvo::sim::addOptions(command, options);
  CLI11_PARSE(command, argc, argv);
  return tarvo::sim::play(options);
}
