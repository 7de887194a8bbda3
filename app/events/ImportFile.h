#pragma once

#include "events/ImportCalendar.h"

#include <QString>

#include <string>

class QWidget;

// «导入…»: asks for an .ics file, copies its events into the events folder and says what came
// of it in a message box (ImportSummary's sentence).
void ImportFromFile(QWidget* parent, const std::string& folder);

// The same without asking: an empty folder (no XDG_DATA_HOME nor HOME) is said as an error.
lunisol::events::ImportResult ImportFileInto(const std::string& folder, const QString& path);
