#include "app/Autostart.h"

#include "calendar/Translate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace autostart {
namespace {

// An Exec argument as the desktop entry format wants it: quoted where it holds anything but
// plain path characters, then escaped as a string value; a percent sign doubled.
QString ExecArgument(const QString& argument) {
    bool plain = !argument.isEmpty();
    for (const QChar c : argument)
        plain = plain && (c.isLetterOrNumber() || QStringLiteral("/._+-").contains(c));
    if (plain)
        return argument;
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (QStringLiteral("\"`$\\").contains(c))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    return quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("%%"));
}

} // namespace

QString EntryPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/") + QLatin1String(kDesktopId) + QStringLiteral(".desktop");
}

bool IsOn() { return QFileInfo::exists(EntryPath()); }

QString ProgramCommand() {
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    const QString name = QStringLiteral("lunisol");
    const QString found = QStandardPaths::findExecutable(name);
    if (!found.isEmpty() && QFileInfo(found).canonicalFilePath() == self)
        return name;
    return ExecArgument(self);
}

QString EntryText(const QString& program) {
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Lunisol\n"
                          "Name[zh_CN]=农历\n"
                          "Comment=The lunisolar calendar in the notification area\n"
                          "Comment[zh_CN]=通知区域里的农历\n"
                          "Exec=%1 --hidden\n"
                          "Icon=%2\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(program, QLatin1String(kDesktopId));
}

bool Switch(bool on, QString* error) {
    const QString path = EntryPath();
    if (!on) {
        QFile entry(path);
        if (!entry.exists() || entry.remove())
            return true;
        *error = entry.errorString();
        return false;
    }
    if (QFileInfo::exists(path))
        return true; // a copy there already starts the program
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *error = QString::fromUtf8(lunisol::Tr("cannot make the folder"));
        return false;
    }
    QSaveFile entry(path);
    if (!entry.open(QIODevice::WriteOnly) ||
        entry.write(EntryText(ProgramCommand()).toUtf8()) < 0 || !entry.commit()) {
        *error = entry.errorString();
        return false;
    }
    return true;
}

} // namespace autostart
