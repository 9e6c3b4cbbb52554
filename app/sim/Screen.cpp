#include "app/sim/Screen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "app/sim/Script.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/WorldCanvas.h"
#include "engine/ui/WorldInput.h"
#include "engine/scene/Camera.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FactoryViewMgr.h"
#include "game/scene/FloorView.h"
#include "game/scene/Hotkeys.h"
#include "game/scene/ProductBody.h"
#include "game/ui/WindowMgr.h"

namespace sim {

namespace {

using engine::Node;
using engine::ui::Rect;
using engine::ui::UIRoot;
using engine::ui::UILayer;

constexpr double kFrame = 1.0 / 60.0;
constexpr std::string_view kScenePrefix = "scene:";
// A window's instance is named after its template, "Win_" + its name; paths
// name the window itself.
constexpr std::string_view kWindowPrefix = "Win_";

// One part of a path: a name and which of the children of that name.
struct Segment {
  std::string_view name;
  std::size_t index = 0;
};

// "name#k"; a '#' not followed by digits only is part of the name.
Segment ParseSegment(std::string_view part) {
  const std::size_t hash = part.rfind('#');
  if (hash == std::string_view::npos || hash + 1 == part.size()) return {part, 0};
  std::size_t k = 0;
  const char* first = part.data() + hash + 1;
  const char* last = part.data() + part.size();
  const auto [end, ec] = std::from_chars(first, last, k);
  if (ec != std::errc() || end != last) return {part, 0};
  return {part.substr(0, hash), k};
}

std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  while (true) {
    const std::size_t slash = path.find('/', from);
    parts.push_back(path.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from));
    if (slash == std::string_view::npos) return parts;
    from = slash + 1;
  }
}

// The `index`-th of `nodes` named `name`, or null.
Node* Pick(const std::vector<const Node*>& parents, const Segment& s) {
  std::size_t seen = 0;
  for (const Node* parent : parents) {
    for (const auto& child : parent->Children()) {
      if (child->Name() != s.name) continue;
      if (seen++ == s.index) return child.get();
    }
  }
  return nullptr;
}

// Whether `node` is one of the interface root's layers.
bool IsLayer(const Node& node) {
  const Node* root = node.Parent();
  return root && root->GetComponent<UIRoot>() &&
         std::find(UIRoot::kLayerNames.begin(), UIRoot::kLayerNames.end(), node.Name()) != UIRoot::kLayerNames.end();
}

bool Contains(const Node& ancestor, const Node* node) {
  for (const Node* n = node; n; n = n->Parent()) {
    if (n == &ancestor) return true;
  }
  return false;
}

// The screen bounds of the element; none without a rectangle.
std::optional<Rect> ScreenBounds(const Node& node) {
  const auto* rt = node.GetComponent<engine::ui::RectTransform>();
  if (!rt) return std::nullopt;
  glm::vec2 lo(std::numeric_limits<float>::infinity());
  glm::vec2 hi(-std::numeric_limits<float>::infinity());
  for (const glm::vec3& c : rt->WorldCorners()) {
    lo = glm::min(lo, glm::vec2(c));
    hi = glm::max(hi, glm::vec2(c));
  }
  return Rect::FromMinMax(lo, hi);
}

// The part of the element the player can see: on screen and inside every
// mask above it.
// The screen bounds of an element of a canvas standing in the scene, as the
// main camera shows it; none when the camera is off or any of it lies
// behind the camera.
std::optional<Rect> WorldScreenBounds(game::Game& game, const Node& node) {
  const auto* rt = node.GetComponent<engine::ui::RectTransform>();
  const engine::Camera& camera = game.MainCamera();
  if (!rt || !camera.Enabled()) return std::nullopt;
  glm::vec2 lo(std::numeric_limits<float>::infinity());
  glm::vec2 hi(-std::numeric_limits<float>::infinity());
  for (const glm::vec3& c : rt->WorldCorners()) {
    const glm::vec3 p = camera.WorldToScreenPoint(c);
    if (!(p.z > 0.0f)) return std::nullopt;
    lo = glm::min(lo, glm::vec2(p));
    hi = glm::max(hi, glm::vec2(p));
  }
  return Rect::FromMinMax(lo, hi);
}

bool InWorld(const Node& node) { return engine::ui::WorldCanvas::Of(&node) != nullptr; }

std::optional<Rect> ShownPart(game::Game& game, const Node& node) {
  const bool world = InWorld(node);
  const auto bounds = world ? WorldScreenBounds(game, node) : ScreenBounds(node);
  if (!bounds) return std::nullopt;
  const game::ScreenSize s = game.Screen();
  Rect shown = Rect::Intersect(*bounds, {0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)});
  if (const auto clip = world ? std::nullopt : engine::ui::ScreenClipRect(node)) shown = Rect::Intersect(shown, *clip);
  if (!(shown.width > 0.0f && shown.height > 0.0f)) return std::nullopt;
  return shown;
}

// The component that takes a press landing on `node`: on it or above it, as
// the interface root sends it.
Node* PressTaker(Node* node) {
  for (Node* n = node; n && !IsLayer(*n); n = n->Parent()) {
    if (n->GetComponent<engine::ui::PointerHandler>()) return n;
  }
  return nullptr;
}

bool TakesPress(const Node& taker) {
  if (const auto* button = taker.GetComponent<engine::ui::Button>()) return button->IsInteractable();
  return engine::ui::CanvasGroup::InteractableAt(taker);
}

Node& Element(SimGame& s, const std::string& path) {
  Node* node = FindElement(s.Game(), path);
  if (!node) throw CommandError("no such element");
  return *node;
}

// A press and release at one point, and the frame that reads them.
void Tap(SimGame& s, glm::vec2 screen) {
  PointerDown(s.Game(), screen);
  PointerUp(s.Game(), screen);
  s.Tick(kFrame);
}

Json Press(SimGame& s, const Args& a) {
  a.ExpectAtMost(1);
  const std::string& path = a.Word(0);
  Node& node = Element(s, path);
  if (!IsVisible(s.Game(), node)) throw CommandError("not visible");
  const auto point = PressPoint(s.Game(), node);
  UIRoot* ui = UiRoot(s.Game());
  if (!point || !ui) throw CommandError("not visible");
  Node* hit = ui->HitTest(*point);
  // What the interface leaves goes to the overlays standing in the scene,
  // through the main camera, as the game's router sends it.
  std::optional<engine::ui::WorldInput> world;
  if (!hit && InWorld(node)) {
    world.emplace(s.Game().Scene().Root());
    world->SetCamera(&s.Game().MainCamera());
    hit = world->HitTest(*point);
  }
  // A hit on the element, inside it, or on what holds it (a label's button)
  // is a press on it; anything else in front of it takes the press instead.
  if (hit && !Contains(node, hit) && !Contains(*hit, &node)) throw CommandError("covered by " + PathOf(*hit));
  Node* taker = hit ? PressTaker(hit) : nullptr;
  if (!taker || !TakesPress(*taker)) throw CommandError("not interactable");
  Tap(s, *point);
  return true;
}

// Where `press` would tap, in pixels of the window (origin top left, y
// down): what a program that clicks in the real window needs.
Json Where(SimGame& s, const Args& a) {
  a.ExpectAtMost(1);
  Node& node = Element(s, a.Word(0));
  const auto point = IsVisible(s.Game(), node) ? PressPoint(s.Game(), node) : std::nullopt;
  if (!point) throw CommandError("not visible");
  const game::ScreenSize size = s.Game().Screen();
  return Json::array({std::lround(point->x), std::lround(static_cast<float>(size.height) - point->y)});
}

Json TapCommand(SimGame& s, const Args& a) {
  if (a.Count() > 0 && a.Word(0) == "product") {
    a.ExpectAtMost(2);
    const long floor = a.Integer(1);
    if (floor < INT32_MIN || floor > INT32_MAX) throw CommandError("out of range: " + a.Word(1));
    const auto point = FallingProductPoint(s.Game(), static_cast<std::int32_t>(floor));
    if (!point) throw CommandError("no falling product");
    Tap(s, *point);
    return true;
  }
  a.ExpectAtMost(2);
  Tap(s, ReferenceToScreen(s.Game(), {static_cast<float>(a.Number(0)), static_cast<float>(a.Number(1))}));
  return true;
}

Json Drag(SimGame& s, const Args& a) {
  a.ExpectAtMost(1);
  constexpr int kSteps = 10;
  const auto dy = static_cast<float>(a.Number(0));
  const glm::vec2 from = ReferenceToScreen(s.Game(), kReferenceScreen * 0.5f);
  const glm::vec2 to = ReferenceToScreen(s.Game(), kReferenceScreen * 0.5f + glm::vec2(0.0f, dy));
  PointerDown(s.Game(), from);
  for (int i = 1; i <= kSteps; ++i) {
    PointerMove(s.Game(), glm::mix(from, to, static_cast<float>(i) / static_cast<float>(kSteps)));
    s.Tick(kFrame);
  }
  PointerUp(s.Game(), to);
  s.Tick(kFrame);
  return true;
}

Json Tree(const Node& node) {
  Json out = {{"name", node.Name()}, {"active", node.ActiveSelf()}};
  if (const auto* text = node.GetComponent<engine::ui::Text>()) out["text"] = text->Value();
  if (const auto* image = node.GetComponent<engine::ui::Image>()) out["sprite"] = image->Sprite();
  if (const auto* button = node.GetComponent<engine::ui::Button>()) out["button"] = button->IsInteractable();
  if (!node.Children().empty()) {
    Json children = Json::array();
    for (const auto& child : node.Children()) children.push_back(Tree(*child));
    out["children"] = std::move(children);
  }
  return out;
}

template <class C>
const C& Widget(SimGame& s, const Args& a, const char* kind) {
  a.ExpectAtMost(1);
  const Node& node = Element(s, a.Word(0));
  const C* c = node.GetComponent<C>();
  if (!c) throw CommandError(std::string("not ") + kind + ": " + a.Word(0));
  return *c;
}

}  // namespace

UIRoot* UiRoot(game::Game& game) {
  UIRoot* ui = &game.Ui();
  // What the driver reads is where the player would see it this frame.
  const game::ScreenSize s = game.Screen();
  ui->SetScreenSize({static_cast<float>(s.width), static_cast<float>(s.height)});
  ui->Layout();
  return ui;
}

Node* FindElement(game::Game& game, std::string_view path) {
  if (path.substr(0, kScenePrefix.size()) == kScenePrefix) return FindSceneElement(game, path.substr(kScenePrefix.size()));
  UIRoot* ui = UiRoot(game);
  if (!ui || path.empty()) return nullptr;
  std::vector<const Node*> layers;
  for (UILayer l : {UILayer::Normal, UILayer::Modal, UILayer::Tips, UILayer::System}) {
    if (const Node* layer = ui->Layer(l)) layers.push_back(layer);
  }
  const std::vector<std::string_view> parts = SplitPath(path);
  Segment window = ParseSegment(parts.front());
  const std::string instance = std::string(kWindowPrefix) + std::string(window.name);
  window.name = instance;
  Node* node = Pick(layers, window);
  for (std::size_t i = 1; node && i < parts.size(); ++i) node = Pick({node}, ParseSegment(parts[i]));
  return node;
}

namespace {

// Where a scene path starts: a floor's view (its weapon is the part
// "weapon" below it), a floor's overlay, the lock overlay or the collect
// panel of the factory on screen.
struct SceneStart {
  Node* node = nullptr;
  const game::FloorView* floor = nullptr;  // for a floor's view, not its overlay
};

SceneStart SceneRoot(const game::FactoryView& view, std::string_view head) {
  Node* factory = view.Trans();
  if (!factory) return {};
  if (head == "lock") return {factory->Find("FactoryUI")};
  if (head == "collect") return {factory->Find("collectUI")};
  constexpr std::string_view floorPrefix = "floor.";
  if (head.substr(0, floorPrefix.size()) != floorPrefix) return {};
  std::string_view rest = head.substr(floorPrefix.size());
  constexpr std::string_view uiSuffix = ".ui";
  const bool ui = rest.size() > uiSuffix.size() && rest.substr(rest.size() - uiSuffix.size()) == uiSuffix;
  if (ui) rest.remove_suffix(uiSuffix.size());
  std::int32_t id = 0;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), id);
  if (ec != std::errc() || end != rest.data() + rest.size()) return {};
  const game::FloorView* floor = view.GetFloorViewWithID(id);
  Node* root = floor ? floor->Trans() : nullptr;
  if (!root) return {};
  if (ui) return {root->Find("Block/productLineUI")};
  return {root, floor};
}

}  // namespace

Node* FindSceneElement(game::Game& game, std::string_view path) {
  const auto* mgr = game.Find<game::FactoryViewMgr>();
  const game::FactoryView* view = mgr ? mgr->CurrentView() : nullptr;
  if (!view) return nullptr;
  // What the driver reads is laid out as the player would see it this frame.
  engine::ui::WorldCanvas::LayOutAll(game.Scene().Root());
  const std::vector<std::string_view> parts = SplitPath(path);
  const SceneStart start = SceneRoot(*view, parts.front());
  Node* node = start.node;
  for (std::size_t i = 1; node && i < parts.size(); ++i) {
    node = i == 1 && start.floor && parts[i] == "weapon" ? start.floor->Weapon() : Pick({node}, ParseSegment(parts[i]));
  }
  return node;
}

std::string PathOf(const Node& node) {
  std::vector<std::string> parts;
  for (const Node* n = &node; n; n = n->Parent()) {
    const Node* parent = n->Parent();
    if (!parent) break;
    // Which of its namesakes it is: among its siblings, or, for a window,
    // over the layers in order.
    std::vector<const Node*> holders{parent};
    if (IsLayer(*parent)) {
      holders.clear();
      for (const auto& layer : parent->Parent()->Children()) {
        if (IsLayer(*layer)) holders.push_back(layer.get());
      }
    }
    std::size_t k = 0;
    bool found = false;
    for (const Node* holder : holders) {
      for (const auto& sibling : holder->Children()) {
        if (sibling.get() == n) {
          found = true;
          break;
        }
        if (sibling->Name() == n->Name()) ++k;
      }
      if (found) break;
    }
    std::string name = n->Name();
    if (IsLayer(*parent) && name.rfind(kWindowPrefix, 0) == 0) name.erase(0, kWindowPrefix.size());
    parts.push_back(k == 0 ? name : name + "#" + std::to_string(k));
    if (IsLayer(*parent)) {
      std::string path;
      for (auto it = parts.rbegin(); it != parts.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
      return path;
    }
  }
  return node.Name();
}

bool IsVisible(game::Game& game, const Node& node) {
  if (!node.ActiveInHierarchy()) return false;
  const auto* graphic = node.GetComponent<engine::ui::Graphic>();
  const float alpha = graphic ? graphic->EffectiveAlpha() : engine::ui::CanvasGroup::AlphaAt(node);
  if (!(alpha > 0.0f)) return false;
  // An element without a rectangle has no place to look at.
  return !node.GetComponent<engine::ui::RectTransform>() || ShownPart(game, node).has_value();
}

std::optional<glm::vec2> PressPoint(game::Game& game, const Node& node) {
  const auto shown = ShownPart(game, node);
  if (!shown) return std::nullopt;
  return shown->Center();
}

glm::vec2 ReferenceToScreen(game::Game& game, glm::vec2 reference) {
  const game::ScreenSize s = game.Screen();
  const glm::vec2 size(static_cast<float>(s.width), static_cast<float>(s.height));
  const glm::vec2 p = reference / kReferenceScreen * size;
  return {p.x, size.y - p.y};
}

// Through the Game's router, as the window's presses go: the interface first,
// then the world overlays, then the scene's pointer.
void PointerDown(game::Game& game, glm::vec2 screen) {
  UiRoot(game);  // laid out for this screen before it is hit
  game.Input().Down(screen);
}

void PointerMove(game::Game& game, glm::vec2 screen) { game.Input().Move(screen); }

void PointerUp(game::Game& game, glm::vec2 screen) { game.Input().Up(screen); }

std::optional<glm::vec2> FallingProductPoint(game::Game& game, std::int32_t floorId) {
  const auto* mgr = game.Find<game::FactoryViewMgr>();
  const game::FactoryView* view = mgr ? mgr->CurrentView() : nullptr;
  const game::FloorView* floor = view ? view->GetFloorViewWithID(floorId) : nullptr;
  if (!floor) return std::nullopt;
  const game::ProductMonoCtrl* lowest = nullptr;
  for (const game::ProductView* product : floor->Products()) {
    const game::ProductMonoCtrl* body = product->State == game::ItemState::Physics ? product->Body() : nullptr;
    if (!body || !body->TransProduct() || body->GetActiveCube() == 0) continue;
    if (!lowest || body->TransProduct()->Position().y < lowest->TransProduct()->Position().y) lowest = body;
  }
  if (!lowest) return std::nullopt;
  std::size_t cube = 0;
  while (!lowest->CubeShown(cube)) ++cube;
  const glm::vec3 screen = game.MainCamera().WorldToScreenPoint(lowest->CubeWorldPosition(cube));
  return glm::vec2(screen.x, screen.y);
}

void AddScreenCommands(std::map<std::string, Handler, std::less<>>& commands) {
  // The keys the game answers, as the window program hands them over (one
  // press, no repeat), then one frame.
  commands["key"] = [](SimGame& s, const Args& a) -> Json {
    a.ExpectAtMost(1);
    const std::string& name = a.Word(0);
    const auto key = game::Hotkeys::FromName(name);
    if (!key) throw CommandError("unknown key: " + name);
    const bool did = game::Hotkeys::HandleKey(*key);
    s.Tick(kFrame);
    return did;
  };
  commands["windows"] = [](SimGame&, const Args& a) {
    a.ExpectAtMost(0);
    return Json(game::WindowMgr::Instance().OpenList());
  };
  commands["visible"] = [](SimGame& s, const Args& a) {
    a.ExpectAtMost(1);
    return Json(IsVisible(s.Game(), Element(s, a.Word(0))));
  };
  commands["text"] = [](SimGame& s, const Args& a) {
    return Json(Widget<engine::ui::Text>(s, a, "a text").Value());
  };
  commands["sprite"] = [](SimGame& s, const Args& a) {
    const auto& image = Widget<engine::ui::Image>(s, a, "an image");
    return image.Sprite().empty() ? Json(nullptr) : Json(image.Sprite());
  };
  commands["fill"] = [](SimGame& s, const Args& a) {
    return Json(Widget<engine::ui::Image>(s, a, "an image").FillAmount());
  };
  commands["tree"] = [](SimGame& s, const Args& a) {
    a.ExpectAtMost(1);
    return Tree(Element(s, a.Word(0)));
  };
  commands["press"] = Press;
  commands["where"] = Where;
  commands["tap"] = TapCommand;
  commands["drag"] = Drag;
}

}  // namespace sim
