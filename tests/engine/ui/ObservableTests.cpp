/*
 * Checks the stream types: a Subject pushes values to its subscribers, an Observable can also run
 * a subscribe function or filter another stream with Where, and a Subscription handle keeps one
 * subscriber attached. Most tests attach a Recorder, push through the subject and compare the
 * recorded text, which shows order, repeats and the way the stream ended in one list. A stream
 * ends once, by completion or by error, and sends nothing afterwards. The handles must be kept in
 * variables, since destroying one ends its subscription.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/ui/Observable.hpp"
#include "engine/ui/ObservableSubject.hpp"

using engine::ui::Observable;
using engine::ui::Observer;
using engine::ui::Subject;
using engine::ui::Subscription;

namespace {

// Records every notification as text, in arrival order: "5", "error: boom", "completed".
struct Recorder {
    std::vector<std::string> events;

    // The handlers capture this recorder's address, so it must not move or die while the
    // subscription is live. The tests declare the recorder before the handle, which makes the
    // handle go first.
    Subscription Watch(const Observable<int>& stream) {
        return stream.Subscribe(
            [this](int value) { events.push_back(std::to_string(value)); },
            [this](std::exception_ptr error) { events.push_back("error: " + engine::ui::ErrorMessage(error)); },
            [this] { events.push_back("completed"); });
    }
};

using Events = std::vector<std::string>;

std::exception_ptr Boom() {
    return std::make_exception_ptr(std::runtime_error("boom"));
}

TEST(Subject, DeliversToEverySubscriberInSubscriptionOrder) {
    Subject<int> subject;
    std::vector<std::string> order;
    auto first = subject.AsObservable().Subscribe([&](int v) { order.push_back("first " + std::to_string(v)); });
    auto second = subject.AsObservable().Subscribe([&](int v) { order.push_back("second " + std::to_string(v)); });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(order, (Events{"first 1", "second 1", "first 2", "second 2"}));
}

TEST(Subject, SendsNothingAfterCompletion) {
    Subject<int> subject;
    Recorder recorder;
    auto subscription = recorder.Watch(subject.AsObservable());
    subject.OnNext(1);
    subject.OnCompleted();
    // The stream has already ended here, so a value, an error and a second completion must all be
    // dropped.
    subject.OnNext(2);
    subject.OnError(Boom());
    subject.OnCompleted();
    EXPECT_EQ(recorder.events, (Events{"1", "completed"}));
}

TEST(Subject, SendsNothingAfterAnError) {
    Subject<int> subject;
    Recorder recorder;
    auto subscription = recorder.Watch(subject.AsObservable());
    subject.OnError(Boom());
    subject.OnNext(2);
    subject.OnCompleted();
    EXPECT_EQ(recorder.events, (Events{"error: boom"}));
}

TEST(Subject, LateSubscriberIsToldAtOnceHowTheStreamEnded) {
    Subject<int> completed;
    completed.OnCompleted();
    Subject<int> failed;
    failed.OnError(Boom());

    Recorder recorder;
    // Both streams ended before anyone subscribed, so the end is delivered inside Watch itself and
    // no later push is needed.
    auto first = recorder.Watch(completed.AsObservable());
    auto second = recorder.Watch(failed.AsObservable());
    EXPECT_EQ(recorder.events, (Events{"completed", "error: boom"}));
}

TEST(Subject, CopiesShareOneStream) {
    Subject<int> subject;
    Subject<int> copy = subject;
    Recorder recorder;
    auto subscription = recorder.Watch(subject.AsObservable());
    copy.OnNext(7);
    // Streams taken from the two copies compare equal because they stand for the same shared
    // state.
    EXPECT_TRUE(copy.AsObservable() == subject.AsObservable());
    EXPECT_EQ(recorder.events, (Events{"7"}));
}

TEST(Subject, StreamOutlivingItsSubjectIsInert) {
    // Held by pointer so that the subject can be destroyed mid-test while the stream taken from it
    // lives on.
    auto subject = std::make_unique<Subject<int>>();
    const auto stream = subject->AsObservable();
    Recorder recorder;
    auto before = recorder.Watch(stream);
    // Destroying the subject sends no completion. Subscribing afterwards and disposing the older
    // handle must both still work.
    subject.reset();
    auto after = recorder.Watch(stream);
    before.Dispose();
    EXPECT_TRUE(recorder.events.empty());
}

TEST(Subscription, DisposeStopsDeliveryAndIsHarmlessTwice) {
    Subject<int> subject;
    Recorder recorder;
    auto subscription = recorder.Watch(subject.AsObservable());
    EXPECT_FALSE(subscription.IsDisposed());
    subject.OnNext(1);
    subscription.Dispose();
    subscription.Dispose();
    EXPECT_TRUE(subscription.IsDisposed());
    subject.OnNext(2);
    subject.OnCompleted();
    EXPECT_EQ(recorder.events, (Events{"1"}));
}

TEST(Subscription, DestroyingTheHandleEndsTheSubscription) {
    Subject<int> subject;
    Recorder recorder;
    { auto subscription = recorder.Watch(subject.AsObservable()); }
    subject.OnNext(1);
    EXPECT_TRUE(recorder.events.empty());
}

TEST(Subscription, MovingHandsTheSubscriptionOver) {
    Subject<int> subject;
    Recorder recorder;
    auto original = recorder.Watch(subject.AsObservable());
    Subscription owner = std::move(original);
    // A moved-from handle reads as disposed, so its destruction cannot end the subscription that
    // the new owner holds.
    EXPECT_TRUE(original.IsDisposed());
    EXPECT_FALSE(owner.IsDisposed());
    subject.OnNext(1);
    owner.Dispose();
    subject.OnNext(2);
    EXPECT_EQ(recorder.events, (Events{"1"}));
}

TEST(Subscription, MoveAssignmentEndsTheReplacedSubscription) {
    Subject<int> subject;
    Recorder replaced;
    Recorder kept;
    auto slot = replaced.Watch(subject.AsObservable());
    // The new subscription is made before the assignment drops the old one, so both are briefly
    // attached to the subject.
    slot = kept.Watch(subject.AsObservable());
    subject.OnNext(3);
    EXPECT_TRUE(replaced.events.empty());
    EXPECT_EQ(kept.events, (Events{"3"}));
}

TEST(Subscription, DefaultHandleIsAlreadyDisposed) {
    Subscription empty;
    EXPECT_TRUE(empty.IsDisposed());
    empty.Dispose();
}

TEST(Subscription, SubscriberDisposedDuringItsOwnValueGetsNothingMore) {
    Subject<int> subject;
    std::vector<int> seen;
    // Declared ahead of the Subscribe call so that the handler can reach its own handle. The
    // subject pushes nothing while subscribing, so the handle is filled in before the first value
    // arrives.
    Subscription subscription;
    subscription = subject.AsObservable().Subscribe([&](int value) {
        seen.push_back(value);
        subscription.Dispose();
        subject.OnNext(value + 100);  // re-entrant push: must not reach the disposed subscriber
    });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(seen, std::vector<int>{1});
}

// The subject walks a snapshot of its subscribers; the one disposed mid-walk must still be skipped.
TEST(Subscription, SubscriberDisposedByAnEarlierOneMissesTheCurrentValue) {
    Subject<int> subject;
    Recorder later;
    Subscription laterSubscription;
    // Subscribed first, so it is served first and ends the later subscriber before that one's turn
    // for the same value.
    auto earlier = subject.AsObservable().Subscribe([&](int) { laterSubscription.Dispose(); });
    laterSubscription = later.Watch(subject.AsObservable());
    subject.OnNext(1);
    EXPECT_TRUE(later.events.empty());
}

TEST(Subscription, SubscriberAddedDuringAValueStartsWithTheNextOne) {
    Subject<int> subject;
    Recorder added;
    Subscription addedSubscription;
    auto adder = subject.AsObservable().Subscribe([&](int) {
        // A default handle counts as disposed, so value 1 attaches the recorder and value 2 finds
        // it attached and does not subscribe again.
        if (addedSubscription.IsDisposed()) addedSubscription = added.Watch(subject.AsObservable());
    });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(added.events, (Events{"2"}));
}

TEST(Observable, RunsTheSubscribeFunctionOncePerSubscriber) {
    int subscribed = 0;
    int disposed = 0;
    // The whole sequence is pushed inside the subscribe function, before the caller has its handle
    // back, and each new subscriber gets it from the start.
    const Observable<int> numbers([&](const Observer<int>& observer) {
        ++subscribed;
        observer.onNext(1);
        observer.onNext(2);
        observer.onCompleted();
        return Subscription([&] { ++disposed; });
    });
    EXPECT_EQ(subscribed, 0);
    Recorder first;
    Recorder second;
    auto a = first.Watch(numbers);
    auto b = second.Watch(numbers);
    EXPECT_EQ(subscribed, 2);
    EXPECT_EQ(first.events, (Events{"1", "2", "completed"}));
    EXPECT_EQ(second.events, first.events);
    a.Dispose();
    a.Dispose();
    // Disposing twice runs the cleanup once. The second subscriber's cleanup has not run either,
    // although its stream completed, because its handle is still held.
    EXPECT_EQ(disposed, 1);
}

TEST(Observable, MisbehavingSourceIsHeldToTheContract) {
    // Calls the observer after completion on purpose; the stream has to filter these calls itself,
    // as no Subject stands in between.
    const Observable<int> unruly([](const Observer<int>& observer) {
        observer.onNext(1);
        observer.onCompleted();
        observer.onNext(2);
        observer.onError(Boom());
        observer.onCompleted();
        return Subscription();
    });
    Recorder recorder;
    auto subscription = recorder.Watch(unruly);
    EXPECT_EQ(recorder.events, (Events{"1", "completed"}));
}

TEST(Observable, ErrorWithoutAHandlerIsLogged) {
    // The console setting is global, so it is switched back on below for the tests that follow;
    // the capture still receives the line meanwhile.
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture capture;
    Subject<int> subject;
    // Only a value handler is given, which leaves the error nowhere to go but the log.
    auto subscription = subject.AsObservable().Subscribe([](int) {});
    subject.OnError(Boom());
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(capture.CountErrors(), 1);
    EXPECT_TRUE(capture.Contains("boom"));
}

TEST(Observable, WhereFiltersValuesAndPassesTheEnd) {
    Subject<int> subject;
    Recorder recorder;
    auto subscription = recorder.Watch(subject.AsObservable().Where([](int v) { return v % 2 == 0; }));
    for (int v = 1; v <= 5; ++v) subject.OnNext(v);
    subject.OnCompleted();
    EXPECT_EQ(recorder.events, (Events{"2", "4", "completed"}));
}

TEST(Observable, WhereEndsTheStreamWhenThePredicateThrows) {
    Subject<int> subject;
    Recorder recorder;
    auto subscription = recorder.Watch(subject.AsObservable().Where([](int v) {
        // The throw must turn into an error event and not escape from OnNext. It also ends the
        // filtered stream, so 3 is not delivered although the predicate would accept it.
        if (v == 2) throw std::runtime_error("bad predicate");
        return true;
    }));
    subject.OnNext(1);
    subject.OnNext(2);
    subject.OnNext(3);
    EXPECT_EQ(recorder.events, (Events{"1", "error: bad predicate"}));
}

TEST(Observable, DisposingAFilteredSubscriptionLeavesTheSubject) {
    Subject<int> subject;
    Recorder recorder;
    // The predicate accepts everything, so an empty record can come only from the disposal
    // reaching through the filter.
    auto subscription = recorder.Watch(subject.AsObservable().Where([](int) { return true; }));
    subscription.Dispose();
    subject.OnNext(1);
    EXPECT_TRUE(recorder.events.empty());
}

TEST(ErrorMessage, DescribesAnyError) {
    EXPECT_EQ(engine::ui::ErrorMessage(Boom()), "boom");
    // An exception_ptr can hold any type; an int has no what(), so a fixed text is expected.
    EXPECT_EQ(engine::ui::ErrorMessage(std::make_exception_ptr(42)), "an error that is not a std::exception");
}

}  // namespace
