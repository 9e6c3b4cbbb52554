#pragma once
// A marker in an unlock chain: hidden, shown but locked, or open. Opening a
// marker shows the markers after it (locked), so a row of areas appears one
// at a time. Saved under "UNLOCKDATA{str}_{bh}" as the state's number.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

enum class UnLockCdt : std::int32_t {
  None = 0,    // hidden
  Lock = 1,    // shown but locked
  UnLock = 2,  // open
};

class BaseUnLockData {
 public:
  BaseUnLockData(std::string str, std::int32_t bh);
  virtual ~BaseUnLockData() = default;
  BaseUnLockData(const BaseUnLockData&) = delete;
  BaseUnLockData& operator=(const BaseUnLockData&) = delete;

  // LoadData(UnLockCdt::None).
  virtual void LoadData();
  // Builds the key and reads the state, `unLockCdt` when none is saved.
  virtual void LoadData(UnLockCdt unLockCdt);
  // A marker this one shows when it opens. The owner of the chain keeps
  // every marker alive as long as the chain is used; null is ignored.
  virtual void SetNext(BaseUnLockData* next);
  virtual void Reset();
  virtual void LockThis();
  // Opens this marker and locks every next one in the order they were
  // added. A next marker that was open already is locked again: chains link
  // only markers that are not open yet.
  virtual void UnLockThis();

  UnLockCdt UnLockData() const { return m_UnLockData; }
  // Sets and saves (once LoadData() has built the key).
  void SetUnLockData(UnLockCdt value);

  std::int32_t bh;
  std::string str;
  std::string UNLOCKDATA;  // the save key, empty until LoadData() builds it
  std::vector<BaseUnLockData*> baseUnLockDataNexts;

 private:
  UnLockCdt m_UnLockData = UnLockCdt::None;
};

}  // namespace game
