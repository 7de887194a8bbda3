#include "app/events/EditEvent.h"

#include "app/events/EventEditor.h"

bool EditEvent(QWidget* parent, const std::string& folder,
               const lunisol::events::EventRecord* record, lunisol::CalendarDay day, bool lunar) {
    TEventEditor editor(folder, record, day, lunar, parent);
    return editor.exec() == QDialog::Accepted && editor.WrittenPath().has_value();
}
