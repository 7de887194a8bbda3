#pragma once

#include <QObject>

#include <string>
#include <vector>

class QWidget;
class THolidayUpdater;
class THolidayWatch;

// The holiday data behind the window: the watch of its folders (from the start, just after the
// first frame) and the update that 更新节假日数据 runs, each saying what came of it over the
// window.
class THolidayServices : public QObject {
    Q_OBJECT

public:
    explicit THolidayServices(QWidget* window);

    // Watches the folders; Changed follows each new reading.
    void StartWatch();
    // Problems of the files read at the start: the first in a message that does not wait, the
    // count beside it.
    void ShowProblems(const std::vector<std::string>& problems);
    // Runs the update unless one runs; a message box says how it went.
    void Update();

signals:
    void Changed();              // the holidays were read again and installed
    void Updating(bool running); // an update started or ended

private:
    QWidget* FWindow;
    THolidayWatch* FWatch = nullptr;
    THolidayUpdater* FUpdater = nullptr;
};
