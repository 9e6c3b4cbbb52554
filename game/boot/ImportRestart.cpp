#include "game/boot/ImportRestart.h"

#include <string>

#include "engine/base/Routine.h"
#include "game/boot/Launch.h"
#include "game/ui/MsgTipWindow.h"

namespace game {

namespace {

// The start-up sequence closes every window it finds open, so the toast
// waits for it.
engine::Routine ToastOnceStarted(std::string text) {
  for (;;) {
    const Launch* launch = Game::Current().Find<Launch>();
    if (launch && launch->StartFailure()) co_return;
    if (launch && launch->Started()) break;
    co_await engine::NextFrame{};
  }
  MsgTipWindow::ShowTip("{0}", {text});
}

}  // namespace

std::optional<TransferResult> RestartOnImport(std::unique_ptr<Game>& game,
                                              const std::function<std::unique_ptr<Game>()>& make,
                                              const std::function<bool(Game&)>& start) {
  SaveTransfer* transfer = game ? game->Find<SaveTransfer>() : nullptr;
  std::optional<engine::PrefRows> rows = transfer ? transfer->TakeImport() : std::nullopt;
  if (!rows) return std::nullopt;
  game->Quit();
  game.reset();
  game = make();
  TransferResult loaded = SaveTransfer::LoadImport(*rows);
  if (start(*game)) game->Routines().Start(ToastOnceStarted(loaded.message), "ImportNotice");
  return loaded;
}

}  // namespace game
