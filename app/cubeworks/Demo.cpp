#include "Demo.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/PhysicsTemplates.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/res/TemplateTypes.h"
#include "engine/scene/Effects.h"
#include "engine/scene/RenderComponents.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRoot.h"

namespace cubeworks {

namespace {

// The figure's cubes take turns through a warm palette, so single cubes stand
// out against their neighbours when they break off.
const glm::vec4 kCubeColors[] = {{0.95f, 0.55f, 0.20f, 1.0f}, {0.98f, 0.80f, 0.25f, 1.0f},
                                 {0.85f, 0.30f, 0.25f, 1.0f}};
const glm::vec4 kFloorColor{0.36f, 0.58f, 0.34f, 1.0f};

// Prefab/Demo is a physics template with no looks of its own: here every
// collider also gets a cube of its size. Boxes are floors (they receive the
// shadows), spheres are the figure's cubes (they cast them).
void RegisterColliderLooks(engine::ComponentRegistry& out, const engine::ComponentRegistry& physics) {
  for (const std::string& type : physics.Types()) {
    const engine::ComponentFactory inner = *physics.Find(type);
    out.Register(type, [inner, type](engine::ComponentFields& f) -> engine::ComponentBuilder {
      glm::vec3 size(0.0f);
      if (type == "BoxCollider") size = f.Vec3("size", glm::vec3(1.0f));
      if (type == "SphereCollider") size = glm::vec3(2.0f * f.Float("radius", 0.5f));
      engine::ComponentBuilder build = inner(f);
      if (!build || size.x <= 0.0f) return build;
      const bool floor = type == "BoxCollider";
      return [build, size, floor](engine::Node& node) {
        build(node);
        const glm::vec4 color = floor ? kFloorColor : kCubeColors[node.SiblingIndex() % 3];
        auto* cube = node.AddComponent<engine::CubeRenderer>(size, color);
        cube->SetCastShadow(!floor);
        cube->SetReceiveShadow(floor);
      };
    });
  }
}

// A square sprite icon at one end of the banner, `side` -1 left or 1 right.
void AddBannerIcon(engine::Node* banner, const char* sprite, float side) {
  engine::Node* icon = engine::ui::AddUIChild(banner, sprite);
  auto* rect = engine::ui::RectTransform::Of(icon);
  const float x = side < 0.0f ? 0.0f : 1.0f;
  rect->SetAnchors({x, 0.5f}, {x, 0.5f});
  rect->SetPivot({x, 0.5f});
  rect->SetSizeDelta({72.0f, 72.0f});
  rect->SetAnchoredPosition({-side * 24.0f, 0.0f});
  auto* image = icon->AddComponent<engine::ui::Image>();
  image->SetSprite("UI", sprite);
  image->SetRaycastTarget(false);
}

}  // namespace

Demo::Demo(const std::filesystem::path& dataDir, engine::Logger& log)
    : resources_(dataDir, log), templates_(resources_, registry_, log) {
  engine::RegisterPhysicsComponents(physics_, world_);
  engine::RegisterSceneComponents(registry_, nullptr);
  RegisterColliderLooks(registry_, physics_);

  engine::Node* cam = scene_.CreateNode("Camera");
  cam->SetLocalPosition({0.0f, 3.2f, -4.6f});
  const glm::vec3 target{0.0f, 0.2f, 0.0f};
  // Our forward is +Z: the left-handed look-at turns +Z towards the target.
  cam->SetLocalRotation(glm::quatLookAtLH(glm::normalize(target - cam->LocalPosition()), glm::vec3(0, 1, 0)));
  camera_ = cam->AddComponent<engine::Camera>();
  camera_->SetFieldOfView(45.0f);

  // A banner across the top: the interface layers, drawn over the scene.
  ui_ = scene_.CreateNode("UIRoot")->AddComponent<engine::ui::UIRoot>();
  engine::Node* banner = engine::ui::AddUIChild(ui_->Layer(engine::ui::UILayer::Normal), "Banner");
  auto* rect = engine::ui::RectTransform::Of(banner);
  rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rect->SetPivot({0.5f, 1.0f});
  rect->SetSizeDelta({0.0f, 140.0f});
  rect->SetAnchoredPosition({0.0f, 0.0f});
  banner->AddComponent<engine::ui::Image>()->SetColor({0.10f, 0.12f, 0.18f, 0.9f});
  engine::Node* label = engine::ui::AddUIChild(banner, "Label");
  auto* labelRect = engine::ui::RectTransform::Of(label);
  labelRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  labelRect->SetSizeDelta({-40.0f, -20.0f});
  labelRect->SetAnchoredPosition({0.0f, 0.0f});
  auto* text = label->AddComponent<engine::ui::Text>();
  text->SetText("Tap the figure");
  text->SetFontSize(56);
  text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  text->SetRaycastTarget(false);
  AddBannerIcon(banner, "coin", -1.0f);
  AddBannerIcon(banner, "diamond", 1.0f);

  const auto demo = templates_.Load("Prefab/Demo");
  if (!demo) {
    log.Error("The demo needs Prefab/Demo, which could not be read");
    return;
  }
  engine::Node* root = demo->Instantiate(scene_.Root());
  worldNode_ = root->Find("World");
  figure_ = worldNode_ ? worldNode_->Find("Figure") : nullptr;
  if (!figure_) log.Error("Prefab/Demo has no World/Figure");
}

void Demo::SetViewport(int width, int height) {
  camera_->SetPixelSize(width, height);
  ui_->SetScreenSize(glm::vec2(static_cast<float>(width), static_cast<float>(height)));
}

void Demo::Frame(double dt) {
  scene_.Update();
  world_.Step(dt);
  // The bursts and labels have no clock of their own: the demo's frame time drives them.
  if (worldNode_)
    for (const auto& child : worldNode_->Children()) {
      if (!child->ActiveSelf()) continue;
      if (auto* fx = child->GetComponent<engine::ParticleEffect>()) fx->Advance(static_cast<float>(dt));
      if (auto* label = child->GetComponent<engine::TextLabel3D>()) {
        label->Advance(static_cast<float>(dt));
        child->SetLocalPosition(child->LocalPosition() + glm::vec3(0.0f, 0.6f * static_cast<float>(dt), 0.0f));
      }
    }
}

namespace {

// Where a cube breaks off: a puff of chips in its colour and a "+1" rising.
void AddBreakEffects(engine::Node& world, const glm::vec3& at, const glm::vec4& color, int seed) {
  engine::Node* burst = world.AddChild("Burst");
  burst->SetLocalPosition(at);
  auto* fx = burst->AddComponent<engine::ParticleEffect>(nullptr, static_cast<std::uint64_t>(seed));
  engine::ParticleSettings s;
  s.duration = 0.1f;
  s.burst = 14;
  s.lifetime = 0.7f;
  s.lifetimeJitter = 0.2f;
  s.speed = 2.2f;
  s.speedJitter = 0.8f;
  s.spread = 70.0f;
  s.radius = 0.15f;
  s.startColor = color;
  s.endColor = glm::vec4(glm::vec3(color), 0.0f);
  s.startSize = 0.09f;
  s.endSize = 0.04f;
  fx->SetSettings(s);
  fx->Play(s.duration, engine::EndAction::None);

  engine::Node* text = world.AddChild("BreakLabel");
  text->SetLocalPosition(at + glm::vec3(0.0f, 0.7f, 0.0f));
  auto* label = text->AddComponent<engine::TextLabel3D>();
  label->SetText("+1");
  label->SetColor({1.0f, 0.95f, 0.55f, 1.0f});
  label->SetSize(0.35f);
  label->SetLifetime(1.2f, engine::EndAction::Hide);
}

}  // namespace

glm::vec2 Demo::FigureOnScreen() const {
  if (!figure_) return glm::vec2(0.0f);
  // The middle of the figure's cubes, not its node (which sits at a corner).
  glm::vec3 sum(0.0f);
  int n = 0;
  if (engine::Node* cubes = figure_->Find("Cubes"))
    for (const auto& c : cubes->Children()) {
      sum += c->Position();
      ++n;
    }
  const glm::vec3 p = n ? sum / static_cast<float>(n) : figure_->Position();
  return glm::vec2(camera_->WorldToScreenPoint(p));
}

bool Demo::Tap(const glm::vec2& screen) {
  if (!figure_) return false;
  const engine::Ray ray = camera_->ScreenPointToRay(screen);
  const int product = world_.FindLayer("Product");
  const auto hits = world_.SphereCast(ray.origin, ray.direction, 0.05f, 100.0f,
                                      product >= 0 ? engine::LayerBit(product) : engine::kAllLayers);
  for (const engine::CastHit& hit : hits) {
    if (hit.body.IsNull() || !hit.node || hit.node->Parent() == worldNode_) continue;  // a floor, or broken already
    engine::Node* cube = hit.node;
    auto* handle = cube->GetComponent<engine::PhysicsHandle>();
    if (!handle || !world_.Detach(hit.collider)) continue;
    const glm::vec3 velocity = world_.PointVelocity(hit.body, cube->Position());
    cube->SetParent(worldNode_, true);
    engine::BodyDef def;
    def.node = cube;
    def.mass = 0.2f;
    def.linearVelocity = velocity;
    def.layer = product >= 0 ? product : engine::kDefaultLayer;
    const engine::BodyId body = world_.CreateBody(def);
    if (body.IsNull()) return false;
    handle->Hold(body);
    world_.Attach(hit.collider, body);
    // Knocked away from the tap and a little up, so the break reads as one.
    world_.ApplyImpulse(body, 0.25f * (glm::normalize(ray.direction) + glm::vec3(0.0f, 1.5f, 0.0f)));
    world_.WakeUp(hit.body);
    ++broken_;
    const auto* look = cube->GetComponent<engine::CubeRenderer>();
    AddBreakEffects(*worldNode_, cube->Position(), look ? look->Color() : glm::vec4(1.0f), broken_);
    return true;
  }
  return false;
}

void Demo::Build(engine::DrawList& out) {
  engine::BuildSceneList(scene_.Root(), *camera_, out, &atlas_);
  ui_->Layout();
  engine::BuildUiList(*ui_, out, &atlas_, &sprites_);
}

}  // namespace cubeworks
