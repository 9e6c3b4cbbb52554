#pragma once
// Holds back a repeated report: after one is sent, the next waits DELAY_TIME,
// so a player tapping an ad button with no video loaded is counted once per
// few seconds rather than once per tap.
namespace game {

class WaitLogEvent {
 public:
  static constexpr float DELAY_TIME = 5.0f;

  // Once per frame.
  void Update(float dt) {
    if (waitTime > 0.0f) waitTime -= dt;
  }
  bool IsReadyLogEvent() const { return waitTime <= 0.0f; }
  void AddDelayTime() { waitTime += DELAY_TIME; }
  float WaitTime() const { return waitTime; }

 private:
  float waitTime = 0.0f;
};

}  // namespace game
