#include "game/features/SaveTransfer.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <system_error>

#include "engine/base/Log.h"
#include "game/core/Game.h"
#include "game/core/SaveText.h"
#include "game/core/Send.h"
#include "game/ui/MsgTipWindow.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// A file as the player is told of it: inside the save folder, from there
// ("exports/cubeworks-save-20260101-093000.txt"); elsewhere, as given.
std::string Shown(const fs::path& file) {
  const fs::path inside = file.lexically_normal().lexically_relative(Game::Current().SaveDir().lexically_normal());
  if (!inside.empty() && *inside.begin() != "..") return inside.string();
  return file.string();
}

// "20260101-093000" in the player's own time zone, as the screenshots are named.
std::string LocalStamp(double wallSeconds) {
  const double whole = std::isfinite(wallSeconds) ? std::clamp(std::floor(wallSeconds), 0.0, 2.5e11) : 0.0;
  const auto at = static_cast<std::time_t>(whole);
  std::tm local{};
  localtime_r(&at, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return stamp;
}

fs::path DefaultExportFile() {
  Game& game = Game::Current();
  const fs::path dir = game.SaveDir() / SaveTransfer::kExportFolder;
  const std::string base = "cubeworks-save-" + LocalStamp(game.Clock().WallSeconds());
  fs::path file = dir / (base + ".txt");
  std::error_code ec;
  for (int n = 2; fs::exists(file, ec); ++n) file = dir / (base + "-" + std::to_string(n) + ".txt");
  return file;
}

bool WriteText(const fs::path& file, const std::string& text) {
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text << '\n';
  out.close();
  return static_cast<bool>(out);
}

TransferResult Told(bool ok, std::string message, fs::path file = {}) {
  MsgTipWindow::ShowTip("{0}", {message});
  return {ok, std::move(message), std::move(file)};
}

}  // namespace

engine::Clipboard& SaveTransfer::Clipboard() {
  if (!clipboard_) clipboard_ = std::make_shared<engine::MemoryClipboard>();
  return *clipboard_;
}

TransferResult SaveTransfer::Export(const fs::path& file) {
  Game& game = Game::Current();
  // What the managers hold and have not written yet (the factories' coins
  // not yet collected, the timers) goes in too, as on a focus loss.
  Send::SendMsg(SendType::SaveGame, {});
  game.Store().SaveAll();
  const std::optional<std::string> text = WriteSaveText(game.Store().Snapshot());
  if (!text) return Told(false, "The save could not be exported: one of its keys is not text");
  const bool copied = Instance().Clipboard().SetText(*text);
  const fs::path target = file.empty() ? DefaultExportFile() : file;
  if (!WriteText(target, *text)) {
    game.Log().Error("Could not write the save export " + target.string());
    return Told(false, copied ? "The save is on the clipboard, but " + Shown(target) + " could not be written"
                              : "The save could not be exported: " + Shown(target) + " could not be written");
  }
  game.Log().Info("Save exported to " + target.string());
  return Told(true,
              copied ? "Save exported to " + Shown(target) + " and copied to the clipboard"
                     : "Save exported to " + Shown(target) + " (the clipboard refused it)",
              target);
}

TransferResult SaveTransfer::ImportText(std::string_view text) {
  SaveTextRead read = ReadSaveText(text);
  if (!read.rows) return Told(false, read.message);
  Instance().accepted_ = std::move(read.rows);
  Game::Current().Log().Info("Save import accepted; the game restarts on it");
  return {true, "Loading the imported save", {}};
}

TransferResult SaveTransfer::ImportFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::error_code ec;
  if (!in || fs::is_directory(file, ec)) return Told(false, "The file " + Shown(file) + " cannot be read");
  // One byte past the limit is enough to refuse a file as too large.
  std::string text(kMaxSaveTextBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) return Told(false, "The file " + Shown(file) + " cannot be read");
  text.resize(static_cast<std::size_t>(in.gcount()));
  return ImportText(text);
}

TransferResult SaveTransfer::ImportClipboard() {
  const std::optional<std::string> text = Instance().Clipboard().Text();
  if (!text) return Told(false, "The clipboard holds no text to import");
  return ImportText(*text);
}

std::optional<engine::PrefRows> SaveTransfer::TakeImport() { return std::exchange(accepted_, std::nullopt); }

TransferResult SaveTransfer::LoadImport(const engine::PrefRows& rows) {
  Game& game = Game::Current();
  engine::PrefStore& store = game.Store();
  std::string why;
  const std::optional<fs::path> backup = store.WriteBackupCopy(kBackupStem, game.Clock().WallSeconds(), why);
  if (!backup) {
    game.Log().Error("Save import stopped: no backup of the current save (" + why + ")");
    return {false, "The save was not imported: the current save could not be backed up (" + why + ")", {}};
  }
  if (!store.ReplaceAll(rows, why)) {
    game.Log().Error("Save import stopped: the imported save could not be written (" + why + ")");
    return {false, "The save was not imported: it could not be written (" + why + ")", *backup};
  }
  store.SaveAll();
  game.Log().Info("Save imported (" + std::to_string(rows.size()) + " values); the save before is kept as " +
                  backup->string());
  return {true, "Save imported; the one before is kept as " + Shown(*backup), *backup};
}

}  // namespace game
