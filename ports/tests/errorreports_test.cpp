// When error reports are shown: at once outside any event, else once the event loop is back at
// its top level, one box after another. The test plays the event loop: it starts and ends the
// events and runs the delivery it was asked for.

#include "ports/errorreports.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class ErrorReportsTest : public testing::Test
{
protected:
    // Each box shown, with the number of events under way when it opened.
    struct Shown
    {
        std::string text;
        int depth = 0;
        bool operator==(const Shown &) const = default;
    };
    std::vector<Shown> shown;
    int depth = 0;
    int deliveriesRequested = 0;
    std::function<void()> whileBoxIsOpen; // what the box's own loop dispatches
    ErrorReports reports {[this](const std::string &text) {
                              shown.push_back({text, depth});
                              if (auto events = std::exchange(whileBoxIsOpen, nullptr))
                                  events();
                          },
        [this] { ++deliveriesRequested; }};

    // One event, dispatched by the loop: body runs inside it.
    void event(const std::function<void()> &body)
    {
        ++depth;
        {
            const ErrorReports::Dispatch dispatch(reports);
            body();
        }
        --depth;
    }
    // The loop's next turn runs the delivery asked for, as an event of its own.
    void turnLoop()
    {
        while (deliveriesRequested > 0) {
            --deliveriesRequested;
            event([this] { reports.deliver(); });
        }
    }
};

TEST_F(ErrorReportsTest, AReportOutsideAnyEventIsShownAtOnce)
{
    reports.report("Floating point overflow.");
    EXPECT_EQ(shown, (std::vector<Shown> {{"Floating point overflow.", 0}}));
    EXPECT_EQ(deliveriesRequested, 0);
}

// A resize that fails inside a layout inside a showing: nothing opens until all three returned.
TEST_F(ErrorReportsTest, AReportInsideEventsWaitsForTheTopLevel)
{
    event([this] {
        event([this] {
            event([this] { reports.report("Invalid floating point operation."); });
            EXPECT_TRUE(shown.empty());
            EXPECT_EQ(deliveriesRequested, 0);
        });
    });
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(deliveriesRequested, 1);
    EXPECT_EQ(reports.waiting(), std::size_t(1));
    turnLoop();
    EXPECT_EQ(shown, (std::vector<Shown> {{"Invalid floating point operation.", 1}}));
    EXPECT_EQ(reports.waiting(), std::size_t(0));
}

// A handler that runs a loop of its own (a progress dialog, a modal dialog) delivers the call in
// that loop: the report still waits for the handler to return.
TEST_F(ErrorReportsTest, ADeliveryInsideANestedLoopWaitsForItsHandler)
{
    event([this] { reports.report("a"); });
    ASSERT_EQ(deliveriesRequested, 1);
    event([this] {
        turnLoop(); // the handler's own loop
        EXPECT_TRUE(shown.empty());
    });
    EXPECT_EQ(deliveriesRequested, 1); // asked again once back at the top
    turnLoop();
    EXPECT_EQ(shown, (std::vector<Shown> {{"a", 1}}));
}

// The box's own loop dispatches events; what they report comes after it, never inside it.
TEST_F(ErrorReportsTest, ReportsWhileABoxIsOpenComeAfterIt)
{
    whileBoxIsOpen = [this] {
        event([this] { reports.report("second"); });
        turnLoop();
    };
    event([this] { reports.report("first"); });
    turnLoop();
    EXPECT_EQ(shown, (std::vector<Shown> {{"first", 1}, {"second", 1}}));
    EXPECT_EQ(deliveriesRequested, 0);
}

TEST_F(ErrorReportsTest, AWaitingTextIsKeptOnceAndOthersInOrder)
{
    event([this] {
        for (const char *text : {"x", "y", "x", "x", "z", "y"})
            reports.report(text);
    });
    event([this] { reports.report("x"); });
    EXPECT_EQ(deliveriesRequested, 1);
    turnLoop();
    EXPECT_EQ(shown, (std::vector<Shown> {{"x", 1}, {"y", 1}, {"z", 1}}));
    event([this] { reports.report("x"); }); // shown once more: it no longer waits
    turnLoop();
    EXPECT_EQ(shown.size(), std::size_t(4));
}

} // namespace
