#pragma once
// A number that writes itself to the save store on every change. It is named
// by a text `str` and a sub-index `bh`, so one text can serve a row of like
// values; the two make its save key "BASEDATANUM{str}_{bh}". The value is kept
// as the general number text (15 significant digits, 1.5E+20).
//
// Every saved value is made, then LoadData() is called once before use: only
// LoadData() builds the key, and until it has, writes stay in memory (as they
// always do when `Memory` is false).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace game {

class BaseData {
 public:
  BaseData(std::string str, std::string InitNum, std::int32_t bh = 0, bool Memory = true);
  virtual ~BaseData() = default;

  // Reads the saved value (default `InitNum`); nothing when `Memory` is false.
  virtual void LoadData();
  // value += num, saved.
  virtual void AddNum(double num);
  // AddNum(num), then `action` when one is given.
  virtual void AddNum(double num, const std::function<void()>& action);

  // An addition that is never saved; some reads include it.
  void AddVirtualNum(double num) { virtualNum += num; }
  // Value and virtual addition back to 0; "0" is saved.
  void Reset();

  double BaseDataNum() const { return m_BaseDataNum; }
  void SetBaseDataNum(double value);

  std::int32_t bh;
  std::string str;
  std::string BASEDATANUM;  // the save key, empty until LoadData() builds it
  std::string InitNum;
  bool Memory;
  double virtualNum = 0.0;

 protected:
  // The number stored under `key`, reading `defText` when nothing is.
  // Empty text is 0; text that does not parse is 0 with an error log.
  static double ReadNumber(std::string_view key, std::string_view defText);

  double m_BaseDataNum = 0.0;
};

}  // namespace game
