/*
 * Checks that a printed stream logs a value and then hands it on, while completion and errors end
 * in the log and never reach the subscriber. The fixture's subject feeds the stream under test,
 * Watch records what comes out at the far end, and the log capture records the lines, so a test
 * compares the two sides. Further tests pin down that printing is lazy, that disposing cuts the
 * source off, and that a false condition hands back the source unwrapped.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Code/VantrelCodeSubmodule/DebugTools/StreamDebugExtension.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/ObservableSubject.hpp"

using Code::VantrelCodeSubmodule::DebugTools::StreamDebugExtension;
using engine::LogLevel;
using engine::LogLine;

namespace {

// A subscriber that records what reaches it, and the log lines written before each value reached it.
class PrintedStreamTest : public testing::Test {
protected:
    // The console switch is static and outlives the test, so TearDown has to turn it back on. The
    // capture still receives lines while the console is off.
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }

    // The handlers write into the fixture's own members, so two watched subscriptions add to the
    // same lists: one value sent to both leaves two entries in values.
    engine::ui::Subscription Watch(const engine::ui::Observable<int>& stream) {
        return stream.Subscribe(
            [this](int value) {
                values.push_back(value);
                // Taken at the moment the value arrives. A 1 for the first value means its line
                // was already written; a 0 would mean the value was passed on first.
                linesBeforeValue.push_back(static_cast<int>(capture.Lines().size()));
            },
            [this](std::exception_ptr) { ++errors; }, [this] { ++completions; });
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const LogLine& line : capture.Lines()) texts.push_back(line.text);
        return texts;
    }

    engine::LogCapture capture;
    engine::ui::Subject<int> subject;
    std::vector<int> values;
    std::vector<int> linesBeforeValue;
    int errors = 0;
    int completions = 0;
};

// One table row: the label given to Print, then the exact lines expected for the value 5 and for
// the completion.
struct NameCase {
    std::string name;
    std::string valueLine;
    std::string completedLine;
};

// GoogleTest finds this through the argument's namespace and uses it to show the parameter.
// Without it, the struct would be dumped as raw bytes.
void PrintTo(const NameCase& c, std::ostream* out) {
    *out << "name \"" << c.name << "\"";
}

class PrintedStreamNames : public PrintedStreamTest, public testing::WithParamInterface<NameCase> {};

TEST_P(PrintedStreamNames, LogsEachValueBeforePassingItOnAndSwallowsCompletion) {
    auto subscription = Watch(StreamDebugExtension::Print(subject.AsObservable(), GetParam().name));
    subject.OnNext(5);
    subject.OnCompleted();

    // The whole list is compared, so an extra line fails the test as well as a wrong one.
    EXPECT_EQ(Texts(), (std::vector<std::string>{GetParam().valueLine, GetParam().completedLine}));
    for (const LogLine& line : capture.Lines()) EXPECT_EQ(line.level, LogLevel::Info);
    EXPECT_EQ(values, std::vector<int>{5});
    EXPECT_EQ(linesBeforeValue, std::vector<int>{1});
    // The completion was logged as the second line, yet the subscriber's completion handler has
    // not run.
    EXPECT_EQ(completions, 0);
}

INSTANTIATE_TEST_SUITE_P(Names, PrintedStreamNames,
                         testing::Values(NameCase{"score", "Sequence score value: 5", "Sequence score completed"},
                                         NameCase{"", "Sequence value: 5", "Sequence completed"}));

TEST_F(PrintedStreamTest, ErrorIsLoggedAndNotPassedOn) {
    auto subscription = Watch(StreamDebugExtension::Print(subject.AsObservable(), "score"));
    subject.OnError(std::make_exception_ptr(std::runtime_error("boom")));

    // An ASSERT, because the lines below index into the list and must not run when it is empty.
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(capture.Lines()[0].text, "Sequence score completed with exception: boom");
    EXPECT_EQ(errors, 0);
}

TEST_F(PrintedStreamTest, EverySubscriptionUsesTheSameLabel) {
    const auto printed = StreamDebugExtension::Print(subject.AsObservable(), "a");
    auto first = Watch(printed);
    auto second = Watch(printed);
    subject.OnNext(1);
    // One OnNext gives two lines, because logging is done per subscription and not once for the
    // shared stream.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Sequence a value: 1", "Sequence a value: 1"}));
    EXPECT_EQ(values, (std::vector<int>{1, 1}));
}

TEST_F(PrintedStreamTest, SubscribesToTheSourceOnlyWhenSubscribed) {
    int sourceSubscriptions = 0;
    // A cold source: it emits 3 inside the subscribe call itself and counts how often it is
    // subscribed to. It returns an empty subscription as it has nothing to release.
    const engine::ui::Observable<int> source([&](const engine::ui::Observer<int>& observer) {
        ++sourceSubscriptions;
        observer.onNext(3);
        return engine::ui::Subscription();
    });
    const auto printed = StreamDebugExtension::Print(source, "cold");
    // Calling Print must not run the source's lambda. The two Watch calls below then run it once
    // each, which gives the count of 2.
    EXPECT_EQ(sourceSubscriptions, 0);
    auto first = Watch(printed);
    auto second = Watch(printed);
    EXPECT_EQ(sourceSubscriptions, 2);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Sequence cold value: 3", "Sequence cold value: 3"}));
}

TEST_F(PrintedStreamTest, DisposingEndsTheSourceSubscription) {
    auto subscription = Watch(StreamDebugExtension::Print(subject.AsObservable(), "score"));
    subscription.Dispose();
    subject.OnNext(1);
    subject.OnCompleted();
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_TRUE(values.empty());
}

TEST_F(PrintedStreamTest, FalseConditionGivesTheSourceItselfAndLogsNothing) {
    const auto source = subject.AsObservable();
    const auto result = StreamDebugExtension::Print(source, false, "score");
    // The very same stream comes back, so the completion below reaches the subscriber, unlike on a
    // printed stream.
    EXPECT_TRUE(result == source);
    auto subscription = Watch(result);
    subject.OnNext(4);
    subject.OnCompleted();
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(values, std::vector<int>{4});
    EXPECT_EQ(completions, 1);
}

TEST_F(PrintedStreamTest, TrueConditionPrintsUnderTheName) {
    auto subscription = Watch(StreamDebugExtension::Print(subject.AsObservable(), true, "hp"));
    subject.OnNext(2);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Sequence hp value: 2"});
}

TEST(PrintedStream, ValuesAreWrittenInTheirTextForm) {
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture capture;
    engine::ui::Subject<std::string> words;
    engine::ui::Subject<bool> flags;
    auto wordSubscription = StreamDebugExtension::Print(words.AsObservable(), "w").Subscribe([](const std::string&) {});
    auto flagSubscription = StreamDebugExtension::Print(flags.AsObservable()).Subscribe([](bool) {});
    words.OnNext("fire");
    flags.OnNext(true);
    // Restored by hand, as this test has no fixture, and before the ASSERT, because a failed
    // ASSERT returns at once and would leave the console off for later tests.
    engine::Log::SetConsoleEnabled(true);
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].text, "Sequence w value: fire");
    EXPECT_EQ(capture.Lines()[1].text, "Sequence value: true");
}

}  // namespace
