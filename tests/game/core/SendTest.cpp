/*
 * Checks the message bus, where a send calls the callbacks registered for an id at once and in
 * order. Listeners write their names into a trace, from which the tests read who was called, also
 * when handlers register, remove, send again or throw. Subscriptions lists take back what they
 * added when they are cleared or end. The rest covers the typed argument list that a message
 * carries and the names of the ids. The bus belongs to the current Game, so cases that need an
 * empty one make a Game first.
 */
#include "game/core/Send.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestGame.h"

namespace {

using game::ArgBool;
using game::ArgDouble;
using game::ArgEnum;
using game::ArgFloat;
using game::ArgInt;
using game::ArgLong;
using game::ArgObject;
using game::ArgString;
using game::ArgVec3;
using game::BroadcastCallBack;
using game::MsgArgs;
using game::Send;
using game::SendType;
using Trace = std::vector<std::string>;

// A listener with a few handlers; each writes its name into a shared trace
// and may run one extra action.
class Listener {
 public:
  // The trace is borrowed and has to outlive the listener.
  Listener(Trace* out, std::string name) : out_(out), name_(std::move(name)) {}
  // Runs inside the dispatch, so it is the place from which a test changes the list or sends
  // again.
  std::function<void(Listener&)> action;
  // A copy, so a test can still look at the arguments once the send is over.
  MsgArgs lastArgs;

  // Builds a new callback on each call. Unregistering works all the same because callbacks are
  // equal by owner and handler, not by identity.
  BroadcastCallBack Cb() { return BroadcastCallBack::Of(this, &Listener::OnMsg); }
  BroadcastCallBack OtherCb() { return BroadcastCallBack::Of(this, &Listener::OnOther); }

  void OnMsg(const MsgArgs& args) {
    // The name is written before the action runs, so in a trace an outer call stands ahead of the
    // nested calls it causes.
    out_->push_back(name_);
    lastArgs = args;
    if (action) action(*this);
  }
  void OnOther(const MsgArgs&) { out_->push_back(name_ + " other"); }

 private:
  Trace* out_;
  std::string name_;
};

class SendTest : public ::testing::Test {
 protected:
  test::TempDir dir_;
  std::unique_ptr<game::Game> game_ = test::MakeGame(dir_.Path());
  Trace out_;
  // Looks the bus up on each call, so it shows the table of whichever Game is current then.
  const auto& Table() { return Send::Instance().broadcastTable; }
};

// Looking up an id must not insert an empty list for it, as operator[] on a map would.
TEST_F(SendTest, SendingOrUnregisteringAnUnknownIdCreatesNoEntry) {
  Listener a(&out_, "a");
  Send::SendMsg(SendType::GoldChange, {1.0, 2.0});
  Send::UnregisterMsg(SendType::DiamondChange, a.Cb());
  EXPECT_TRUE(Table().empty());
  EXPECT_TRUE(out_.empty());
}

TEST_F(SendTest, RegisteringTwiceCallsOnceAndOneUnregisterRemovesIt) {
  Listener a(&out_, "a");
  Send::RegisterMsg(SendType::SaveGame, a.Cb());
  Send::RegisterMsg(SendType::SaveGame, a.Cb());
  Send::SendMsg(SendType::SaveGame);
  EXPECT_EQ(out_, Trace({"a"}));

  Send::UnregisterMsg(SendType::SaveGame, a.Cb());
  // One removal is enough after two registrations, which shows that the second was dropped and not
  // counted.
  Send::SendMsg(SendType::SaveGame);
  EXPECT_EQ(out_, Trace({"a"}));
  // The emptied list stays in the table.
  ASSERT_EQ(Table().count(SendType::SaveGame), 1u);
  EXPECT_TRUE(Table().at(SendType::SaveGame).empty());
}

TEST_F(SendTest, CallbacksAreEqualBySameHandlerOnSameOwner) {
  // Two owners of one class, and two handlers on one owner, are all distinct.
  Listener a(&out_, "a");
  Listener b(&out_, "b");
  Send::RegisterMsg(SendType::FactoryChange, a.Cb());
  Send::RegisterMsg(SendType::FactoryChange, b.Cb());
  Send::RegisterMsg(SendType::FactoryChange, a.OtherCb());
  Send::SendMsg(SendType::FactoryChange);
  // The calls follow the order of registration, not the order of owners: the second handler of "a"
  // comes after "b".
  EXPECT_EQ(out_, Trace({"a", "b", "a other"}));

  out_.clear();
  Send::UnregisterMsg(SendType::FactoryChange, a.Cb());
  Send::SendMsg(SendType::FactoryChange);
  EXPECT_EQ(out_, Trace({"b", "a other"}));

  EXPECT_EQ(a.Cb(), a.Cb());
  EXPECT_FALSE(a.Cb() == b.Cb());
  EXPECT_FALSE(a.Cb() == a.OtherCb());
}

TEST_F(SendTest, ChangesDuringADispatchOnlyAffectLaterDispatches) {
  Listener self(&out_, "self");
  Listener victim(&out_, "victim");
  Listener late(&out_, "late");
  // The handler removes itself while it runs. Taking its entry out of the list on the spot would
  // shift the others, and the walk could step over "victim".
  self.action = [&](Listener& me) {
    Send::UnregisterMsg(SendType::FloorUnlock, me.Cb());
    Send::UnregisterMsg(SendType::FloorUnlock, victim.Cb());
    Send::RegisterMsg(SendType::FloorUnlock, late.Cb());
  };
  Send::RegisterMsg(SendType::FloorUnlock, self.Cb());
  Send::RegisterMsg(SendType::FloorUnlock, victim.Cb());

  Send::SendMsg(SendType::FloorUnlock);
  EXPECT_EQ(out_, Trace({"self", "victim"}))
      << "removed listeners still run in this dispatch; the new one does not";

  out_.clear();
  Send::SendMsg(SendType::FloorUnlock);
  EXPECT_EQ(out_, Trace({"late"}));
}

// Each dispatch calls exactly the listeners registered when it began, however
// the list changes under it (nested sends of the same id included).
TEST_F(SendTest, EveryDispatchCallsTheListenersRegisteredWhenItBegan) {
  constexpr SendType kId = SendType::FloorUnlock;
  // One change made by the first listener, with the names expected from the send in which it
  // happens and from the next one.
  struct Case {
    const char* name;
    // What the first listener does on its first call; `a` is itself,
    // `b` and `c` the listeners after it, `d` one not registered.
    std::function<void(Listener& a, Listener& b, Listener& c, Listener& d)> act;
    Trace first;  // the first send
    Trace later;  // a send after it
  };
  const auto send = [] { Send::SendMsg(kId); };
  // In "first", a nested send's names stand between the outer "a" and the rest of the outer walk.
  // For the first case: "a" removes "b" and sends, the nested send calls "a" and "c", then the
  // outer one goes on with "b" and "c", which gives a, a, c, b, c.
  const std::vector<Case> cases{
      {"a nested send after a removal skips the removed one, the outer send does not",
       [&](Listener&, Listener& b, Listener&, Listener&) {
         Send::UnregisterMsg(kId, b.Cb());
         send();
       },
       {"a", "a", "c", "b", "c"},
       {"a", "c"}},
      {"a nested send after a registration calls the new one, the outer send does not",
       [&](Listener&, Listener&, Listener&, Listener& d) {
         Send::RegisterMsg(kId, d.Cb());
         send();
       },
       {"a", "a", "b", "c", "d", "b", "c"},
       {"a", "b", "c", "d"}},
      {"removed and registered again: called once here, at the end later",
       [](Listener&, Listener& b, Listener&, Listener&) {
         // For a moment "b" has an old place that this dispatch still owes a call and a new place
         // that it must not call. The third line finds "b" registered already and adds nothing. In
         // later sends only the new place counts, so "b" comes after "c".
         Send::UnregisterMsg(kId, b.Cb());
         Send::RegisterMsg(kId, b.Cb());
         Send::RegisterMsg(kId, b.Cb());
       },
       {"a", "b", "c"},
       {"a", "c", "b"}},
      {"registered and removed within one dispatch: never called",
       [](Listener&, Listener&, Listener&, Listener& d) {
         // Its registration is too late for this dispatch and its removal too early for the next,
         // so "d" gets no call at all.
         Send::RegisterMsg(kId, d.Cb());
         Send::UnregisterMsg(kId, d.Cb());
       },
       {"a", "b", "c"},
       {"a", "b", "c"}},
      {"a nested send removes every listener, the outer one goes on",
       [&](Listener& a, Listener& b, Listener& c, Listener&) {
         // The nested send finds nobody to call, yet the outer one still owes "b" and "c" their
         // calls, since both were registered when it began.
         Send::UnregisterMsg(kId, a.Cb());
         Send::UnregisterMsg(kId, b.Cb());
         Send::UnregisterMsg(kId, c.Cb());
         send();
       },
       {"a", "b", "c"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    // A new Game brings an empty bus, so no registration from the case before is left.
    auto game = test::MakeGame(dir.Path());
    Trace out;
    Listener a(&out, "a"), b(&out, "b"), cl(&out, "c"), d(&out, "d");
    bool acted = false;
    a.action = [&](Listener& me) {
      // "a" is called again by the nested send. Without this flag, set before acting, it would
      // change the list and send again without end.
      if (acted) return;
      acted = true;
      c.act(me, b, cl, d);
    };
    // "d" is left out on purpose, for the cases that register it from a handler.
    for (Listener* l : {&a, &b, &cl}) Send::RegisterMsg(kId, l->Cb());
    send();
    EXPECT_EQ(out, c.first);
    out.clear();
    send();
    EXPECT_EQ(out, c.later);
    // Once the sends are over, the removed entries must really be gone from the list and not just
    // be skipped.
    EXPECT_EQ(Send::Instance().broadcastTable.at(kId).empty(), c.later.empty());
  }
}

// A vector that grows this much moves its storage. A walk that kept an iterator or reference into
// it across a call would then read freed memory.
TEST_F(SendTest, TheListCanGrowFarWhileItIsWalked) {
  Listener first(&out_, "first");
  Listener last(&out_, "last");
  Trace crowdOut;
  std::vector<std::unique_ptr<Listener>> crowd;
  first.action = [&](Listener&) {
    // Fills the crowd on the first send only, so the second send meets exactly 100 listeners.
    if (!crowd.empty()) return;
    for (int i = 0; i < 100; ++i) {
      // Each listener has its own allocation because its callback refers to its address, which
      // must not change while the crowd vector grows.
      crowd.push_back(std::make_unique<Listener>(&crowdOut, "crowd"));
      Send::RegisterMsg(SendType::FactoryChange, crowd.back()->Cb());
    }
  };
  Send::RegisterMsg(SendType::FactoryChange, first.Cb());
  Send::RegisterMsg(SendType::FactoryChange, last.Cb());
  Send::SendMsg(SendType::FactoryChange);
  EXPECT_EQ(out_, Trace({"first", "last"}));
  EXPECT_TRUE(crowdOut.empty());
  Send::SendMsg(SendType::FactoryChange);
  EXPECT_EQ(out_, Trace({"first", "last", "first", "last"}));
  EXPECT_EQ(crowdOut.size(), 100u);
}

// The exception leaves the dispatch early, after the removal was asked for. The tidying up has to
// happen on that way out too, or "second" would still be called by the next send.
TEST_F(SendTest, AListenerRemovedInADispatchThatFailsIsGoneAfterIt) {
  Listener first(&out_, "first");
  Listener second(&out_, "second");
  first.action = [&](Listener&) {
    Send::UnregisterMsg(SendType::GoldChange, second.Cb());
    throw std::runtime_error("handler failed");
  };
  Send::RegisterMsg(SendType::GoldChange, first.Cb());
  Send::RegisterMsg(SendType::GoldChange, second.Cb());
  EXPECT_THROW(Send::SendMsg(SendType::GoldChange), std::runtime_error);
  // With the throwing action gone, "first" only writes its name.
  first.action = nullptr;
  Send::SendMsg(SendType::GoldChange);
  EXPECT_EQ(out_, Trace({"first", "first"}));
  // Its place is free again: registered anew it is called once, last.
  Send::RegisterMsg(SendType::GoldChange, second.Cb());
  Send::RegisterMsg(SendType::GoldChange, second.Cb());
  out_.clear();
  Send::SendMsg(SendType::GoldChange);
  EXPECT_EQ(out_, Trace({"first", "second"}));
}

// A send is a plain call and not a queue: DiamondChange is fully delivered inside the first
// handler, before the outer walk moves on.
TEST_F(SendTest, ANestedSendFinishesBeforeTheNextOuterListener) {
  Listener first(&out_, "outer 1");
  Listener inner(&out_, "inner");
  Listener second(&out_, "outer 2");
  first.action = [](Listener&) { Send::SendMsg(SendType::DiamondChange); };
  Send::RegisterMsg(SendType::FloorUpgrade, first.Cb());
  Send::RegisterMsg(SendType::DiamondChange, inner.Cb());
  Send::RegisterMsg(SendType::FloorUpgrade, second.Cb());
  Send::SendMsg(SendType::FloorUpgrade, {1, 2});
  EXPECT_EQ(out_, Trace({"outer 1", "inner", "outer 2"}));
  // The nested send had an empty list, and that must not replace the arguments of the outer one.
  EXPECT_EQ(second.lastArgs, MsgArgs({1, 2})) << "every listener gets the same list";
}

TEST_F(SendTest, AFailingListenerStopsTheDispatchAndReachesTheSender) {
  Listener first(&out_, "first");
  Listener second(&out_, "second");
  first.action = [](Listener&) { throw std::runtime_error("handler failed"); };
  Send::RegisterMsg(SendType::GoldChange, first.Cb());
  Send::RegisterMsg(SendType::GoldChange, second.Cb());
  // The sender gets the handler's own exception. The bus neither swallows it nor goes on to the
  // remaining listeners.
  EXPECT_THROW(Send::SendMsg(SendType::GoldChange, {1.0, 2.0}), std::runtime_error);
  EXPECT_EQ(out_, Trace({"first"}));
}

TEST_F(SendTest, SentCountCountsEverySendPerIdListenedToOrNot) {
  EXPECT_EQ(Send::SentCount(SendType::BoostTime), 0u);
  Listener a(&out_, "a");
  Send::RegisterMsg(SendType::SaveGame, a.Cb());
  // One send with a listener and two without: the count goes by sends, not by calls, and ids are
  // counted apart.
  Send::SendMsg(SendType::SaveGame);
  Send::SendMsg(SendType::BoostTime);
  Send::SendMsg(SendType::BoostTime);
  EXPECT_EQ(Send::SentCount(SendType::SaveGame), 1u);
  EXPECT_EQ(Send::SentCount(SendType::BoostTime), 2u);
  EXPECT_EQ(Send::SentCount(SendType::GoldChange), 0u);

  // Each Game has its own bus.
  test::TempDir otherDir;
  auto other = test::MakeGame(otherDir.Path());
  // The new Game is the current one from here on, so its own count is read, which starts at 0. The
  // send below goes to its bus too, where "a" is not registered.
  EXPECT_EQ(Send::SentCount(SendType::BoostTime), 0u);
  Send::SendMsg(SendType::SaveGame);
  EXPECT_EQ(out_, Trace({"a"})) << "a listener of one Game never hears another";
}

// A subscriber that writes its subscriptions once, in a list it owns.
struct Subscriber {
  Subscriber(Trace* out, std::string name) : listener(out, std::move(name)) {
    subscriptions.Add(SendType::FloorUnlock, listener.Cb());
    subscriptions.Add(SendType::SaveGame, listener.OtherCb());
  }
  // Declared before the subscriptions, so it is destroyed after them: the callbacks are off the
  // bus before the listener they point to is gone.
  Listener listener;
  game::Subscriptions subscriptions;
};

TEST_F(SendTest, ASubscriptionListHearsWhatItAddedUntilItIsCleared) {
  Subscriber s(&out_, "s");
  EXPECT_EQ(s.subscriptions.size(), 2u);
  Send::SendMsg(SendType::FloorUnlock);
  Send::SendMsg(SendType::SaveGame);
  EXPECT_EQ(out_, Trace({"s", "s other"}));

  // Clear takes the callbacks off the bus and empties the list itself, but the list stays usable.
  s.subscriptions.Clear();
  EXPECT_TRUE(s.subscriptions.empty());
  Send::SendMsg(SendType::FloorUnlock);
  Send::SendMsg(SendType::SaveGame);
  EXPECT_EQ(out_, Trace({"s", "s other"})) << "cleared: nothing more is heard";
  EXPECT_TRUE(Table().at(SendType::FloorUnlock).empty());
  EXPECT_TRUE(Table().at(SendType::SaveGame).empty());

  s.subscriptions.Add(SendType::FloorUnlock, s.listener.Cb());
  Send::SendMsg(SendType::FloorUnlock);
  EXPECT_EQ(out_, Trace({"s", "s other", "s"})) << "a cleared list may add again";
}

TEST_F(SendTest, ASubscriptionListEndsWithItsOwnerAndTakesOnlyWhatItAdded) {
  Listener byHand(&out_, "by hand");
  Send::RegisterMsg(SendType::FloorUnlock, byHand.Cb());
  {
    Subscriber s(&out_, "s");
    game::Subscriptions more;
    // Add takes on only what it really registered. If it also claimed this callback, the end of
    // "more" would silence a listener that somebody else had registered.
    more.Add(SendType::FloorUnlock, byHand.Cb());  // registered already: not this list's
    more.Add(SendType::FloorUnlock, byHand.OtherCb());
    more.Add(SendType::FloorUnlock, byHand.OtherCb());  // twice is once
    // Three calls to Add, one entry: the first was registered by hand and the third repeats the
    // second.
    EXPECT_EQ(more.size(), 1u);
    Send::SendMsg(SendType::FloorUnlock);
    EXPECT_EQ(out_, Trace({"by hand", "s", "by hand other"}));
  }
  out_.clear();
  Send::SendMsg(SendType::FloorUnlock);
  // The subscriber had a handler for this id as well, so the empty result shows that both of its
  // registrations ended with it.
  Send::SendMsg(SendType::SaveGame);
  EXPECT_EQ(out_, Trace({"by hand"}));
}

// A handler may end another subscriber or clear its list. Clearing keeps the
// bus's rule (the dispatch under way still calls it); ending it means its
// owner is gone, so no dispatch may call it again, nested ones included.
TEST_F(SendTest, ASubscriberEndedDuringADispatchIsNotCalledByIt) {
  constexpr SendType kId = SendType::FloorUnlock;
  // What the handler of "a" does to "b", which is registered after it and so still waits for its
  // call in the same dispatch.
  struct Case {
    const char* name;
    bool destroy;  // else Clear
    bool nested;   // the handler sends again before it returns
    Trace heard;
  };
  // A cleared "b" is still called by the outer dispatch but not by a nested one: a, a, b. An ended
  // "b" is called by neither, so only the two calls of "a" remain.
  const Case cases[] = {
      {"cleared", false, false, {"a", "b"}},
      {"cleared, then a nested send", false, true, {"a", "a", "b"}},
      {"ended", true, false, {"a"}},
      {"ended, then a nested send", true, true, {"a", "a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    auto game = test::MakeGame(dir.Path());
    Trace out;
    Subscriber a(&out, "a");
    // Held by pointer so that the handler can destroy it in the middle of the dispatch.
    auto b = std::make_unique<Subscriber>(&out, "b");
    bool acted = false;
    a.listener.action = [&](Listener&) {
      if (acted) return;
      acted = true;
      if (c.destroy) {
        // Ends the subscriptions and then the listener. Any later call through the old callback
        // would reach a freed object, so the pending call has to be cancelled, not just left out
        // of later sends.
        b.reset();
      } else {
        b->subscriptions.Clear();
      }
      if (c.nested) Send::SendMsg(kId);
    };
    Send::SendMsg(kId);
    EXPECT_EQ(out, c.heard);
    out.clear();
    Send::SendMsg(kId);
    EXPECT_EQ(out, Trace({"a"})) << "the next dispatch hears only the one left";
  }
}

// The list has to know whether the bus it registered on still exists. Once that Game has ended,
// there is nothing to unregister, and touching the old bus would be a use of freed memory.
TEST_F(SendTest, ASubscriptionListMayOutliveItsGame) {
  Trace out;
  game::Subscriptions list;
  Listener l(&out, "l");
  {
    test::TempDir dir;
    auto game = test::MakeGame(dir.Path());
    list.Add(SendType::SaveGame, l.Cb());
    EXPECT_EQ(list.size(), 1u);
  }
  // The Game of the fixture is current again; the other bus is gone.
  list.Add(SendType::SaveGame, l.Cb());
  EXPECT_EQ(list.size(), 1u) << "what was added on the ended bus went with it";
  Send::SendMsg(SendType::SaveGame);
  // The name comes once, which shows that the callback now sits on the fixture's bus, and only
  // once.
  EXPECT_EQ(out, Trace({"l"}));
}

// Colour::Red and Shape::Red both equal 1, so only the type can tell them apart when an argument
// is read.
enum class Colour { Red = 1, Green = 2 };
enum class Shape { Red = 1 };
struct Floor {
  int id;
};
struct Product {};

TEST(MsgArgs, MakeArgsPacksAndTheAccessorsReadBackEachKind) {
  Floor floor{7};
  // Each type lands in its own kind of argument. The 64-bit value is 2^40, which would lose its
  // bits if it went through 32.
  const MsgArgs args = game::MakeArgs(std::int32_t{5}, std::int64_t{1} << 40, 1.5f, 2.25, true,
                                      std::string("Shop"), Colour::Green, game::Vec3{1, 2, 3}, &floor);
  ASSERT_EQ(args.size(), 9u);
  EXPECT_EQ(ArgInt(args, 0), 5);
  EXPECT_EQ(ArgLong(args, 1), std::int64_t{1} << 40);
  EXPECT_EQ(ArgFloat(args, 2), 1.5f);
  EXPECT_EQ(ArgDouble(args, 3), 2.25);
  EXPECT_TRUE(ArgBool(args, 4));
  EXPECT_EQ(ArgString(args, 5), "Shop");
  EXPECT_EQ(ArgEnum<Colour>(args, 6), Colour::Green);
  EXPECT_EQ(ArgVec3(args, 7), (game::Vec3{1, 2, 3}));
  // The very same pointer comes back: an object is passed by address, so it must live as long as
  // the arguments are read.
  EXPECT_EQ(ArgObject<Floor>(args, 8), &floor);
}

// The accessors convert nothing, not even an int to a double, so sender and receiver must agree on
// the exact type. A 1 sent where a double is read throws.
TEST(MsgArgs, ReadingAnotherTypeThanWasSentFails) {
  Floor floor{7};
  const MsgArgs args = game::MakeArgs(1.0, 3, Colour::Red, &floor, std::int64_t{9});
  EXPECT_THROW(ArgInt(args, 0), std::bad_variant_access) << "a double is not an int";
  EXPECT_THROW(ArgFloat(args, 0), std::bad_variant_access) << "nor a float";
  EXPECT_THROW(ArgDouble(args, 1), std::bad_variant_access) << "an int is not a double";
  EXPECT_THROW(ArgInt(args, 4), std::bad_variant_access) << "a long is not an int";
  EXPECT_THROW(ArgInt(args, 2), std::bad_variant_access) << "an enumeration is not an int";
  EXPECT_THROW(ArgEnum<Shape>(args, 2), std::bad_variant_access) << "same value, other enumeration";
  EXPECT_THROW(ArgObject<Product>(args, 3), std::bad_variant_access);
  // There are five values, so index 5 is one past the end; that is reported as a range error, not
  // as a wrong type.
  EXPECT_THROW(ArgInt(args, 5), std::out_of_range);
}

// A list keeps its first few values in place and moves them all to the heap
// when it grows past that: every length on both sides of the move must read
// back, copy and compare as the values it was given.
TEST(MsgArgs, EveryLengthAroundTheInlineRoomKeepsItsValuesInOrder) {
  // Runs from the empty list through the move to the heap at kInline + 1 and on to more than twice
  // the room.
  for (std::size_t length = 0; length <= 2 * MsgArgs::kInline + 1; ++length) {
    SCOPED_TRACE(length);
    MsgArgs args;
    // Each place gets its own letter, so values swapped or lost in the move show up.
    for (std::size_t i = 0; i < length; ++i) args.push_back(std::string(20, static_cast<char>('a' + i)));
    ASSERT_EQ(args.size(), length);
    EXPECT_EQ(args.empty(), length == 0);
    for (std::size_t i = 0; i < length; ++i) EXPECT_EQ(ArgString(args, i), std::string(20, static_cast<char>('a' + i)));
    EXPECT_THROW(ArgString(args, length), std::out_of_range);

    const MsgArgs copy = args;
    EXPECT_TRUE(copy == args);
    // A separate copy is moved from, so the original stays intact for the comparisons.
    MsgArgs source = copy;
    MsgArgs moved(std::move(source));
    EXPECT_TRUE(moved == args);
    // Moving into a list that already holds something must drop the old value and not append to
    // it.
    MsgArgs assigned{std::string("held before")};
    assigned = std::move(moved);
    EXPECT_TRUE(assigned == args);
    MsgArgs copiedOver;
    // The target is longer than the inline room, so for short lengths the assignment must shrink
    // it and leave none of the sevens behind.
    for (std::size_t i = 0; i < 2 * MsgArgs::kInline; ++i) copiedOver.push_back(std::int32_t{7});
    copiedOver = assigned;
    EXPECT_TRUE(copiedOver == args);
    MsgArgs longer = args;
    longer.push_back(std::int32_t{1});
    EXPECT_FALSE(longer == args) << "a longer list is another list";
    if (length > 0) {
      MsgArgs other;
      // Same length and same values up to the last one, so a comparison that looks at sizes or at
      // the first values only would be caught.
      for (std::size_t i = 0; i + 1 < length; ++i) other.push_back(args[i]);
      other.push_back(std::string("z"));
      EXPECT_FALSE(other == args) << "the last value differs";
    }
  }
}

// Names are looked up in both directions, so two ids with one name would make the way back
// ambiguous.
TEST(SendTypeNames, EveryIdRoundTripsThroughItsUniqueName) {
  std::set<std::string_view> names;
  // The ids run from 1 to 76 without a gap. A new id at the end means changing this bound, the
  // count below and the 77 among the outside values.
  for (std::int32_t id = 1; id <= 76; ++id) {
    const auto type = static_cast<SendType>(id);
    const std::string_view name = game::SendTypeName(type);
    ASSERT_FALSE(name.empty()) << id;
    EXPECT_TRUE(names.insert(name).second) << "duplicate name " << name;
    EXPECT_EQ(game::SendTypeFromName(name), type) << name;
  }
  EXPECT_EQ(game::kSendTypeCount, 76);
  // Numbers outside the table give an empty name and must not index past it.
  for (std::int32_t outside : {0, 77, -1}) {
    EXPECT_TRUE(game::SendTypeName(static_cast<SendType>(outside)).empty()) << outside;
  }
  // The match is exact: other letter case, a trailing space or an empty name finds nothing.
  for (const char* unknown : {"", "goldchange", "GoldChange ", "Unknown"}) {
    EXPECT_EQ(game::SendTypeFromName(unknown), std::nullopt) << unknown;
  }
  // A few fixed points of the table, spelled as the game spells them.
  EXPECT_EQ(game::SendTypeFromName("TimeUpdate"), SendType{1});
  EXPECT_EQ(game::SendTypeFromName("SignChane"), SendType{3});
  EXPECT_EQ(game::SendTypeFromName("GoldChange"), SendType{6});
  EXPECT_EQ(game::SendTypeFromName("BoostTime"), SendType{32});
  EXPECT_EQ(game::SendTypeFromName("SaveGame"), SendType{44});
  EXPECT_EQ(game::SendTypeFromName("CameraStopFloor"), SendType{74});
  EXPECT_EQ(game::SendTypeFromName("FirstPhysics"), SendType{76});
}

}  // namespace
