#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {

namespace {

const char* kCubeVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec4 vColor;
void main() {
  vNormal = mat3(aModel) * aNormal;
  vColor = aColor;
  gl_Position = uViewProj * aModel * vec4(aPos, 1.0);
}
)";

const char* kCubeFs = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 oColor;
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDir), 0.0);
  oColor = vec4(vColor.rgb * (uAmbient + uLightColor * diffuse), vColor.a);
}
)";

// A flat quad on the floor; the fragment fades it out from the centre.
const char* kShadowVs = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aDisc;
layout(location = 2) in float aStrength;
uniform mat4 uViewProj;
out vec2 vLocal;
out float vStrength;
void main() {
  vLocal = aCorner;
  vStrength = aStrength;
  vec3 p = aDisc.xyz + vec3(aCorner.x, 0.002, aCorner.y) * vec3(aDisc.w, 1.0, aDisc.w);
  gl_Position = uViewProj * vec4(p, 1.0);
}
)";

const char* kShadowFs = R"(#version 330 core
in vec2 vLocal;
in float vStrength;
out vec4 oColor;
void main() {
  float r = length(vLocal);
  float a = vStrength * (1.0 - smoothstep(0.25, 1.0, r));
  oColor = vec4(0.0, 0.0, 0.0, a);
}
)";

const char* kUiVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aMode;
uniform vec2 uScreen;
out vec4 vColor;
out vec2 vUv;
flat out int vMode;
void main() {
  vColor = aColor;
  vUv = aUv;
  vMode = int(aMode + 0.5);
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Interface quads: 0 plain colour, 1 glyph coverage, 2 a sprite tinted by the colour.
const char* kUiFs = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
flat in int vMode;
uniform sampler2D uAtlas;
uniform sampler2D uSprites;
out vec4 oColor;
void main() {
  if (vMode == 2) {
    oColor = vColor * texture(uSprites, vUv);
  } else {
    float coverage = vMode == 1 ? texture(uAtlas, vUv).r : 1.0;
    oColor = vec4(vColor.rgb, vColor.a * coverage);
  }
}
)";

// Particles, labels and the widgets of canvases in the scene: world-space
// quads, shaded as interface quads are (the same fragment shader and modes).
const char* kBillboardVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aMode;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUv;
flat out int vMode;
void main() {
  vColor = aColor;
  vUv = aUv;
  vMode = int(aMode + 0.5);
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

GLuint Compile(GLenum type, const char* src, std::string& error) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string("shader: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint Link(const char* vs, const char* fs, std::string& error) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
  GLuint f = v ? Compile(GL_FRAGMENT_SHADER, fs, error) : 0;
  if (!f) {
    if (v) glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("program: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Position and normal of each of the 36 corners of a unit cube.
std::vector<float> CubeMesh() {
  std::vector<float> v;
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    // Two axes across the face, in an order that winds it counter-clockwise seen from outside.
    const glm::vec3 u = glm::abs(n.x) > 0.5f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 w = glm::cross(n, u);
    const glm::vec3 c = n * 0.5f;
    const glm::vec3 q[4] = {c - u * 0.5f - w * 0.5f, c + u * 0.5f - w * 0.5f, c + u * 0.5f + w * 0.5f,
                            c - u * 0.5f + w * 0.5f};
    for (int i : {0, 1, 2, 0, 2, 3}) {
      v.insert(v.end(), {q[i].x, q[i].y, q[i].z, n.x, n.y, n.z});
    }
  }
  return v;
}

}  // namespace

struct Renderer::Gl {
  GLuint cubeProgram = 0, shadowProgram = 0, uiProgram = 0, billboardProgram = 0;
  GLuint cubeVao = 0, cubeMesh = 0, cubeInstances = 0;
  GLuint shadowVao = 0, shadowMesh = 0, shadowInstances = 0;
  GLuint uiVao = 0, uiVertices = 0;
  GLuint billboardVao = 0, billboardVertices = 0;
  GLuint atlasTexture = 0, spriteTexture = 0;
  std::uint64_t spriteVersion = 0;
  const void* spritesFrom = nullptr;
  std::uint64_t atlasVersion = 0;
  const void* atlasFrom = nullptr;
  std::vector<float> uiScratch;

  ~Gl() {
    for (GLuint p : {cubeProgram, shadowProgram, uiProgram, billboardProgram})
      if (p) glDeleteProgram(p);
    const GLuint buffers[] = {cubeMesh, cubeInstances, shadowMesh, shadowInstances, uiVertices, billboardVertices};
    glDeleteBuffers(6, buffers);
    const GLuint vaos[] = {cubeVao, shadowVao, uiVao, billboardVao};
    glDeleteVertexArrays(4, vaos);
    if (atlasTexture) glDeleteTextures(1, &atlasTexture);
    if (spriteTexture) glDeleteTextures(1, &spriteTexture);
  }
};

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

bool Renderer::Init() {
  if (epoxy_gl_version() < 33) {
    error_ = "OpenGL 3.3 is needed, the context gives " + std::to_string(epoxy_gl_version() / 10) + "." +
             std::to_string(epoxy_gl_version() % 10);
    return false;
  }
  auto gl = std::make_unique<Gl>();
  gl->cubeProgram = Link(kCubeVs, kCubeFs, error_);
  gl->shadowProgram = gl->cubeProgram ? Link(kShadowVs, kShadowFs, error_) : 0;
  gl->uiProgram = gl->shadowProgram ? Link(kUiVs, kUiFs, error_) : 0;
  gl->billboardProgram = gl->uiProgram ? Link(kBillboardVs, kUiFs, error_) : 0;
  if (!gl->billboardProgram) return false;

  glGenVertexArrays(1, &gl->cubeVao);
  glGenBuffers(1, &gl->cubeMesh);
  glGenBuffers(1, &gl->cubeInstances);
  glBindVertexArray(gl->cubeVao);
  const std::vector<float> mesh = CubeMesh();
  glBindBuffer(GL_ARRAY_BUFFER, gl->cubeMesh);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.size() * sizeof(float)), mesh.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), Offset(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), Offset(3 * sizeof(float)));
  glBindBuffer(GL_ARRAY_BUFFER, gl->cubeInstances);
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(2 + i);
    glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, sizeof(CubeInstance),
                          Offset(offsetof(CubeInstance, model) + i * sizeof(glm::vec4)));
    glVertexAttribDivisor(2 + i, 1);
  }
  glEnableVertexAttribArray(6);
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(CubeInstance), Offset(offsetof(CubeInstance, color)));
  glVertexAttribDivisor(6, 1);

  glGenVertexArrays(1, &gl->shadowVao);
  glGenBuffers(1, &gl->shadowMesh);
  glGenBuffers(1, &gl->shadowInstances);
  glBindVertexArray(gl->shadowVao);
  const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glBindBuffer(GL_ARRAY_BUFFER, gl->shadowMesh);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), Offset(0));
  glBindBuffer(GL_ARRAY_BUFFER, gl->shadowInstances);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ShadowInstance), Offset(offsetof(ShadowInstance, center)));
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(ShadowInstance),
                        Offset(offsetof(ShadowInstance, strength)));
  glVertexAttribDivisor(2, 1);

  glGenVertexArrays(1, &gl->uiVao);
  glGenBuffers(1, &gl->uiVertices);
  glBindVertexArray(gl->uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, gl->uiVertices);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 9 * sizeof(float), Offset(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 9 * sizeof(float), Offset(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 9 * sizeof(float), Offset(6 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, 9 * sizeof(float), Offset(8 * sizeof(float)));

  glGenVertexArrays(1, &gl->billboardVao);
  glGenBuffers(1, &gl->billboardVertices);
  glBindVertexArray(gl->billboardVao);
  glBindBuffer(GL_ARRAY_BUFFER, gl->billboardVertices);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 10 * sizeof(float), Offset(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 10 * sizeof(float), Offset(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 10 * sizeof(float), Offset(7 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, 10 * sizeof(float), Offset(9 * sizeof(float)));
  glBindVertexArray(0);

  glGenTextures(1, &gl->atlasTexture);
  glBindTexture(GL_TEXTURE_2D, gl->atlasTexture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  const std::uint8_t blank = 0;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &blank);

  // Pixel art: nearest texels keep the sprites' edges hard at any scale.
  glGenTextures(1, &gl->spriteTexture);
  glBindTexture(GL_TEXTURE_2D, gl->spriteTexture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  const std::uint8_t clear[4] = {0, 0, 0, 0};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
  gl_ = std::move(gl);
  return true;
}

void Renderer::BindAtlas(const DrawList& list) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, gl_->atlasTexture);
  // The atlas goes up again only when it gained glyphs.
  if (list.atlas && (list.atlas != gl_->atlasFrom || list.atlas->Version() != gl_->atlasVersion)) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 list.atlas->Pixels().data());
    gl_->atlasFrom = list.atlas;
    gl_->atlasVersion = list.atlas->Version();
  }
}

void Renderer::BindSprites(const DrawList& list) {
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, gl_->spriteTexture);
  if (list.sprites && (list.sprites != gl_->spritesFrom || list.sprites->Version() != gl_->spriteVersion)) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, SpriteAtlas::kSize, SpriteAtlas::kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 list.sprites->Pixels().data());
    gl_->spritesFrom = list.sprites;
    gl_->spriteVersion = list.sprites->Version();
  }
  glActiveTexture(GL_TEXTURE0);
}

void Renderer::Draw(const DrawList& list, int width, int height) {
  if (!gl_) return;
  glViewport(0, 0, width, height);
  const glm::vec4& sky = list.lighting.sky;
  glClearColor(sky.r, sky.g, sky.b, sky.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const glm::mat4 viewProj = list.projection * list.view;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Our world is left-handed (+Z forward) and the view matrix mirrors it into
  // GL's right-handed view space, so faces wound counter-clockwise in the
  // world reach the screen clockwise.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  if (!list.cubes.empty()) {
    glUseProgram(gl_->cubeProgram);
    glUniformMatrix4fv(glGetUniformLocation(gl_->cubeProgram, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(glGetUniformLocation(gl_->cubeProgram, "uLightDir"), 1,
                 glm::value_ptr(glm::normalize(list.lighting.direction)));
    glUniform3fv(glGetUniformLocation(gl_->cubeProgram, "uLightColor"), 1, glm::value_ptr(list.lighting.color));
    glUniform3fv(glGetUniformLocation(gl_->cubeProgram, "uAmbient"), 1, glm::value_ptr(list.lighting.ambient));
    glBindVertexArray(gl_->cubeVao);
    glBindBuffer(GL_ARRAY_BUFFER, gl_->cubeInstances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.cubes.size() * sizeof(CubeInstance)),
                 list.cubes.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 36, static_cast<GLsizei>(list.cubes.size()));
  }

  // Shadows: blended over the floors, tested against depth but not written,
  // so overlapping discs darken together and never hide each other.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  if (!list.shadows.empty()) {
    glDepthMask(GL_FALSE);
    glUseProgram(gl_->shadowProgram);
    glUniformMatrix4fv(glGetUniformLocation(gl_->shadowProgram, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glBindVertexArray(gl_->shadowVao);
    glBindBuffer(GL_ARRAY_BUFFER, gl_->shadowInstances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.shadows.size() * sizeof(ShadowInstance)),
                 list.shadows.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(list.shadows.size()));
    glDepthMask(GL_TRUE);
  }

  // Particles, labels and world canvases: blended, behind nearer cubes, never
  // hiding each other (BuildSceneList puts the canvases far to near).
  if (!list.billboards.empty()) {
    BindAtlas(list);
    BindSprites(list);
    glDepthMask(GL_FALSE);
    auto& v = gl_->uiScratch;
    v.clear();
    for (const BillboardQuad& q : list.billboards) {
      const glm::vec2 uv[4] = {{q.uv.x, q.uv.w}, {q.uv.x, q.uv.y}, {q.uv.z, q.uv.y}, {q.uv.z, q.uv.w}};
      const bool sprite = q.sprite && q.uv.x >= 0.0f;
      const float mode = sprite ? 2.0f : q.Glyph() ? 1.0f : 0.0f;
      for (int i : {0, 1, 2, 0, 2, 3}) {
        const auto k = static_cast<std::size_t>(i);
        const glm::vec2 t = mode > 0.0f ? uv[k] : glm::vec2(-1.0f);
        const glm::vec3& p = q.corners[k];
        v.insert(v.end(), {p.x, p.y, p.z, q.color.r, q.color.g, q.color.b, q.color.a, t.x, t.y, mode});
      }
    }
    glUseProgram(gl_->billboardProgram);
    glUniform1i(glGetUniformLocation(gl_->billboardProgram, "uAtlas"), 0);
    glUniform1i(glGetUniformLocation(gl_->billboardProgram, "uSprites"), 1);
    glUniformMatrix4fv(glGetUniformLocation(gl_->billboardProgram, "uViewProj"), 1, GL_FALSE,
                       glm::value_ptr(viewProj));
    glBindVertexArray(gl_->billboardVao);
    glBindBuffer(GL_ARRAY_BUFFER, gl_->billboardVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.billboards.size() * 6));
    glDepthMask(GL_TRUE);
  }

  glDisable(GL_DEPTH_TEST);
  if (!list.ui.empty()) {
    BindAtlas(list);
    BindSprites(list);
    auto& v = gl_->uiScratch;
    v.clear();
    for (const UiQuad& q : list.ui) {
      // Corners run bottom-left, top-left, top-right, bottom-right; v0 is the picture's top.
      const glm::vec2 uv[4] = {{q.uv.x, q.uv.w}, {q.uv.x, q.uv.y}, {q.uv.z, q.uv.y}, {q.uv.z, q.uv.w}};
      const bool sprite = q.sprite && q.uv.x >= 0.0f;
      const float mode = sprite ? 2.0f : q.Glyph() ? 1.0f : 0.0f;
      for (int i : {0, 1, 2, 0, 2, 3}) {
        const auto k = static_cast<std::size_t>(i);
        const glm::vec2 t = mode > 0.0f ? uv[k] : glm::vec2(-1.0f);
        v.insert(v.end(),
                 {q.corners[k].x, q.corners[k].y, q.color.r, q.color.g, q.color.b, q.color.a, t.x, t.y, mode});
      }
    }
    glUseProgram(gl_->uiProgram);
    glUniform1i(glGetUniformLocation(gl_->uiProgram, "uAtlas"), 0);
    glUniform1i(glGetUniformLocation(gl_->uiProgram, "uSprites"), 1);
    glUniform2f(glGetUniformLocation(gl_->uiProgram, "uScreen"), static_cast<float>(width),
                static_cast<float>(height));
    glBindVertexArray(gl_->uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, gl_->uiVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
    // Runs of quads under the same mask share one scissor and one draw.
    std::size_t start = 0;
    while (start < list.ui.size()) {
      const UiQuad& head = list.ui[start];
      std::size_t end = start + 1;
      while (end < list.ui.size() && list.ui[end].clipped == head.clipped &&
             (!head.clipped || list.ui[end].clip == head.clip))
        ++end;
      if (head.clipped) {
        glEnable(GL_SCISSOR_TEST);
        // Pixels whose centres lie inside the rectangle are kept.
        const int x0 = static_cast<int>(std::lround(head.clip.x)), y0 = static_cast<int>(std::lround(head.clip.y));
        const int x1 = static_cast<int>(std::lround(head.clip.z)), y1 = static_cast<int>(std::lround(head.clip.w));
        glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6), static_cast<GLsizei>((end - start) * 6));
      start = end;
    }
    glDisable(GL_SCISSOR_TEST);
  }
  glBindVertexArray(0);
}

std::vector<std::uint8_t> Renderer::ReadPixels(int width, int height) const {
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL reads bottom row first; images are written top row first.
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> flipped(rows.size());
  for (int y = 0; y < height; ++y)
    std::memcpy(flipped.data() + static_cast<std::size_t>(y) * stride,
                rows.data() + static_cast<std::size_t>(height - 1 - y) * stride, stride);
  return flipped;
}

}  // namespace engine
