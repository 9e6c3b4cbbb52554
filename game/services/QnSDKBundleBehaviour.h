#pragma once
// The bundle's start-up object: one scene object that survives scene changes.
// When it wakes it reads the bundle settings, starts the analytics layer and
// its play-time clock (QnSDKTime), then AdManager.Init(), which starts the ad
// adapter and its network.
//
// The bootstrap calls StartSdkBundle() before the game's managers start, so
// their first ad or event call finds the bundle running. Choose the ad network
// (AdsHandler::UseNetwork) before that call.
#include "game/core/Singleton.h"

namespace game {

class QnSDKBundleBehaviour : public SingletonMonoBehavior<QnSDKBundleBehaviour> {
 public:
  static constexpr const char* kTypeName = "QnSDKBundleBehaviour";

 protected:
  void OnAwake() override;
};

// Creates the start-up object of the current Game (once; later calls return
// the same one).
QnSDKBundleBehaviour& StartSdkBundle();

}  // namespace game
