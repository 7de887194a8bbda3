// Any bytes as the settings file: the reader gives values within their bounds or the
// defaults, never more than one complaint, and never fails.
#include "FuzzCheck.h"
#include "app/Settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 1;
    static char name[] = "FuzzSettings";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lunisol.conf"));
    {
        QFile file(path);
        Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        Check(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }
    const TSettings settings(path);
    Check(!settings.FirstWeekday || *settings.FirstWeekday == 0 || *settings.FirstWeekday == 1);
    if (settings.WindowSize.isValid())
        Check(settings.WindowSize.width() >= 1 &&
              settings.WindowSize.width() <= TSettings::kMaxWindowSide &&
              settings.WindowSize.height() >= 1 &&
              settings.WindowSize.height() <= TSettings::kMaxWindowSide);
    Check(!settings.Problem().contains(QLatin1Char('\n')));
    return 0;
}
