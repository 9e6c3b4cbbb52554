#include "game/boot/Launch.h"

#include <locale>

#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRoot.h"
#include "game/boot/GameStateMgr.h"
#include "game/core/CoDelegator.h"
#include "game/core/LocalAssetMgr.h"
#include "game/core/Log.h"
#include "game/core/ObjectPool.h"
#include "game/core/Send.h"
#include "game/core/SettingsMgr.h"
#include "game/core/SoundMgr.h"
#include "game/core/TimeMgr.h"
#include "game/data/RefDataMgr.h"
#include "game/data/TableCheck.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/MiniProMgr.h"
#include "game/economy/OfflineMgr.h"
#include "game/features/AchievementMgr.h"
#include "game/features/BoostMgr.h"
#include "game/features/CEOMgr.h"
#include "game/features/FeaturesLimitMgr.h"
#include "game/features/MissionMgr.h"
#include "game/features/RateMgr.h"
#include "game/features/ShopMgr.h"
#include "game/features/SpinMgr.h"
#include "game/features/StatsMgr.h"
#include "game/features/TipMgr.h"
#include "game/features/UpgradeMgr.h"
#include "game/scene/CameraViewMgr.h"
#include "game/scene/ProductBody.h"
#include "game/scene/DisplayHelpers.h"
#include "game/scene/FactoryViewMgr.h"
#include "game/scene/MainScreen.h"
#include "game/scene/Weapons.h"
#include "game/ui/MsgTipWindow.h"
#include "game/services/QnSDKBundleBehaviour.h"

namespace game {

float CanvasMatchFor(int width, int height, float authored) {
  if (width == 750 && height == 1334) return 0.0f;
  if (width == 1242 && (height == 2688 || height == 2208)) return 0.3f;
  if (width == 2048 && height == 2732) return 1.0f;
  // Wider than the portrait layout (a desktop window, full screen on a
  // landscape monitor): matching the width would scale the 1334-unit height
  // past the screen's top and bottom. Matching the height keeps the whole
  // layout on screen, with room to spare at the sides.
  if (height > 0 && static_cast<float>(width) / static_cast<float>(height) > 0.75f) return 1.0f;
  return authored;
}

Launch& StartGame() {
  StartSdkBundle();
  Launch& launch = Launch::Instance();
  // The bootstrap's tick moves the model; the interface and the scene step
  // after it in the same frame, so they show this frame's numbers.
  Game& game = Game::Current();
  game.Ui().GetNode()->SetAsLastSibling();
  game.MainCamera().GetNode()->SetAsLastSibling();
  return launch;
}

void Launch::OnAwake() {
  Log::Info(" Launch Awake Begin......");
  Log::Info(" QnFrameWork Version:0.2.1");
  Log::Info(" Factory Version:1.1.7");
  // Every number the game prints or reads uses "." and ",", whatever the
  // device language: the game's own formatting is en-US, and the C and C++
  // libraries are held to the classic locale for anything else.
  std::locale::global(std::locale::classic());
  engine::Node* node = GetNode();
  if (!node->GetComponent<CoDelegator>()) node->AddComponent<CoDelegator>();
  if (!node->GetComponent<SoundMgr>()) node->AddComponent<SoundMgr>();
  Game::Current().SetScreenSleep(false);
  node->SetPersistent(true);
}

void Launch::Start() { CoDelegator::Instance().Coroutine(InitClient(), "InitClient"); }

engine::Routine Launch::InitClient() {
  RefDataMgr::Instance().InitBasic();
  RegisterMainScreen();
  RegisterDisplayHelpers(LocalAssetMgr::Instance());
  RegisterSceneBehaviours(LocalAssetMgr::Instance().Registry());
  GameStateMgr::Instance().SwitchState(GameState::Loading);
  co_await CoDelegator::Instance().Coroutine(RefDataMgr::Instance().Init());
  // A game built on tables it cannot run on would open and never earn; it
  // stops here, before any manager starts, and says which cell is at fault.
  if (const std::optional<TableFault> fault = CheckTables()) {
    startFailure_ = "The game data is broken: " + fault->Text();
    Log::Error(*startFailure_);
    co_return;
  }
  InitLogic();
}

void Launch::InitLogic() {
  // The one start-up order of the managers.
  SettingsMgr::Instance().Init();
  ObjectPool::Instance().Init();
  BattleMgr::Instance().Init();
  GradeMgr::Instance().Init();
  CurrencyMgr::Instance().Init();
  MissionMgr::Instance().Init();
  CEOMgr::Instance().Init();
  UpgradeMgr::Instance().Init();
  AchievementMgr::Instance().Init();
  BoostMgr::Instance().Init();
  ShopMgr::Instance().Init();
  SpinMgr::Instance().Init();
  // The switches are read a second time here; they hold the same two values.
  SettingsMgr::Instance().Init();
  OfflineMgr::Instance().Init();
  FactoryMgr::Instance().Init();
  RateMgr::Instance().Init();
  TimeMgr::Instance().Init();
  TipMgr::Instance().Init();
  MiniProMgr::Instance().Init();
  // The gates read the first factory's floors, so they come after the factories.
  FeaturesLimitMgr::Instance().Init();
  StatsMgr::Instance().Init();
  InitView();
  SetScale();
  GameStateMgr::Instance().SwitchState(GameState::Main);
  Game::Current().Store().BeforeCommit([this] {
    if (progressSaveTime_ >= kProgressRideAfter) SaveProgress();
  });
  Send::SendMsg(SendType::CameraStopFloor, MakeArgs(std::int32_t{0}));
  started_ = true;
}

void Launch::InitView() {
  Game& game = Game::Current();
  game.Ui().SetSpriteSizeLookup(LocalAssetMgr::Instance().SpriteSizes());
  if (game.SceneOn()) {
    // The production scene starts here: its layers are the world's from the
    // start (Game); the scene manager shows the current factory, and the
    // camera's controller comes last and takes the camera's authored place
    // as its own.
    FactoryViewMgr::Instance().Init();
    CameraViewMgr::Instance().Init();
    PrewarmPieces();
    PrewarmProjectiles();
  }
  // With or without the scene, whatever reads the camera finds it resting
  // at the bottom of the tower, with no glide down to it at the start.
  engine::Node* camera = game.MainCamera().GetNode();
  camera->SetPosition(Game::kMainCameraHome - glm::vec3(0.0f, Game::kMainCameraRestDrop, 0.0f));
}

void Launch::SetScale() {
  engine::ui::UIRoot& root = Game::Current().Ui();
  const ScreenSize screen = Game::Current().Screen();
  using engine::ui::UILayer;
  constexpr std::array<UILayer, 4> kOrder{UILayer::Modal, UILayer::Normal, UILayer::System, UILayer::Tips};
  auto scalerOf = [&root](UILayer layer) {
    engine::Node* node = root.Layer(layer);
    return node ? node->GetComponent<engine::ui::CanvasScaler>() : nullptr;
  };
  if (!authoredMatch_) {
    authoredMatch_.emplace();
    for (std::size_t i = 0; i < kOrder.size(); ++i) {
      auto* scaler = scalerOf(kOrder[i]);
      (*authoredMatch_)[i] = scaler ? scaler->Match() : 0.0f;
    }
  }
  const SettingsMgr& settings = SettingsMgr::Instance();
  const float extra = static_cast<float>(settings.InterfaceScale()) / 100.0f;
  for (std::size_t i = 0; i < kOrder.size(); ++i) {
    if (auto* scaler = scalerOf(kOrder[i])) {
      scaler->SetMatch(CanvasMatchFor(screen.width, screen.height, (*authoredMatch_)[i]));
      scaler->SetMinCanvasSize(kMinCanvas);
      scaler->SetExtraScale(extra);
    }
  }
  scaledFor_ = screen;
  scaledRevision_ = settings.Revision();
}

void Launch::Update() {
  if (startFailure_) return;  // the managers never started
  UpdateSaveNotice();
  // The window was resized or went full screen: the layers match anew.
  if (started_) {
    const ScreenSize screen = Game::Current().Screen();
    // So does a change of the interface size (any option moves the
    // revision; setting the same scale again costs nothing visible).
    if (screen.width != scaledFor_.width || screen.height != scaledFor_.height ||
        SettingsMgr::Instance().Revision() != scaledRevision_) {
      SetScale();
    }
  }
  TimeMgr::Instance().Update(FactoryMgr::Instance().FactorysPerSecondIncome);
  if (BattleMgr::Instance().state != BattleState::Game) return;
  FactoryMgr::Instance().Update();
  BoostMgr::Instance().Update();
  TipMgr::Instance().Update();
  MiniProMgr::Instance().Update();
  UpdateProgressSave();
  UpdateView();
}

void Launch::UpdateProgressSave() {
  progressSaveTime_ += Game::Current().Clock().DeltaTime();
  // No commit came along in time: these writes call for the frame's own.
  if (progressSaveTime_ >= kProgressSavePeriod) SaveProgress();
}

void Launch::UpdateSaveNotice() {
  const bool failing = Game::Current().Store().SavingFails();
  if (failing && !savingFailed_) MsgTipWindow::ShowTip(kSavingFailedTip);
  savingFailed_ = failing;
}

void Launch::SaveProgress() {
  progressSaveTime_ = 0.0;
  FactoryMgr::Instance().SaveProgress();
  AchievementMgr::Instance().SaveProgress();
  BoostMgr::Instance().StampProgress();
  OfflineMgr::Instance().StampPlayTime();
  StatsMgr::Instance().SaveProgress();
}

void Launch::UpdateView() {
  if (!Game::Current().SceneOn()) return;
  // The production scene's views tick here, after the model's updates; the
  // camera last, after the views.
  FactoryViewMgr::Instance().Update();
  CameraViewMgr::Instance().Update();
}

void Launch::OnApplicationFocus(bool focus) {
  // Leaving stamps the offline clock, coming back pays for the time away.
  OfflineMgr::Instance().OnPause(!focus);
  if (!focus) SaveData();
}

void Launch::OnApplicationPause(bool pause) {
  if (pause) SaveData();
}

void Launch::OnApplicationQuit() {
  OfflineMgr::Instance().OnPause(true);
  SaveData();
}

void Launch::OnDestroy() {
  if (Game* game = Game::TryCurrent()) game->Store().BeforeCommit(nullptr);
  SingletonMonoBehavior<Launch>::OnDestroy();
}

void Launch::SaveData() { Send::SendMsg(SendType::SaveGame, {}); }

}  // namespace game
