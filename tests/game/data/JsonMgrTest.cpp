// The remote configuration: saved switches, documents that override them,
// experiment groups, and documents that are turned away whole.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/LocalSave.h"
#include "game/data/JsonInfo.h"
#include "game/data/JsonMgr.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

// Drives the JsonMgr singleton through whole runs of the game and checks the values it holds, the
// texts it saves and the lines it logs. A run is one Game on a temporary folder. Start calls Init
// with a counting callback; after that a test hands over documents through ReadyJson or
// ReadyJsonTimeOut, or single values through CoverData. Restart keeps the folder, so saved values
// can be read back, while FreshDevice replaces it. A saved group name must be written before
// Start, because Init takes it up.
class JsonMgrTest : public ::testing::Test {
 protected:
  JsonMgr& Mgr() { return JsonMgr::Instance(); }
  const JsonInfo& Info() { return Mgr().GetJsonInfo(); }
  void Start() {
    // The callback counts into the fixture, and neither Start nor FreshDevice sets the counter
    // back, so tests that loop over devices clear it themselves.
    Mgr().Init([this] { ++callbacks; });
  }
  // Ends this run and starts the next one on the same save folder.
  void Restart() {
    // Assignment alone would build the new Game while the old one still lives, because the right
    // side runs first. The reset keeps the two runs apart.
    g.reset();
    g = test::MakeGame(dir->Path());
  }
  // Ends this run and starts on a device that has never run the game.
  void FreshDevice() {
    // The Game goes before its folder does, so it never outlives the path it was given.
    g.reset();
    dir = std::make_unique<test::TempDir>();
    g = test::MakeGame(dir->Path());
  }
  // The text may be just a part of the logged line. Counts start over with each new Game, so cases
  // that share a Game have to compare against an earlier count.
  std::size_t Logged(std::string_view text) const { return g->Log().Count(text); }
  static std::string Saved(std::string_view path) {
    // The fallback tells a key that was never written from one saved with an empty text.
    return LocalSave::GetString(JsonMgr::GetSaveKey(path), "<absent>");
  }
  // Every text the manager keeps, to tell that nothing changed.
  static std::map<std::string, std::string> SavedState() {
    std::map<std::string, std::string> state;
    for (const JsonInfoField& field : JsonInfoFields()) {
      const std::string path = "DefaultValues." + std::string(field.name);
      state[path] = Saved(path);
    }
    state["JoinABTName"] = LocalSave::GetString("JoinABTName", "<absent>");
    return state;
  }

  // Held by pointer so that FreshDevice can swap the folder, and declared before g so that the
  // folder is there first and goes last.
  std::unique_ptr<test::TempDir> dir = std::make_unique<test::TempDir>();
  std::unique_ptr<Game> g = test::MakeGame(dir->Path());
  int callbacks = 0;
};

TEST_F(JsonMgrTest, InitOnANewDeviceSavesTheBuiltInDefaults) {
  Start();
  // A default-constructed JsonInfo carries the built-in values, so it serves as the expected
  // result.
  const JsonInfo built;
  EXPECT_EQ(Info().AB_test_users, built.AB_test_users);
  EXPECT_EQ(Info().tip_enable, built.tip_enable);
  EXPECT_EQ(Info().ad_reward_mul, 0.666f);
  EXPECT_EQ(Mgr().JoinABTName(), "");
  EXPECT_FALSE(Mgr().IsJsonRead());
  // An undecided player has no saved name at all, which differs from the saved "Null" of a player
  // who was turned away.
  EXPECT_FALSE(LocalSave::HasKey("JoinABTName"));

  EXPECT_EQ(Saved("DefaultValues.AB_test_users"), "100");
  // Built-in switches are saved in lower case, while a JSON boolean from a document is saved as
  // "True" or "False". The spelling therefore shows which of the two wrote the text last.
  EXPECT_EQ(Saved("DefaultValues.check_internet"), "false");
  EXPECT_EQ(Saved("DefaultValues.floor_unlock_cost_mul"), "1");
  EXPECT_EQ(Saved("DefaultValues.ad_reward_mul"), "0.666");
  // Spells the save key out instead of asking GetSaveKey, which pins its stored form: the path
  // followed by "_CurKey". If that form changed, values saved under the old keys would no longer
  // be found.
  EXPECT_EQ(LocalSave::GetString("DefaultValues.tip_enable_CurKey"), "true");
  EXPECT_EQ(Mgr().GetValue("DefaultValues.new_map_enable"), "true");
  EXPECT_EQ(Mgr().GetValue("DefaultValues.not_a_switch"), "");
  // This number has to be raised or lowered whenever a field joins or leaves the JsonInfoFields
  // list.
  EXPECT_EQ(JsonInfoFields().size(), 21u);
  EXPECT_EQ(Logged("Can't find key"), 0u);
}

TEST_F(JsonMgrTest, DocumentDefaultsAreAppliedSavedAndRestoredByTheNextInit) {
  Start();
  ASSERT_TRUE(Mgr().ReadyJson(R"({"DefaultValues":{"tip_enable":false,"ad_reward_mul":0.5,"reborn_enable":"TRUE"}})"));
  EXPECT_EQ(Logged("【JsonMgr】Read"), 1u);
  EXPECT_FALSE(Info().tip_enable);
  EXPECT_EQ(Info().ad_reward_mul, 0.5f);
  EXPECT_TRUE(Info().reborn_enable);
  EXPECT_EQ(Saved("DefaultValues.tip_enable"), "False");
  EXPECT_EQ(Saved("DefaultValues.ad_reward_mul"), "0.5");
  // A JSON text is saved as it was written, whereas the JSON boolean false above became "False".
  EXPECT_EQ(Saved("DefaultValues.reborn_enable"), "TRUE");

  Restart();
  // This time Init finds saved texts and restores them instead of the defaults. It has to parse
  // "False" and "TRUE" alike, so reading a switch cannot depend on case.
  Mgr().Init();
  EXPECT_FALSE(Info().tip_enable);
  EXPECT_EQ(Info().ad_reward_mul, 0.5f);
  EXPECT_TRUE(Info().reborn_enable);
}

TEST_F(JsonMgrTest, CoverDataParsesByTheFieldsType) {
  Start();
  struct Case {
    const char* key;
    const char* value;
    bool saved;
  };
  // Each case starts from the built-in defaults.
  const std::vector<Case> cases = {
      {"DefaultValues.tip_enable", "FALSE", true},    {"DefaultValues.tip_enable", "fAlSe", true},
      {"DefaultValues.tip_enable", "no", false},      {"DefaultValues.tip_enable", "", false},
      {"DefaultValues.tip_enable", " false ", true},  {"DefaultValues.ad_reward_mul", "abc", false},
      {"DefaultValues.ad_reward_mul", "", false},     {"DefaultValues.ad_reward_mul", "1,250.5", true},
      {"DefaultValues.ad_reward_mul", "1e39", false},  // beyond a float
      {"DefaultValues.AB_test_users", " 7 ", true},   {"tip_enable", "false", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = '" + c.value + "'");
    FreshDevice();
    Start();
    // A bare name such as tip_enable is saved under the full path, so the expected path gets the
    // prefix that the key lacks.
    const std::string path = c.key[0] == 'D' ? c.key : std::string("DefaultValues.") + c.key;
    const std::string before = Saved(path);
    Mgr().CoverData(c.key, c.value);
    // An accepted text is saved exactly as given: " 7 " keeps its spaces although the field
    // becomes 7. A refused text leaves the earlier one in place.
    EXPECT_EQ(Saved(path), c.saved ? c.value : before);
  }
  FreshDevice();
  Start();
  Mgr().CoverData("DefaultValues.ad_reward_mul", "abc");
  EXPECT_EQ(Info().ad_reward_mul, 0.666f);
  Mgr().CoverData("DefaultValues.ad_reward_mul", "1,250.5");
  // The comma is read as a thousands separator, giving 1250.5.
  EXPECT_EQ(Info().ad_reward_mul, 1250.5f);
  Mgr().CoverData("DefaultValues.tip_enable", "fAlSe");
  EXPECT_FALSE(Info().tip_enable);
  Mgr().CoverData("DefaultValues.tip_enable", "yes");
  // The built-in value is true and the call before set false, so a refused text leaves the current
  // value alone and does not bring the default back.
  EXPECT_FALSE(Info().tip_enable);
  Mgr().CoverData("DefaultValues.AB_test_users", " 7 ");
  EXPECT_EQ(Info().AB_test_users, 7.0f);
}

TEST_F(JsonMgrTest, NamesWithoutAFieldAreLoggedAndPanelSizeIsPassedOver) {
  Start();
  Mgr().CoverData("DefaultValues.ios_fs", "1");
  Mgr().CoverData("DefaultValues.panel_size", "2");
  Mgr().CoverData("ABtests.b.tip_enable", "false");  // a path outside "DefaultValues" names no field
  // The log shows the name with "DefaultValues." taken off. The ABtests path has no such part and
  // is logged whole.
  EXPECT_EQ(Logged("Can't find key: ios_fs"), 1u);
  EXPECT_EQ(Logged("panel_size"), 0u);
  EXPECT_EQ(Logged("Can't find key: ABtests.b.tip_enable"), 1u);
  // A value without a field is not saved either, whether its name was logged or passed over in
  // silence.
  EXPECT_FALSE(LocalSave::HasKey(JsonMgr::GetSaveKey("DefaultValues.ios_fs")));
  EXPECT_FALSE(LocalSave::HasKey(JsonMgr::GetSaveKey("DefaultValues.panel_size")));
  EXPECT_TRUE(Info().tip_enable);
}

TEST_F(JsonMgrTest, DocumentValuesBecomeTextsAsTheirJsonTypeReads) {
  Start();
  ASSERT_TRUE(Mgr().ReadyJson(R"({"DefaultValues":{
      "AB_test_users": 40, "floor_unlock_cost_mul": 2.0, "ad_reward_mul": "0.25",
      "tip_enable": null, "new_balance": [false], "features_limit_enable": {"x":1},
      "check_internet": true, "unknown_switch": 1}})"));
  EXPECT_EQ(Saved("DefaultValues.AB_test_users"), "40");
  // The number 2.0 is saved without its fraction, as "2".
  EXPECT_EQ(Saved("DefaultValues.floor_unlock_cost_mul"), "2");
  EXPECT_EQ(Saved("DefaultValues.ad_reward_mul"), "0.25");
  EXPECT_EQ(Saved("DefaultValues.check_internet"), "True");
  EXPECT_EQ(Info().AB_test_users, 40.0f);
  EXPECT_EQ(Info().floor_unlock_cost_mul, 2.0f);
  EXPECT_TRUE(Info().check_internet);
  // Null and containers are no switch values: skipped.
  EXPECT_EQ(Saved("DefaultValues.tip_enable"), "true");
  EXPECT_EQ(Saved("DefaultValues.new_balance"), "true");
  EXPECT_EQ(Saved("DefaultValues.features_limit_enable"), "true");
  EXPECT_EQ(Logged("Can't find key: unknown_switch"), 1u);
}

TEST_F(JsonMgrTest, EverySpellingOfANameIsAppliedInDocumentOrderAndSavedForTheNextStart) {
  Start();
  // All these names reach tip_enable; the later one in the text wins,
  // whatever their alphabetical order, and is what the next start restores.
  ASSERT_TRUE(Mgr().ReadyJson(
      R"({"DefaultValues":{"tip_enable":false,"DefaultValues.tip_enable":true,"tipDefaultValues._enable":"TRUE"}})"));
  // Sorted by name, with capitals first, tip_enable and its false would come last. The result is
  // true because the values are applied in the order of the text.
  EXPECT_TRUE(Info().tip_enable);
  EXPECT_EQ(Saved("DefaultValues.tip_enable"), "TRUE");
  // The same two names in the opposite order give the opposite result, so no spelling takes
  // precedence over another.
  ASSERT_TRUE(Mgr().ReadyJson(R"({"DefaultValues":{"DefaultValues.tip_enable":true,"tip_enable":false}})"));
  EXPECT_FALSE(Info().tip_enable);
  Restart();
  Mgr().Init();
  EXPECT_FALSE(Info().tip_enable);
  // "DefaultValues." is removed wherever it occurs in a name, so "tipDefaultValues._enable" also
  // becomes tip_enable. The value is saved under that cleaned name alone; otherwise the next Init
  // would not find it.
  EXPECT_FALSE(LocalSave::HasKey(JsonMgr::GetSaveKey("DefaultValues.DefaultValues.tip_enable")));
  EXPECT_FALSE(LocalSave::HasKey(JsonMgr::GetSaveKey("DefaultValues.tipDefaultValues._enable")));
}

TEST_F(JsonMgrTest, ASavedGroupOverridesTheDefaults) {
  LocalSave::SetString("JoinABTName", "ABtests.b");
  Start();
  ASSERT_EQ(Mgr().JoinABTName(), "ABtests.b");
  ASSERT_TRUE(Mgr().ReadyJson(R"({
      "DefaultValues": {"tip_enable": false, "ad_reward_mul": 0.5},
      "ABtests": {"a": {"tip_enable": true, "ad_reward_mul": 9},
                  "b": {"ad_reward_mul": 0.75, "reborn_enable": true}},
      "ABTests": {"b": {"ad_reward_mul": 8}}})"));
  // The default sets 0.5 first and group b then overwrites it with 0.75. The 8 under "ABTests" is
  // not used, because the saved name begins with "ABtests".
  EXPECT_EQ(Info().ad_reward_mul, 0.75f);
  EXPECT_TRUE(Info().reborn_enable);
  EXPECT_FALSE(Info().tip_enable);  // group a is not the player's
  // Group values are saved under the paths of the defaults they replace, so the next start
  // restores them with no knowledge of groups.
  EXPECT_EQ(Saved("DefaultValues.ad_reward_mul"), "0.75");
  EXPECT_EQ(Saved("DefaultValues.reborn_enable"), "True");
  EXPECT_FALSE(LocalSave::HasKey(JsonMgr::GetSaveKey("ABtests.b.ad_reward_mul")));
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(Mgr().JoinABTName(), "ABtests.b");
}

TEST_F(JsonMgrTest, TheGroupsAreFoundUnderEitherSpelling) {
  struct Case {
    const char* name;
    const char* saved;
    const char* groups;
    float mul;
    int callbacks;
    bool warned;
  };
  const std::vector<Case> cases = {
      {"upper-case spelling", "ABTests.b", R"("ABTests":{"b":{"ad_reward_mul":3}})", 3.0f, 1, false},
      {"lower case first", "ABtests.b", R"("ABtests":{"b":{"ad_reward_mul":2}},"ABTests":{"b":{"ad_reward_mul":3}})",
       2.0f, 1, false},
      {"the name carries the spelling", "ABtests.b", R"("ABTests":{"b":{"ad_reward_mul":3}})", 0.5f, 1, false},
      {"no group of that name", "ABtests.z", R"("ABtests":{"b":{"ad_reward_mul":3}})", 0.5f, 1, false},
      {"groups that are no object", "ABtests.b", R"("ABtests":[{"ad_reward_mul":3}])", 0.5f, 1, false},
      {"no groups at all", "ABtests.b", R"("Other":{})", 0.5f, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshDevice();
    callbacks = 0;
    // Has to come after FreshDevice, whose new folder would not hold the name, and before Start,
    // whose Init reads it.
    LocalSave::SetString("JoinABTName", c.saved);
    Start();
    ASSERT_TRUE(Mgr().ReadyJson(std::string(R"({"DefaultValues":{"ad_reward_mul":0.5},)") + c.groups + "}"));
    EXPECT_EQ(Info().ad_reward_mul, c.mul);
    // The callback depends on an entry for groups being there under either spelling, not on
    // finding the player's own group: even an array in that place triggers it. With neither
    // spelling present there is a warning and no callback.
    EXPECT_EQ(callbacks, c.callbacks);
    EXPECT_EQ(Logged("JSON:Not Found---ABtests"), c.warned ? 1u : 0u);
  }
}

TEST_F(JsonMgrTest, PlayersOutsideTheExperimentsGetOnlyTheDefaults) {
  LocalSave::SetString("JoinABTName", "Null");
  Start();
  ASSERT_TRUE(Mgr().ReadyJson(R"({"DefaultValues":{"tip_enable":false},"ABtests":{"Null":{"tip_enable":true}}})"));
  // Only the default false arrives. The document has a group that is really called "Null", but the
  // saved "Null" marks a player outside the experiments and is not looked up as a group.
  EXPECT_FALSE(Info().tip_enable);
  EXPECT_EQ(callbacks, 0);
  // That line is logged when a draw turns a player away; this player was decided earlier, so no
  // draw takes place.
  EXPECT_EQ(Logged("can't Join"), 0u);
}

TEST_F(JsonMgrTest, TheAdmittedShareDecidesWhoJoinsOnTheirFirstDocument) {
  struct Case {
    const char* share;
    int lowest;  // of 300 undecided players, how many at least and at most
    int highest;
  };
  // A fixed seed makes the draws the same on every run; the bounds leave room
  // for any fair draw.
  const std::vector<Case> cases = {{"0", 300, 300}, {"100", 0, 0}, {"50", 110, 190}, {"99", 0, 12}};
  // A share of 50 turns away about 150 of 300 players and a share of 99 about 3, which is where
  // the bounds 110 to 190 and 0 to 12 are centred or start from.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.share);
    FreshDevice();
    callbacks = 0;
    Start();
    const std::string document =
        std::string(R"({"DefaultValues":{"AB_test_users":)") + c.share + R"(},"ABtests":{"g":{"tip_enable":false}}})";
    int excluded = 0;
    for (int player = 0; player < 300; ++player) {
      // An empty name makes the player undecided again, so one Game can stand for 300 players.
      Mgr().SetJoinABTName("");
      // The share is taken from the document being read. The built-in share is 100, yet with "0"
      // even the first player is turned away, so the defaults must be applied before the draw.
      ASSERT_TRUE(Mgr().ReadyJson(document));
      if (Mgr().JoinABTName() == "Null") {
        ++excluded;
        EXPECT_EQ(LocalSave::GetString("JoinABTName"), "Null");
      } else {
        EXPECT_EQ(Mgr().JoinABTName(), "");  // admitted, but no group is drawn
      }
    }
    EXPECT_GE(excluded, c.lowest);
    EXPECT_LE(excluded, c.highest);
    EXPECT_EQ(Logged("can't Join"), static_cast<std::size_t>(excluded));
    // Being turned away ends the reading before the group step, so each player adds either one
    // "can't Join" line or one callback.
    EXPECT_EQ(callbacks, 300 - excluded);  // the admitted reach the group step
    EXPECT_TRUE(Info().tip_enable);        // an undecided player never gets a group's values
  }
}

TEST_F(JsonMgrTest, ADecidedPlayerIsNotDrawnAgain) {
  LocalSave::SetString("JoinABTName", "ABtests.g");
  Start();
  for (int i = 0; i < 50; ++i) {
    // With a share of 0, a single draw would change the name to "Null". That it survives 50
    // documents shows that a saved name skips the draw.
    ASSERT_TRUE(Mgr().ReadyJson(R"({"DefaultValues":{"AB_test_users":0},"ABtests":{"g":{"tip_enable":false}}})"));
  }
  EXPECT_EQ(Mgr().JoinABTName(), "ABtests.g");
  EXPECT_FALSE(Info().tip_enable);
  EXPECT_EQ(callbacks, 50);
}

TEST_F(JsonMgrTest, RefusedDocumentsChangeNothing) {
  // The top object and 32 arrays inside it: 33 levels.
  const std::string deep33 =
      R"({"DefaultValues":{"tip_enable":false},"x":)" + std::string(32, '[') + std::string(32, ']') + "}";
  // At 200000 bytes this stays under the size limit of 262144, so the depth check is what must
  // refuse it. The arrays are never closed, yet the reason given is depth and not broken JSON.
  const std::string hostile = std::string(200000, '[');
  std::string big = R"({"DefaultValues":{"tip_enable":false}})";
  // Spaces after the object are valid JSON, so the padding leaves the size, one byte over the
  // limit, as the only reason to refuse.
  big += std::string(JsonMgr::MAX_DOCUMENT_BYTES + 1 - big.size(), ' ');
  struct Case {
    const char* name;
    std::string text;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"empty", "", "not JSON"},
      {"cut short", R"({"DefaultValues":{"tip_enable":false})", "not JSON"},
      {"trailing text", R"({"DefaultValues":{"tip_enable":false}} x)", "not JSON"},
      {"bad UTF-8", "{\"DefaultValues\":{\"tip_enable\":false},\"\xff\":1}", "not JSON"},
      {"an array", R"([{"DefaultValues":{"tip_enable":false}}])", "not a JSON object"},
      {"a number", "5", "not a JSON object"},
      {"a text", R"("{\"DefaultValues\":{}}")", "not a JSON object"},
      {"null", "null", "not a JSON object"},
      {"33 levels", deep33, "deeper than 32 levels"},
      {"an endless opening", hostile, "deeper than 32 levels"},
      {"one byte over 256 KiB", big, "more than 262144"},
  };
  // With a saved group, a document that got through would reach the group step and call back, so
  // the zero callbacks below mean something.
  LocalSave::SetString("JoinABTName", "ABtests.g");
  Start();
  const auto before = SavedState();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All the cases share one Game and its log keeps growing, so each case measures from the
    // counts it starts with.
    const std::size_t errors = g->Log().Count(engine::LogLevel::Error);
    const std::size_t reasons = Logged(c.why);
    EXPECT_FALSE(Mgr().ReadyJson(c.text));
    EXPECT_FALSE(Mgr().ReadyJsonTimeOut(c.text));
    // One error from ReadyJson and one from ReadyJsonTimeOut: both apply the same checks and log
    // the same reason.
    EXPECT_EQ(g->Log().Count(engine::LogLevel::Error), errors + 2);
    EXPECT_EQ(Logged(c.why), reasons + 2);
    EXPECT_TRUE(Info().tip_enable);
    EXPECT_EQ(SavedState(), before);
    EXPECT_EQ(callbacks, 0);
  }
}

TEST_F(JsonMgrTest, DocumentsAtTheLimitsAreRead) {
  Start();
  // The object counts as one level and the arrays as 31, which makes exactly 32.
  const std::string deep32 =
      R"({"DefaultValues":{"tip_enable":false},"x":)" + std::string(31, '[') + std::string(31, ']') + "}";
  EXPECT_TRUE(Mgr().ReadyJson(deep32));
  EXPECT_FALSE(Info().tip_enable);

  std::string full = R"({"DefaultValues":{"ad_reward_mul":2}})";
  full += std::string(JsonMgr::MAX_DOCUMENT_BYTES - full.size(), ' ');
  // 256 times 1024 bytes; a document of exactly this size is still accepted.
  ASSERT_EQ(full.size(), 262144u);
  EXPECT_TRUE(Mgr().ReadyJson(full));
  EXPECT_EQ(Info().ad_reward_mul, 2.0f);
  EXPECT_EQ(g->Log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(JsonMgrTest, DefaultsThatAreMissingOrNoObjectApplyNothing) {
  Start();
  EXPECT_TRUE(Mgr().ReadyJson(R"({"ABtests":{}})"));
  EXPECT_EQ(Logged("JSON:Not found value---DefaultValues"), 1u);
  EXPECT_EQ(callbacks, 1);  // the group step still runs
  // A "DefaultValues" entry of the wrong type is no reason to refuse the document: it supplies no
  // values, and the group step runs as before.
  EXPECT_TRUE(Mgr().ReadyJson(R"({"DefaultValues":[false],"ABtests":{}})"));
  EXPECT_TRUE(Mgr().ReadyJson(R"({"DefaultValues":"tip_enable","ABtests":{}})"));
  EXPECT_TRUE(Info().tip_enable);
  EXPECT_EQ(Saved("DefaultValues.tip_enable"), "true");
  EXPECT_EQ(callbacks, 3);
}

TEST_F(JsonMgrTest, TheLocalCopyAppliesOnlyItsAdEntries) {
  Start();
  ASSERT_TRUE(Mgr().ReadyJsonTimeOut(
      R"({"DefaultValues":{"tip_enable":false,"ios_fs":30},"ABtests":{"g":{"tip_enable":false}}})"));
  EXPECT_EQ(Logged("【JsonMgr】OutTime"), 1u);
  EXPECT_EQ(Logged("【JsonMgr】Read"), 0u);
  // The ios_fs entry is found and passed on as a setting, but JsonInfo has no field of that name,
  // so it ends in this line. The absent ios_rv is reported by the line below instead.
  EXPECT_EQ(Logged("Can't find key: ios_fs"), 1u);
  EXPECT_EQ(Logged("JSON:Not found value---ios_rv"), 1u);
  EXPECT_TRUE(Info().tip_enable);
  EXPECT_EQ(Saved("DefaultValues.tip_enable"), "true");
  EXPECT_EQ(callbacks, 0);
  // The local copy causes no draw, so the player stays undecided until a document comes through
  // ReadyJson.
  EXPECT_FALSE(LocalSave::HasKey("JoinABTName"));

  ASSERT_TRUE(Mgr().ReadyJsonTimeOut(R"({"Other":1})"));
  EXPECT_EQ(Logged("JSON:Not found value---ios_fs"), 1u);
  // The first copy already logged one of these; ios_fs was missing only from the second, so its
  // count is 1.
  EXPECT_EQ(Logged("JSON:Not found value---ios_rv"), 2u);
}

TEST_F(JsonMgrTest, TheCallbackMayStartTheManagerOver) {
  LocalSave::SetString("JoinABTName", "ABtests.g");
  int second = 0;
  std::string big(1000, 'x');  // a capture large enough to live on the heap
  Mgr().Init([this, &second, big] {
    ++callbacks;
    // Replaces the stored callback while that callback is still running. Its captures must stay
    // alive until it returns, which is why big is read only after this call.
    Mgr().Init([&second] { ++second; });
    EXPECT_EQ(big.size(), 1000u);
  });
  const std::string document = R"({"DefaultValues":{},"ABtests":{"g":{"tip_enable":false}}})";
  ASSERT_TRUE(Mgr().ReadyJson(document));
  ASSERT_TRUE(Mgr().ReadyJson(document));
  EXPECT_EQ(callbacks, 1);
  // The first document ran the original callback and the second ran its replacement, each once.
  EXPECT_EQ(second, 1);
}

// The reading half alone: no Game, no save, no log.
TEST(ConfigDocument, ReadsSettingsWithoutAGame) {
  // Holds because this is a plain TEST without the fixture, and the Games of earlier tests ended
  // with their fixtures.
  ASSERT_EQ(Game::TryCurrent(), nullptr);
  std::string refusal;
  const auto document = ConfigDocument::Read(
      R"({"DefaultValues":{"tip_enable":false,"ios_fs":30},"ABtests":{"a":{"ad_reward_mul":2},"b":[1]}})", refusal);
  ASSERT_TRUE(document);
  EXPECT_TRUE(refusal.empty());
  ASSERT_EQ(document->Defaults().size(), 2u);
  // Settings are listed in document order and carry the full path, while Default is asked by the
  // bare name.
  EXPECT_EQ(document->Defaults()[0].path, "DefaultValues.tip_enable");
  EXPECT_EQ(document->Defaults()[0].text, "False");
  EXPECT_EQ(document->Default("ios_fs")->text, "30");
  EXPECT_FALSE(document->Default("ios_rv"));
  // Group b is listed although its value is an array; only its contents are missing.
  EXPECT_EQ(document->GroupPaths(), (std::vector<std::string>{"ABtests.a", "ABtests.b"}));
  const auto group = document->Group("ABtests.a");
  ASSERT_TRUE(group);
  ASSERT_EQ(group->size(), 1u);
  // The path names the default to be overwritten and not the group, so group values can be applied
  // just as defaults are.
  EXPECT_EQ((*group)[0].path, "DefaultValues.ad_reward_mul");
  EXPECT_TRUE(document->Group("ABtests.b")->empty()) << "a group that is no object carries nothing";
  // A group that does not exist gives no result, unlike the present but empty list of group b.
  EXPECT_FALSE(document->Group("ABtests.c"));

  JsonInfo info;
  std::string name;
  EXPECT_EQ(ApplyConfigValue(info, "DefaultValues.tip_enable", "False", name), ConfigApply::Applied);
  // The bare field name comes back through the last argument.
  EXPECT_EQ(name, "tip_enable");
  EXPECT_FALSE(info.tip_enable);
  EXPECT_EQ(ApplyConfigValue(info, "DefaultValues.tip_enable", "maybe", name), ConfigApply::BadText);
  // The refused text leaves the false from the call before, not the built-in true.
  EXPECT_FALSE(info.tip_enable);
  EXPECT_EQ(ApplyConfigValue(info, "DefaultValues.ios_fs", "30", name), ConfigApply::UnknownName);
  EXPECT_EQ(ApplyConfigValue(info, "DefaultValues.panel_size", "3", name), ConfigApply::Passed);

  EXPECT_FALSE(ConfigDocument::Read("[1]", refusal));
  // The reason is handed back through the second argument, so reading needs no log.
  EXPECT_EQ(refusal, "【JsonMgr】Refused: the document is not a JSON object");
}

TEST_F(JsonMgrTest, CheckJTokenCallsBackOnlyForPresentTokens) {
  Start();
  int calls = 0;
  // The null pointer stands for an absent token. The log line uses the first argument and not the
  // path inside the token.
  Mgr().CheckJToken("absent", JToken{"DefaultValues.absent", nullptr}, [&](const JToken&) { ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Logged("JSON:Not found value---absent"), 1u);
  // No group is picked even when two are offered, which is why admitted players keep an empty name
  // in the share test.
  EXPECT_FALSE(Mgr().RandomAB({"ABtests.a", "ABtests.b"}).has_value());
}

}  // namespace
}  // namespace game
