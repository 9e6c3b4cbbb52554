#include "engine/res/Template.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/res/Resources.h"

namespace engine {

namespace {

using nlohmann::json;

// A key as a JSON pointer writes it.
std::string Escape(std::string_view key) {
  std::string out;
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

std::string Join(const std::string& path, std::string_view key) { return path + "/" + Escape(key); }
std::string Join(const std::string& path, std::size_t index) { return path + "/" + std::to_string(index); }

bool IsNote(std::string_view key) { return key.starts_with('_'); }

// A JSON number that fits a float; JSON has no infinities, but 1e300 does
// not fit either.
std::optional<float> ToFloat(const json& j) {
  if (!j.is_number()) return std::nullopt;
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(d);
}

std::optional<int> ToInt(const json& j) {
  if (j.is_number_unsigned()) {
    const auto u = j.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(u);
  }
  if (j.is_number_integer()) {
    const auto i = j.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(i);
  }
  return std::nullopt;
}

// An array of exactly `n` numbers into `out`.
bool ToFloats(const json& j, std::size_t n, float* out) {
  if (!j.is_array() || j.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    const auto f = ToFloat(j[i]);
    if (!f) return false;
    out[i] = *f;
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<glm::vec4> HexColor(std::string_view text) {
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  glm::vec4 c(1.0f);
  for (std::size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
    const int hi = HexDigit(text[i]);
    const int lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    c[static_cast<glm::length_t>(k)] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return c;
}

// The node's default name: the last part of the resource name, without
// the file's extension.
std::string RootName(std::string_view resource) {
  const std::size_t slash = resource.find_last_of("/\\");
  std::string_view last = slash == std::string_view::npos ? resource : resource.substr(slash + 1);
  if (last.ends_with(".json")) last.remove_suffix(5);
  return std::string(last);
}

// Reads a whole tree, stopping at the first fault.
class TreeReader {
 public:
  explicit TreeReader(const ComponentRegistry& registry) : registry_(registry) {}

  bool ReadNode(const json& j, const std::string& path, int depth, TemplateNode& out) {
    if (!j.is_object()) return Fail(path, depth == 0 ? "the template is not a JSON object" : "a node must be an object");
    if (depth >= Template::kMaxDepth) return Fail(path, "nodes nested too deep");
    for (const auto& [key, value] : j.items()) {
      (void)value;
      if (!IsNote(key) && !IsNodeKey(key)) return Fail(Join(path, key), "unknown key");
    }
    if (!ReadName(j, path, depth, out) || !ReadTransform(j, path, out)) return false;
    if (const auto it = j.find("active"); it != j.end()) {
      if (!it->is_boolean()) return Fail(Join(path, "active"), "expected true or false");
      out.active = it->get<bool>();
    }
    return ReadComponents(j, path, out) && ReadChildren(j, path, depth, out);
  }

  bool Fail(std::string path, std::string message) {
    if (!fault) fault = TemplateFault{std::move(path), std::move(message)};
    return false;
  }

  std::optional<TemplateFault> fault;

 private:
  static bool IsNodeKey(std::string_view key) {
    for (std::string_view k : {"name", "active", "position", "euler", "rotation", "scale", "components", "children"}) {
      if (key == k) return true;
    }
    return false;
  }

  bool ReadName(const json& j, const std::string& path, int depth, TemplateNode& out) {
    const auto it = j.find("name");
    if (it == j.end()) {
      // The root may go unnamed (it is named after its resource); a child
      // is found by its name, so it needs one.
      return depth == 0 || Fail(path, "a child node needs a \"name\"");
    }
    if (!it->is_string()) return Fail(Join(path, "name"), "expected a string");
    out.name = it->get<std::string>();
    if (out.name.find('/') != std::string::npos) return Fail(Join(path, "name"), "a name cannot hold '/'");
    return true;
  }

  bool ReadVec3(const json& j, const std::string& path, std::string_view key, glm::vec3& out) {
    const auto it = j.find(std::string(key));
    if (it == j.end()) return true;
    float v[3];
    if (!ToFloats(*it, 3, v)) return Fail(Join(path, key), "expected an array of 3 numbers");
    out = {v[0], v[1], v[2]};
    return true;
  }

  bool ReadTransform(const json& j, const std::string& path, TemplateNode& out) {
    if (!ReadVec3(j, path, "position", out.position) || !ReadVec3(j, path, "scale", out.scale)) return false;
    const bool hasEuler = j.contains("euler");
    const bool hasRotation = j.contains("rotation");
    if (hasEuler && hasRotation) return Fail(Join(path, "rotation"), "give \"euler\" or \"rotation\", not both");
    if (hasEuler) {
      glm::vec3 degrees(0.0f);
      if (!ReadVec3(j, path, "euler", degrees)) return false;
      out.rotation = QuatFromEuler(degrees);
    }
    if (hasRotation) {
      float q[4];
      if (!ToFloats(*j.find("rotation"), 4, q)) return Fail(Join(path, "rotation"), "expected an array of 4 numbers (x, y, z, w)");
      const glm::quat rotation(q[3], q[0], q[1], q[2]);
      const float length = glm::length(rotation);
      if (!(length > 1e-6f) || !std::isfinite(length)) return Fail(Join(path, "rotation"), "not a rotation (length 0)");
      out.rotation = rotation / length;
    }
    return true;
  }

  bool ReadComponents(const json& j, const std::string& path, TemplateNode& out) {
    const auto it = j.find("components");
    if (it == j.end()) return true;
    const std::string at = Join(path, "components");
    if (!it->is_array()) return Fail(at, "expected an array of components");
    for (std::size_t i = 0; i < it->size(); ++i) {
      TemplateNode::Component component;
      if (!ReadComponent((*it)[i], Join(at, i), component)) return false;
      out.components.push_back(std::move(component));
    }
    return true;
  }

  bool ReadComponent(const json& j, const std::string& path, TemplateNode::Component& out) {
    if (!j.is_object()) return Fail(path, "a component must be an object");
    const auto type = j.find("type");
    if (type == j.end()) return Fail(path, "a component needs a \"type\"");
    if (!type->is_string()) return Fail(Join(path, "type"), "expected a string");
    out.type = type->get<std::string>();
    const ComponentFactory* factory = registry_.Find(out.type);
    if (!factory) return Fail(Join(path, "type"), "unknown component type \"" + out.type + "\"");

    ComponentFields fields(j, path);
    try {
      out.build = (*factory)(fields);
    } catch (const json::exception& e) {
      // A factory reading a Raw field carelessly; the template is at fault.
      return Fail(path, std::string("could not be read: ") + e.what());
    }
    if (fields.Fault()) return Fail(fields.Fault()->path, fields.Fault()->message);
    if (const auto unread = fields.Unread()) return Fail(Join(path, *unread), "unknown field of " + out.type);
    if (!out.build) return Fail(path, out.type + " could not be made from these fields");
    return true;
  }

  bool ReadChildren(const json& j, const std::string& path, int depth, TemplateNode& out) {
    const auto it = j.find("children");
    if (it == j.end()) return true;
    const std::string at = Join(path, "children");
    if (!it->is_array()) return Fail(at, "expected an array of nodes");
    out.children.reserve(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
      TemplateNode child;
      if (!ReadNode((*it)[i], Join(at, i), depth + 1, child)) return false;
      out.children.push_back(std::move(child));
    }
    return true;
  }

  const ComponentRegistry& registry_;
};

std::unique_ptr<Node> BuildNodes(const TemplateNode& from);

void FillNode(const TemplateNode& from, Node& node) {
  node.SetLocalPosition(from.position);
  node.SetLocalRotation(from.rotation);
  node.SetLocalScale(from.scale);
  node.SetActive(from.active);
  for (const TemplateNode& child : from.children) node.Adopt(BuildNodes(child));
}

std::unique_ptr<Node> BuildNodes(const TemplateNode& from) {
  auto node = std::make_unique<Node>(from.name);
  FillNode(from, *node);
  return node;
}

// Components in tree order, parents before children, after every node exists.
void AttachComponents(const TemplateNode& from, Node& node) {
  for (const auto& component : from.components) component.build(node);
  const auto& children = node.Children();
  for (std::size_t i = 0; i < from.children.size() && i < children.size(); ++i) {
    AttachComponents(from.children[i], *children[i]);
  }
}

}  // namespace

// --- ComponentFields ---

ComponentFields::ComponentFields(const nlohmann::json& object, std::string path)
    : object_(object), path_(std::move(path)) {
  if (const auto it = object_.find("type"); it != object_.end() && it->is_string()) type_ = it->get<std::string>();
}

bool ComponentFields::Has(std::string_view key) const { return object_.contains(std::string(key)); }

std::string ComponentFields::PathOf(std::string_view key) const { return Join(path_, key); }

const nlohmann::json* ComponentFields::Get(std::string_view key) {
  const auto it = object_.find(std::string(key));
  if (it == object_.end()) return nullptr;
  read_.emplace(key);
  return &*it;
}

void ComponentFields::Fail(std::string_view key, std::string_view message) {
  read_.emplace(key);
  if (!fault_) fault_ = TemplateFault{PathOf(key), std::string(message)};
}

std::optional<std::string> ComponentFields::Unread() const {
  for (const auto& [key, value] : object_.items()) {
    (void)value;
    if (key != "type" && !IsNote(key) && !read_.contains(key)) return key;
  }
  return std::nullopt;
}

bool ComponentFields::Bool(std::string_view key, bool fallback) {
  const json* j = Get(key);
  if (!j) return fallback;
  if (!j->is_boolean()) {
    Fail(key, "expected true or false");
    return fallback;
  }
  return j->get<bool>();
}

int ComponentFields::Int(std::string_view key, int fallback) {
  const json* j = Get(key);
  if (!j) return fallback;
  const auto v = ToInt(*j);
  if (!v) {
    Fail(key, "expected a whole number");
    return fallback;
  }
  return *v;
}

float ComponentFields::Float(std::string_view key, float fallback) {
  const json* j = Get(key);
  if (!j) return fallback;
  const auto v = ToFloat(*j);
  if (!v) {
    Fail(key, "expected a number");
    return fallback;
  }
  return *v;
}

std::string ComponentFields::String(std::string_view key, std::string fallback) {
  const json* j = Get(key);
  if (!j) return fallback;
  if (!j->is_string()) {
    Fail(key, "expected a string");
    return fallback;
  }
  return j->get<std::string>();
}

std::vector<std::string> ComponentFields::Strings(std::string_view key) {
  const json* j = Get(key);
  if (!j) return {};
  std::vector<std::string> out;
  if (j->is_array()) {
    for (const json& item : *j) {
      if (!item.is_string()) break;
      out.push_back(item.get<std::string>());
    }
    if (out.size() == j->size()) return out;
  }
  Fail(key, "expected an array of strings");
  return {};
}

template <int N>
bool ComponentFields::Floats(std::string_view key, float (&out)[N]) {
  const json* j = Get(key);
  if (!j) return false;
  if (ToFloats(*j, N, out)) return true;
  Fail(key, "expected an array of " + std::to_string(N) + " numbers");
  return false;
}

glm::vec2 ComponentFields::Vec2(std::string_view key, const glm::vec2& fallback) {
  float v[2];
  return Floats(key, v) ? glm::vec2(v[0], v[1]) : fallback;
}

glm::vec3 ComponentFields::Vec3(std::string_view key, const glm::vec3& fallback) {
  float v[3];
  return Floats(key, v) ? glm::vec3(v[0], v[1], v[2]) : fallback;
}

glm::vec4 ComponentFields::Vec4(std::string_view key, const glm::vec4& fallback) {
  float v[4];
  return Floats(key, v) ? glm::vec4(v[0], v[1], v[2], v[3]) : fallback;
}

glm::vec4 ComponentFields::Color(std::string_view key, const glm::vec4& fallback) {
  const json* j = Get(key);
  if (!j) return fallback;
  if (j->is_string()) {
    if (const auto c = HexColor(j->get_ref<const std::string&>())) return *c;
  } else {
    float v[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (ToFloats(*j, 3, v) || ToFloats(*j, 4, v)) return {v[0], v[1], v[2], v[3]};
  }
  Fail(key, "expected a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]");
  return fallback;
}

int ComponentFields::Choice(std::string_view key, int fallback, std::initializer_list<std::string_view> names) {
  const json* j = Get(key);
  if (!j) return fallback;
  if (j->is_string()) {
    int index = 0;
    for (std::string_view name : names) {
      if (j->get_ref<const std::string&>() == name) return index;
      ++index;
    }
  }
  std::string message = "expected one of";
  for (std::string_view name : names) message += " \"" + std::string(name) + "\"";
  Fail(key, message);
  return fallback;
}

const nlohmann::json* ComponentFields::Raw(std::string_view key) { return Get(key); }

// --- ComponentRegistry ---

bool ComponentRegistry::Register(std::string type, ComponentFactory factory) {
  if (!factory) return false;
  return factories_.emplace(std::move(type), std::move(factory)).second;
}

const ComponentFactory* ComponentRegistry::Find(std::string_view type) const {
  const auto it = factories_.find(type);
  return it == factories_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Types() const {
  std::vector<std::string> out;
  out.reserve(factories_.size());
  for (const auto& [type, factory] : factories_) out.push_back(type);
  return out;
}

// --- Template ---

std::shared_ptr<const Template> Template::Parse(std::string_view text, std::string name,
                                                const ComponentRegistry& registry, TemplateFault& fault) {
  json doc;
  try {
    doc = json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    // A syntax error, or a number too large for a double (out_of_range).
    // what() leads with the library's own tag, "[json.exception.parse_error.101] ".
    std::string_view what = e.what();
    if (const std::size_t tag = what.find("] "); what.starts_with("[json.") && tag != std::string_view::npos)
      what.remove_prefix(tag + 2);
    fault = {"", "not JSON: " + std::string(what)};
    return nullptr;
  }
  TreeReader reader(registry);
  TemplateNode root;
  root.name = RootName(name);
  if (!reader.ReadNode(doc, "", 0, root)) {
    fault = *reader.fault;
    return nullptr;
  }
  return std::make_shared<const Template>(std::move(name), std::move(root));
}

std::shared_ptr<const Template> Template::Parse(std::string_view text, std::string name, std::string_view source,
                                                const ComponentRegistry& registry, Logger& log) {
  const std::string shown = name;
  TemplateFault fault;
  auto read = Parse(text, std::move(name), registry, fault);
  if (!read) {
    std::string line = "Bad template \"" + shown + "\" (" + std::string(source) + ")";
    if (!fault.path.empty()) line += " at " + fault.path;
    log.Error(line + ": " + fault.message);
  }
  return read;
}

const TemplateNode* Template::FindNode(std::string_view path) const {
  const TemplateNode* at = &root_;
  while (!path.empty() && at) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const auto it = std::find_if(at->children.begin(), at->children.end(),
                                 [part](const TemplateNode& c) { return c.name == part; });
    at = it == at->children.end() ? nullptr : &*it;
  }
  return at;
}

Node* Template::Instantiate(Node& parent) const {
  std::unique_ptr<Node> tree = BuildNodes(root_);
  Node* raw = tree.get();
  parent.Adopt(std::move(tree));
  AttachComponents(root_, *raw);
  return raw;
}

std::unique_ptr<Node> Template::Instantiate() const {
  std::unique_ptr<Node> tree = BuildNodes(root_);
  AttachComponents(root_, *tree);
  return tree;
}

// --- TemplateLibrary ---

TemplateLibrary::TemplateLibrary(const Resources& resources, const ComponentRegistry& registry, Logger& log)
    : resources_(resources), registry_(registry), log_(log) {}

std::shared_ptr<const Template> TemplateLibrary::Find(std::string_view name) const {
  const auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

std::shared_ptr<const Template> TemplateLibrary::Load(std::string_view name) {
  if (auto known = Find(name)) return known;
  const auto file = resources_.Locate(name, {".json"});
  if (!file) return nullptr;
  // Two spellings of one file ("ui/A", "ui/A.json", "./ui/A") share it.
  const std::filesystem::path key = file->lexically_normal();
  if (const auto it = byFile_.find(key); it != byFile_.end()) {
    byName_.emplace(std::string(name), it->second);
    return it->second;
  }
  const auto text = resources_.ReadText(name, {".json"});
  if (!text) return nullptr;
  ++filesRead_;
  auto read = Template::Parse(*text, std::string(name), file->string(), registry_, log_);
  if (!read) return nullptr;
  byFile_.emplace(key, read);
  byName_.emplace(std::string(name), read);
  return read;
}

}  // namespace engine
