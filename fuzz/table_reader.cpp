// Any bytes as a table text: the reader, then every record type's columns.
// Tables are outside input; nothing in them may crash, hang or read out of
// bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

#include "engine/base/Clock.h"
#include "engine/base/ScratchDir.h"
#include "game/core/Game.h"
#include "game/data/D2TableMgr.h"
#include "game/data/RefRecords.h"

namespace {

using namespace game;

// A record keyed by an enumeration, the one kind of key whose text can fail.
class RefFuzzKind : public RefRecord<RefFuzzKind, RewardType> {
 public:
  static constexpr std::string_view kTypeName = "RefFuzzKind";
  std::int32_t Value = 0;
  std::string_view GetFirstKeyName() const override { return "Kind"; }
  void LoadByLine(const TableRow& value, std::int32_t lineNo) override {
    RefBase::LoadByLine(value, lineNo);
    Value = GetInt("Value");
  }
};


// A fresh Game for each input on one save folder. The logger keeps every
// line it is given, so a Game kept across inputs would grow without end, and
// each input leaving memory behind sends libFuzzer into a full leak scan.
std::unique_ptr<Game> MakeGame(const std::filesystem::path& dir) { return Game::Headless({dir, dir}); }

template <class T>
void Load(const TableRows& rows) {
  auto& table = T::cacheMap();
  D2TableMgr::LoadByTable(table, rows);
  // Walk what was filed, so a record left half-made would be touched.
  for (const auto& [key, record] : table) {
    if (table.Find(key) != &record) std::abort();
  }
  table.Clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::ScratchDir dir;
  const std::unique_ptr<Game> g = MakeGame(dir.Path());
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TableRows rows = D2TableMgr::LoadTableByText("fuzz", text, 2, 3);

  Load<RefWorld>(rows);
  Load<RefMap>(rows);
  Load<RefFloor>(rows);
  Load<RefProduct>(rows);
  Load<RefUnits>(rows);
  Load<RefUpgrade>(rows);
  Load<RefBoost>(rows);
  Load<RefCEO>(rows);
  Load<RefCEOSkill>(rows);
  Load<RefMission>(rows);
  Load<RefAchievement>(rows);
  Load<RefShop>(rows);
  Load<RefSpin>(rows);
  Load<RefTipNews>(rows);
  Load<RefTipGift>(rows);
  Load<RefTipGuide>(rows);
  Load<RefFuzzKind>(rows);

  // The language texts are read back through their own rules.
  auto& language = RefLanguage::cacheMap();
  D2TableMgr::LoadByTable(language, rows);
  for (const auto& [key, record] : language) {
    (void)record;
    RefLanguage::GetValueParam(key, {"a", "b"});
  }
  language.Clear();
  return 0;
}
