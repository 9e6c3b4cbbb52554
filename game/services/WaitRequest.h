#pragma once
// The request pacing of one kind of ad. Two requests of a kind are at least
// DELAY_TIME apart, and failed loads back off: the n-th failure in a row adds
// 0, 1, 2, 4, 8 ... seconds, without limit, until a load succeeds.
#include <cmath>

namespace game {

enum class RequestType { Inter = 0, Reward = 1, Banner = 2 };

class WaitRequest {
 public:
  static constexpr float DELAY_TIME = 1.0f;

  // Once per frame.
  void Update(float dt) {
    if (waitTime > 0.0f) waitTime -= dt;
  }
  bool IsReadyRequest() const { return waitTime <= 0.0f; }
  void AddDelayTime() { waitTime += DELAY_TIME; }
  void AddFailTime() {
    if (RequestCount > 0) waitTime += std::ldexp(1.0f, RequestCount - 1);
    ++RequestCount;
  }
  void RemoveFailTime() {
    waitTime = 0.0f;
    RequestCount = 0;
  }

  float WaitTime() const { return waitTime; }
  int Count() const { return RequestCount; }

 private:
  float waitTime = 0.0f;
  int RequestCount = 0;
};

}  // namespace game
