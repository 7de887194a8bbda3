#include "texts/EventListRows.h"

#include "calendar/Translate.h"
#include "texts/ReminderTexts.h"
#include "texts/RepeatText.h"

#include <algorithm>

namespace lunisol {

std::string SkippedFileText(const std::string& file) {
    return Fill(Tr("%1 was skipped, since the program ended abnormally the last time it read it; "
                   "it is read again once mended or deleted"),
                {file});
}

std::string ProblemReason(const events::FileProblem& problem) { return problem.Why; }

namespace {

std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return path.substr(slash == std::string::npos ? 0 : slash + 1);
}

// «“妈妈生日”（每年农历八月十五）»
std::string Named(const events::EventRecord& event) {
    return "“" + event.Model.Title + "”（" + events::DatesInWords(event) + "）";
}

std::string FileDetail(const events::EventRecord& event) {
    if (FileName(event.Path) == events::FileNameForUid(event.Uid))
        return {};
    return Fill(Tr("File: %1"), {event.Path});
}

} // namespace

DeleteQuestion DeleteEventQuestion(const events::EventRecord& event) {
    return {Fill(Tr("Delete the event %1?"), {Named(event)}), FileDetail(event)};
}

DeleteQuestion DeleteChangedEventQuestion(const events::EventRecord& event) {
    return {Fill(Tr("The file of the event %1 was changed elsewhere (perhaps by a sync) and is no "
                    "longer what the list read. Delete it all the same?"),
                 {Named(event)}),
            FileDetail(event)};
}

std::vector<EventListRow> EventListRows(const events::FolderContent& content, CalendarDay today) {
    std::vector<EventListRow> rows;
    for (const events::EventRecord& event : content.Events) {
        EventListRow row;
        row.Event = &event;
        row.Next = event.NextOccurrence(today);
        row.When = row.Next ? events::GregorianDateText(*row.Next) : "—";
        row.Distance = row.Next ? events::DistanceText(*row.Next, today) : "已过";
        if (row.Next && event.Timed)
            if (const auto times = event.Times(*row.Next, *row.Next, 1); !times.empty())
                row.Time = times.front().Time;
        row.Title = events::WithClockTimes(row.Time, event.Model.Title);
        row.Repeat = events::RepeatText(event) + (event.ReadOnly ? "（只读）" : "");
        rows.push_back(std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const EventListRow& a, const EventListRow& b) {
        if (a.Next.has_value() != b.Next.has_value())
            return a.Next.has_value();
        if (a.Next != b.Next)
            return a.Next < b.Next;
        if (a.Time.has_value() != b.Time.has_value())
            return !a.Time.has_value();
        return a.Time && a.Time->Start < b.Time->Start;
    });
    for (const events::FileProblem& problem : content.Problems) {
        EventListRow row;
        row.Problem = &problem;
        const std::string name = FileName(problem.Path);
        row.Title = problem.Skipped
                        ? SkippedFileText(name)
                        : Fill(Tr("Cannot read %1: %2"), {name, ProblemReason(problem)});
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace lunisol
