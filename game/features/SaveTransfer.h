#pragma once
// Save export and import as one line of text (game/core/SaveText.h holds the
// format), for the settings window's two buttons and the driver.
//
// An import never writes into the running game: managers hold what they read
// at start, and their quit handlers write it back. An accepted import is held
// here until the program loop restarts the game on it (RestartOnImport in
// game/boot): the old game quits and ends whole, then the imported rows
// replace the save, after a backup of it, before anything of the new game
// reads them.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Clipboard.h"
#include "engine/store/PrefStore.h"
#include "game/core/Singleton.h"

namespace game {

// What an export or import came to.
struct TransferResult {
  bool ok = false;
  std::string message;         // for the player (the toast, where one is shown)
  std::filesystem::path file;  // an export's file; a load's backup of the save before
};

class SaveTransfer : public Singleton<SaveTransfer> {
 public:
  // Folders and names under the save folder.
  static constexpr const char* kExportFolder = "exports";
  static constexpr const char* kBackupStem = "save-before-import";

  // Every manager saves (as on a focus loss) and the store commits; then the
  // whole save goes as text to the clipboard and to `file`, by default
  // exports/cubeworks-save-<local date and time>.txt in the save folder. The
  // toast says where; ok when the file was written.
  static TransferResult Export(const std::filesystem::path& file = {});

  // Checks the text. Refused: the toast says why, and nothing changes.
  // Accepted: the rows wait for the program loop, which restarts the game on
  // them at the end of this frame or command.
  static TransferResult ImportText(std::string_view text);
  static TransferResult ImportFile(const std::filesystem::path& file);
  static TransferResult ImportClipboard();

  // The rows of the accepted import, once; none when no import waits.
  std::optional<engine::PrefRows> TakeImport();
  // On a Game whose managers have not started: a backup of its save (the
  // old game's, as its quit left it), then the rows become the whole save.
  // When either fails the save stays as it was. The message tells the player
  // which, and where the backup is.
  static TransferResult LoadImport(const engine::PrefRows& rows);

  // The clipboard of this Game; one of its own until the program gives the
  // desktop's (or, in the driver, one that outlives each restart).
  void UseClipboard(std::shared_ptr<engine::Clipboard> clipboard) { clipboard_ = std::move(clipboard); }
  engine::Clipboard& Clipboard();

 private:
  std::optional<engine::PrefRows> accepted_;
  std::shared_ptr<engine::Clipboard> clipboard_;
};

}  // namespace game
