// Events: handlers run newest first, subscriptions end once from either side,
// handles outlive their event harmlessly, and dropped handles do not unsubscribe.
#include <gtest/gtest.h>

#include <vector>

#include "Lib/Event.hpp"

using Lib::SingleParamEvent;
using Lib::SubscriptionData;

namespace {

enum class Change { UP, DOWN };

// Several recorders can write to one log, which makes the order of their calls visible. The log is
// not owned and must outlive them.
struct Recorder {
  explicit Recorder(char name, std::vector<char>& log) : name(name), log(&log) {}
  void onInt(int v)
  {
    log->push_back(name);
    last = v;
  }
  virtual void onChange(Change c) { changes.push_back(c); }
  virtual ~Recorder() {}

  char name;
  std::vector<char>* log;
  int last = -1;
  std::vector<Change> changes;
};

struct LoudRecorder : public Recorder {
  using Recorder::Recorder;
  // Records the change twice, so that a call of the override can be told from a call of the base
  // method, which records it once.
  void onChange(Change c) override
  {
    changes.push_back(c);
    changes.push_back(c);
  }
};

} // namespace

TEST(Event, HandlersRunNewestFirst)
{
  std::vector<char> log;
  Recorder a('A', log), b('B', log), c('C', log);
  SingleParamEvent<int> evt;
  // The handlers are subscribed in the order A, B, C, so newest first gives C, B, A in the log.
  SubscriptionData sa = evt.subscribe(&a, &Recorder::onInt);
  SubscriptionData sb = evt.subscribe(&b, &Recorder::onInt);
  SubscriptionData sc = evt.subscribe(&c, &Recorder::onInt);
  evt.fire(7);
  EXPECT_EQ(log, (std::vector<char>{'C', 'B', 'A'}));
  EXPECT_EQ(a.last, 7);
  EXPECT_EQ(c.last, 7);
}

TEST(Event, FiringWithoutHandlersDoesNothing)
{
  SingleParamEvent<int> evt;
  evt.fire(1);
}

TEST(Event, VirtualHandlerCallsTheOverride)
{
  std::vector<char> log;
  LoudRecorder r('L', log);
  SingleParamEvent<Change> evt;
  // The template argument names the base, as the method pointer belongs to Recorder while r is a
  // LoudRecorder. The call through that pointer is still virtual, hence two entries for one fire.
  SubscriptionData s = evt.subscribe<Recorder>(&r, &Recorder::onChange);
  evt.fire(Change::DOWN);
  EXPECT_EQ(r.changes, (std::vector<Change>{Change::DOWN, Change::DOWN}));
}

TEST(Event, UnsubscribingTwiceRemovesTheHandlerOnce)
{
  std::vector<char> log;
  Recorder a('A', log), b('B', log), c('C', log);
  SingleParamEvent<int> evt;
  SubscriptionData sa = evt.subscribe(&a, &Recorder::onInt);
  SubscriptionData sb = evt.subscribe(&b, &Recorder::onInt);
  SubscriptionData sc = evt.subscribe(&c, &Recorder::onInt);
  sb->unsubscribe();
  // The second call must find the subscription ended and leave the handlers of A and C alone.
  sb->unsubscribe();
  evt.fire(1);
  EXPECT_EQ(log, (std::vector<char>{'C', 'A'}));
  // A copy of the handle refers to the same, ended subscription.
  SubscriptionData copy = sb;
  copy->unsubscribe();
  // C is removed through its own handle, so only A is left for the second fire.
  sc->unsubscribe();
  log.clear();
  evt.fire(2);
  EXPECT_EQ(log, (std::vector<char>{'A'}));
}

TEST(Event, HandleOutlivesItsEvent)
{
  std::vector<char> log;
  Recorder a('A', log);
  // Declared outside the block, so the handle is still there when the event is destroyed.
  SubscriptionData sa;
  {
    SingleParamEvent<int> evt;
    sa = evt.subscribe(&a, &Recorder::onInt);
  }
  // The event is gone by now, so the handle must not reach into it. The log stays empty because
  // nothing was ever fired.
  sa->unsubscribe();
  EXPECT_TRUE(log.empty());
}

TEST(Event, DroppingTheHandlesKeepsTheHandler)
{
  std::vector<char> log;
  Recorder a('A', log);
  SingleParamEvent<int> evt;
  {
    // Both handles die at the end of this block. The subscription does not depend on them, so each
    // of the two fires below still reaches A.
    SubscriptionData sa = evt.subscribe(&a, &Recorder::onInt);
    SubscriptionData copy = sa;
  }
  evt.fire(1);
  evt.fire(2);
  EXPECT_EQ(log, (std::vector<char>{'A', 'A'}));
  EXPECT_EQ(a.last, 2);
}

TEST(Event, BelongsToTheEventItWasMadeOn)
{
  std::vector<char> log;
  Recorder a('A', log);
  SingleParamEvent<int> first;
  SingleParamEvent<int> second;
  SubscriptionData s = first.subscribe(&a, &Recorder::onInt);
  // Both events have the same type and only the first has a subscription, so the answer has to
  // depend on the event object itself.
  EXPECT_TRUE(s->belongsTo(first));
  EXPECT_FALSE(s->belongsTo(second));
}

TEST(Event, EventSideUnsubscribeEndsTheHandle)
{
  std::vector<char> log;
  Recorder a('A', log), b('B', log);
  SingleParamEvent<int> evt;
  SubscriptionData sa = evt.subscribe(&a, &Recorder::onInt);
  // A raw handler subscribed through the base interface, removed by the event.
  typedef SingleParamEvent<int>::MethodSpecificHandlerStruct<Recorder> Handler;
  // The handler is created here but not deleted here; after evt.unsubscribe(h) the test does not
  // touch h again.
  Handler* h = new Handler(&b, &Recorder::onInt);
  SubscriptionData sb = evt.subscribe(h);
  evt.fire(1);
  EXPECT_EQ(log, (std::vector<char>{'B', 'A'}));
  evt.unsubscribe(h);
  // The event has already ended this subscription, so the call through the handle must do nothing,
  // and A must stay subscribed.
  sb->unsubscribe();
  log.clear();
  evt.fire(2);
  EXPECT_EQ(log, (std::vector<char>{'A'}));
}
