#pragma once
// CEOs and their skills. The economy asks for the summed addition of one
// skill kind and applies it as a factor 1 + addition (or extra away minutes).
// Until CEOs can be hired, no skill adds anything.
#include "game/core/Singleton.h"
#include "game/data/Enums.h"

namespace game {

class CEOMgr : public Singleton<CEOMgr> {
 public:
  void Init() {}
  // The summed addition of `type`; 0 for a kind no skill has.
  float GetTypeAddition(CEOSkillType type) const;
};

}  // namespace game
