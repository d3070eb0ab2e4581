/*
 * Checks that a CompositeDisposable ends the subscriptions it holds once each and in the order
 * they were added, whether through Dispose or its destructor. Track makes subscriptions that write
 * their name to a shared list when they end, so the list shows both order and repeats.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ObservableSubscription.hpp"

using engine::ui::CompositeDisposable;
using engine::ui::Subscription;

namespace {

class CompositeDisposableTest : public testing::Test {
protected:
    // The name is captured by value because the subscription outlives this call.
    Subscription Track(std::string name) {
        return Subscription([this, name] { disposed.push_back(name); });
    }

    std::vector<std::string> disposed;
};

TEST_F(CompositeDisposableTest, DisposesEverySubscriptionInTheOrderAdded) {
    CompositeDisposable group;
    group.Add(Track("a"));
    group.Add(Track("b"));
    group.Add(Track("c"));
    EXPECT_EQ(group.Count(), 3);
    EXPECT_TRUE(disposed.empty());
    group.Dispose();
    // A repeated Dispose must add no second set of names.
    group.Dispose();
    EXPECT_TRUE(group.IsDisposed());
    EXPECT_EQ(group.Count(), 0);
    EXPECT_EQ(disposed, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(CompositeDisposableTest, SubscriptionAddedAfterDisposeEndsAtOnce) {
    CompositeDisposable group;
    group.Dispose();
    group.Add(Track("late"));
    EXPECT_EQ(disposed, std::vector<std::string>{"late"});
    EXPECT_EQ(group.Count(), 0);
}

TEST_F(CompositeDisposableTest, DestroyingTheGroupDisposesItsMembers) {
    {
        CompositeDisposable group;
        group.Add(Track("a"));
        group.Add(Track("b"));
    }
    EXPECT_EQ(disposed, (std::vector<std::string>{"a", "b"}));
}

TEST_F(CompositeDisposableTest, MovingHandsTheMembersOver) {
    CompositeDisposable original;
    original.Add(Track("a"));
    CompositeDisposable owner = std::move(original);
    // The moved-from group no longer holds "a", so disposing it must leave the new owner's member
    // running.
    original.Dispose();
    EXPECT_TRUE(disposed.empty());
    owner.Dispose();
    EXPECT_EQ(disposed, std::vector<std::string>{"a"});
}

TEST_F(CompositeDisposableTest, MemberAddingDuringDisposeIsEndedToo) {
    CompositeDisposable group;
    group.Add(Subscription([&] {
        disposed.push_back("first");
        // Added while Dispose is still at work, so it must neither be lost nor upset the walk over
        // the members.
        group.Add(Track("added while disposing"));
    }));
    group.Dispose();
    EXPECT_EQ(disposed, (std::vector<std::string>{"first", "added while disposing"}));
}

}  // namespace
