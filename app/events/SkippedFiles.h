#pragma once

class QWidget;
class TEventBook;

// Once per start, in a message that does not wait: the files the program ended on while
// reading them before, skipped now (提醒列表… offers to read them again).
void TellSkippedFiles(QWidget* parent, const TEventBook& book);
