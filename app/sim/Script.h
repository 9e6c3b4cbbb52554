#pragma once
// Script mode: one command per line, one JSON line per command:
// {"ok":true,"value":V} or {"ok":false,"error":"TEXT"}. A bad command, key or
// argument is an ok:false line, never a crash.
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/SimGame.h"

namespace sim {

// The most frames one command may run (about 19 game days at 1/60 s), so a
// slip of the pen cannot tie the driver up for hours.
inline constexpr long kMaxFramesPerCommand = 100'000'000;
// The longest script line; a longer one is refused whole.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;

// Reads one line of a script without the line feed, keeping at most one byte
// more than kMaxLineBytes however long the line is. False at the end.
bool ReadScriptLine(std::istream& in, std::string& line);

// Ordered, so every line reads {"ok":...,"value":...} in that order.
using Json = nlohmann::ordered_json;

// A refusal of the driver itself (bad command, key or argument).
struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The words of one command after its name, with typed reads that throw
// CommandError on a missing or malformed argument.
class Args {
 public:
  Args(std::vector<std::string> words, std::string rest) : words_(std::move(words)), rest_(std::move(rest)) {}
  std::size_t Count() const { return words_.size(); }
  const std::string& Word(std::size_t i) const;
  double Number(std::size_t i) const;  // finite
  double Amount(std::size_t i) const;  // finite and not negative
  long Integer(std::size_t i) const;
  bool Flag(std::size_t i) const;  // 0 or 1
  // Everything after the first `skip` words, as written.
  std::string Rest(std::size_t skip) const;
  void ExpectAtMost(std::size_t n) const;

 private:
  std::vector<std::string> words_;
  std::string rest_;
};

using Handler = std::function<Json(SimGame&, const Args&)>;

class Script {
 public:
  explicit Script(SimGame& game);
  // Runs one line; blank and comment lines give no output (nullopt).
  std::optional<std::string> Execute(std::string_view line);

 private:
  SimGame& game_;
  std::map<std::string, Handler, std::less<>> commands_;
};

// The `get KEY [NAME]` values and the `do ACTION` player actions, kept apart
// from the command loop.
Json GetKey(SimGame& sim, const Args& args);
Json DoAction(SimGame& sim, const Args& args);
Json SetFixture(SimGame& sim, const Args& args);
// The commands that look at the screens and press on them (Screen.cpp).
void AddScreenCommands(std::map<std::string, Handler, std::less<>>& commands);

}  // namespace sim
