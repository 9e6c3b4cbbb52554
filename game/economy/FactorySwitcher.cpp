/*
 * Switches factories and enters or leaves the portal in two ways. The model switcher changes the
 * state held by FactoryMgr at once and opens or closes the portal window itself. The message
 * switcher leaves that state alone and only broadcasts the request, reading InPortal to tell
 * whether there is a portal to leave.
 */
#include "game/economy/FactorySwitcher.h"

#include <cstdint>

#include "game/core/Send.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/NewWorldWindow.h"

namespace game {

bool ModelFactorySwitcher::LeavePortal() {
  FactoryMgr& factories = FactoryMgr::Instance();
  if (!factories.InPortal) return false;
  factories.InPortal = false;
  Send::SendMsg(SendType::FactoryChange);
  WindowMgr::Instance().CloseWindow<NewWorldWindow>();
  return true;
}

bool ModelFactorySwitcher::SwitchFactory(bool isNext) {
  // From the portal either button goes back to the factory.
  if (LeavePortal()) return true;
  FactoryMgr& factories = FactoryMgr::Instance();
  const std::int32_t targetId = factories.GetNextFactoryID(isNext);
  if (targetId == 0) return false;
  FactoryInfo* target = factories.GetFacotryInfoFromID(targetId);
  if (!target) return false;
  // Has to come before SetCurFactoryID, since it looks up the neighbour again from the current
  // factory: after a move from 3 to 4 it would look at 5.
  factories.SetNextWorldID(isNext);
  factories.SetCurFactoryID(target->FactoryID);
  return true;
}

bool ModelFactorySwitcher::ShowPortal() {
  FactoryMgr::Instance().InPortal = true;
  Send::SendMsg(SendType::FactoryChange);
  // With no tower on screen the portal is its window.
  WindowMgr::Instance().OpenWindow<NewWorldWindow>();
  return true;
}

bool MessageFactorySwitcher::SwitchFactory(bool isNext) {
  Send::SendMsg(isNext ? SendType::NextFactory : SendType::PreFactory);
  return true;
}

bool MessageFactorySwitcher::ShowPortal() {
  Send::SendMsg(SendType::ShowPortal);
  return true;
}

bool MessageFactorySwitcher::LeavePortal() {
  if (!FactoryMgr::Instance().InPortal) return false;
  Send::SendMsg(SendType::HidePortal);
  return true;
}

}  // namespace game
