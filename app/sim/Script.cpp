/*
 * Turns one line of script text into one line of JSON, by looking up the first word in a map of
 * handlers and giving the handler the remaining words. Those words travel both split and as raw
 * text, so a handler can read typed arguments or take the tail as written. Handlers refuse by
 * throwing CommandError, which Execute turns into an ok:false answer. An import accepted while a
 * command ran is loaded before the answer is returned, so the next command meets the restarted
 * game. The repeat command feeds its lines back through Execute, so they obey the same rules.
 */
#include "app/sim/Script.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <istream>
#include <sstream>

#include "engine/base/SatMath.h"
#include "engine/base/Log.h"
#include "game/core/LocalSave.h"
#include "game/core/NetFormat.h"
#include "game/core/Send.h"
#include "game/core/SettingsMgr.h"
#include "game/core/ToolMgr.h"
#include "game/economy/SceneOverlays.h"
#include "game/features/SaveTransfer.h"
#include "game/services/SDKBundle.h"
#include "game/ui/MsgTipWindow.h"

namespace sim {

// Missing arguments are found here, on reading, since ExpectAtMost only refuses surplus ones. The
// reference lives as long as this Args.
const std::string& Args::Word(std::size_t i) const {
  if (i >= words_.size()) throw CommandError("missing argument");
  return words_[i];
}

double Args::Number(std::size_t i) const {
  // The finite check keeps infinities and NaN out of the handlers, whose range tests a NaN would
  // slip through because its comparisons are false.
  const auto v = game::netfmt::ParseDouble(Word(i));
  if (!v || !std::isfinite(*v)) throw CommandError("not a number: " + Word(i));
  return *v;
}

double Args::Amount(std::size_t i) const {
  const double v = Number(i);
  if (v < 0.0) throw CommandError("negative amount: " + Word(i));
  return v;
}

long Args::Integer(std::size_t i) const {
  const auto v = game::netfmt::ParseInt64(Word(i));
  if (!v) throw CommandError("not an integer: " + Word(i));
  return static_cast<long>(*v);
}

bool Args::Flag(std::size_t i) const {
  const std::string& w = Word(i);
  if (w != "0" && w != "1") throw CommandError("expected 0 or 1: " + w);
  return w == "1";
}

// Walks the raw text instead of joining words_, so runs of blanks inside the tail survive. With
// rest_ " set k string a  b" and skip 3, pos stops at the blank after "string" and the result is
// "a  b". An empty tail is refused, but trailing blanks after a tail are kept.
std::string Args::Rest(std::size_t skip) const {
  std::size_t pos = 0;
  for (std::size_t n = 0; n < skip; ++n) {
    pos = rest_.find_first_not_of(" \t", pos);
    pos = rest_.find_first_of(" \t", pos);
    if (pos == std::string::npos) throw CommandError("missing argument");
  }
  pos = rest_.find_first_not_of(" \t", pos);
  if (pos == std::string::npos) throw CommandError("missing argument");
  return rest_.substr(pos);
}

void Args::ExpectAtMost(std::size_t n) const {
  if (words_.size() > n) throw CommandError("too many arguments");
}

namespace {

// Frames of `dt` in `seconds`, rounded up, as a double: the caller checks it
// against the cap before it becomes a count.
double FramesIn(double seconds, double dt) { return std::ceil(seconds / dt - 1e-9); }

Json Frames(SimGame& sim, double dt, double frames) {
  if (dt < 0.0) throw CommandError("negative frame time");
  if (frames < 0) throw CommandError("negative frame count");
  // Compared as a double because the division in FramesIn can give a value too large for a long,
  // even infinity; only a count within the cap reaches the conversion below.
  if (frames > static_cast<double>(kMaxFramesPerCommand)) {
    throw CommandError("too many frames: at most " + std::to_string(kMaxFramesPerCommand) + " per command");
  }
  const long count = engine::TruncateTo<long>(frames);
  sim.Tick(dt, count);
  return count;
}

Json Pref(SimGame& sim, const Args& a) {
  engine::PrefStore& store = sim.Game().Store();
  const std::string& verb = a.Word(0);
  if (verb == "get") {
    a.ExpectAtMost(2);
    const auto v = store.Get(a.Word(1));
    // A key that is not stored answers null, which differs from a stored zero or empty string,
    // since those come with their type.
    if (!v) return nullptr;
    if (const auto* i = std::get_if<std::int32_t>(&*v)) return {{"type", "int"}, {"value", *i}};
    if (const auto* f = std::get_if<float>(&*v)) return {{"type", "float"}, {"value", *f}};
    return {{"type", "string"}, {"value", std::get<std::string>(*v)}};
  }
  if (verb == "set") {
    const std::string& key = a.Word(1);
    const std::string& type = a.Word(2);
    if (type == "int") {
      const long v = a.Integer(3);
      // Checked before the cast, which would otherwise store a different number without a word.
      if (v < INT32_MIN || v > INT32_MAX) throw CommandError("out of range for int: " + a.Word(3));
      store.SetInt(key, static_cast<std::int32_t>(v));
    } else if (type == "float") {
      const double v = a.Number(3);
      if (std::fabs(v) > FLT_MAX) throw CommandError("out of range for float: " + a.Word(3));
      store.SetFloat(key, static_cast<float>(v));
    } else if (type == "string") {
      store.SetString(key, a.Rest(3));
    } else {
      throw CommandError("unknown type: " + type);
    }
    return nullptr;
  }
  throw CommandError("unknown pref command: " + verb);
}

Json Fmt(SimGame&, const Args& a) {
  const std::string& kind = a.Word(0);
  if (kind == "acnum") return game::ToolMgr::ACNum(a.Number(1), false, 3);
  if (kind == "round") return game::ToolMgr::ACNumToRound(a.Number(1), 3);
  if (kind == "time") return game::ToolMgr::GetTimeDesc(a.Number(1), a.Flag(2));
  if (kind == "general") return game::netfmt::General(a.Number(1));
  if (kind == "whole") return game::netfmt::Custom(a.Number(1), "0");
  if (kind == "hms") return game::FactoryUI::CountdownText(a.Number(1));
  if (kind == "amount") {
    // This kind takes the notation first, so its number is word 2 and not word 1 as in the others.
    const auto notation = game::NotationFromName(a.Word(1));
    if (!notation) throw CommandError("unknown notation: " + a.Word(1));
    return game::ToolMgr::ACNumIn(*notation, a.Number(2), false, 3);
  }
  throw CommandError("unknown format: " + kind);
}

Json LogCmd(SimGame& sim, const Args& a) {
  const engine::Logger& log = sim.Game().Log();
  const std::string& verb = a.Word(0);
  if (verb == "count") return log.Count(a.Rest(1));
  if (verb == "last") {
    const long n = a.Integer(1);
    if (n < 0) throw CommandError("negative count");
    const auto& lines = log.Lines();
    Json out = Json::array();
    // Compares before subtracting, as the sizes are unsigned and would wrap. With 5 lines, "last
    // 2" starts at 3 and "last 9" starts at 0.
    const std::size_t from = lines.size() > static_cast<std::size_t>(n) ? lines.size() - static_cast<std::size_t>(n) : 0;
    for (std::size_t i = from; i < lines.size(); ++i) out.push_back(lines[i].text);
    return out;
  }
  throw CommandError("unknown log command: " + verb);
}

// A script's files live in the save folder unless it names a whole path.
std::filesystem::path InSaveFolder(SimGame& sim, const std::string& name) {
  const std::filesystem::path file(name);
  return file.is_absolute() ? file : sim.Game().SaveDir() / file;
}

Json SaveCmd(SimGame& sim, const Args& a) {
  const std::string& verb = a.Word(0);
  // Shared by both imports: accepting a save and loading it are two steps, and either can fail.
  // Loading it here, not in Execute's later call, lets a failed load become this command's error.
  const auto load = [&sim](const game::TransferResult& accepted) -> Json {
    if (!accepted.ok) throw CommandError(accepted.message);
    const std::optional<game::TransferResult> loaded = sim.LoadAcceptedImport();
    if (loaded && !loaded->ok) throw CommandError(loaded->message);
    return true;
  };
  if (verb == "export") {
    a.ExpectAtMost(2);
    const game::TransferResult done = game::SaveTransfer::Export(InSaveFolder(sim, a.Word(1)));
    if (!done.ok) throw CommandError(done.message);
    return a.Word(1);
  }
  if (verb == "import") {
    a.ExpectAtMost(2);
    return load(game::SaveTransfer::ImportFile(InSaveFolder(sim, a.Word(1))));
  }
  if (verb == "import-clipboard") {
    a.ExpectAtMost(1);
    return load(game::SaveTransfer::ImportClipboard());
  }
  if (verb == "clipboard") {
    // With no text this reads the clipboard, and with text it replaces it. The clipboard belongs
    // to SimGame, so it keeps its text over a restart or crash.
    if (a.Count() == 1) {
      const std::optional<std::string> text = sim.Clipboard().Text();
      return text ? Json(*text) : Json(nullptr);
    }
    sim.Clipboard().SetText(a.Rest(1));
    return nullptr;
  }
  if (verb == "backups") {
    a.ExpectAtMost(1);
    std::vector<std::string> names;
    // With an error code given, a backup folder that cannot be opened yields an empty list instead
    // of an exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(sim.Game().SaveDir() / "backup", ec))
      names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so sorting keeps the answer the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
  }
  if (verb == "write") {
    const std::filesystem::path file = InSaveFolder(sim, a.Word(1));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << a.Rest(2);
    // Closed before the test, because buffered bytes may only fail to reach the disk at this
    // point.
    out.close();
    if (!out) throw CommandError("cannot write " + a.Word(1));
    return nullptr;
  }
  throw CommandError("unknown save command: " + verb);
}

constexpr long kMaxRepeats = 100000;

}  // namespace

// The handlers are stored once and get the SimGame on each call. The one for repeat captures this
// Script, so the object must stay where it was built: a copy's handler would still call the first
// one.
Script::Script(SimGame& game) : game_(game) {
  commands_["restart"] = [](SimGame& s, const Args& a) -> Json {
    a.ExpectAtMost(0);
    s.Restart();
    return nullptr;
  };
  commands_["crash"] = [](SimGame& s, const Args& a) -> Json {
    a.ExpectAtMost(0);
    s.Crash();
    return nullptr;
  };
  commands_["tick"] = [](SimGame& s, const Args& a) {
    a.ExpectAtMost(2);
    return Frames(s, a.Number(0), a.Count() > 1 ? static_cast<double>(a.Integer(1)) : 1.0);
  };
  // The same lines again and again: "repeat 100 do next ; do prev".
  commands_["repeat"] = [this](SimGame&, const Args& a) -> Json {
    const long times = a.Integer(0);
    if (times < 1 || times > kMaxRepeats) throw CommandError("repeat count out of range: " + a.Word(0));
    std::vector<std::string> lines;
    const std::string body = a.Rest(1);
    // Splits at each semicolon, whatever command it stands in. For "a;b" the cuts are 1 and 3,
    // then at becomes 4 and the loop ends. A trailing semicolon leaves an empty last line, which
    // is refused below when its turn comes, after the lines before it have run.
    for (std::size_t at = 0; at <= body.size();) {
      const std::size_t cut = std::min(body.find(';', at), body.size());
      lines.push_back(body.substr(at, cut - at));
      at = cut + 1;
    }
    Json last;
    for (long i = 0; i < times; ++i) {
      for (const std::string& line : lines) {
        const std::optional<std::string> answer = Execute(line);
        if (!answer) throw CommandError("nothing to repeat");
        last = Json::parse(*answer);
        // The first failing line ends the whole repeat, and what earlier lines and rounds did
        // stays done. The round in the message counts from 1.
        if (!last.value("ok", false)) {
          throw CommandError("round " + std::to_string(i + 1) + ": " + last.value("error", std::string()));
        }
      }
    }
    return last["value"];
  };
  commands_["run"] = [](SimGame& s, const Args& a) {
    a.ExpectAtMost(2);
    const double seconds = a.Number(0);
    const double dt = a.Count() > 1 ? a.Number(1) : 1.0 / 60.0;
    if (dt <= 0.0) throw CommandError("frame time must be positive");
    if (seconds < 0.0) throw CommandError("negative duration");
    // Part frames round up: 0.05 s at 0.02 s is 2.5, so 3 frames run. The tiny amount FramesIn
    // subtracts stops a division that lands just above a whole number from adding a frame.
    return Frames(s, dt, FramesIn(seconds, dt));
  };
  commands_["wall"] = [](SimGame& s, const Args& a) -> Json {
    a.ExpectAtMost(1);
    s.Clock().MoveWall(a.Number(0));
    return nullptr;
  };
  commands_["focus"] = [](SimGame& s, const Args& a) -> Json {
    a.ExpectAtMost(1);
    s.Game().Focus(a.Flag(0));
    return nullptr;
  };
  commands_["pausegame"] = [](SimGame& s, const Args& a) -> Json {
    a.ExpectAtMost(1);
    s.Game().Pause(a.Flag(0));
    return nullptr;
  };
  commands_["away"] = [](SimGame& s, const Args& a) -> Json {
    a.ExpectAtMost(1);
    const double seconds = a.Number(0);
    // Focus goes before the clock moves and returns after it, so the game sees the time pass while
    // it is in the background. No frame runs in between.
    s.Game().Focus(false);
    s.Clock().MoveWall(seconds);
    s.Game().Focus(true);
    return nullptr;
  };
  commands_["get"] = GetKey;
  commands_["pref"] = Pref;
  commands_["fmt"] = Fmt;
  commands_["log"] = LogCmd;
  commands_["events"] = [](SimGame&, const Args& a) {
    a.ExpectAtMost(0);
    return Json(game::SDKBundle::TakeSentEvents());
  };
  commands_["sent"] = [](SimGame&, const Args& a) -> Json {
    a.ExpectAtMost(1);
    const auto type = game::SendTypeFromName(a.Word(0));
    if (!type) throw CommandError("unknown message: " + a.Word(0));
    return game::Send::SentCount(*type);
  };
  commands_["toast"] = [](SimGame&, const Args& a) -> Json {
    a.ExpectAtMost(0);
    const auto text = game::MsgTipWindow::LastShown();
    return text ? Json(*text) : Json(nullptr);
  };
  commands_["do"] = DoAction;
  commands_["set"] = SetFixture;
  commands_["save"] = SaveCmd;
  AddScreenCommands(commands_);
}

// Reads the stream buffer directly, so it sets the stream's state bits itself, much as getline
// would. A last line without a line feed still returns true; the call after it finds nothing and
// returns false. An empty line returns true with empty text.
bool ReadScriptLine(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  if (!buffer) {
    in.setstate(std::ios::badbit);
    return false;
  }
  bool read = false;
  for (int c = buffer->sbumpc(); c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {
    read = true;
    if (c == '\n') return true;
    // One byte past the limit is kept, so the line is known to be too long;
    // the rest is read and dropped.
    if (line.size() <= kMaxLineBytes) line.push_back(static_cast<char>(c));
  }
  in.setstate(std::ios::eofbit);
  if (!read) in.setstate(std::ios::failbit);
  return read;
}

namespace {

// An error names what it refused by a short beginning only: an input line
// may be as long as the limit, and an answer is one screen line.
std::string ShortError(std::string_view text) {
  constexpr std::size_t kMaxErrorBytes = 120;
  if (text.size() <= kMaxErrorBytes) return std::string(text);
  // The byte at cut is the first one dropped. If a three-byte character fills bytes 119 to 121,
  // byte 120 is a continuation byte, so cut steps back to 119 and the whole character goes.
  std::size_t cut = kMaxErrorBytes;
  // Never cut a UTF-8 character in two.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "...";
}

}  // namespace

std::optional<std::string> Script::Execute(std::string_view line) {
  // ReadScriptLine keeps one byte over the limit so that this test can tell a too long line from
  // one that just fits.
  if (line.size() > kMaxLineBytes) {
    const Json out = {{"ok", false},
                      {"error", ShortError("line longer than " + std::to_string(kMaxLineBytes) + " bytes: " +
                                           std::string(line.substr(0, 60)))}};
    // The replace handler matters because the quoted text may hold broken UTF-8, here from the cut
    // at 60 bytes; the default handler would throw.
    return out.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos || line[first] == '#') return std::nullopt;
  line.remove_prefix(first);

  std::istringstream in{std::string(line)};
  std::string name;
  in >> name;
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  // Leading blanks are gone by now, so the first blank ends the command name. The rest keeps that
  // blank, which Args::Rest skips.
  const std::size_t restAt = line.find_first_of(" \t");
  std::string rest = restAt == std::string_view::npos ? std::string() : std::string(line.substr(restAt));

  Json out;
  try {
    auto it = commands_.find(name);
    if (it == commands_.end()) throw CommandError("unknown command: " + name);
    // The words are moved out here, so nothing after this line may use them.
    out = {{"ok", true}, {"value", it->second(game_, Args(std::move(words), std::move(rest)))}};
    // A button that imported a save (the settings window's): the game
    // restarts on it before the next command.
    game_.LoadAcceptedImport();
  } catch (const CommandError& e) {
    out = {{"ok", false}, {"error", ShortError(e.what())}};
  }
  return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace sim
