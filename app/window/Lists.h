#pragma once

#include <QString>

#include <string>
#include <vector>

class QComboBox;

// The window's editable lists, which show a text that need not be one of their items.

// Shows the text in the list and makes the item that holds it (or none) the current one, so
// that the opened list highlights the shown item and scrolls it into view.
void ShowInList(QComboBox* list, const QString& text);
// The item that the shown text names, or -1.
int SelectedIndex(const QComboBox* list);
void FillList(QComboBox* list, const std::vector<std::string>& items);
// Keeps the items (and the place the user scrolled to) while they stay the same.
void RefillList(QComboBox* list, const std::vector<std::string>& items);
