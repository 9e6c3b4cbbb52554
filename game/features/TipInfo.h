#pragma once
// The bases of the tip bubbles (see TipMgr): one TipInfo per table row, and
// one TipGroup per kind that decides when one of its tips comes out.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/Send.h"
#include "game/data/Enums.h"

namespace game {

enum class TipType : std::int32_t { Guide = 0, News = 1, Gift = 2 };

CW_ENUM_NAMES(TipType, {Guide, "Guide"}, {News, "News"}, {Gift, "Gift"})

class TipInfo {
 public:
  virtual ~TipInfo() = default;

  TipType tipType = TipType::Guide;
  bool canUse = true;

  void Init(TipType type) { tipType = type; }

  virtual void Use() { canUse = false; }
  // The tip's window has closed: the tip goes back to its group.
  virtual void Recycle() { canUse = true; }
  virtual void m_Update() {}
  virtual void Reset() { canUse = true; }
  // The sprite of its button (isBtnIcon) or of its window, from the "UI" set.
  virtual std::string GetIconStr(bool isBtnIcon, std::int32_t factoryID) const;
  virtual bool IsCanReset() const { return false; }
  virtual bool IsShowTip() const { return canUse; }
  // The player pressed its button.
  virtual void Click() {}

 protected:
  TipInfo() = default;
};

// A tip the player reads (news, guides): how often it was read and whether
// it may still be shown, both stored under its own two keys at every write.
// Read at most twice in the life of a save; the first read of an item
// announces `firstReadMsg`, so its group can bring back the others.
class ReadTipInfo : public TipInfo {
 public:
  std::int32_t ShowCount() const { return m_showCount; }
  void SetShowCount(std::int32_t value);
  bool IsShow() const { return m_isShow; }
  void SetIsShow(bool value);

  bool IsCanReset() const override { return m_showCount < 2; }
  bool IsShowTip() const override { return m_isShow; }
  void Click() override;

  std::int32_t m_showCount = 0;
  bool m_isShow = true;

 protected:
  ReadTipInfo(std::string countKey, std::string showKey, SendType firstReadMsg)
      : countKey_(std::move(countKey)), showKey_(std::move(showKey)), firstReadMsg_(firstReadMsg) {}
  // The stored values (0 and true when absent).
  void LoadSaved(TipType type);

 private:
  std::string countKey_;
  std::string showKey_;
  SendType firstReadMsg_;
};

class TipGroup {
 public:
  virtual ~TipGroup() = default;

  // The tips of the group in table order.
  std::vector<std::unique_ptr<TipInfo>> infoList;
  // Tips of the group now out, on a button or in an open window.
  std::int32_t curShowCount = 0;
  std::int32_t maxShowCount = 2;

  virtual void Init() {
    InitDic();
    InitMsg();
  }
  virtual void Clear() { ClearMsg(); }
  // Each group adds its subscriptions to the list; clearing it ends them all.
  virtual void InitMsg() {}
  void ClearMsg() { subscriptions_.Clear(); }
  virtual void InitDic() {}
  virtual void m_Update() {}
  virtual void RandomTip() {}
  virtual void ChangeShowCount(std::int32_t count) { curShowCount += count; }

 protected:
  TipGroup() = default;

  Subscriptions subscriptions_;
};

// The frame's duration, which every tip timer counts in.
float TipFrameTime();

}  // namespace game
