#pragma once

#include "calendar/CalendarDay.h"
#include "events/EventFile.h"
#include "events/EventFolder.h"
#include "ui_EventEditor.h"

#include <QDialog>

#include <cstdint>
#include <optional>
#include <string>

// The editor of one event: its form shows the event, the next three dates its rule gives as
// the user changes it, and why it cannot be kept (keeping what was typed). OK writes the file
// (a new one, or the edit of the file it was read from; nothing where the edit changed
// nothing) and closes only once it is written;
// a file that changed or went away meanwhile is not written over silently, the user chooses.
class TEventEditor : public QDialog, public Ui::EventEditor {
    Q_OBJECT

public:
    // The user's answers where the file changed on disk or is gone (the message box's
    // buttons carry these names as object names).
    enum class TChoice { Overwrite, Discard, KeepEditing, SaveAsNew };

    // A new event on `day` (lunar: given as its lunar date, repeated every lunar year), or
    // `record`'s event (copied).
    TEventEditor(std::string folder, const lunisol::events::EventRecord* record,
                 lunisol::CalendarDay day, bool lunar, QWidget* parent = nullptr);

    // The event as the form says it now.
    lunisol::events::Event FormEvent() const;
    // The file written, once OK wrote one (none for an edit that changed nothing).
    const std::optional<std::string>& WrittenPath() const { return FWritten; }

    void accept() override;

private:
    void Fill(const lunisol::events::Event& event);
    void ShowDate(const lunisol::events::EventDate& date);
    void FillMonths();
    void FillDays();
    void FillMonthDays();
    void CalendarChanged();
    void RuleChanged();
    void ShowProblem(const QString& text);
    void Save(bool force);
    void Saved(const lunisol::events::WriteResult& result);
    TChoice Ask(lunisol::events::WriteStatus status);

    std::string FFolder;
    std::optional<lunisol::events::EventRecord> FRecord;
    std::optional<std::string> FWritten;
    bool FShowsLunar = false;   // what the month and day lists hold now
    bool FRepeatChosen = false; // the user picked a repetition: a new calendar keeps it
    bool FFilling = false;
    bool FTried = false; // OK was pressed once: every problem shows from then on
    lunisol::events::Skip FSkip = lunisol::events::Skip::Backward; // kept where no choice shows
    bool FBoth = false; // «闰月和本月都过» as read, chosen once the choices show
};
