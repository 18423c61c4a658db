// tarvo-drive: runs the real client without a display, as a script says.
#include <CLI/CLI.hpp>
#include <iostream>
#include <iterator>

#include "app/command_line.h"
#include "tools/drive/screen.h"

namespace tarvo::drive {
namespace {

struct Options {
  ClientOptions client{.random_seed = 1, .virtual_clock = true};
  std::string script;
  Path shots;
  Path gallery;
  std::string only;
  int monkey_taps = 0;
  // Used for the monkey's taps alone; the client's own random seed is the separate one in
  // `client`.
  int seed = 1;
  std::string keep_to;
  bool verbose = false;
  bool window = false;
};

// The data folders of one run: the first player's, and beside it those of any other.
struct ScratchFolder {
  ScratchFolder() {
    std::string name = std::filesystem::temp_directory_path() / "tarvo-drive-XXXXXX";
    // mkdtemp writes the folder's real name over the X's, so it needs a writable string, and
    // `path` can be set only after the call.
    if (!::mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary folder");
    path = name;
    std::filesystem::create_directory(path / "A");
  }
  ~ScratchFolder() {
    // With an error code remove_all reports a failure instead of throwing; a throw out of a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }

  Path path;
};

// The order is script, monkey, gallery, log check. A step that throws skips the rest, the log
// check included, and `run` turns that into a failing exit status.
void play(Driver& driver, const Options& options) {
  if (options.script == "-") {
    driver.runScript(std::string(std::istreambuf_iterator<char>(std::cin), {}), "stdin");
  } else if (!options.script.empty()) {
    driver.runCommand(std::vector<std::string>{"include", options.script});
  }
  if (options.monkey_taps > 0) {
    // The monkey command takes its words by place: 50 taps with seed 3 give "monkey 50 3", and the
    // feature comes fourth only when one was named.
    std::vector<std::string> words{"monkey", std::to_string(options.monkey_taps), std::to_string(options.seed)};
    if (!options.keep_to.empty()) words.push_back(options.keep_to);
    driver.runCommand(words);
  }
  if (!options.gallery.empty()) {
    driver.runCommand(std::vector<std::string>{"gallery", std::filesystem::absolute(options.gallery), options.only});
  }
  driver.checkLog();
}

int run(Options options) {
  // Declared before the driver, so it is destroyed after it and the folder outlasts the client
  // that uses it.
  const ScratchFolder scratch;
  if (!options.client.data_dir) options.client.data_dir = scratch.path / "A";
  Driver driver(options.client, options.shots);
  if (options.window) {
    Result<std::unique_ptr<Window>> window = Window::open({.title = "Tarvo", .size = options.client.frame});
    if (!window) throw std::runtime_error(window.error());
    driver.showIn(std::move(*window));
  }
  // Failures are caught here and not in `main` because the handlers still need the driver and the
  // node tree; once `main` catches, the driver is gone.
  try {
    play(driver, options);
    return EXIT_SUCCESS;
  } catch (const WindowClosed&) {
    fmt::print(stderr, "STOPPED the window was closed before the script ended\n");
    return EXIT_FAILURE;
  } catch (const std::exception& failure) {
    if (!options.shots.empty()) driver.saveShot("failure.png");
    fmt::print(stderr, "On the screen:\n{}\nFAILED {}\n", describeTree(director().root()), failure.what());
    return EXIT_FAILURE;
  }
}

}  // namespace
}  // namespace tarvo::drive

int main(int argc, char** argv) try {
  using namespace tarvo;
  drive::Options options;
  CLI::App command_line("Plays Tarvo from a script, without a display and on a virtual clock");
  addClientOptions(command_line, options.client);
  auto* script = command_line.add_option("script", options.script, "The script, or - for the standard input");
  auto* gallery =
      command_line.add_option("--gallery", options.gallery, "After the script, save a picture of each view");
  command_line.add_option("--only", options.only, "Only the views with this in their path")->needs(gallery);
  auto* monkey = command_line.add_option("--monkey", options.monkey_taps, "After the script, so many random taps");
  command_line.add_option("--seed", options.seed, "Which random taps")->needs(monkey);
  command_line.add_option("--keep-to", options.keep_to, "The feature the taps keep to, tour or any, as monkey's")
      ->needs(monkey);
  command_line.add_option("--shots", options.shots, "The folder for the script's screenshots");
  command_line.add_flag("--window", options.window, "Show the frames in a window as well, in real time");
  command_line.add_flag("-v,--verbose", options.verbose, "Print the whole log, not only warnings and errors");
  command_line.footer(drive::describeCommands());
  // CLI11 runs this at the end of parsing, so the error thrown here is reported by CLI11_PARSE
  // like a wrong option.
  command_line.callback([&] {
    if (script->empty() && gallery->empty() && monkey->empty()) {
      throw CLI::RequiredError("A script, --gallery or --monkey");
    }
  });
  CLI11_PARSE(command_line, argc, argv);

  // Must come before `run` makes the driver, as SDL reads the variable when its video starts; the
  // 1 replaces a value already set.
  if (!options.window) ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setLogLevel(options.verbose ? LogLevel::Debug : LogLevel::Warn);
  return drive::run(options);
} catch (const std::exception& failure) {
  fmt::print(stderr, "FAILED {}\n", failure.what());
  return EXIT_FAILURE;
}
