#pragma once

class TCnCalendar;

// Screen readers see the month grid as a table of 7 × 7 cells: the header cells named by their
// weekday names, each day cell by its whole day in words (date, weekday, lunar date, term,
// festivals, holiday, today, selected, the grid's SelectionNote) with the day's pillars as its
// description, the empty cells unnamed. The selected cell is the selected and, while the grid
// has the focus, the focused one. Installed once by the first grid.
void InstallCnCalendarAccessibility();

// Tells assistive technology that the grid's selected date changed: the selection moves to the
// selected cell, which takes the focus when the grid has it, and the cells' names are renewed.
void AnnounceCalendarSelection(TCnCalendar* grid);

// Tells assistive technology that the selected cell has the focus, if the grid still has it.
void AnnounceCalendarFocus(TCnCalendar* grid);
