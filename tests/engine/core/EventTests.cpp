/*
 * Pins down what an event does when it is raised: the order of its handlers, changes to the list
 * during a raise, results, errors, destroyed receivers and tracing. Most handlers append a name to
 * a shared Log, so the order and number of calls can be read from one vector. Receivers keep plain
 * pointers to the log and the publisher, so both are declared before them and outlive them. The
 * class-level event and the trace sink outlast a single test, so the tests that use them put them
 * back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

namespace {

using Handler = Engine::Delegate<void()>;
using ResultHandler = Engine::Delegate<int(int)>;

struct Publisher {
  Engine::Event<Handler, Publisher> OnThing{"Publisher", "OnThing"};
  Engine::Event<ResultHandler, Publisher> OnAsk{"Publisher", "OnAsk"};
  void Raise() { OnThing.Raise(); }
  // Empty when nobody is subscribed, otherwise the result of the last handler.
  std::optional<int> Ask(int x) { return OnAsk.Raise(x); }
};

// Filled as an aggregate, so the publisher may be left out and is then null. SubscribeAnother and
// UnsubscribeSelf follow that pointer and need it set.
struct Receiver {
  std::vector<std::string>* log;
  std::string name;
  Publisher* publisher = nullptr;
  void Handle() { log->push_back(name); }
  void Other() { log->push_back(name + "-other"); }
  // Each run adds one more subscription of Other, so three raises in a row would log "a", then
  // "a", "a-other", then "a", "a-other", "a-other".
  void SubscribeAnother() {
    log->push_back(name);
    publisher->OnThing.Subscribe<&Receiver::Other>(this);
  }
  void UnsubscribeSelf() {
    log->push_back(name);
    publisher->OnThing.Unsubscribe<&Receiver::UnsubscribeSelf>(this);
  }
  void Throw() { throw Engine::Error("handler failed"); }
  // Multiplies by the length of the name, so receivers named "x", "xx" and "xxx" give different
  // results for the same argument.
  int Times(int x) { return x * static_cast<int>(name.size()); }
};

using Log = std::vector<std::string>;

// Each case gets its own log, publisher and receivers, is set up, and is raised exactly once; the
// log must then match in full.
TEST(EventTest, SubscriptionTable) {
  struct Case {
    const char* what;
    std::function<void(Publisher&, Receiver&, Receiver&)> setup;
    Log expected;
  };
  const std::vector<Case> cases = {
      {"no subscribers", [](Publisher&, Receiver&, Receiver&) {}, {}},
      {"in subscription order",
       [](Publisher& p, Receiver& a, Receiver& b) {
         // b goes first, so the expected order can come only from the subscriptions and not from
         // the names or the order of declaration.
         p.OnThing.Subscribe<&Receiver::Handle>(&b);
         p.OnThing.Subscribe<&Receiver::Handle>(&a);
       },
       {"b", "a"}},
      {"subscribed twice runs twice",
       [](Publisher& p, Receiver& a, Receiver&) {
         p.OnThing.Subscribe<&Receiver::Handle>(&a);
         p.OnThing.Subscribe<&Receiver::Handle>(&a);
       },
       {"a", "a"}},
      {"unsubscribe of a handler not in the list does nothing",
       [](Publisher& p, Receiver& a, Receiver& b) {
         p.OnThing.Subscribe<&Receiver::Handle>(&a);
         // The first call has the right method but another receiver, the second the right receiver
         // but another method. Both must match for a handler to be removed.
         p.OnThing.Unsubscribe<&Receiver::Handle>(&b);
         p.OnThing.Unsubscribe<&Receiver::Other>(&a);
       },
       {"a"}},
      {"unsubscribe removes one of two, the last",
       [](Publisher& p, Receiver& a, Receiver& b) {
         p.OnThing.Subscribe<&Receiver::Handle>(&a);
         p.OnThing.Subscribe<&Receiver::Handle>(&b);
         p.OnThing.Subscribe<&Receiver::Handle>(&a);
         // The list is a, b, a. Removing the last match leaves a, b; removing the first would
         // leave b, a.
         p.OnThing.Unsubscribe(Handler::Of<&Receiver::Handle>(&a));  // built anew, still equal
       },
       {"a", "b"}},
      {"a handler added while raising runs from the next raise",
       [](Publisher& p, Receiver& a, Receiver&) { p.OnThing.Subscribe<&Receiver::SubscribeAnother>(&a); },
       {"a"}},
      {"a handler removed while raising still ran in that raise",
       [](Publisher& p, Receiver& a, Receiver& b) {
         // The handler that removes itself stands first, so a raise walking the live list could
         // skip b when the rest moves up.
         p.OnThing.Subscribe<&Receiver::UnsubscribeSelf>(&a);
         p.OnThing.Subscribe<&Receiver::Handle>(&b);
       },
       {"a", "b"}},
      {"in a list longer than a raise copies onto its stack, the same: removed while raising, it still ran",
       [](Publisher& p, Receiver& a, Receiver& b) {
         p.OnThing.Subscribe<&Receiver::UnsubscribeSelf>(&a);
         for (int i = 0; i < 5; ++i) {
           p.OnThing.Subscribe<&Receiver::Handle>(&b);
         }
       },
       {"a", "b", "b", "b", "b", "b"}},
      {"in a long list, one added while raising does not run in that raise",
       [](Publisher& p, Receiver& a, Receiver& b) {
         // With a at the end the list holds six handlers. Other is subscribed by the last of them,
         // and the log must still end with "a".
         for (int i = 0; i < 5; ++i) {
           p.OnThing.Subscribe<&Receiver::Handle>(&b);
         }
         p.OnThing.Subscribe<&Receiver::SubscribeAnother>(&a);
       },
       {"b", "b", "b", "b", "b", "a"}},
  };
  for (const Case& c : cases) {
    Log log;
    Publisher p;
    Receiver a{&log, "a", &p};
    Receiver b{&log, "b", &p};
    c.setup(p, a, b);
    p.Raise();
    EXPECT_EQ(log, c.expected) << c.what;
  }
}

// The first raise logs "a" and adds Other. The second logs "a" and "a-other" and adds Other again,
// which does not run yet.
TEST(EventTest, ChangesDuringARaiseShowAtTheNextRaise) {
  Log log;
  Publisher p;
  Receiver a{&log, "a", &p};
  p.OnThing.Subscribe<&Receiver::SubscribeAnother>(&a);
  p.Raise();
  p.Raise();
  EXPECT_EQ(log, (Log{"a", "a", "a-other"}));
}

// Short lists are copied on the stack for a raise, long ones into kept snapshots: both keep the same rules, also for a
// raise from inside a raise whose list grew in between.
TEST(EventTest, ARaiseFromAHandlerSeesTheListAsItIsThenWhateverItsLength) {
  struct Nester {
    Log* log;
    Publisher* publisher;
    int calls = 0;
    void Handle() {
      log->push_back("nest");
      // True in the first call alone. The inner raise calls Handle again, and without this test it
      // would nest without end.
      if (calls++ == 0) {
        publisher->OnThing.Subscribe<&Nester::Late>(this);
        publisher->Raise();
      }
    }
    void Late() { log->push_back("late"); }
  };
  // Counting the nester, the outer raise starts with 1, 4, 5 or 9 handlers, and the inner one sees
  // one more because Late has joined.
  for (int others : {0, 3, 4, 8}) {
    Log log;
    Publisher p;
    Nester nester{&log, &p};
    Receiver b{&log, "b"};
    p.OnThing.Subscribe<&Nester::Handle>(&nester);
    for (int i = 0; i < others; ++i) {
      p.OnThing.Subscribe<&Receiver::Handle>(&b);
    }
    p.Raise();
    p.Raise();
    const Log bs(static_cast<std::size_t>(others), "b");
    // The inner raise finishes before the outer one goes on, and the outer one does not see Late.
    // For 3 others the first raise gives nest, nest, b, b, b, late, b, b, b, and the second nest,
    // b, b, b, late.
    Log expected{"nest", "nest"};
    expected.insert(expected.end(), bs.begin(), bs.end());
    expected.push_back("late");
    expected.insert(expected.end(), bs.begin(), bs.end());
    expected.push_back("nest");
    expected.insert(expected.end(), bs.begin(), bs.end());
    expected.push_back("late");
    EXPECT_EQ(log, expected) << others << " other handlers";
  }
}

TEST(EventTest, ResultOfTheLastHandlerWins) {
  Log log;
  Publisher p;
  Receiver one{&log, "x"}, two{&log, "xx"}, three{&log, "xxx"};
  EXPECT_FALSE(p.Ask(2).has_value()) << "nobody listened";
  p.OnAsk.Subscribe<&Receiver::Times>(&one);
  p.OnAsk.Subscribe<&Receiver::Times>(&two);
  p.OnAsk.Subscribe<&Receiver::Times>(&three);
  // The handlers return 2, 4 and 6 in turn.
  EXPECT_EQ(p.Ask(2), 6) << "every handler gets the raiser's argument; the third one's result counts";
}

TEST(EventTest, AnErrorEndsTheRaise) {
  Log log;
  Publisher p;
  Receiver a{&log, "a"}, b{&log, "b"};
  p.OnThing.Subscribe<&Receiver::Handle>(&a);
  // Placed between two logging handlers: the one before it has run, the one after it must not be
  // reached.
  p.OnThing.Subscribe<&Receiver::Throw>(&a);
  p.OnThing.Subscribe<&Receiver::Handle>(&b);
  EXPECT_THROW(p.Raise(), Engine::Error);
  EXPECT_EQ(log, (Log{"a"}));
  log.clear();
  // The log was cleared, so the same single "a" shows that the failed raise left the subscriptions
  // as they were.
  EXPECT_THROW(p.Raise(), Engine::Error) << "the event is still usable after a failed raise";
  EXPECT_EQ(log, (Log{"a"}));
}

// A free function has no receiver to hold its count, so the count is global and the test resets it
// first.
int g_freeCalls = 0;
void FreeHandler() {
  ++g_freeCalls;
}

struct ClassLevelPublisher {
  // One event for the whole process: a subscription left behind would still be there for later
  // tests.
  static inline Engine::Event<Handler, ClassLevelPublisher> OnClassLevel{"ClassLevelPublisher", "OnClassLevel"};
  static void Raise() { OnClassLevel.Raise(); }
};

TEST(EventTest, FreeHandlersOnAClassLevelEvent) {
  g_freeCalls = 0;
  ClassLevelPublisher::OnClassLevel.Subscribe(Handler::Of<&FreeHandler>());
  ClassLevelPublisher::OnClassLevel.Subscribe(Handler::Of<&FreeHandler>());
  ClassLevelPublisher::Raise();
  ClassLevelPublisher::OnClassLevel.Unsubscribe(Handler::Of<&FreeHandler>());
  ClassLevelPublisher::Raise();
  // Two calls from the first raise, and one from the second after one of the two equal
  // subscriptions was removed.
  EXPECT_EQ(g_freeCalls, 3);
  ClassLevelPublisher::OnClassLevel.Unsubscribe(Handler::Of<&FreeHandler>());
}

class ComponentReceiver : public Engine::Behaviour {
 public:
  int calls = 0;
  void Handle() { ++calls; }
};

TEST(EventTest, AReceiverDestroyedWithoutUnsubscribingIsSkipped) {
  Engine::Runtime runtime;
  Publisher p;
  auto& gone = runtime.CreateObject("Gone").AddComponent<ComponentReceiver>();
  auto& stays = runtime.CreateObject("Stays").AddComponent<ComponentReceiver>();
  p.OnThing.Subscribe<&ComponentReceiver::Handle>(&gone);
  p.OnThing.Subscribe<&ComponentReceiver::Handle>(&stays);
  runtime.Destroy(gone.sceneObject());
  // The tick comes between Destroy and the raise so that the destruction is carried out first.
  // From here on the test no longer touches gone.
  runtime.Tick(0.02f);
  p.Raise();
  EXPECT_EQ(stays.calls, 1);
}

struct Tracing {
  // A plain function with a context pointer, which must be the Log given to SetSink. The views are
  // copied into a string of its own, so the log doesn't depend on how long they stay valid.
  static void Sink(void* context, std::string_view publisher, std::string_view event, std::string_view args) {
    static_cast<Log*>(context)->push_back(std::string(publisher) + "." + std::string(event) + "(" + std::string(args) +
                                          ")");
  }
};

struct VecPublisher {
  Engine::Event<Engine::Delegate<void(Engine::Vec3, float)>, VecPublisher> OnMoved{"VecPublisher", "OnMoved"};
  Engine::Event<Engine::Delegate<void(const std::vector<int>&)>, VecPublisher> OnListed{"VecPublisher", "OnListed"};
  void Raise() {
    OnMoved.Raise({1, 2, 3}, 0.5f);
    OnListed.Raise({4, 5, 6});
  }
};

TEST(EventTest, RaisesReachTheTraceWithTheirArguments) {
  Log log;
  Engine::EventTrace::SetSink(&Tracing::Sink, &log);
  VecPublisher p;
  p.Raise();
  // The raise after this must add nothing. The log is also local to this test, so a sink left set
  // would point to a dead object.
  Engine::EventTrace::SetSink(nullptr, nullptr);
  p.Raise();
  // The vector is traced by its size, the Vec3 by its values.
  EXPECT_EQ(log, (Log{"VecPublisher.OnMoved((1, 2, 3), 0.5)", "VecPublisher.OnListed(3 items)"}));
}

}  // namespace
