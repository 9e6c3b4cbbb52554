#include "engine/scene/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Camera;
using engine::Node;

::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b, float eps) {
  if (glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(eps)))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

struct Lens {
  const char* name;
  bool orthographic;
  glm::vec3 position;
  glm::vec3 euler;
  int width;
  int height;
};

// Cameras as the game sets them up: looking along the tower, tilted down,
// turned; portrait and landscape viewports.
const Lens kLenses[] = {
    {"straight", false, {0, 0, 0}, {0, 0, 0}, 750, 1334},
    {"tower", false, {0, 12.5f, -20}, {20, 0, 0}, 1080, 1920},
    {"turned", false, {3, -2, 5}, {-35, 140, 15}, 1920, 1080},
    {"ortho", true, {1, 2, 3}, {10, 30, 0}, 750, 1334},
};

class CameraTest : public ::testing::TestWithParam<Lens> {
 protected:
  CameraTest() {
    const Lens& l = GetParam();
    node_.SetLocalPosition(l.position);
    node_.SetLocalEulerAngles(l.euler);
    cam_ = node_.AddComponent<Camera>();
    cam_->SetOrthographic(l.orthographic);
    cam_->SetFieldOfView(55.0f);
    cam_->SetOrthographicSize(6.0f);
    cam_->SetPixelSize(l.width, l.height);
  }
  glm::vec3 Forward() const { return node_.TransformDirection({0, 0, 1}); }
  glm::vec2 Centre() const { return {cam_->PixelWidth() / 2.0f, cam_->PixelHeight() / 2.0f}; }

  Node node_{"camera"};
  Camera* cam_ = nullptr;
};

TEST_P(CameraTest, APointOnTheAxisShowsAtTheCentreAtItsDistance) {
  for (float d : {0.5f, 4.25f, 30.0f, 400.0f}) {
    SCOPED_TRACE(d);
    const glm::vec3 s = cam_->WorldToScreenPoint(node_.Position() + Forward() * d);
    EXPECT_TRUE(Near(s, glm::vec3(Centre(), d), 2e-3f * (1.0f + d)));
  }
  const engine::Ray ray = cam_->ScreenPointToRay(Centre());
  EXPECT_TRUE(Near(ray.direction, Forward(), 1e-5f));
  EXPECT_TRUE(Near(ray.origin, node_.Position() + Forward() * cam_->NearClipPlane(), 1e-4f));
}

TEST_P(CameraTest, ScreenAndWorldPointsRoundTrip) {
  const float w = static_cast<float>(cam_->PixelWidth());
  const float h = static_cast<float>(cam_->PixelHeight());
  const glm::vec3 screens[] = {{0, 0, 1}, {w, h, 7}, {0.25f * w, 0.8f * h, 12.5f}, {w, 0, 50}, {0.5f * w, 0.1f * h, 3}};
  for (const glm::vec3& s : screens) {
    SCOPED_TRACE(::testing::Message() << s.x << ", " << s.y << ", " << s.z);
    const glm::vec3 world = cam_->ScreenToWorldPoint(s);
    EXPECT_TRUE(Near(cam_->WorldToScreenPoint(world), s, 1e-2f));
    // The ray through the pixel passes through every depth of it.
    const engine::Ray ray = cam_->ScreenPointToRay(glm::vec2(s));
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    const float along = glm::dot(world - ray.origin, ray.direction);
    EXPECT_TRUE(Near(ray.GetPoint(along), world, 1e-3f * (1.0f + s.z)));
    EXPECT_NEAR(cam_->WorldToScreenPoint(ray.origin).z, cam_->NearClipPlane(), 1e-4f);
  }
}

// The renderer draws with the matrices, the game picks with the point
// calls: they must agree pixel for pixel.
TEST_P(CameraTest, MatricesAgreeWithThePointCalls) {
  const glm::mat4 viewProj = cam_->ProjectionMatrix() * cam_->ViewMatrix();
  const glm::vec3 worlds[] = {{0, 0, 10}, {3, 14, -8}, {-6, 2, 9}, {2, 8, 30}};
  for (const glm::vec3& p : worlds) {
    const glm::vec3 s = cam_->WorldToScreenPoint(p);
    if (s.z <= cam_->NearClipPlane()) continue;  // behind: not drawn
    SCOPED_TRACE(::testing::Message() << p.x << ", " << p.y << ", " << p.z);
    const glm::vec4 clip = viewProj * glm::vec4(p, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const glm::vec2 pixel = (ndc + 1.0f) * 0.5f * glm::vec2(cam_->PixelWidth(), cam_->PixelHeight());
    EXPECT_NEAR(pixel.x, s.x, 0.05f);
    EXPECT_NEAR(pixel.y, s.y, 0.05f);
    EXPECT_NEAR(-(cam_->ViewMatrix() * glm::vec4(p, 1.0f)).z, s.z, 1e-3f) << "view space looks down -Z";
  }
}

INSTANTIATE_TEST_SUITE_P(Lenses, CameraTest, ::testing::ValuesIn(kLenses),
                         [](const auto& lens) { return std::string(lens.param.name); });

TEST(Camera, ScreenOriginIsBottomLeftAndTheFieldOfViewIsVertical) {
  Node node("camera");
  auto* cam = node.AddComponent<Camera>();
  EXPECT_EQ(cam->PixelWidth(), 750);
  EXPECT_EQ(cam->PixelHeight(), 1334);
  EXPECT_FLOAT_EQ(cam->Aspect(), 750.0f / 1334.0f);
  cam->SetFieldOfView(90.0f);
  cam->SetPixelSize(800, 400);
  // At depth 10 a 90 degree view is 20 high and, at aspect 2, 40 wide.
  struct Case {
    glm::vec3 world;
    glm::vec2 pixel;
  };
  const Case cases[] = {
      {{0, 10, 10}, {400, 400}},  // top edge
      {{-20, -10, 10}, {0, 0}},   // bottom-left corner
      {{20, 0, 10}, {800, 200}},  // right edge: +X is to the right
      {{10, 5, 10}, {600, 300}},
  };
  for (const Case& c : cases) {
    const glm::vec3 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.pixel.x, 1e-2f);
    EXPECT_NEAR(s.y, c.pixel.y, 1e-2f);
  }
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(5.0f);
  const glm::vec3 top = cam->WorldToScreenPoint({10, 5, 123});
  EXPECT_NEAR(top.x, 800.0f, 1e-2f);
  EXPECT_NEAR(top.y, 400.0f, 1e-2f);
  EXPECT_NEAR(top.z, 123.0f, 1e-3f) << "orthographic depth is still the distance";
}

TEST(Camera, AViewportBelowOnePixelCountsAsOne) {
  Node node("camera");
  auto* cam = node.AddComponent<Camera>();
  cam->SetPixelSize(0, -3);
  EXPECT_EQ(cam->PixelWidth(), 1);
  EXPECT_EQ(cam->PixelHeight(), 1);
  EXPECT_TRUE(std::isfinite(cam->ScreenPointToRay({0, 0}).direction.x));
}

// The scene as a portal leaves it: the tower's camera switched off, the
// portal's own under a node that may be hidden.
TEST(Camera, TheRendererTakesTheFirstEnabledCameraOnAShownNode) {
  engine::Scene scene;
  auto* main = scene.CreateNode("Main")->AddComponent<Camera>();
  Node* portal = scene.CreateNode("Portal");
  Node* rig = portal->AddChild("Rig");
  auto* portalCam = rig->AddComponent<Camera>();
  auto* later = scene.CreateNode("Later")->AddComponent<Camera>();
  struct Case {
    bool mainOn, portalShown, portalOn, laterOn;
    Camera* expected;
  };
  const Case cases[] = {
      {true, true, true, true, main},         // tree order: the first one
      {false, true, true, true, portalCam},   // a camera switched off is passed over
      {false, false, true, true, later},      // so is one under a hidden node
      {false, true, false, true, later},
      {false, false, false, false, nullptr},  // nothing to draw with
  };
  for (const Case& c : cases) {
    main->SetEnabled(c.mainOn);
    portal->SetActive(c.portalShown);
    portalCam->SetEnabled(c.portalOn);
    later->SetEnabled(c.laterOn);
    EXPECT_EQ(engine::FindEnabledCamera(scene.Root()), c.expected)
        << c.mainOn << c.portalShown << c.portalOn << c.laterOn;
  }
  portal->SetActive(true);
  portalCam->SetEnabled(true);
  EXPECT_EQ(engine::FindEnabledCamera(*rig), portalCam);
  portal->SetActive(false);
  EXPECT_EQ(engine::FindEnabledCamera(*rig), nullptr) << "a subtree under a hidden node shows nothing";
}

}  // namespace
