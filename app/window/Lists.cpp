#include "app/window/Lists.h"

#include "app/widgets/DisplayText.h"

#include <QComboBox>

void ShowInList(QComboBox* list, const QString& text) {
    const int index = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index != list->currentIndex())
        list->setCurrentIndex(index);
    list->setEditText(text);
}

int SelectedIndex(const QComboBox* list) {
    return list->findText(list->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void FillList(QComboBox* list, const std::vector<std::string>& items) {
    list->clear();
    for (const std::string& item : items)
        list->addItem(Text(item));
}

namespace {

bool Holds(const QComboBox* list, const std::vector<std::string>& items) {
    if (list->count() != static_cast<int>(items.size()))
        return false;
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i) != Text(items[i]))
            return false;
    return true;
}

} // namespace

void RefillList(QComboBox* list, const std::vector<std::string>& items) {
    if (!Holds(list, items))
        FillList(list, items);
}
