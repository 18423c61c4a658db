// tarvo-bench runs the benchmarks; `tarvo-bench sim ...` plays the robots' battles as tarvo-sim does, which is what the
// release lays its code out from, as it does the game's.
#include <benchmark/benchmark.h>
#include <CLI/CLI.hpp>

#include <string_view>

#include "tools/sim/command.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "sim") {
    tarvo::sim::Options options;
    CLI::App command("Plays battles between robots, with decks drawn by the seed. Prints a JSON line for each.");
    tarvo::sim::addOptions(command, options);
    CLI11_PARSE(command, argc - 1, argv + 1);
    return tarvo::sim::play(options);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
