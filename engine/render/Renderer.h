#pragma once
// Draws a DrawList with OpenGL 3.3 core: the cubes instanced and lit by one
// directional light and an ambient term, the shadow discs blended onto the
// floors, the particles, labels and world canvases blended behind nearer
// cubes, then the interface quads over everything. Needs a current GL
// context (engine/platform's Window makes one); reads nothing but the list.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Compiles the shaders and makes the buffers in the current context.
  // False, with the reason in Error(), when the context cannot do it.
  bool Init();
  const std::string& Error() const { return error_; }

  void Draw(const DrawList& list, int width, int height);
  // The current framebuffer as RGBA rows, top row first.
  std::vector<std::uint8_t> ReadPixels(int width, int height) const;

 private:
  void BindAtlas(const DrawList& list);
  void BindSprites(const DrawList& list);
  struct Gl;
  std::unique_ptr<Gl> gl_;
  std::string error_;
};

// Writes RGBA rows (top first) as a PNG; false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace engine
