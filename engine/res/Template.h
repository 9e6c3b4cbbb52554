#pragma once
// Templates: node trees written as JSON (windows, panels, pieces of the
// scene), read once by resource name and instantiated as often as needed.
// The file format is described in assets/README.md, "Templates".
//
// A template is checked in full when it is read: every node key, every
// component type and every component field. A fault anywhere gives one error
// line naming the file and the JSON path of the fault (as a JSON pointer,
// "/children/0/position"), and no template at all: the game then goes on
// without that window or piece, as it does for a missing one. A component
// type nobody registered is such a fault too (rather than a skipped
// component): a misspelt type would otherwise surface much later as a
// control that is not there.
//
// Component types are not built in. Whoever loads templates owns a
// ComponentRegistry, and each module registers its own types in it (the
// engine's scene types through RegisterSceneComponents, engine/ui its
// widgets, the game its behaviours).
#include <cstddef>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Node.h"

namespace engine {

class Clock;
class Logger;
class Resources;

// A fault found in a template: where (a JSON pointer) and what.
struct TemplateFault {
  std::string path;
  std::string message;
};

// The fields of one component while its factory reads them. Each reader
// returns `fallback` when the field is absent; a field of the wrong type
// records a fault (the first one counts) and returns `fallback` as well, so
// a factory simply reads everything and the loader checks Faulted() after.
// Keys the factory never read are faults too ("unknown field"), except
// "type" and notes (keys starting with "_").
class ComponentFields {
 public:
  ComponentFields(const nlohmann::json& object, std::string path);
  ComponentFields(const ComponentFields&) = delete;
  ComponentFields& operator=(const ComponentFields&) = delete;

  const std::string& Type() const { return type_; }
  bool Has(std::string_view key) const;

  bool Bool(std::string_view key, bool fallback);
  int Int(std::string_view key, int fallback);
  float Float(std::string_view key, float fallback);
  std::string String(std::string_view key, std::string fallback = {});
  std::vector<std::string> Strings(std::string_view key);
  glm::vec2 Vec2(std::string_view key, const glm::vec2& fallback);
  glm::vec3 Vec3(std::string_view key, const glm::vec3& fallback);
  glm::vec4 Vec4(std::string_view key, const glm::vec4& fallback);
  // "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1.
  glm::vec4 Color(std::string_view key, const glm::vec4& fallback);
  // One of `names` (exact spelling); gives its position in the list.
  int Choice(std::string_view key, int fallback, std::initializer_list<std::string_view> names);
  // An enumeration whose values run 0, 1, 2... in the order of `names`.
  template <class E>
  E Enum(std::string_view key, E fallback, std::initializer_list<std::string_view> names) {
    return static_cast<E>(Choice(key, static_cast<int>(fallback), names));
  }
  // A field of any other shape, for the factory to read itself (and Fail on).
  // Valid only during the factory call: a builder must copy what it needs.
  const nlohmann::json* Raw(std::string_view key);

  // Records a fault of a field the factory found wrong ("must be positive").
  void Fail(std::string_view key, std::string_view message);
  bool Faulted() const { return fault_.has_value(); }
  const std::optional<TemplateFault>& Fault() const { return fault_; }
  // The first field present but never read, if any.
  std::optional<std::string> Unread() const;

 private:
  const nlohmann::json* Get(std::string_view key);
  template <int N>
  bool Floats(std::string_view key, float (&out)[N]);
  std::string PathOf(std::string_view key) const;

  const nlohmann::json& object_;
  std::string path_;
  std::string type_;
  std::set<std::string, std::less<>> read_;
  std::optional<TemplateFault> fault_;
};

// Makes one component on one node of an instance. It runs after the whole
// instance tree exists, so it may look up other nodes of it by path.
using ComponentBuilder = std::function<void(Node& node)>;
// Reads a component's fields when its template is read and returns the
// builder that makes the component on every instance. It reports faults
// through the fields; an empty builder counts as a fault too.
using ComponentFactory = std::function<ComponentBuilder(ComponentFields& fields)>;

class ComponentRegistry {
 public:
  // False (and the first registration stays) when the type is taken.
  bool Register(std::string type, ComponentFactory factory);
  // A component with no fields, made with its default constructor.
  template <class T>
  bool Register(std::string type);
  const ComponentFactory* Find(std::string_view type) const;
  std::vector<std::string> Types() const;

 private:
  std::map<std::string, ComponentFactory, std::less<>> factories_;
};

// One node of a template, as read.
struct TemplateNode {
  std::string name;
  bool active = true;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  struct Component {
    std::string type;
    ComponentBuilder build;
  };
  std::vector<Component> components;
  std::vector<TemplateNode> children;
};

// A read template. Immutable: instances are built from it, never share it.
class Template {
 public:
  static constexpr int kMaxDepth = 64;  // nodes nested deeper are refused

  Template(std::string name, TemplateNode root) : name_(std::move(name)), root_(std::move(root)) {}

  // Reads template text. `name` is the resource name (its last part names
  // the root node when the root has no name); `source` is what the error
  // line calls the file. nullptr after one error line.
  static std::shared_ptr<const Template> Parse(std::string_view text, std::string name, std::string_view source,
                                               const ComponentRegistry& registry, Logger& log);
  // The same without logging: the fault, if any, goes to `fault`.
  static std::shared_ptr<const Template> Parse(std::string_view text, std::string name,
                                               const ComponentRegistry& registry, TemplateFault& fault);

  const std::string& Name() const { return name_; }
  const TemplateNode& Root() const { return root_; }
  // The node at the slash-separated `path` of child names below the root
  // (the first child of each name), or nullptr: a window copies its row
  // template from here.
  const TemplateNode* FindNode(std::string_view path) const;

  // A new tree made from the template, with its own components. Under a
  // parent, the root's transform is taken as local to that parent, and the
  // components are made once the tree is in place (so their Awake sees it).
  Node* Instantiate(Node& parent) const;
  std::unique_ptr<Node> Instantiate() const;

 private:
  std::string name_;
  TemplateNode root_;
};

inline Node* Instantiate(const Template& from, Node& parent) { return from.Instantiate(parent); }

// The templates of one game: each read on first use and kept for good.
// "ui/Win_ShopWindow" is the file ui/Win_ShopWindow.json under the resource
// root (a name may also give the extension itself).
class TemplateLibrary {
 public:
  TemplateLibrary(const Resources& resources, const ComponentRegistry& registry, Logger& log);

  // The template, read now or earlier; nullptr when it is missing (not
  // logged here: each caller has its own words for a missing resource),
  // refused by Resources (logged there) or faulty (logged here, once per
  // try). Failures are not kept: a later call tries again.
  std::shared_ptr<const Template> Load(std::string_view name);
  // Only what was read already.
  std::shared_ptr<const Template> Find(std::string_view name) const;
  std::size_t Count() const { return byFile_.size(); }
  // Files read so far, faulty ones included.
  std::size_t FilesRead() const { return filesRead_; }

 private:
  const Resources& resources_;
  const ComponentRegistry& registry_;
  Logger& log_;
  std::map<std::string, std::shared_ptr<const Template>, std::less<>> byName_;
  std::map<std::filesystem::path, std::shared_ptr<const Template>> byFile_;
  std::size_t filesRead_ = 0;
};

template <class T>
bool ComponentRegistry::Register(std::string type) {
  return Register(std::move(type), [](ComponentFields&) -> ComponentBuilder {
    return [](Node& node) { node.AddComponent<T>(); };
  });
}

}  // namespace engine
