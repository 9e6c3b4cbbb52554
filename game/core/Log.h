#pragma once
// The game's three log levels, written to the current Game's logger. The texts
// the game's rules quote are passed exactly as they stand.
//
// A line with values in it can be given as a format and its values: it is
// put together only when the log keeps it. The table readers log a line for
// every cell a record looks for and does not find, and building those texts
// for a muted log cost more than reading the table.
#include <fmt/format.h>

#include <string_view>
#include <utility>

namespace game::Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
// Whether the current Game's log throws its lines away.
bool Muted();

template <class Arg, class... Args>
void Info(fmt::format_string<Arg, Args...> format, Arg&& arg, Args&&... args) {
  if (!Muted()) Info(std::string_view(fmt::format(format, std::forward<Arg>(arg), std::forward<Args>(args)...)));
}
template <class Arg, class... Args>
void Warning(fmt::format_string<Arg, Args...> format, Arg&& arg, Args&&... args) {
  if (!Muted()) Warning(std::string_view(fmt::format(format, std::forward<Arg>(arg), std::forward<Args>(args)...)));
}
template <class Arg, class... Args>
void Error(fmt::format_string<Arg, Args...> format, Arg&& arg, Args&&... args) {
  if (!Muted()) Error(std::string_view(fmt::format(format, std::forward<Arg>(arg), std::forward<Args>(args)...)));
}
}  // namespace game::Log
