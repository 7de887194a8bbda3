#pragma once

#include "calendar/CalendarDay.h"
#include "events/EventFile.h"

#include <QDialog>
#include <QMessageBox>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPushButton;
class QTreeWidget;
class TEventBook;
namespace lunisol {
struct DeleteQuestion;
}

// 提醒列表…: every event of the book with its next date, sorted by it, and a line for each
// file that could not be read. An event is edited (编辑…, a double click, Enter) or deleted
// (删除…, Delete, after a question) from here; the list follows the folder as it changes.
class TEventList : public QDialog {
    Q_OBJECT

public:
    // Opens the editor on an event (null: a new one). The record given is a copy: the book may
    // read the folder again while the editor is open. Without one, 新建… and 编辑… are off.
    using EditFunction = std::function<void(const lunisol::events::EventRecord*)>;

    TEventList(TEventBook* book, EditFunction edit, QWidget* parent = nullptr);

    QTreeWidget* List() const { return FList; }
    QPushButton* NewButton() const { return FNew; }
    QPushButton* EditButton() const { return FEdit; }
    QPushButton* DeleteButton() const { return FDelete; }
    QPushButton* TryAgainButton() const { return FTryAgain; }

    // The selected line's event, or null.
    const lunisol::events::EventRecord* Selected() const;
    void EditSelected();
    void DeleteSelected();
    // Reads the selected skipped file again (再读一次).
    void TryAgainSelected();
    // The day the next dates count from: today unless fixed (the tests fix it).
    void SetToday(lunisol::CalendarDay day);

protected:
    // The next dates count from the day it is shown on (it may stay open past midnight).
    void showEvent(QShowEvent* event) override;

private:
    void Fill();
    void SelectionChanged();
    // Asks a question, its detail below it; true for 删除.
    bool Ask(const QString& name, const lunisol::DeleteQuestion& question);
    void Tell(const QString& name, QMessageBox::Icon icon, const QString& text);

    TEventBook* FBook;
    EditFunction FEditFunction;
    std::optional<lunisol::CalendarDay> FToday;
    std::vector<const lunisol::events::EventRecord*> FRows; // each line's event (null: a file)
    QTreeWidget* FList = nullptr;
    QPushButton* FNew = nullptr;
    QPushButton* FEdit = nullptr;
    QPushButton* FDelete = nullptr;
    QPushButton* FTryAgain = nullptr;
};
