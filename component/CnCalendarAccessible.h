#pragma once

// Screen readers see the month grid as a table of 7 × 7 cells, each named by the full text it
// shows ("15 初八", "`1 廿三", "Sun"); the current cell is the selected one. Installed once by
// the first grid.
void InstallCnCalendarAccessibility();
