#pragma once
// Anything with a transparency a fade can drive: widgets, canvas groups.
// Each carries a token that dies with it, so a fade running on a widget that
// is destroyed mid-way notices and stops instead of writing into freed memory.
#include <memory>

namespace engine {

class Fadable {
 public:
  virtual ~Fadable() = default;

  virtual float GetAlpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;

  // Expires when this object is destroyed.
  std::weak_ptr<const void> AliveToken() const { return alive_; }

 protected:
  Fadable() = default;
  // A copy is another object with a life of its own.
  Fadable(const Fadable&) : alive_(std::make_shared<const char>('\0')) {}
  Fadable& operator=(const Fadable&) { return *this; }

 private:
  std::shared_ptr<const char> alive_ = std::make_shared<const char>('\0');
};

}  // namespace engine
