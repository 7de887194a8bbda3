#pragma once

#include "calendar/CalendarDay.h"
#include "events/EventFolder.h"
#include "export/IcsExport.h"

#include <QDialog>

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

class QCheckBox;
class QDateEdit;
class QPushButton;

// «导出到其他日历…»: what goes into the file (提醒, 节气, 节日, 节假日) and over which days, by
// default as `lunisol-cal export` has them (the events, 1 January of this year to 31 December
// ten years on).
class TExportDialog : public QDialog {
    Q_OBJECT

public:
    TExportDialog(lunisol::CalendarDay today, QWidget* parent = nullptr);

    lunisol::ics::ExportKinds Kinds() const;
    lunisol::ics::ExportRange Range() const;

    QCheckBox* EventsBox() const { return FEvents; }
    QCheckBox* TermsBox() const { return FTerms; }
    QCheckBox* FestivalsBox() const { return FFestivals; }
    QCheckBox* HolidaysBox() const { return FHolidays; }
    QDateEdit* FromEdit() const { return FFrom; }
    QDateEdit* ToEdit() const { return FTo; }
    QPushButton* ExportButton() const { return FExport; }

private:
    void Check();

    QCheckBox* FEvents;
    QCheckBox* FTerms;
    QCheckBox* FFestivals;
    QCheckBox* FHolidays;
    QDateEdit* FFrom;
    QDateEdit* FTo;
    QPushButton* FExport;
};

// Writes the export of the dialog's choices to `path`, atomically, with the same function as
// `lunisol-cal export`; why it failed, or empty.
std::string WriteExport(const std::string& path, const lunisol::events::FolderContent& content,
                        lunisol::ics::ExportKinds kinds, lunisol::ics::ExportRange range,
                        std::time_t now);

// The dialog, then the file's name (lunisol.ics in the home folder at first), then the file;
// a message box says how it went. The events are asked for when the file is written: while the
// dialogs are open the folder may be read again, and what was read before is gone then.
void ExportToFile(QWidget* parent,
                  const std::function<const lunisol::events::FolderContent&()>& content,
                  lunisol::CalendarDay today);
