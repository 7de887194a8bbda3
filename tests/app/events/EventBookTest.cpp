// The book reads the folder on a thread of its own: nothing when it is made, the events with
// Changed; a reading overtaken by a newer ask is left out.
#include "app/events/EventBook.h"

#include "calendar/DateServices.h"
#include "events/EventFolder.h"

#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using namespace lunisol;

events::Event Birthday(const char* title, int month) {
    events::Event e;
    e.Title = title;
    e.Date = {false, 1990, month, 15, false};
    e.Repetition = events::Repeat::YearlyGregorian;
    return e;
}

class EventBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        folder = home.filePath("events").toStdString();
    }
    void Add(const events::Event& event) {
        ASSERT_EQ(events::CreateEventFile(folder, event, 1'800'000'000).Status,
                  events::WriteStatus::Written);
    }
    QTemporaryDir home;
    std::string folder;
};

TEST_F(EventBookTest, TheEventsComeWithChangedOnTheWindowsThread) {
    Add(Birthday("妈妈生日", 9));
    TEventBook book(folder, nullptr);
    EXPECT_FALSE(book.HasRead()); // nothing read on the way in
    EXPECT_TRUE(book.Events().empty());
    EXPECT_TRUE(
        book.DaysWithEvents(*CalendarDay::OfDate(2027, 9, 1), *CalendarDay::OfDate(2027, 9, 30))
            .empty());
    QThread* seen = nullptr;
    QObject::connect(&book, &TEventBook::Changed, [&seen] { seen = QThread::currentThread(); });
    ASSERT_TRUE(QTest::qWaitFor([&book] { return book.HasRead(); }, 5000));
    EXPECT_EQ(seen, QThread::currentThread());
    ASSERT_EQ(book.Events().size(), 1u);
    const CalendarDay day = *CalendarDay::OfDate(2027, 9, 15);
    EXPECT_EQ(book.DaysWithEvents(day - 14, day + 15), std::vector<CalendarDay>{day});
    ASSERT_EQ(book.EventsOn(day).size(), 1u);
    EXPECT_EQ(book.EventsOn(day)[0]->Model.Title, "妈妈生日");
    EXPECT_TRUE(book.EventsOn(day + 1).empty());
    // A month far from today, expanded when first asked.
    EXPECT_EQ(
        book.DaysWithEvents(*CalendarDay::OfDate(2090, 9, 1), *CalendarDay::OfDate(2090, 10, 31)),
        std::vector<CalendarDay>{*CalendarDay::OfDate(2090, 9, 15)});
}

TEST_F(EventBookTest, AReadingOvertakenByANewerAskIsLeftOut) {
    Add(Birthday("妈妈生日", 9));
    TEventBook book(folder, nullptr);
    Add(Birthday("爸爸生日", 10));
    book.TryAgain(folder + "/none.ics"); // a second reading asked before the first came
    std::vector<std::size_t> shown;      // the events at each Changed
    QObject::connect(&book, &TEventBook::Changed, [&] { shown.push_back(book.Events().size()); });
    ASSERT_TRUE(QTest::qWaitFor([&shown] { return !shown.empty(); }, 5000));
    QTest::qWait(400); // and the reading the watcher asks for
    // The first reading may have missed the new file: it is never shown.
    EXPECT_EQ(shown, std::vector<std::size_t>(shown.size(), 2u));
}

} // namespace
