#pragma once
// A Game on its own save folder and its own assets folder, which holds only
// the bundle settings the test writes, plus a hand-driven ad network.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/services/AdNetwork.h"
#include "game/services/AdsHandler.h"
#include "game/services/SDKBundle.h"
#include "tests/support/TestGame.h"

namespace game::adtest {

inline constexpr const char* kSettings30 = R"({
  "interstitialIntervalTime": 30,
  "adUnits": {"desktop": {"reward": "unit-r", "interstitial": "unit-i", "banner": "unit-b"}}
})";

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text;
}

// A network that does only what the test tells it: it records requests and
// the test raises the reports through `listener`.
class ScriptedNetwork final : public AdNetwork {
 public:
  AdNetworkListener* listener = nullptr;
  std::vector<AdKind> loads;
  std::vector<AdKind> shows;
  std::string Name() const override { return "Scripted"; }
  void Initialize(AdNetworkListener& l) override { listener = &l; }
  void Load(AdKind kind, const std::string&) override { loads.push_back(kind); }
  void Show(AdKind kind) override { shows.push_back(kind); }
  void Hide(AdKind) override {}
  void Update(double) override {}
};

class AdsFixture : public ::testing::Test {
 protected:
  test::TempDir save;
  test::TempDir data;
  engine::VirtualClock* clock = nullptr;
  std::unique_ptr<Game> g;

  // `settings` null: no settings file at all.
  void StartGame(const char* settings = kSettings30, double wallStart = 1767225600.0) {
    if (settings) WriteFile(data.Path() / "SDKBundle" / "Settings.json", settings);
    g.reset();
    g = test::MakeGame(save.Path(), {.dataDir = data.Path(), .wallStart = wallStart}, &clock);
  }

  LocalAdNetwork* UseLocal(LocalAdOptions options) {
    auto network = std::make_unique<LocalAdNetwork>(options);
    LocalAdNetwork* raw = network.get();
    AdsHandler::UseNetwork(std::move(network));
    return raw;
  }
  ScriptedNetwork* UseScripted() {
    auto network = std::make_unique<ScriptedNetwork>();
    ScriptedNetwork* raw = network.get();
    AdsHandler::UseNetwork(std::move(network));
    return raw;
  }

  void Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) g->Frame(dt);
  }
  std::vector<std::string> Events() { return SDKBundle::TakeSentEvents(); }
};

}  // namespace game::adtest
