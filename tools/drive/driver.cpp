#include "tools/drive/driver.h"

#include <chrono>
#include <iomanip>
#include <map>
#include <sstream>
#include <thread>

#include "base/strings.h"
#include "engine/main_loop.h"
#include "models/player/player_proxy.h"

namespace tarvo::drive {
namespace {

constexpr int MAX_SCRIPT_DEPTH = 16;

std::map<std::string_view, Command>& commandTable() {
  static std::map<std::string_view, Command> table;
  return table;
}

// Double quotes keep spaces in a word; a '#' that stands alone or first starts a comment.
std::vector<std::string> wordsOf(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream stream(line);
  for (std::string word; stream >> std::ws && !stream.eof();) {
    const bool quoted = stream.peek() == '"';
    if (!(stream >> std::quoted(word))) throw StepFailure("a quote is not closed");
    if (!quoted && (word == "#" || (words.empty() && word.starts_with('#')))) break;
    words.push_back(word);
  }
  return words;
}

bool takes(const Command& command, size_t count) {
  const std::vector<std::string> parameters = split(command.usage, ' ');
  const size_t required = std::ranges::count_if(parameters, [](const auto& each) { return !each.starts_with('['); });
  return count >= required && (count <= parameters.size() || command.usage.ends_with("..."));
}

}  // namespace

Commands::Commands(std::initializer_list<Command> commands) {
  for (const Command& command : commands) {
    if (!commandTable().emplace(command.name, command).second) throw std::logic_error("two commands have one name");
  }
}

std::string describeCommands() {
  std::string text = "Commands:";
  for (const auto& [name, command] : commandTable()) text += fmt::format("\n  {} {}", name, command.usage);
  return text;
}

double numberIn(const std::string& word) {
  const std::optional<double> number = parseNumber<double>(word);
  if (!number) throw StepFailure(fmt::format("\"{}\" is not a number", word));
  return *number;
}

void nameSamplePlayer() {
  constexpr std::string_view SAMPLE_PLAYER_NAME = "Rowan";
  if (retrievePlayerProxy().playerUID() == 0) retrievePlayerProxy().chgPlayerName(std::string(SAMPLE_PLAYER_NAME));
}

void Driver::runScript(std::string_view script, const Path& file) {
  if (++script_depth_ > MAX_SCRIPT_DEPTH) throw StepFailure("the script includes itself");
  const Path outer_folder = std::exchange(script_folder_, file.parent_path());
  int number = 0;
  for (const std::string& line : split(script, '\n')) {
    ++number;
    try {
      runCommand(wordsOf(line));
    } catch (const std::exception& failure) {
      throw StepFailure(fmt::format("{}:{}: {}\n  {}", file.string(), number, trim(line), failure.what()));
    }
  }
  script_folder_ = outer_folder;
  --script_depth_;
}

void Driver::runCommand(Words words) {
  if (words.empty()) return;
  const auto found = commandTable().find(words.front());
  if (found == commandTable().end()) throw StepFailure("there is no such command; --help lists them");
  const Command& command = found->second;
  if (!takes(command, words.size() - 1)) throw StepFailure(fmt::format("usage: {} {}", command.name, command.usage));
  command.run(*this, words.subspan(1));
  checkLog();
}

void Driver::checkLog() {
  if (std::exchange(errors_seen_, loggedErrorCount()) != loggedErrorCount()) throw StepFailure("an error was logged");
}

void Driver::stepFrame() {
  director().step(director().frameInterval());
  client_.betweenFrames();
  checkLog();
  if (window_) present();
}

// Unless the player has the game, the script alone moves it, and what the window hears is dropped; closing the window
// or stopping the process always ends the run.
void Driver::present() {
  const auto next = std::chrono::steady_clock::now() + std::chrono::duration<double>(director().frameInterval());
  for (const InputEvent& event : window_->pollEvents()) {
    if (std::holds_alternative<QuitEvent>(event)) throw WindowClosed{};
    if (hands_on_) director().handle(event);
  }
  window_->present(director().draw());
  std::this_thread::sleep_until(next);
}

void Driver::advance(double seconds) {
  for (double passed = 1e-9; passed < seconds; passed += director().frameInterval()) stepFrame();
}

void Driver::waitOut(const std::function<std::string()>& obstacle, double seconds) {
  for (double passed = 0;; passed += director().frameInterval()) {
    const std::string reason = obstacle();
    if (reason.empty()) return;
    if (passed >= seconds) throw StepFailure(reason);
    stepFrame();
  }
}

void Driver::waitForApp() {
  if (client_.isAppRunning()) return;
  waitOut([this] { return client_.isAppRunning() ? "" : "the application has not started"; });
  stepFrame();  // for its first scene to settle
}

void Driver::saveShot(const Path& file) {
  const Path path = std::filesystem::absolute(shots_folder_ / file);
  std::filesystem::create_directories(path.parent_path());
  if (const Result<> saved = saveScreenshot(path); !saved) throw StepFailure(saved.error());
}

}  // namespace tarvo::drive
