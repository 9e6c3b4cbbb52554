/*
 * Feeds a script to the game line by line through one Script, so commands run in order on the same
 * game. After each command the store is committed and its status checked, and only then does the
 * answer go out. ParseScreenSize stands apart from this loop.
 */
#include "app/sim/Runner.h"

#include <charconv>
#include <iostream>
#include <string>

#include "app/sim/Script.h"

namespace sim {

bool StartRefused(SimGame& game, std::string_view program) {
  const engine::StoreStatus& status = game.Game().Store().Status();
  if (status.start != engine::StoreStatus::Start::Refused) return false;
  std::cerr << program << ": " << status.notice << '\n';
  return true;
}

int RunScript(SimGame& game, std::istream& in, std::ostream& out, std::string_view program) {
  Script script(game);
  for (std::string line; ReadScriptLine(in, line);) {
    auto answer = script.Execute(line);
    // Committed before the answer is printed: nothing a command reported is
    // lost when the driver is killed after it.
    game.Game().Store().CommitAll();
    // On refusal the command's answer is dropped, not printed.
    if (StartRefused(game, program)) return 1;
    if (answer) {
      out << *answer << '\n';
      out.flush();
    }
  }
  return 0;
}

std::optional<game::ScreenSize> ParseScreenSize(std::string_view text) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  auto whole = [](std::string_view part) -> std::optional<int> {
    int v = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    // The number must fill the whole part: "1280x720x2" fails because "720x2" stops at its 'x',
    // and an empty part fails too.
    if (ec != std::errc() || end != part.data() + part.size() || v < 1 || v > 8192) return std::nullopt;
    return v;
  };
  const auto w = whole(text.substr(0, x)), h = whole(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return game::ScreenSize{*w, *h};
}

}  // namespace sim
