#include "game/services/QnSDKBundleBehaviour.h"

#include "game/core/Log.h"
#include "game/services/AdManager.h"
#include "game/services/QnSDKTime.h"
#include "game/services/SDKBundle.h"

namespace game {

void QnSDKBundleBehaviour::OnAwake() {
  engine::Node* node = GetNode();
  node->SetPersistent(true);
  SDKBundle::LoadSettings();
  SDKBundle::StartAnalytics();
  if (!node->GetComponent<QnSDKTime>()) node->AddComponent<QnSDKTime>();
  AdManager::Instance().Init();
  Log::Info("QnSDKBundle started");
}

QnSDKBundleBehaviour& StartSdkBundle() { return QnSDKBundleBehaviour::Instance(); }

}  // namespace game
