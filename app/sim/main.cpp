// cubeworks-sim: the whole game with no window, driven by a script one
// command at a time, or played by a bot for hours of game time.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <unistd.h>

#include "app/Program.h"
#include "app/sim/Bots.h"
#include "app/sim/Runner.h"
#include "engine/base/ScratchDir.h"
#include "app/sim/Script.h"
#include "app/sim/SimGame.h"

namespace {

// Turns the command line into a SimOptions, builds one SimGame from it and hands that game to
// either the bot or the script runner. Options are checked first, then the start of the game, and
// only then does play begin. Results go to standard output, while errors, notices and timing go to
// standard error. Bad usage exits with 2, a failed start or an unwritten bot file with 1, and a
// script run exits with whatever RunScript returns.
constexpr std::string_view kProgram = "cubeworks-sim";

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"cubeworks-sim: the Cubeworks game without a window, for scripts and bots"};
  app.set_version_flag("--version", "cubeworks-sim " + cubeworks::ProgramVersion());
  std::string script;
  std::string saveDir;
  std::string dataDir = cubeworks::DefaultDataDir().string();
  std::uint64_t seed = 1;
  double start = 1767225600.0;
  std::string ads = "ready";
  std::string bot;
  double hours = 0.0;
  double dt = 1.0 / 60.0;
  std::string csv, svg;
  std::string scene = "off";
  std::string size = "750x1334";
  app.add_option("--script", script, "Script file, or - for standard input (the default)");
  app.add_option("--save", saveDir, "Save folder (default: a new temporary folder, in memory where the system has /dev/shm, deleted at exit)");
  app.add_option("--data", dataDir, cubeworks::kDataDirHelp);
  app.add_option("--seed", seed, "Random seed")->capture_default_str();
  app.add_option("--start", start, "Virtual wall clock at start, UTC seconds")->capture_default_str();
  app.add_option("--ads", ads, "Local ad network: ready, card, never or fail")
      ->check(CLI::IsMember({"ready", "card", "never", "fail"}))
      ->capture_default_str();
  // The option is kept so that others can refer to it: --hours, --dt, --csv and --svg without
  // --bot fail in the parser, and so do --scene or --size together with it.
  auto* botOpt = app.add_option("--bot", bot, "Play with a bot: idle or greedy")->check(CLI::IsMember({"idle", "greedy"}));
  app.add_option("--hours", hours, "Hours of game time the bot plays")->needs(botOpt);
  app.add_option("--dt", dt, "Frame time of the bot, seconds")->needs(botOpt)->capture_default_str();
  app.add_option("--scene", scene, "Script mode: the tower, products, physics and camera (on), or the model and the interface only (off)")
      ->check(CLI::IsMember({"off", "on"}))
      ->excludes(botOpt)
      ->capture_default_str();
  app.add_option("--size", size, "Script mode: the screen, WIDTHxHEIGHT pixels")->excludes(botOpt)->capture_default_str();
  app.add_option("--csv", csv, "Write one row per game minute")->needs(botOpt);
  app.add_option("--svg", svg, "Draw coins and income over time")->needs(botOpt);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version requests also arrive here as exceptions; exit() prints their text and
    // returns 0. CLI11's various error codes are folded into 2.
    const int rc = app.exit(e);
    return rc == 0 ? 0 : 2;
  }

  // The default save is thrown away at exit, so it lives in memory where the
  // system has a memory filesystem.
  engine::ScratchDir temp("cubeworks-sim", engine::ScratchDir::Place::Memory);
  sim::SimOptions options;
  // The scratch folder is declared before the game, so it is destroyed after it and the save path
  // outlives its user.
  options.saveDir = saveDir.empty() ? temp.Path() : std::filesystem::path(saveDir);
  options.dataDir = dataDir;
  options.seed = seed;
  options.wallStart = start;
  // The parser has already limited the value to four words, so the last branch is reached only by
  // "ready".
  options.ads = ads == "never" ? sim::AdsMode::Never
                : ads == "fail"  ? sim::AdsMode::Fail
                : ads == "card"  ? sim::AdsMode::Card
                                 : sim::AdsMode::Ready;
  options.scene = scene == "on";
  if (const auto screen = sim::ParseScreenSize(size)) {
    options.screen = *screen;
  } else {
    std::cerr << "cubeworks-sim: --size wants WIDTHxHEIGHT, e.g. 750x1334\n";
    return 2;
  }

  sim::SimGame game(options);
  if (sim::StartRefused(game, kProgram)) return 1;
  // A notice is only printed; unlike the start failure below, it doesn't end the run.
  if (const std::string& notice = game.Game().Store().Status().notice; !notice.empty())
    std::cerr << "cubeworks-sim: " << notice << '\n';
  if (const auto failure = game.StartFailure()) {
    std::cerr << "cubeworks-sim: " << *failure << '\n';
    return 1;
  }
  if (!bot.empty()) {
    // --hours defaults to 0, so --bot without it ends here.
    if (hours <= 0.0 || dt <= 0.0) {
      std::cerr << "cubeworks-sim: --hours and --dt must be positive\n";
      return 2;
    }
    sim::BotRun run{bot, hours, dt, csv, svg, ::isatty(STDERR_FILENO) != 0};
    const sim::BotReport report = sim::RunBot(game, run);
    std::cout << sim::Summary(run, report);
    // Two game hours played in 10 s of wall time give 2 * 3600 / 10 = 720 times real time; a zero
    // wall time prints 0 instead of dividing by it.
    std::cerr << "wall time " << report.wallSeconds << " s, "
              << (report.wallSeconds > 0 ? hours * 3600.0 / report.wallSeconds : 0.0) << " times real time, "
              << game.Game().Store().Commits() << " store commits\n";
    // A file asked for and not written is a failed run, said in one line.
    bool written = true;
    // Clears the shared flag instead of returning from main, so a CSV that fails doesn't stop the
    // SVG from being tried.
    auto check = [&written](bool ok, const std::string& path) {
      if (ok) return;
      std::cerr << "cubeworks-sim: cannot write " << path << '\n';
      written = false;
    };
    if (!csv.empty()) check(sim::WriteCsv(csv, report), csv);
    if (!svg.empty()) check(sim::WriteSvg(svg, run, report), svg);
    return written ? 0 : 1;
  }
  if (script.empty() || script == "-") return sim::RunScript(game, std::cin, std::cout, kProgram);
  // The script is opened only once the game has started, so a start failure is reported before an
  // unreadable path.
  std::ifstream in(script);
  if (!in) {
    std::cerr << "cubeworks-sim: cannot read " << script << '\n';
    return 2;
  }
  return sim::RunScript(game, in, std::cout, kProgram);
}
