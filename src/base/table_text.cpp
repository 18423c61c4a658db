/*
 * Writes a graph of tables as text and parses it back. The writer puts a table's body where it
 * first meets it, and a later place that holds the same table becomes an assignment after the
 * body, so shared and circular tables survive. The reader builds the nested body first and then
 * replays those assignments, which can therefore name only tables that exist by then. Both text
 * forms go through one Reader, where a flag admits the looser literal syntax.
 */
#include "base/table_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

namespace tarvo {
namespace {

constexpr int DEEPEST_NESTING = 64;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNameCharacter(char c) { return isDigit(c) || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isName(std::string_view text) {
  return !text.empty() && !isDigit(text.front()) && std::ranges::all_of(text, isNameCharacter);
}

std::string numberText(double number) { return fmt::format("{:.14g}", number); }

std::string quote(std::string_view text) {
  std::string result = "'";
  for (const char c : text) result.append(c == '\'' ? 2 : 1, c);
  return result + "'";
}

std::string keyText(const TableKey& key) {
  if (const auto* number = std::get_if<double>(&key.value)) return "[" + numberText(*number) + "]";
  const auto& name = std::get<std::string>(key.value);
  return isName(name) ? name : "[" + quote(name) + "]";
}

class Writer {
 public:
  std::string write(const Table& root) {
    const std::string body = tableText(root, "ret");
    return fmt::format("do local ret = {}{} return ret end", body, fmt::join(references_, " "));
  }

 private:
  std::string tableText(const Table& table, const std::string& path) {
    // Recorded before the entries are walked, so a table that contains itself is found as already
    // written and the recursion ends.
    paths_[&table] = path;
    std::vector<std::string> entries;
    for (const auto& [key, value] : table.entries()) {
      const std::string name = keyText(key);
      if (const auto text = valueText(name, value, path)) entries.push_back(name + "=" + *text);
    }
    return fmt::format("{{{}}}", fmt::join(entries, ","));
  }

  std::optional<std::string> valueText(const std::string& key, const TableValue& value, const std::string& parent) {
    if (const auto* number = std::get_if<double>(&value)) {
      return std::isfinite(*number) ? std::optional(numberText(*number)) : std::nullopt;
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
      return key == "class" ? std::nullopt : std::optional(quote(*text));
    }
    const Table* table = std::get<Table*>(value);
    const std::string path = parent + (key.starts_with('[') ? "" : ".") + key;
    // For a root that holds itself under the key self, this adds ret.self=ret, and the entry is
    // left out of the body.
    if (const auto written = paths_.find(table); written != paths_.end()) {
      references_.push_back(path + "=" + written->second);
      return std::nullopt;
    }
    return key == "class" ? std::nullopt : std::optional(tableText(*table, path));
  }

  std::unordered_map<const Table*, std::string> paths_;
  std::vector<std::string> references_;
};

// A recursive descent over rest_, the text not read yet. Methods consume what they recognise;
// after a failure rest_ stays wherever reading stopped, so one Reader serves one parse. The text
// must outlive it.
class Reader {
 public:
  explicit Reader(std::string_view text) : rest_(text) {}

  bool read(Table& root) {
    if (!(word("do") && word("local") && word("ret") && mark('=') && table(root, 0))) return false;
    while (!word("return")) {
      if (!reference(root)) return false;
    }
    // peek() also gives a zero character when the text itself contains one, so only rest_.empty()
    // proves that the end was reached.
    return word("ret") && word("end") && peek() == '\0' && rest_.empty();
  }

  bool readLiteral(Table& root) {
    literal_ = true;
    word("return");
    return table(root, 0) && peek() == '\0' && rest_.empty();
  }

 private:
  bool table(Table& into, int depth) {
    // The root has depth 0, so 64 levels below it are accepted; the limit bounds the recursion.
    if (depth > DEEPEST_NESTING || !mark('{')) return false;
    if (mark('}')) return true;
    int bare_values = 0;
    do {
      // In a literal, bare values take the keys 1, 2, ... and keyed entries do not advance the
      // count: {5,a=1,6} gives 5 at 1 and 6 at 2. A bare word such as true counts as a name and
      // fails for want of a "=".
      if (literal_ && peek() != '[' && !isName(peekName())) {
        if (!value(into, ++bare_values, depth)) return false;
        continue;
      }
      const auto entry_key = peek() == '[' ? bracketedKey() : nameKey();
      if (!entry_key || !mark('=') || !value(into, *entry_key, depth)) return false;
    } while (mark(','));
    // A comma must be followed by another entry, so {a=1,} is refused.
    return mark('}');
  }

  bool value(Table& into, const TableKey& key, int depth) {
    if (peek() == '{') return table(into.addTable(key), depth + 1);
    return atString() ? store(into, key, string()) : store(into, key, number());
  }

  static bool store(Table& into, const TableKey& key, const auto& parsed) {
    into.set(key, parsed);
    return parsed.has_value();
  }

  // For ret.first=ret.ops[1], the source is followed to its end but the place to one step short,
  // since its last key is set in the table found there. A place of plain ret has no parent and is
  // refused.
  bool reference(Table& root) {
    const auto place = path();
    if (!place || place->empty() || !mark('=')) return false;
    const auto source = path();
    Table* shared = source ? follow(root, *source, source->size()) : nullptr;
    Table* parent = follow(root, *place, place->size() - 1);
    if (!shared || !parent) return false;
    parent->set(place->back(), *shared);
    return true;
  }

  static Table* follow(Table& root, const std::vector<TableKey>& steps, std::size_t count) {
    Table* at = &root;
    for (std::size_t i = 0; at && i < count; ++i) at = at->table(steps[i]);
    return at;
  }

  std::optional<std::vector<TableKey>> path() {
    if (!word("ret")) return std::nullopt;
    std::vector<TableKey> steps;
    while (peek() == '[' || peek() == '.') {
      const auto step = mark('.') ? nameKey() : bracketedKey();
      if (!step) return std::nullopt;
      steps.push_back(*step);
    }
    return steps;
  }

  std::optional<TableKey> bracketedKey() {
    mark('[');
    const auto key = atString() ? std::optional<TableKey>(string()) : std::optional<TableKey>(number());
    return mark(']') ? key : std::nullopt;
  }

  std::optional<TableKey> nameKey() {
    const std::string_view name = peekName();
    if (!isName(name)) return std::nullopt;
    rest_.remove_prefix(name.size());
    return name;
  }

  std::optional<double> number() {
    const std::size_t first_digit = peek() == '-' ? 1 : 0;
    // from_chars alone would also take inf, nan and .5, so a digit must come first after any sign.
    // The later test on the last character refuses "5.".
    if (rest_.size() <= first_digit || !isDigit(rest_[first_digit])) return std::nullopt;
    double parsed = 0;
    const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), parsed);
    if (error != std::errc() || !isDigit(end[-1])) return std::nullopt;
    rest_.remove_prefix(static_cast<std::size_t>(end - rest_.data()));
    return parsed;
  }

  bool atString() { return peek() == '\'' || (literal_ && peek() == '"'); }

  // Starts on the opening quote. In 'it''s' the first round takes it, and the second of the
  // doubled quotes then serves as the opening quote of the round that takes s.
  std::optional<std::string> string() {
    const char quote = peek();
    std::string text;
    while (true) {
      const std::size_t closing = rest_.find(quote, 1);
      if (closing == std::string_view::npos) return std::nullopt;
      text += rest_.substr(1, closing - 1);
      rest_.remove_prefix(closing + 1);
      if (!rest_.starts_with(quote)) return text;
      text += quote;
    }
  }

  // Skips white space; '\0' at the end.
  char peek() {
    rest_.remove_prefix(std::min(rest_.find_first_not_of(" \t\r\n"), rest_.size()));
    return rest_.empty() ? '\0' : rest_.front();
  }

  std::string_view peekName() {
    peek();
    return {rest_.begin(), std::ranges::find_if_not(rest_, isNameCharacter)};
  }

  bool mark(char expected) {
    if (peek() != expected) return false;
    rest_.remove_prefix(1);
    return true;
  }

  // Compares the whole run of name characters, so returned does not match return. A mismatch
  // consumes nothing but white space, which lets callers try another form.
  bool word(std::string_view expected) {
    if (peekName() != expected) return false;
    rest_.remove_prefix(expected.size());
    return true;
  }

  std::string_view rest_;
  bool literal_ = false;
};

}  // namespace

template <typename T>
const T* Table::find(const TableKey& key) const {
  const auto entry = entries_.find(key);
  return entry == entries_.end() ? nullptr : std::get_if<T>(&entry->second);
}

Table& Table::addTable(TableKey key) {
  // A deque keeps references to its elements valid when it grows at the end, so tables that are
  // already linked stay where they are.
  Table& added = tree_->emplace_back(*tree_);
  set(std::move(key), added);
  return added;
}

std::optional<double> Table::number(const TableKey& key) const {
  const auto* found = find<double>(key);
  return found ? std::optional(*found) : std::nullopt;
}

std::optional<int> Table::integer(const TableKey& key) const {
  const auto* found = find<double>(key);
  // NaN differs from itself and fails the second test; infinity fails the third.
  if (!found || *found != std::floor(*found) || std::abs(*found) > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(*found);
}

std::optional<std::string> Table::text(const TableKey& key) const {
  const auto* found = find<std::string>(key);
  return found ? std::optional(*found) : std::nullopt;
}

Table* Table::table(const TableKey& key) {
  const auto* found = find<Table*>(key);
  return found ? *found : nullptr;
}

const Table* Table::table(const TableKey& key) const {
  const auto* found = find<Table*>(key);
  return found ? *found : nullptr;
}

int Table::length() const {
  int count = 0;
  while (entries_.contains(count + 1)) ++count;
  return count;
}

namespace utils {

std::string toSserializeStr(const Table& root) { return Writer().write(root); }

std::optional<TableTree> fromTableLiteral(std::string_view text) {
  TableTree tree;
  if (!Reader(text).readLiteral(tree.root())) return std::nullopt;
  // The deque sits behind a unique_ptr, so the pointers to it and to its tables stay valid when
  // the tree is moved.
  return tree;
}

std::optional<TableTree> fromSserializeStr(std::string_view text) {
  TableTree tree;
  if (!Reader(text).read(tree.root())) return std::nullopt;
  return tree;
}

Result<> serializeTable(const Table& root, const Path& file) { return writeFileAtomic(file, toSserializeStr(root)); }

std::optional<TableTree> unserializeTable(const Path& file) {
  const auto text = readFile(file);
  return text ? fromSserializeStr(*text) : std::nullopt;
}

}  // namespace utils
}  // namespace tarvo
