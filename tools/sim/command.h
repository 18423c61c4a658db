// The robots' battles played without a screen, as tarvo-sim plays them. The game and tarvo-bench play them too, under
// the word `sim`, so that the release can lay each program's code out from a run of these battles in that very program
// (tools/scripts/lay_out.sh), as it lays out tarvo-sim's.
#pragma once

#include <cstdint>
#include <string>

namespace CLI {
class App;
}

namespace tarvo::sim {

struct Options {
  std::string mode;
  std::int64_t seed = 1;
  int battles = 1;
  int units = 0;
};

// The options that choose the battles.
void addOptions(CLI::App& command, Options& options);

// Plays the battles and prints one JSON line for each; gives the program's exit status.
int play(const Options& options);

}  // namespace tarvo::sim
