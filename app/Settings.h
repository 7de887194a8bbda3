#pragma once

#include <QSize>
#include <QString>

#include <optional>

// The program's settings, kept in $XDG_CONFIG_HOME/lunisol/lunisol.conf (an INI file that
// QSettings writes through a temporary file and a rename). Read once at start; a value that
// is missing, of the wrong kind or out of bounds gives its default, and a file that cannot
// be read or parsed gives all of them, with one line on standard error. Nothing is written
// until the user changes a setting; then only that setting's key. A file that could not be
// read is never written over (the user may want what is in it): changes then last until the
// end, as said in one more line.
class TSettings {
public:
    // The first day of the week: 0 Sunday, 1 Monday; empty: as the locale counts it.
    std::optional<int> FirstWeekday;
    bool WeekNumbers = false;
    bool WorkdayReminders = false; // the evening before a make-up working day
    QSize WindowSize;              // invalid: the window's smallest size

    // The bounds of a remembered window size: the window's smallest size, and a size that
    // no screen of today reaches.
    static constexpr int kMaxWindowSide = 8192;
    static constexpr qint64 kMaxFileSize = 64 * 1024;

    // Settings kept in memory alone: nothing is read or written (the tests' windows).
    TSettings() = default;
    // Reads the file.
    explicit TSettings(QString path);

    static QString DefaultPath();
    QString Path() const { return FPath; }
    // What was wrong with the file when it was read; empty when nothing was.
    QString Problem() const { return FProblem; }

    void SaveFirstWeekday(int day); // 0 Sunday, 1 Monday
    void SaveWeekNumbers(bool on);
    void SaveWorkdayReminders(bool on);
    void SaveWindowSize(QSize size, QSize smallest);

private:
    void Read();
    void Write(const QString& key, const QString& value);

    QString FPath;
    QString FProblem;
    bool FUnreadable = false;
    bool FUnreadableSaid = false;
};
