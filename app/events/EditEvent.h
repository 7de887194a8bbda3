#pragma once

#include "calendar/CalendarDay.h"
#include "events/EventFile.h"

#include <cstdint>
#include <string>

class QWidget;

// Opens the event editor over `parent` and waits for it: a new event (record null) on `day`,
// given as a lunar date and repeated every lunar year when the
// window is in lunar mode, or an edit of `record` (copied: the folder may be read again
// meanwhile). True when a file of `folder` was written; the book sees it through its watcher.
bool EditEvent(QWidget* parent, const std::string& folder,
               const lunisol::events::EventRecord* record, lunisol::CalendarDay day, bool lunar);
