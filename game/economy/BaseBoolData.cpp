#include "game/economy/BaseBoolData.h"

#include <utility>

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"

namespace game {

BaseBoolData::BaseBoolData(std::string str_, bool StartValue_)
    : str(std::move(str_)), StartValue(StartValue_), BASEBOOL_("BASEBOOL") {}

void BaseBoolData::LoadData() {
  BASEBOOL = SaveKeys::BaseBool(str);
  m_BaseBool = LocalSave::GetBool(BASEBOOL, StartValue);
}

void BaseBoolData::SetBaseBool(bool value) {
  m_BaseBool = value;
  if (!BASEBOOL.empty()) LocalSave::SetBool(BASEBOOL, value);
}

}  // namespace game
