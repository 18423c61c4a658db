#include "tools/drive/driver.h"

#include <unistd.h>

#include <chrono>
#include <iomanip>
#include <map>
#include <sstream>
#include <thread>

#include "app/stand_in.h"
#include "base/strings.h"
#include "engine/main_loop.h"
#include "models/player/player_proxy.h"

namespace tarvo::drive {
namespace {

constexpr int MAX_SCRIPT_DEPTH = 16;
constexpr size_t MAX_PLAYERS = 8;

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

// Drawn straight into a window or through a kept frame, a picture's pixel may come out a few shades apart.
bool alike(Color shown, Color whole) {
  constexpr int SHADE = 32;
  const auto near = [](int one, int other) { return std::abs(one - other) <= SHADE; };
  return near(shown.r, whole.r) && near(shown.g, whole.g) && near(shown.b, whole.b);
}

// The box round the pixels where the frame that a window shows differs from the whole frame, if any.
std::optional<Rect> boxOfDifferences(const Bitmap& shown, const Bitmap& whole) {
  if (shown.width != whole.width || shown.height != whole.height) {
    return Rect{0, 0, double(whole.width), double(whole.height)};
  }
  std::optional<Rect> box;
  for (int y = 0; y < whole.height; ++y) {
    for (int x = 0; x < whole.width; ++x) {
      if (alike(shown.at(x, y), whole.at(x, y))) continue;
      const Rect pixel{double(x), double(y), 1, 1};
      box = box ? box->united(pixel) : pixel;
    }
  }
  return box;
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

Driver::Driver(ClientOptions options, Path shots_folder)
    : options_(std::move(options)), shots_folder_(std::move(shots_folder)) {
  players_.push_back({"A", std::make_unique<Client>(options_)});
}

// The clients that share the first one's stand-in go first.
Driver::~Driver() {
  while (players_.size() > 1) {
    Runtime::choose(&players_.back().client->runtime());
    players_.pop_back();
  }
  Runtime::choose(&players_.front().client->runtime());
}

void Driver::switchPlayer(const std::string& name) {
  if (name.empty() || !std::ranges::all_of(name, [](char c) { return std::isalnum(static_cast<unsigned char>(c)); })) {
    throw StepFailure("a player's name is letters and digits");
  }
  auto found = std::ranges::find(players_, name, &Player::name);
  if (found == players_.end()) {
    addPlayer(name);
    found = std::prev(players_.end());
  }
  active_ = static_cast<size_t>(found - players_.begin());
  Runtime::choose(&client().runtime());
}

void Driver::addPlayer(const std::string& name) {
  if (players_.size() == MAX_PLAYERS) throw StepFailure(fmt::format("a script has at most {} players", MAX_PLAYERS));
  StandIn* stand_in = players_.front().client->standIn();
  if (!stand_in) throw StepFailure("the first player is not talking to a stand-in of its own");
  if (!options_.data_dir) throw StepFailure("a second player needs the first one's data folder");
  ClientOptions options = options_;
  options.frame = director().frameSize();
  const Path& first_folder = *options_.data_dir;
  options.data_dir = first_folder.parent_path() / fmt::format("{}-{}", first_folder.filename().string(), name);
  std::filesystem::create_directories(*options.data_dir);
  // Made while no runtime is current, so that its runtime never falls back on another player's.
  Runtime::choose(nullptr);
  try {
    players_.push_back({name, std::make_unique<Client>(options, *stand_in)});
  } catch (...) {
    Runtime::choose(&client().runtime());
    throw;
  }
}

Path Driver::scratchFolder() const {
  const std::string own = fmt::format("tarvo-drive-{}-{}", ::getpid(), players_[active_].name);
  if (!options_.data_dir) return std::filesystem::temp_directory_path() / own;
  return options_.data_dir->parent_path() /
         fmt::format("{}-{}-scratch", options_.data_dir->filename().string(), players_[active_].name);
}

std::string Driver::playerLabel() const { return players_.size() > 1 ? "player " + players_[active_].name : ""; }

void Driver::runScript(std::string_view script, const Path& file) {
  if (++script_depth_ > MAX_SCRIPT_DEPTH) throw StepFailure("the script includes itself");
  const Path outer_folder = std::exchange(script_folder_, file.parent_path());
  int number = 0;
  for (const std::string& line : split(script, '\n')) {
    ++number;
    try {
      runCommand(wordsOf(line));
    } catch (const std::exception& failure) {
      const std::string player = playerLabel().empty() ? "" : fmt::format(" ({})", playerLabel());
      throw StepFailure(fmt::format("{}:{}{}: {}\n  {}", file.string(), number, player, trim(line), failure.what()));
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

// Every client steps by the active one's frame, so that game time passes alike for all.
void Driver::stepFrame() {
  const double interval = director().frameInterval();
  for (Player& player : players_) {
    Runtime::choose(&player.client->runtime());
    director().step(interval);
    player.client->betweenFrames();
  }
  Runtime::choose(&client().runtime());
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

// The unseen window is the game's own: only its size event reaches the game, and what it shows can be read back.
void Driver::resizeWindow(Size frame) {
  if (window_) return resizeShownWindow(frame);
  if (!device_) {
    Result<std::unique_ptr<Window>> opened = Window::open({.size = director().frameSize(), .offscreen = true});
    if (!opened) throw StepFailure(opened.error());
    device_ = std::move(*opened);
  }
  device_->present(director().draw());
  device_->resize(frame);
  for (const InputEvent& event : device_->pollEvents()) {
    if (std::holds_alternative<ResizeEvent>(event)) director().handle(event);
  }
  if (director().frameSize() != frame) throw StepFailure("the window was not resized");
  stepFrame();
  device_->present(director().draw());
  const Result<Bitmap> shown = device_->shownFrame();
  const Result<Bitmap> whole = captureFrame();
  if (!shown || !whole) throw StepFailure(!shown ? shown.error() : whole.error());
  if (const std::optional<Rect> box = boxOfDifferences(*shown, *whole)) {
    if (!shots_folder_.empty()) (void)saveImage(*shown, shots_folder_ / "resized_window.png");
    throw StepFailure(fmt::format("the window's first frame at {}x{} is unlike a whole one within {}x{} from {},{}",
                                  frame.width, frame.height, box->width, box->height, box->x, box->y));
  }
}

// A desktop resizes its window a moment later, and may give it another size: the game takes the size it gives.
void Driver::resizeShownWindow(Size frame) {
  constexpr auto LONGEST_WAIT = std::chrono::seconds(1);
  window_->resize(frame);
  std::optional<Size> given;
  for (const auto until = std::chrono::steady_clock::now() + LONGEST_WAIT;
       !given && std::chrono::steady_clock::now() < until;) {
    window_->waitForEvent(0.05);
    for (const InputEvent& event : window_->pollEvents()) {
      if (std::holds_alternative<QuitEvent>(event)) throw WindowClosed{};
      if (const auto* resized = std::get_if<ResizeEvent>(&event)) given = resized->frame;
    }
  }
  director().handle(ResizeEvent{given.value_or(frame)});
  stepFrame();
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
  if (client().isAppRunning()) return;
  waitOut([this] { return client().isAppRunning() ? "" : "the application has not started"; });
  stepFrame();  // for its first scene to settle
}

// Without a folder for them a script's screenshots are not kept: no player's land in the folder the driver runs in.
void Driver::saveShot(const Path& file) {
  if (shots_folder_.empty() && file.is_relative()) return;
  const Path folder = active_ > 0 ? shots_folder_ / players_[active_].name : shots_folder_;
  const Path path = std::filesystem::absolute(folder / file);
  std::filesystem::create_directories(path.parent_path());
  if (const Result<> saved = saveScreenshot(path); !saved) throw StepFailure(saved.error());
}

}  // namespace tarvo::drive
