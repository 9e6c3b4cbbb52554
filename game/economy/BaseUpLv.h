#pragma once
// A saved level with a top level: the value is the level and BaseNumMax the
// top. It has a key of its own, "BASEUPLV{str}_{bh}", and a level never saved
// is 0 whatever `InitNum` says.
#include <cstdint>
#include <string>

#include "game/economy/BaseLimitUpperData.h"

namespace game {

class BaseUpLv : public BaseLimitUpperData {
 public:
  BaseUpLv(double BaseNumMax, std::string str, std::string InitNum, std::int32_t bh = 0, bool Memory = true);

  // Keeps the level key in BASEDATANUM, so every inherited write goes there.
  void LoadData() override;

  bool JudgeLvMax() const { return m_BaseDataNum >= BaseNumMax; }
  // One level up, saved. The top is not checked here: callers ask
  // JudgeLvMax() first.
  virtual void UpLv();
};

}  // namespace game
