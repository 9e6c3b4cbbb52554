#pragma once
// The bookkeeping of the mini pieces products break into: the pieces in
// flight, a gate that lets at most one piece reach the money pile every
// 0.05 s, the count of arrivals (every fifth adds a bill to the pile), and
// the voxel models a product can look like.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/Send.h"
#include "game/core/Singleton.h"

namespace game {

// A mini piece in the scene.
class IMiniMonoCtrl {
 public:
  virtual ~IMiniMonoCtrl() = default;
  // Back to the object pool.
  virtual void Recycle() = 0;
};

class MiniProMgr : public Singleton<MiniProMgr> {
 public:
  MiniProMgr();

  float time = 0.0f;
  float minTime = 0.05f;
  bool CanAdd = true;
  std::vector<IMiniMonoCtrl*> miniMonoCtrls;
  std::vector<std::string> miniName;
  std::int32_t recmini = 0;
  std::int32_t recminiMax = 5;

  void Init();
  // Each frame: reopens the gate once 0.05 s have been counted.
  void Update();
  // Takes the gate when it is open.
  bool JudgeFollow();
  void Add(IMiniMonoCtrl* piece);
  void Remove(IMiniMonoCtrl* piece);
  // One piece reached the pile.
  void AddRecMini();
  std::string GetRandomName() const;

 private:
  void OnRecycleMini(const MsgArgs& args);
};

}  // namespace game
