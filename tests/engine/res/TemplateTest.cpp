/*
 * Turns JSON templates, from fixture files and from inline text, into node trees and checks the
 * trees, the cache and the logged faults. Template::Parse asks a ComponentRegistry for the builder
 * of each component type, so types must be registered before a text that uses them is parsed.
 * TemplateLibrary finds the files through Resources and keeps what parsed well; Instantiate then
 * makes an independent tree per call. Faults end up as lines in the Logger, which is why many
 * tests count its lines before and after a step.
 */
#include "engine/res/Template.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/res/Resources.h"
#include "engine/res/TemplateTypes.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Effects.h"
#include "tests/support/TestGame.h"

namespace {

namespace fs = std::filesystem;
using engine::ComponentBuilder;
using engine::ComponentFields;
using engine::Node;
using nlohmann::json;

// A component of the tests: its fields, the node its "target" path found
// when it was built, and the parent its node had at Awake.
class Probe : public engine::Component {
 public:
  Probe(std::string l, int c, Node* t) : label(std::move(l)), count(c), target(t) {}
  // Records the parent at this very moment. Looking at it after Instantiate has returned could not
  // tell whether the instance was attached before or after Awake ran.
  void Awake() override { parentAtAwake = GetNode()->Parent(); }
  std::string label;
  int count;
  Node* target;
  Node* parentAtAwake = nullptr;
};

// Works in two steps: the fields are read here, once, and the returned builder runs for each
// instance. The lambda copies label, count and target because f is only a reference, which need
// not live until then. The target path is looked up from the node being built, so each instance
// finds a node of its own tree; with no path the target is null.
ComponentBuilder ProbeFactory(ComponentFields& f) {
  std::string label = f.String("label");
  const int count = f.Int("count", 0);
  std::string target = f.String("target");
  return [=](Node& node) { node.AddComponent<Probe>(label, count, target.empty() ? nullptr : node.Find(target)); };
}

// Each axis may differ by less than 1e-4. Positions under a 90 degree turn pass through float
// trigonometry, so exact equality would fail on rounding.
bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-4f))); }

// The order of the members matters: they are initialised as declared, and res_ and lib_ are built
// from log_ and registry_, which therefore come first. The types are registered in the constructor
// body, after lib_ exists but before a test loads anything through it.
class TemplateTest : public ::testing::Test {
 protected:
  TemplateTest() {
    engine::RegisterSceneComponents(registry_, nullptr);
    registry_.Register("Probe", ProbeFactory);
  }
  std::size_t Errors() const { return log_.Count(engine::LogLevel::Error); }

  engine::Logger log_{"test", false};
  engine::ComponentRegistry registry_;
  engine::Resources res_{test::Fixture("templates"), log_};
  engine::TemplateLibrary lib_{res_, registry_, log_};
};

TEST_F(TemplateTest, NestedNodesTransformsAndComponentsLoad) {
  const auto t = lib_.Load("ui/Win_Nested");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Name(), "ui/Win_Nested");
  engine::Scene scene;
  Node* holder = scene.CreateNode("Canvas");
  // This 5 shows up as the z of the button's world position below: (10, 0, 0) doubles to (20, 0,
  // 0), turns to (0, 20, 0), Root adds 100 to y and the holder adds 5 to z, which gives (0, 120,
  // 5). Without the holder in the chain z would be 0.
  holder->SetLocalPosition({0, 0, 5});
  Node* win = engine::Instantiate(*t, *holder);

  ASSERT_EQ(win->Parent(), holder);
  EXPECT_EQ(win->Name(), "Win_Nested") << "an unnamed root is named after its resource";
  Node* close = win->Find("Root/BG/btnClose");
  Node* hint = win->Find("Root/Hint");
  ASSERT_NE(close, nullptr);
  ASSERT_NE(hint, nullptr);
  // btnClose: (10,0,0) scaled by 2, turned 90 about Z, under Root's (0,100,0).
  EXPECT_TRUE(Near(close->Position(), {0, 120, 5}));
  EXPECT_TRUE(Near(win->Find("Root/BG")->LocalScale(), {2, 2, 1}));
  EXPECT_TRUE(Near(hint->LocalEulerAngles(), {0, 90, 0}));
  EXPECT_FALSE(hint->ActiveSelf());
  EXPECT_TRUE(close->ActiveSelf());

  auto* label = hint->GetComponent<engine::TextLabel3D>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Text(), "Tap!");
  // A colour byte is divided by 255, not 256, so 128 gives about 0.502 and not exactly one half.
  EXPECT_FLOAT_EQ(label->Color().g, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(label->Size(), 1.5f);
  EXPECT_FALSE(label->Billboard());
  EXPECT_FLOAT_EQ(label->Lifetime(), 2.0f);
  EXPECT_EQ(close->GetComponent<Probe>()->count, 3);

  // Components are made once the tree is in place: the root's finds a
  // grandchild by path, and Awake already sees the instance's parent.
  auto* probe = win->GetComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->target, close);
  EXPECT_EQ(probe->parentAtAwake, holder);
  // Counts lines of all levels, so a good template may not even cause a warning.
  EXPECT_EQ(log_.Lines().size(), 0u);
}

TEST_F(TemplateTest, SceneComponentTypesReadTheirFields) {
  const auto t = lib_.Load("Prefab/Particle/FxFly");
  ASSERT_NE(t, nullptr);
  // Without a parent argument the tree comes back as a unique_ptr and belongs to the caller; the
  // form that takes a holder gives a plain pointer instead.
  std::unique_ptr<Node> fx = t->Instantiate();
  EXPECT_EQ(fx->Name(), "FxFly");
  auto* effect = fx->GetComponent<engine::ParticleEffect>();
  ASSERT_NE(effect, nullptr);
  const engine::ParticleSettings& s = effect->Settings();
  EXPECT_FLOAT_EQ(s.duration, 0.5f);
  EXPECT_TRUE(s.playOnStart);
  EXPECT_EQ(s.burst, 12);
  EXPECT_FLOAT_EQ(s.rate, 4.0f);
  EXPECT_FLOAT_EQ(s.spread, 45.0f);
  EXPECT_EQ(s.gravity, glm::vec3(0, -2, 0));
  EXPECT_EQ(s.startColor, glm::vec4(1, 0.85f, 0.2f, 1));
  EXPECT_EQ(s.endColor.a, 0.0f);
  auto* cam = fx->Find("Eye")->GetComponent<engine::Camera>();
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->FieldOfView(), 55.0f);
  EXPECT_FALSE(cam->Orthographic());
}

TEST_F(TemplateTest, TwoInstancesShareNothing) {
  const auto t = lib_.Load("ui/Win_Nested");
  ASSERT_NE(t, nullptr);
  Node holder("holder");
  Node* a = t->Instantiate(holder);
  Node* b = t->Instantiate(holder);
  ASSERT_NE(a, b);
  Node* hintA = a->Find("Root/Hint");
  Node* hintB = b->Find("Root/Hint");
  ASSERT_NE(hintA->GetComponent<engine::TextLabel3D>(), hintB->GetComponent<engine::TextLabel3D>());

  // The edits touch each kind of state an instance has: transform, active flag, a component's
  // text, a component's field and the list of children. Whatever new kind of state a node gains
  // should be changed here too, or sharing it would go unnoticed.
  a->Find("Root")->SetLocalPosition({9, 9, 9});
  a->Find("Root/BG")->SetActive(false);
  hintA->GetComponent<engine::TextLabel3D>()->SetText("changed");
  a->GetComponent<Probe>()->count = 99;
  a->Find("Root/BG/btnClose")->AddChild("extra");

  // The two copies catch different mistakes. b was made before the edits, so it shows whether
  // instances share state with each other; the other copy is made here, after the edits, so it
  // shows whether one of them reached the template itself.
  for (Node* fresh : {b, t->Instantiate(holder)}) {
    EXPECT_TRUE(Near(fresh->Find("Root")->LocalPosition(), {0, 100, 0}));
    EXPECT_TRUE(fresh->Find("Root/BG")->ActiveSelf());
    EXPECT_EQ(fresh->Find("Root/Hint")->GetComponent<engine::TextLabel3D>()->Text(), "Tap!");
    EXPECT_EQ(fresh->GetComponent<Probe>()->count, 0);
    EXPECT_EQ(fresh->Find("Root/BG/btnClose/extra"), nullptr);
    EXPECT_EQ(fresh->GetComponent<Probe>()->target, fresh->Find("Root/BG/btnClose")) << "its own target";
  }
}

TEST_F(TemplateTest, APartOfATemplateIsFoundByItsPath) {
  const auto t = lib_.Load("ui/Win_Nested");
  ASSERT_NE(t, nullptr);
  struct Case {
    const char* path;
    const char* name;  // nullptr: nothing there
  };
  // Paths start at the children of the root and leave out the root's own name. "BG" gives nothing
  // although Root/BG exists, because a bare name is not searched for at deeper levels, and a path
  // that runs on past btnClose gives nothing rather than the last node it matched.
  const Case cases[] = {
      {"Root/BG/btnClose", "btnClose"}, {"Root/Hint", "Hint"},
      {"Root/Nope", nullptr}, {"BG", nullptr}, {"Root/BG/btnClose/deeper", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const engine::TemplateNode* found = t->FindNode(c.path);
    if (!c.name) {
      EXPECT_EQ(found, nullptr);
      continue;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, c.name);
  }
  EXPECT_EQ(t->FindNode(""), &t->Root()) << "the empty path is the root itself";
  // A part made a template of its own builds just that part.
  const engine::TemplateNode* part = t->FindNode("Root/BG");
  ASSERT_NE(part, nullptr);
  Node holder("holder");
  // The Template here is a temporary that is gone at the end of the statement, while copy is used
  // after it. An instance must therefore not depend on the template object that built it.
  Node* copy = engine::Template(part->name, *part).Instantiate(holder);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->Find("btnClose"), nullptr);
}

// The example of the format's description must stay a template that reads.
TEST_F(TemplateTest, TheExampleInTheAssetsReadmeReads) {
  std::ifstream in(fs::path(CW_SOURCE_DIR) / "assets/README.md");
  const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Only the first json block of the README is tried, so the template example has to stay ahead of
  // other json blocks.
  const std::size_t start = readme.find("```json\n");
  ASSERT_NE(start, std::string::npos);
  // The opening fence with its newline is 8 characters long. The search for the closing one starts
  // behind it, since the same three marks at the opening would match otherwise, and the length
  // below takes off the same 8.
  const std::size_t end = readme.find("```", start + 8);
  const std::string example = readme.substr(start + 8, end - start - 8);
  const auto t = engine::Template::Parse(example, "Prefab/Particle/coinCount", "README.md", registry_, log_);
  ASSERT_NE(t, nullptr) << (log_.Lines().empty() ? "" : log_.Lines().back().text);
  const auto coin = t->Instantiate();
  EXPECT_EQ(coin->Name(), "coinCount");
  EXPECT_NE(coin->GetComponent<engine::TextLabel3D>(), nullptr);
  EXPECT_NE(coin->Find("Sparks")->GetComponent<engine::ParticleEffect>(), nullptr);
}

TEST(TemplateLibrary, ATemplateIsReadOnceAndThenServedFromMemory) {
  // Works in a directory of its own because files are deleted and rewritten on the way, which must
  // not happen to the shared fixtures.
  test::TempDir dir;
  fs::create_directories(dir.Path() / "ui");
  fs::copy_file(test::Fixture("templates/ui/Win_Nested.json"), dir.Path() / "ui/Win_Nested.json");
  engine::Logger log("test", false);
  engine::ComponentRegistry registry;
  engine::RegisterSceneComponents(registry, nullptr);
  registry.Register("Probe", ProbeFactory);
  engine::Resources res(dir.Path(), log);
  engine::TemplateLibrary lib(res, registry, log);

  const auto first = lib.Load("ui/Win_Nested");
  ASSERT_NE(first, nullptr);
  fs::remove(dir.Path() / "ui/Win_Nested.json");
  // With the file deleted, this can only succeed from memory, and the equal pointer shows that it
  // is the same template object and not a second copy.
  EXPECT_EQ(lib.Load("ui/Win_Nested"), first);
  EXPECT_EQ(lib.Find("ui/Win_Nested"), first);
  EXPECT_EQ(lib.FilesRead(), 1u);

  // Another spelling of the same file is the same template.
  std::ofstream(dir.Path() / "ui/Win_Other.json") << R"({"name": "Other"})";
  // The unnamed ofstream above is destroyed at the end of its statement, which flushes and closes
  // the file, so Load finds the whole text. Giving the stream a name would leave it open here.
  const auto other = lib.Load("ui/Win_Other.json");
  ASSERT_NE(other, nullptr);
  // A .json ending and a leading "./" make no difference to the cache: both spellings count as
  // ui/Win_Other, so the numbers below stay at two files and two templates.
  EXPECT_EQ(lib.Load("./ui/Win_Other"), other);
  EXPECT_EQ(lib.FilesRead(), 2u);
  EXPECT_EQ(lib.Count(), 2u);

  // A failure is not kept: once the file is fixed, the next load reads it.
  std::ofstream(dir.Path() / "ui/Win_Later.json") << R"({"name": 5})";
  EXPECT_EQ(lib.Load("ui/Win_Later"), nullptr);
  std::ofstream(dir.Path() / "ui/Win_Later.json") << R"({"name": "Later"})";
  ASSERT_NE(lib.Load("ui/Win_Later"), nullptr);
  // One read each for Win_Nested and Win_Other and two for Win_Later make 4: a read whose text
  // turns out bad counts as well, though nothing is kept of it.
  EXPECT_EQ(lib.FilesRead(), 4u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(TemplateTest, AMalformedTemplateLogsOneErrorNamingFileAndPlaceAndGivesNothing) {
  struct Case {
    const char* file;
    const char* where;  // the JSON path in the line, "" for none
    const char* what;
  };
  // Faults met before there is a node to point into, such as broken syntax, a number too large or
  // a top level that is no object, carry no JSON path. In the others the indexes count from 0:
  // /children/1/children/1 is the second child of the second child.
  const Case cases[] = {
      {"syntax", "", "not JSON: parse error at line 4"},
      {"not_object", "", "the template is not a JSON object"},
      {"huge_number", "", "not JSON: number overflow"},
      {"position_type", " at /children/0/position:", "expected an array of 3 numbers"},
      {"unknown_type", " at /children/0/components/0/type:", "unknown component type \"Sprite\""},
      {"child_not_object", " at /children/1:", "a node must be an object"},
      {"unknown_key", " at /chidren:", "unknown key"},
      {"unknown_field", " at /components/0/colour:", "unknown field of TextLabel3D"},
      {"deep_field_type", " at /children/1/children/1/components/0/size:", "expected a number"},
      {"unnamed_child", " at /children/0:", "needs a \"name\""},
      {"slash_name", " at /children/0/name:", "cannot hold '/'"},
      {"both_rotations", " at /rotation:", "not both"},
      {"camera_fov", " at /components/0/fieldOfView:", "between 0 and 180"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The log grows over the whole loop, so each case compares with the count just before it.
    // Exactly one more line means that neither the parser nor the library adds a second report for
    // the same fault.
    const std::size_t before = log_.Lines().size();
    EXPECT_EQ(lib_.Load(std::string("bad/") + c.file), nullptr);
    ASSERT_EQ(log_.Lines().size(), before + 1);
    const engine::LogLine line = log_.Lines().back();
    EXPECT_EQ(line.level, engine::LogLevel::Error);
    const std::string file = (test::Fixture("templates") / "bad" / (std::string(c.file) + ".json")).string();
    // Name, file and place are searched as one joined piece, which also fixes their order. For
    // camera_fov it ends in "camera_fov.json) at /components/0/fieldOfView:"; where no place is
    // given, the piece ends at the closing bracket.
    EXPECT_NE(line.text.find("\"bad/" + std::string(c.file) + "\" (" + file + ")" + c.where), std::string::npos)
        << line.text;
    EXPECT_NE(line.text.find(c.what), std::string::npos) << line.text;
  }
  // None of the failures may leave an entry behind, or a later Load would be answered from it
  // instead of from the file.
  EXPECT_EQ(lib_.Count(), 0u);
}

TEST_F(TemplateTest, NodesNestedTooDeepAreRefused) {
  std::string text;
  // Counting from 0 up to and including kMaxDepth opens kMaxDepth + 1 nodes, and the leaf adds one
  // more level. Were the limit 4, this would be 5 + 1 = 6 levels.
  for (int i = 0; i <= engine::Template::kMaxDepth; ++i) text += R"({"name": "n", "children": [)";
  text += "{\"name\": \"leaf\"}";
  // Has to run as often as the opening loop; with unbalanced brackets the text would be refused as
  // broken JSON and the depth check would never be reached.
  for (int i = 0; i <= engine::Template::kMaxDepth; ++i) text += "]}";
  EXPECT_EQ(engine::Template::Parse(text, "Prefab/Deep", "Deep.json", registry_, log_), nullptr);
  ASSERT_EQ(Errors(), 1u);
  EXPECT_NE(log_.Lines().back().text.find("nested too deep"), std::string::npos);

  std::string fine;
  // Starts at 1 and stops short of kMaxDepth, so with the leaf the tree has exactly kMaxDepth
  // levels: for a limit of 4, 3 + 1 = 4, which must still be accepted.
  for (int i = 1; i < engine::Template::kMaxDepth; ++i) fine += R"({"name": "n", "children": [)";
  fine += "{\"name\": \"leaf\"}";
  for (int i = 1; i < engine::Template::kMaxDepth; ++i) fine += "]}";
  EXPECT_NE(engine::Template::Parse(fine, "Prefab/Deep", "Deep.json", registry_, log_), nullptr);
}

TEST_F(TemplateTest, AMissingTemplateIsQuietAndAnUnsafeNameIsRefused) {
  EXPECT_EQ(lib_.Load("ui/Win_Missing"), nullptr);
  EXPECT_EQ(log_.Lines().size(), 0u) << "the caller words its own error for a missing resource";

  // The first two names lead out of the template folder and back to a fixture that exists, so they
  // are refused for how they are written and not because a file is missing. Unlike a missing
  // template, a refused name is logged by the engine itself.
  for (const char* name : {"../templates/ui/Win_Nested", "ui/../../templates/ui/Win_Nested", "/etc/passwd"}) {
    SCOPED_TRACE(name);
    const std::size_t before = log_.Lines().size();
    EXPECT_EQ(lib_.Load(name), nullptr);
    ASSERT_EQ(log_.Lines().size(), before + 1);
    EXPECT_EQ(log_.Lines().back().text, std::string("Refused resource name: ") + name);
  }
}

// Has no fields, so apart from "type" and notes, a key in its JSON is unknown.
class Marker : public engine::Component {};

TEST(ComponentRegistry, ATypeIsTakenOnceAndItsFieldsAreChecked) {
  engine::Logger log("test", false);
  engine::ComponentRegistry registry;
  EXPECT_TRUE(registry.Register<Marker>("Marker"));
  EXPECT_FALSE(registry.Register("Marker", ProbeFactory)) << "the first registration stays";
  EXPECT_EQ(registry.Types(), std::vector<std::string>{"Marker"});

  auto parse = [&](const char* text) { return engine::Template::Parse(text, "Prefab/M", "M.json", registry, log); };
  // "_why" passes although Marker reads no field, while "size" further down is refused: the
  // leading underscore marks a note for human readers.
  const auto t = parse(R"({"components": [{"type": "Marker", "_why": "notes are fine"}]})");
  ASSERT_NE(t, nullptr);
  const auto node = t->Instantiate();
  EXPECT_NE(node->GetComponent<Marker>(), nullptr);
  // ProbeFactory was turned away under the same name above; had it replaced the first
  // registration, the node would carry a Probe now.
  EXPECT_EQ(node->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(log.Lines().size(), 0u);

  EXPECT_EQ(parse(R"({"components": [{"type": "Marker", "size": 2}]})"), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines().back().text, "Bad template \"Prefab/M\" (M.json) at /components/0/size: unknown field of Marker");

  // Registries are apart: one that never heard of Marker refuses it.
  engine::ComponentRegistry other;
  EXPECT_EQ(engine::Template::Parse(R"({"components": [{"type": "Marker"}]})", "Prefab/M", "M.json", other, log),
            nullptr);
  EXPECT_EQ(log.Lines().size(), 2u);
}

// Three significant digits keep float noise out of the comparison: 128 / 255 = 0.50196... prints
// as 0.502. Having results as text lets one table hold integers, colours and vectors alike.
std::string Fmt(float f) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3g", static_cast<double>(f));
  return buf;
}
std::string Fmt4(const glm::vec4& v) { return Fmt(v.x) + " " + Fmt(v.y) + " " + Fmt(v.z) + " " + Fmt(v.w); }

TEST(ComponentFields, ReadersCheckTypesAndRanges) {
  using Read = std::string (*)(ComponentFields&);
  struct Case {
    const char* fields;
    Read read;
    const char* value;
    const char* fault;  // "" for none
  };
  // A lambda without captures converts to the plain function pointer Read, so it must not capture
  // anything to fit the table. The numeric readers pass -1 as default, which no case writes, so -1
  // in a result means the field was missing or refused.
  const Read readInt = [](ComponentFields& f) { return std::to_string(f.Int("v", -1)); };
  const Read readFloat = [](ComponentFields& f) { return Fmt(f.Float("v", -1.0f)); };
  const Read readBool = [](ComponentFields& f) { return std::string(f.Bool("v", false) ? "true" : "false"); };
  const Read readColor = [](ComponentFields& f) { return Fmt4(f.Color("v", glm::vec4(-1.0f))); };
  // Padded with a fourth 0 only to go through Fmt4, hence the trailing 0 in the expected texts.
  const Read readVec3 = [](ComponentFields& f) { return Fmt4(glm::vec4(f.Vec3("v", glm::vec3(-1.0f)), 0.0f)); };
  // The result is the position in the list, so "hide" gives 1. Case counts: "Hide" matches nothing
  // and gives the default.
  const Read readChoice = [](ComponentFields& f) { return std::to_string(f.Choice("v", -1, {"none", "hide"})); };
  const Read readStrings = [](ComponentFields& f) {
    std::string out;
    for (const auto& s : f.Strings("v")) out += s + ";";
    return out;
  };
  // The numbers sit on purpose outside what the type can hold: 3000000000 is above the largest
  // 32-bit int, 2147483647, and 1e300 is above the largest float, about 3.4e38. Arrays are taken
  // whole or not at all: one wrong element gives the default, not a half-filled value.
  const Case cases[] = {
      {R"({})", readInt, "-1", ""},
      {R"({"v": -7})", readInt, "-7", ""},
      {R"({"v": 3.5})", readInt, "-1", "expected a whole number"},
      {R"({"v": 3000000000})", readInt, "-1", "expected a whole number"},
      {R"({"v": "3"})", readInt, "-1", "expected a whole number"},
      {R"({"v": 2})", readFloat, "2", ""},
      {R"({"v": 1e300})", readFloat, "-1", "expected a number"},
      {R"({"v": true})", readBool, "true", ""},
      {R"({"v": 1})", readBool, "false", "expected true or false"},
      {R"({"v": "#FF000080"})", readColor, "1 0 0 0.502", ""},
      {R"({"v": "#00ff00"})", readColor, "0 1 0 1", ""},
      {R"({"v": [0, 0.5, 1]})", readColor, "0 0.5 1 1", ""},
      {R"({"v": [0.1, 0.2, 0.3, 0.4]})", readColor, "0.1 0.2 0.3 0.4", ""},
      {R"({"v": "#GG0000"})", readColor, "-1 -1 -1 -1", "expected a colour"},
      {R"({"v": [0.1, 0.2]})", readColor, "-1 -1 -1 -1", "expected a colour"},
      {R"({"v": [1, 2, 3]})", readVec3, "1 2 3 0", ""},
      {R"({"v": [1, 2]})", readVec3, "-1 -1 -1 0", "expected an array of 3 numbers"},
      {R"({"v": [1, 2, "3"]})", readVec3, "-1 -1 -1 0", "expected an array of 3 numbers"},
      {R"({"v": "hide"})", readChoice, "1", ""},
      {R"({"v": "Hide"})", readChoice, "-1", "expected one of \"none\" \"hide\""},
      {R"({"v": ["a", "b"]})", readStrings, "a;b;", ""},
      {R"({"v": ["a", 1]})", readStrings, "", "expected an array of strings"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    const json j = json::parse(c.fields);
    ComponentFields fields(j, "/components/2");
    EXPECT_EQ(c.read(fields), c.value);
    if (*c.fault) {
      ASSERT_TRUE(fields.Fault().has_value());
      EXPECT_EQ(fields.Fault()->path, "/components/2/v");
      EXPECT_NE(fields.Fault()->message.find(c.fault), std::string::npos) << fields.Fault()->message;
    } else {
      // Fault() may be dereferenced here because gtest evaluates the streamed message only when
      // the check fails, and then there is a fault to show.
      EXPECT_FALSE(fields.Faulted()) << fields.Fault()->message;
    }
    EXPECT_FALSE(fields.Unread().has_value()) << "a field read is known, even a faulty one";
  }
}

}  // namespace
