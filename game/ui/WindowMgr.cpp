#include "game/ui/WindowMgr.h"

#include <algorithm>
#include <cstdlib>

#include "game/core/Log.h"

namespace game {

void BaseWindow::DoOpen() {
  if (hasOpen_) return;
  hasOpen_ = true;
  OnPreOpen();
  InitMsg();
  OnOpen();
}

void BaseWindow::DoClose() {
  if (!hasOpen_) return;
  hasOpen_ = false;
  ClearMsg();
  OnPreClose();
  OnClose();
}

void BaseWindow::CloseWindow() { WindowMgr::Instance().CloseWindow(name_); }

bool WindowMgr::RegisterWindow(std::string name, Factory make) {
  return registry_.emplace(std::move(name), std::move(make)).second;
}

void WindowMgr::WindowClassClash(std::string_view name) {
  Log::Error("window " + std::string(name) + " was made before its class was registered");
  std::abort();
}

void WindowMgr::Clear() {
  allList_.clear();
  openList_.clear();
}

BaseWindow* WindowMgr::GetWindow(std::string_view name) {
  auto it = allList_.find(name);
  if (it == allList_.end()) {
    auto made = registry_.find(name);
    std::unique_ptr<BaseWindow> window =
        made != registry_.end() ? made->second() : std::make_unique<BaseWindow>(std::string(name));
    it = allList_.emplace(std::string(name), std::move(window)).first;
  }
  return it->second.get();
}

void WindowMgr::OpenWindow(std::string_view name) {
  BaseWindow* window = GetWindow(name);
  if (!window) {
    Log::Error("open window fail window is null " + std::string(name));
    return;
  }
  if (window->HasOpen()) return;
  if (window->Group() != 0) CloseGroupWindow(window->Group());
  openList_.emplace_back(name);
  window->DoOpen();
}

void WindowMgr::CloseWindow(std::string_view name) {
  BaseWindow* window = GetWindow(name);
  if (!window) {
    Log::Error("open window fail window is null " + std::string(name));
    return;
  }
  if (!window->HasOpen()) return;
  auto it = std::find(openList_.begin(), openList_.end(), name);
  if (it != openList_.end()) openList_.erase(it);
  window->DoClose();
}

void WindowMgr::CloseGroupWindow(int group) {
  const std::vector<std::string> open = openList_;  // closing edits the list
  for (const std::string& name : open) {
    BaseWindow* window = GetWindow(name);
    if (window && window->Group() == group) window->CloseWindow();
  }
}

bool WindowMgr::IsOpen(std::string_view name) const {
  return std::find(openList_.begin(), openList_.end(), name) != openList_.end();
}

}  // namespace game
