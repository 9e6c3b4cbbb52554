#include "engine/ui/UIRoot.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FitInParent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/PressTracker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

namespace {

void LayoutNode(Node& node) {
  if (!node.ActiveSelf()) return;
  if (const auto* rt = node.GetComponent<RectTransform>()) rt->Sync();
  if (auto* fit = node.GetComponent<FitInParent>()) fit->Fit();
  if (auto* grid = node.GetComponent<GridLayout>()) grid->Layout();
  if (auto* list = node.GetComponent<ScrollList>()) list->Rebuild();
  if (auto* view = node.GetComponent<ScrollView>()) view->Rebuild();
  // By index: a scroll list may have just added items.
  for (std::size_t i = 0; i < node.Children().size(); ++i) LayoutNode(*node.Children()[i]);
}

UIRoot* RootIn(const Node& node, const UIRoot* except) {
  // Attached in order: one awaking now is the newest on its node, so an
  // older root on the same node comes first.
  if (UIRoot* root = node.GetComponent<UIRoot>(); root && root != except) return root;
  for (const auto& child : node.Children()) {
    if (UIRoot* root = RootIn(*child, except)) return root;
  }
  return nullptr;
}

bool IsAtOrAbove(const Node& node, const Node* below) {
  for (const Node* n = below; n; n = n->Parent()) {
    if (n == &node) return true;
  }
  return false;
}

}  // namespace

UIRoot* UIRoot::Of(const Node* node) {
  for (const Node* n = node; n; n = n->Parent()) {
    if (auto* r = n->GetComponent<UIRoot>()) return r;
  }
  return nullptr;
}

UIRoot* UIRoot::OtherRoot() const {
  Scene* scene = GetNode()->GetScene();
  return scene ? RootIn(scene->Root(), this) : nullptr;
}

void UIRoot::Awake() {
  Node* root = GetNode();
  if (const UIRoot* first = OtherRoot()) {
    if (Logger* log = log_ ? log_ : first->log_) log->Warning(kSecondRootLog);
    // Retired first, so a frame walk in progress never reaches it; outside a
    // walk the node (and this) is gone when Destroy returns. On the first
    // root's own node only the component goes.
    Scene* scene = root->GetScene();
    const bool ownNode = first->GetNode() != root;
    root->DestroyComponent(this);
    if (ownNode) scene->Destroy(root);
    return;
  }
  for (std::size_t i = 0; i < kLayerNames.size(); ++i) {
    Node* layer = root->Find(kLayerNames[i]);
    if (!layer) layer = root->AddChild(std::string(kLayerNames[i]));
    if (!layer->GetComponent<CanvasScaler>()) layer->AddComponent<CanvasScaler>();
    auto* canvas = layer->GetComponent<Canvas>();
    if (!canvas) canvas = layer->AddComponent<Canvas>();
    canvas->SetScreenSize(screen_);
    layers_[i] = WeakNode(layer);
  }
}

Node* UIRoot::Layer(UILayer layer) const { return layers_[static_cast<std::size_t>(layer)].Get(); }

bool UIRoot::SortWindow(Node& node, UILayer layer) const {
  Node* target = Layer(layer);
  if (!target || !node.Parent()) return false;
  for (const WeakNode& l : layers_) {
    if (IsAtOrAbove(node, l.Get())) return false;  // a layer is no window
  }
  node.SetParent(target, false);  // already there: stays where it is, so
  node.SetAsLastSibling();        // it is brought to the front here
  return true;
}

Node* UIRoot::SortWindow(std::unique_ptr<Node> node, UILayer layer) const {
  Node* target = Layer(layer);
  if (!target || !node) return nullptr;
  Node* raw = node.get();
  target->Adopt(std::move(node));  // local layout kept, last child
  return raw;
}

Canvas* UIRoot::LayerCanvas(UILayer layer) const {
  Node* n = Layer(layer);
  return n ? n->GetComponent<Canvas>() : nullptr;
}

bool UIRoot::SetDrawOrder(const std::array<UILayer, 4>& backToFront) {
  std::array<bool, 4> seen{};
  for (UILayer l : backToFront) {
    const auto i = static_cast<std::size_t>(l);
    if (i >= seen.size() || seen[i] || !Layer(l)) return false;
    seen[i] = true;
  }
  for (UILayer l : backToFront) Layer(l)->SetAsLastSibling();
  return true;
}

std::array<UILayer, 4> UIRoot::DrawOrder() const {
  std::array<UILayer, 4> order{UILayer::Normal, UILayer::Modal, UILayer::Tips, UILayer::System};
  auto index = [this](UILayer l) {
    const Node* n = Layer(l);
    return n ? n->SiblingIndex() : -1;
  };
  std::stable_sort(order.begin(), order.end(), [&](UILayer a, UILayer b) { return index(a) < index(b); });
  return order;
}

void UIRoot::SetScreenSize(glm::vec2 pixels) {
  if (!(pixels.x > 0.0f && pixels.y > 0.0f)) return;
  screen_ = pixels;
  for (const auto& child : GetNode()->Children()) {
    if (auto* canvas = child->GetComponent<Canvas>()) canvas->SetScreenSize(pixels);
  }
}

int UIRoot::AddBeforeLayout(std::function<void()> refresh) {
  beforeLayout_.push_back({nextBeforeLayout_, std::move(refresh)});
  return nextBeforeLayout_++;
}

void UIRoot::RemoveBeforeLayout(int handle) {
  std::erase_if(beforeLayout_, [handle](const BeforeLayout& b) { return b.handle == handle; });
}

void UIRoot::Layout() {
  // By index: a refresh may open or close a panel, which adds or removes
  // one of these.
  for (std::size_t i = 0; i < beforeLayout_.size(); ++i) {
    const std::function<void()> refresh = beforeLayout_[i].refresh;
    refresh();
  }
  Node& root = *GetNode();
  for (std::size_t i = 0; i < root.Children().size(); ++i) {
    Node& layer = *root.Children()[i];
    // An empty layer has nothing to place, and its own rect waits for its
    // first child: a frame with no window shown (every frame of a bot) costs
    // no component lookups here.
    if (layer.Children().empty()) continue;
    LayoutNode(layer);
  }
}

Node* UIRoot::HitTest(glm::vec2 screen) {
  Layout();
  const auto& layers = GetNode()->Children();
  const LocalPointFn under = [screen](const Node& node) { return ScreenToLocal(node, screen); };
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
    if (Node* hit = FrontmostElement(**it, under)) return hit;
  }
  return nullptr;
}

PressHit UIRoot::Under(glm::vec2 screen) { return {HitTest(screen), GetNode()}; }

bool UIRoot::PointerDown(glm::vec2 screen) {
  const bool took = press_.Down(screen, [this](glm::vec2 p) { return Under(p); });
  Hover(screen);
  return took;
}

void UIRoot::PointerMove(glm::vec2 screen) {
  press_.Move(screen);
  Hover(screen);
}

void UIRoot::Hover(glm::vec2 screen) {
  Node* over = FindHandler<HoverHandler>(HitTest(screen), GetNode());
  if (press_.IsDown() && over != press_.Pressed()) over = nullptr;
  SetHovered(over, screen);
}

void UIRoot::PointerLeave() {
  if (!press_.IsDown()) SetHovered(nullptr, {-1.0f, -1.0f});
}

void UIRoot::SetHovered(Node* over, glm::vec2 screen) {
  if (over == hovered_.Get()) return;
  const PointerEvent e{screen, screen, {0.0f, 0.0f}};
  const WeakNode left = std::exchange(hovered_, WeakNode(over));
  SendTo<HoverHandler>(left, [&](HoverHandler& h) { h.OnPointerExit(e); });
  SendTo<HoverHandler>(hovered_, [&](HoverHandler& h) { h.OnPointerEnter(e); });
}

bool UIRoot::PointerScroll(glm::vec2 screen, glm::vec2 wheel) {
  Node* hit = HitTest(screen);
  if (!hit) return false;
  if (wheel != glm::vec2(0.0f)) {
    const PointerEvent e{screen, screen, {0.0f, 0.0f}};
    SendTo<ScrollHandler>(WeakNode(FindHandler<ScrollHandler>(hit, GetNode())),
                        [&](ScrollHandler& h) { h.OnScroll(e, wheel); });
  }
  return true;
}

bool UIRoot::PointerUp(glm::vec2 screen) {
  const bool took = press_.Up(screen, [this](glm::vec2 p) { return Under(p); });
  Hover(screen);
  return took;
}

void LayOut(Node& node) { LayoutNode(node); }

}  // namespace engine::ui
