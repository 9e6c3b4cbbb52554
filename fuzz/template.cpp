// Any bytes as a template: the reader, then an instance of what it accepted.
// Templates are outside input; nothing in them may crash, hang or read out
// of bounds, and whatever the reader accepts must instantiate.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/res/Template.h"
#include "engine/res/TemplateTypes.h"

namespace {

int CountNodes(const engine::TemplateNode& n) {
  int count = 1;
  for (const auto& child : n.children) count += CountNodes(child);
  return count;
}

int CountNodes(const engine::Node& n) {
  int count = 1;
  for (const auto& child : n.Children()) count += CountNodes(*child);
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::ComponentRegistry* registry = [] {
    auto* r = new engine::ComponentRegistry;
    engine::RegisterSceneComponents(*r, nullptr);
    return r;
  }();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::TemplateFault fault;
  const auto read = engine::Template::Parse(text, "Prefab/Fuzz", *registry, fault);
  if (!read) {
    if (fault.message.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  engine::Node parent("parent");
  engine::Node* instance = read->Instantiate(parent);
  if (CountNodes(*instance) != CountNodes(read->Root())) std::abort();
  return 0;
}
