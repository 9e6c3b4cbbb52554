#include "engine/ui/UIRoot.h"

#include <algorithm>
#include <utility>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

namespace {

bool IsRaycastTarget(const Node& node) {
  const auto* g = node.GetComponent<Graphic>();
  return (g && g->RaycastTarget()) || node.GetComponent<PointerHandler>() || node.GetComponent<DragHandler>();
}

// `blocked`: a canvas group above says no raycasts here (a group that ignores
// its parents decides for itself again).
Node* Hit(Node& node, glm::vec2 screen, bool blocked) {
  if (!node.ActiveSelf()) return nullptr;
  if (const auto* g = node.GetComponent<CanvasGroup>()) {
    blocked = (blocked && !g->IgnoreParentGroups()) || !g->BlocksRaycasts();
  }
  const auto* rt = node.GetComponent<RectTransform>();
  const bool inside = rt && rt->ContainsScreenPoint(screen);
  if (!inside && Clips(node)) return nullptr;
  const auto& children = node.Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (Node* hit = Hit(**it, screen, blocked)) return hit;
  }
  return inside && !blocked && IsRaycastTarget(node) ? &node : nullptr;
}

void LayoutNode(Node& node) {
  if (!node.ActiveSelf()) return;
  if (const auto* rt = node.GetComponent<RectTransform>()) rt->Sync();
  if (auto* grid = node.GetComponent<GridLayout>()) grid->Layout();
  if (auto* list = node.GetComponent<ScrollList>()) list->Rebuild();
  if (auto* view = node.GetComponent<ScrollView>()) view->Rebuild();
  // By index: a scroll list may have just added items.
  for (std::size_t i = 0; i < node.Children().size(); ++i) LayoutNode(*node.Children()[i]);
}

// The nearest node from `from` upwards (below `root`) with a handler `H`.
template <class H>
Node* FindHandler(Node* from, const Node* root) {
  for (Node* n = from; n && n != root; n = n->Parent()) {
    if (n->GetComponent<H>()) return n;
  }
  return nullptr;
}

template <class H, class F>
void Send(const WeakNode& target, F&& f) {
  if (Node* n = target.Get()) {
    if (H* h = n->GetComponent<H>()) f(*h);
  }
}

}  // namespace

UIRoot* UIRoot::Of(const Node* node) {
  for (const Node* n = node; n; n = n->Parent()) {
    if (auto* r = n->GetComponent<UIRoot>()) return r;
  }
  return nullptr;
}

void UIRoot::Awake() {
  Node* root = GetNode();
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

void UIRoot::Layout() {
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
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
    if (Node* hit = Hit(**it, screen, false)) return hit;
  }
  return nullptr;
}

bool UIRoot::PointerDown(glm::vec2 screen) {
  if (press_.down) PointerUp(press_.last);  // the window lost an up: end that press first
  Node* hit = HitTest(screen);
  press_ = Press{};
  press_.down = true;
  press_.onInterface = hit != nullptr;
  press_.eligibleForClick = true;
  press_.click = WeakNode(FindHandler<PointerHandler>(hit, GetNode()));
  press_.drag = WeakNode(FindHandler<DragHandler>(hit, GetNode()));
  press_.pressPosition = press_.last = screen;
  const PointerEvent e{screen, screen, {0.0f, 0.0f}};
  Send<PointerHandler>(press_.click, [&](PointerHandler& h) { h.OnPointerDown(e); });
  return press_.onInterface;
}

void UIRoot::PointerMove(glm::vec2 screen) {
  if (!press_.down) return;
  PointerEvent e{screen, press_.pressPosition, screen - press_.last};
  press_.last = screen;
  if (!press_.dragging && press_.drag && glm::distance(screen, press_.pressPosition) >= dragThreshold_) {
    press_.dragging = true;
    e.delta = screen - press_.pressPosition;  // the way to the threshold counts: content stays under the finger
    Send<DragHandler>(press_.drag, [&](DragHandler& h) { h.OnBeginDrag(e); });
    if (press_.click.Get() != press_.drag.Get()) {
      // The drag belongs to something else (a list under a button): the
      // button lets go and will not click.
      const WeakNode released = std::exchange(press_.click, WeakNode());
      press_.eligibleForClick = false;
      Send<PointerHandler>(released, [&](PointerHandler& h) { h.OnPointerUp(e); });
    }
  }
  if (press_.dragging) Send<DragHandler>(press_.drag, [&](DragHandler& h) { h.OnDrag(e); });
}

bool UIRoot::PointerScroll(glm::vec2 screen, glm::vec2 wheel) {
  Node* hit = HitTest(screen);
  if (!hit) return false;
  if (wheel != glm::vec2(0.0f)) {
    const PointerEvent e{screen, screen, {0.0f, 0.0f}};
    Send<ScrollHandler>(WeakNode(FindHandler<ScrollHandler>(hit, GetNode())),
                        [&](ScrollHandler& h) { h.OnScroll(e, wheel); });
  }
  return true;
}

bool UIRoot::PointerUp(glm::vec2 screen) {
  if (!press_.down) return false;
  PointerMove(screen);
  const Press p = std::exchange(press_, Press{});
  const PointerEvent e{screen, p.pressPosition, {0.0f, 0.0f}};
  Send<PointerHandler>(p.click, [&](PointerHandler& h) { h.OnPointerUp(e); });
  if (p.eligibleForClick && p.click) {
    Node* over = FindHandler<PointerHandler>(HitTest(screen), GetNode());
    if (over && over == p.click.Get()) Send<PointerHandler>(p.click, [&](PointerHandler& h) { h.OnPointerClick(e); });
  }
  if (p.dragging) Send<DragHandler>(p.drag, [&](DragHandler& h) { h.OnEndDrag(e); });
  return p.onInterface;
}

}  // namespace engine::ui
