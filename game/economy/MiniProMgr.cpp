#include "game/economy/MiniProMgr.h"

#include <algorithm>

#include "game/core/Game.h"
#include "game/core/ToolMgr.h"

namespace game {

MiniProMgr::MiniProMgr()
    : miniName{"BananaBoy", "BayMin", "BBQ",  "Death", "Dinosuar_G", "Dinosuar_O", "Humburger",
               "Kirbby",    "Knight", "Obiwan", "Orcs", "Pig",        "PikaQ",      "Pipe",
               "PokeBall",  "Prime",  "UFO",  "Vampire", "Wack",     "WildBoar"} {}

void MiniProMgr::Init() {
  Send::RegisterMsg(SendType::RecycleMini, BroadcastCallBack::Of(this, &MiniProMgr::OnRecycleMini));
}

void MiniProMgr::Update() {
  if (CanAdd) return;
  if (time < minTime) {
    time += static_cast<float>(Game::Current().Clock().DeltaTime());
  } else {
    CanAdd = true;
    time = 0.0f;
  }
}

bool MiniProMgr::JudgeFollow() {
  if (!CanAdd) return false;
  CanAdd = false;
  return true;
}

void MiniProMgr::Add(IMiniMonoCtrl* piece) { miniMonoCtrls.push_back(piece); }

void MiniProMgr::Remove(IMiniMonoCtrl* piece) {
  auto it = std::find(miniMonoCtrls.begin(), miniMonoCtrls.end(), piece);
  if (it == miniMonoCtrls.end()) return;
  miniMonoCtrls.erase(it);
  piece->Recycle();
}

void MiniProMgr::AddRecMini() {
  if (++recmini < recminiMax) return;
  Send::SendMsg(SendType::FactoryAddMoney);
  recmini = 0;
}

std::string MiniProMgr::GetRandomName() const {
  return miniName[static_cast<std::size_t>(ToolMgr::Range(0, static_cast<int>(miniName.size())))];
}

void MiniProMgr::OnRecycleMini(const MsgArgs&) {
  // A piece may take itself out of the list as it goes back to the pool.
  const std::vector<IMiniMonoCtrl*> pieces = std::move(miniMonoCtrls);
  miniMonoCtrls.clear();
  for (IMiniMonoCtrl* piece : pieces) piece->Recycle();
}

}  // namespace game
