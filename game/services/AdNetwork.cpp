#include "game/services/AdNetwork.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace game {

const char* AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Inter: return "Inter";
    case AdKind::Reward: return "Reward";
    case AdKind::Banner: return "Banner";
  }
  return "Unknown";
}

std::optional<LocalAdOptions> LocalAdOptions::ForMode(std::string_view mode) {
  LocalAdOptions options;
  if (mode == "ready") {
    options.loadSeconds = 0.0;
    options.showSeconds = 0.0;
  } else if (mode == "card") {
    options.loadSeconds = 0.0;
  } else if (mode == "never") {
    options.neverLoad = true;
  } else if (mode == "fail") {
    options.loadSeconds = 0.0;
    options.failShow = true;
  } else {
    return std::nullopt;
  }
  return options;
}

LocalAdNetwork::LocalAdNetwork(LocalAdOptions options) : options_(options) {
  // Negative or NaN delays would deliver out of order; treat them as none.
  if (!(options_.loadSeconds >= 0.0)) options_.loadSeconds = 0.0;
  if (!(options_.showSeconds >= 0.0)) options_.showSeconds = 0.0;
}

void LocalAdNetwork::Queue(double delay, std::function<void()> deliver) {
  Pending p{now_ + delay, nextSeq_++, std::move(deliver)};
  // Kept in delivery order: by due time, then by queueing order.
  auto at = std::upper_bound(pending_.begin(), pending_.end(), p, [](const Pending& a, const Pending& b) {
    return a.due < b.due || (a.due == b.due && a.seq < b.seq);
  });
  pending_.insert(at, std::move(p));
}

void LocalAdNetwork::Initialize(AdNetworkListener& listener) {
  listener_ = &listener;
  Queue(0.0, [this] { listener_->OnNetworkReady(); });
}

void LocalAdNetwork::Load(AdKind kind, const std::string& unitId) {
  ++requests_[Index(kind)];
  if (options_.neverLoad) return;
  // Whether it fails is decided when the answer is due, so a test can make
  // the network fail or recover between a request and its answer.
  Queue(options_.loadSeconds, [this, kind, unitId] {
    if (options_.failLoad) {
      listener_->OnAdLoadFailed(kind, kLoadFailedMessage);
      return;
    }
    loaded_[Index(kind)] = true;
    unit_[Index(kind)] = unitId;
    listener_->OnAdLoaded(kind);
  });
}

void LocalAdNetwork::Show(AdKind kind) {
  if (!listener_) return;
  if (!loaded_[Index(kind)]) {
    Queue(0.0, [this, kind] { listener_->OnAdShowFailed(kind, kNotLoadedMessage); });
    return;
  }
  if (kind == AdKind::Banner) {
    // The banner sits at the screen's edge until hidden; it needs no report.
    bannerShown_ = true;
    return;
  }
  // A shown card is used up, whether or not it made it to the screen.
  loaded_[Index(kind)] = false;
  if (options_.failShow) {
    Queue(0.0, [this, kind] { listener_->OnAdShowFailed(kind, kShowFailedMessage); });
    return;
  }
  const std::uint64_t id = nextCardId_++;
  card_ = ShownCard{kind, unit_[Index(kind)], now_ + options_.showSeconds, id};
  Queue(0.0, [this, kind] { listener_->OnAdShown(kind); });
  Queue(options_.showSeconds, [this, kind, id] {
    if (card_ && card_->id == id) card_.reset();
    if (kind == AdKind::Reward) listener_->OnRewardEarned();
    listener_->OnAdClosed(kind);
  });
}

void LocalAdNetwork::Hide(AdKind kind) {
  if (kind == AdKind::Banner) bannerShown_ = false;
}

void LocalAdNetwork::Update(double dt) {
  if (dt > 0.0) now_ += dt;
  // Everything due now, taken out first: a report queued while these are
  // delivered waits for the next frame, so a listener that asks for another
  // ad never gets its answer inside its own callback.
  std::vector<Pending> due;
  while (!pending_.empty() && pending_.front().due <= now_) {
    due.push_back(std::move(pending_.front()));
    pending_.pop_front();
  }
  for (Pending& p : due) {
    if (listener_) p.deliver();
  }
}

std::optional<LocalAdNetwork::SponsorCard> LocalAdNetwork::Card() const {
  if (!card_) return std::nullopt;
  return SponsorCard{card_->kind, card_->unitId, std::max(0.0, card_->closesAt - now_)};
}

}  // namespace game
