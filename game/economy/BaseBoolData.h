#pragma once
// A saved flag under "BASEBOOL" followed by its name.
#include <string>
#include <string_view>

namespace game {

class BaseBoolData {
 public:
  BaseBoolData(std::string str, bool StartValue);

  // Reads the flag (default StartValue).
  void LoadData();

  bool BaseBool() const { return m_BaseBool; }
  // Sets and saves (once LoadData() has built the key).
  void SetBaseBool(bool value);

  std::string str;
  bool StartValue;
  std::string BASEBOOL;  // the save key, empty until LoadData() builds it
  std::string BASEBOOL_;

 private:
  bool m_BaseBool = false;
};

}  // namespace game
