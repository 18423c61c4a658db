// tarvo-devserver: the stand-in alone, for several clients. Lines on standard input are its control words.
#include <poll.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <csignal>

#include "base/log.h"
#include "base/resources.h"
#include "base/runtime.h"
#include "devserver/command_line.h"
#include "devserver/dev_server.h"

namespace {

using namespace tarvo;
using namespace tarvo::devserver;

// The longest wait of the console, and so the pace of the main loop: an idle server is polled up
// to about 200 times a second.
constexpr int POLL_INTERVAL_MS = 5;

// Written by the signal handler, which may do little more than set such a flag; the loop tests it
// between polls.
volatile std::sig_atomic_t stop_requested = false;

class Console {
 public:
  // Waits one interval, or until something is typed.
  void serve(DevServer& server) {
    if (::poll(&input_, 1, POLL_INTERVAL_MS) <= 0) return;
    std::array<char, 4096> chunk;
    const auto size = ::read(input_.fd, chunk.data(), chunk.size());
    // The system's poll ignores a negative descriptor and just waits out the interval. With the
    // ended input left in place it would return at once each time, and the loop would spin.
    if (size <= 0) input_.fd = -1;  // The input has ended; the server goes on.
    for (const char letter : std::span(chunk.data(), std::max<ssize_t>(size, 0))) {
      // One read may bring several lines or part of one; the unfinished rest stays in line_ for
      // the next read.
      letter == '\n' ? obey(server, std::exchange(line_, {})) : line_.push_back(letter);
    }
  }

 private:
  static void obey(DevServer& server, const std::string& line) {
    const auto words = controlWords(line);
    const auto done = words ? server.control(*words) : Result<>(Failure{words.error()});
    logInfo("{}", done ? "Done" : done.error());
  }

  pollfd input_{STDIN_FILENO, POLLIN, 0};
  std::string line_;
};

void run(DevServer::Options options) {
  DevServer server(std::move(options));
  logInfo("Start clients with: {}", clientCommandLine(server));
  Console console;
  for (auto last = std::chrono::steady_clock::now(); !stop_requested;) {
    console.serve(server);
    const auto now = std::chrono::steady_clock::now();
    // Hands the server the seconds since the previous turn, by a clock that does not jump when the
    // system time is set.
    server.poll(std::chrono::duration<double>(now - std::exchange(last, now)).count());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Runtime runtime;
  DevServer::Options options;
  CLI::App app("Stands in for Tarvo's servers, on this machine only.");
  addServerOptions(app, options);
  CLI11_PARSE(app, argc, argv);
  // Filled in after parsing, so a file named on the command line wins.
  if (options.store_file.empty()) options.store_file = resources().writablePath() / "devserver.sqlite";

  for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { stop_requested = true; });
  try {
    run(std::move(options));
  } catch (const std::runtime_error& error) {
    logError("{}", error.what());
    return 1;
  }
  return 0;
}
