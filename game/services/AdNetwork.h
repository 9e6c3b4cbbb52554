#pragma once
// The ad network behind AdsHandler. A network loads and shows three kinds of
// advertisement and reports what happened through an AdNetworkListener. It
// never calls back from inside Load or Show: every report is queued and
// delivered from Update, which AdsHandler calls once per frame on the main
// thread, so the game never sees a callback in the middle of its own call.
//
// Two networks ship with the game:
//  - LocalAdNetwork: our own sponsor card. It loads after a short delay,
//    shows for a few seconds, grants the reward and closes, so every rewarded
//    feature can be played without any outside service.
//  - NullAdNetwork: no ads at all; nothing ever loads.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The three kinds, numbered as the request pacing numbers them.
enum class AdKind { Inter = 0, Reward = 1, Banner = 2 };
inline constexpr int kAdKindCount = 3;
const char* AdKindName(AdKind kind);  // "Inter", "Reward", "Banner"

class AdNetworkListener {
 public:
  virtual ~AdNetworkListener() = default;
  virtual void OnNetworkReady() = 0;
  virtual void OnAdLoaded(AdKind kind) = 0;
  virtual void OnAdLoadFailed(AdKind kind, const std::string& message) = 0;
  virtual void OnAdShown(AdKind kind) = 0;
  virtual void OnAdShowFailed(AdKind kind, const std::string& message) = 0;
  // Only rewarded videos earn a reward; it comes before their close.
  virtual void OnRewardEarned() = 0;
  virtual void OnAdClosed(AdKind kind) = 0;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // The name the analytics log gives the network's reports.
  virtual std::string Name() const = 0;
  // Starts the network; it answers OnNetworkReady once it can take requests.
  // The listener must outlive the network's use.
  virtual void Initialize(AdNetworkListener& listener) = 0;
  // One load request for the ad unit `unitId` of that kind.
  virtual void Load(AdKind kind, const std::string& unitId) = 0;
  // Shows the loaded ad of that kind (the banner stays up until hidden).
  virtual void Show(AdKind kind) = 0;
  // Takes the banner down; other kinds close by themselves.
  virtual void Hide(AdKind kind) = 0;
  // Delivers the reports that are due after `dt` more seconds.
  virtual void Update(double dt) = 0;
};

class NullAdNetwork final : public AdNetwork {
 public:
  std::string Name() const override { return "NoAds"; }
  void Initialize(AdNetworkListener&) override {}
  void Load(AdKind, const std::string&) override {}
  void Show(AdKind) override {}
  void Hide(AdKind) override {}
  void Update(double) override {}
};

struct LocalAdOptions {
  double loadSeconds = 1.0;  // from a load request to its answer
  double showSeconds = 3.0;  // how long the sponsor card stays up
  bool neverLoad = false;    // load requests are taken and never answered
  bool failLoad = false;     // every load answers with a failure
  bool failShow = false;     // every show answers with a failure

  // The driver's modes: "ready" (loads at once, a rewarded video pays on the
  // next frame), "card" (loads at once, the card stays up its full time, as
  // a player sees it), "never" (nothing loads), "fail" (loads at once, never
  // shows).
  // None for any other text.
  static std::optional<LocalAdOptions> ForMode(std::string_view mode);
};

class LocalAdNetwork final : public AdNetwork {
 public:
  static constexpr const char* kLoadFailedMessage = "No sponsor available";
  static constexpr const char* kShowFailedMessage = "Sponsor card could not be shown";
  static constexpr const char* kNotLoadedMessage = "Sponsor card not loaded";

  explicit LocalAdNetwork(LocalAdOptions options = {});

  std::string Name() const override { return "LocalSponsor"; }
  void Initialize(AdNetworkListener& listener) override;
  void Load(AdKind kind, const std::string& unitId) override;
  void Show(AdKind kind) override;
  void Hide(AdKind kind) override;
  void Update(double dt) override;

  // Failures on request: a load fails when its answer is due while failLoad
  // is set; a show fails when it is asked for while failShow is set.
  void SetFailLoad(bool fail) { options_.failLoad = fail; }
  void SetFailShow(bool fail) { options_.failShow = fail; }
  const LocalAdOptions& Options() const { return options_; }

  // The sponsor card on screen, for the screens to draw: which kind, the unit
  // it was loaded for and the seconds it has left.
  struct SponsorCard {
    AdKind kind;
    std::string unitId;
    double secondsLeft;
  };
  std::optional<SponsorCard> Card() const;
  bool BannerShown() const { return bannerShown_; }
  bool IsLoaded(AdKind kind) const { return loaded_[Index(kind)]; }
  // Load requests taken so far, per kind.
  int LoadRequests(AdKind kind) const { return requests_[Index(kind)]; }

 private:
  struct Pending {
    double due;
    std::uint64_t seq;
    std::function<void()> deliver;
  };
  static int Index(AdKind kind) { return static_cast<int>(kind); }
  void Queue(double delay, std::function<void()> deliver);

  LocalAdOptions options_;
  AdNetworkListener* listener_ = nullptr;
  double now_ = 0.0;
  std::uint64_t nextSeq_ = 0;
  std::deque<Pending> pending_;
  bool loaded_[kAdKindCount] = {};
  std::string unit_[kAdKindCount];
  int requests_[kAdKindCount] = {};
  bool bannerShown_ = false;
  struct ShownCard {
    AdKind kind;
    std::string unitId;
    double closesAt;
    std::uint64_t id;
  };
  std::optional<ShownCard> card_;
  std::uint64_t nextCardId_ = 0;
};

}  // namespace game
