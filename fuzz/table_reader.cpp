// Any bytes as a table text: the reader, then one record type's columns.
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
#include "fuzz/QuietGame.h"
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

// Records are filed in the quiet Game's tables; every table is emptied after
// each input, so nothing grows from one to the next.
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

// The language texts are read back through their own rules.
void LoadLanguage(const TableRows& rows) {
  auto& language = RefLanguage::cacheMap();
  D2TableMgr::LoadByTable(language, rows);
  for (const auto& [key, record] : language) {
    (void)record;
    RefLanguage::GetValueParam(key, {"a", "b"});
  }
  language.Clear();
}

using Loader = void (*)(const TableRows&);
constexpr Loader kLoaders[] = {
    Load<RefWorld>,    Load<RefMap>,     Load<RefFloor>,      Load<RefProduct>,  Load<RefUnits>,
    Load<RefUpgrade>,  Load<RefBoost>,   Load<RefCEO>,        Load<RefCEOSkill>, Load<RefMission>,
    Load<RefAchievement>, Load<RefShop>, Load<RefSpin>,       Load<RefTipNews>,  Load<RefTipGift>,
    Load<RefTipGuide>, Load<RefFuzzKind>, LoadLanguage,
};

}  // namespace

// The first byte picks the record type the rows are filed as; the rest is the
// table text. One type an input keeps each run short, and every type still
// sees every kind of text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)fuzz::QuietGame();
  if (size == 0) return 0;
  const Loader load = kLoaders[data[0] % std::size(kLoaders)];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  load(D2TableMgr::LoadTableByText("fuzz", text, 2, 3));
  return 0;
}
