#include "app/Settings.h"

#include "calendar/Translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringList>

#include <cstdio>
#include <string>
#include <utility>

namespace {

const QString kFirstDayKey = QStringLiteral("week/first_day");
const QString kNumbersKey = QStringLiteral("week/numbers");
const QString kWorkdaysKey = QStringLiteral("reminders/workdays");
const QString kWidthKey = QStringLiteral("window/width");
const QString kHeightKey = QStringLiteral("window/height");
const QString kSunday = QStringLiteral("sunday");
const QString kMonday = QStringLiteral("monday");

// A value as the file holds it: text only. QSettings turns "@Variant(...)" and lists into
// other kinds, which no key of ours takes.
std::optional<QString> TextOf(const QSettings& file, const QString& key) {
    const QVariant value = file.value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString().trimmed();
}

std::optional<int> Side(const QSettings& file, const QString& key, int smallest) {
    const std::optional<QString> text = TextOf(file, key);
    bool ok = false;
    const int n = text ? text->toInt(&ok) : 0;
    if (!ok || n < smallest || n > TSettings::kMaxWindowSide)
        return std::nullopt;
    return n;
}

// Text that an INI file can be: UTF-8 without control characters but tabs and line ends,
// each line blank, a comment, a [section], a key=value, or the rest of a value continued
// with a backslash. QSettings takes nearly any bytes as some keys, and writes them back so.
bool IsIniText(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        return false;
    bool continued = false;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        for (const QChar c : line)
            if (c.unicode() < 0x20 && c != u'\t' && c != u'\r')
                return false;
        const QStringView trimmed = line.trimmed();
        const bool ok = continued || trimmed.isEmpty() || trimmed.startsWith(u';') ||
                        trimmed.startsWith(u'#') || trimmed.contains(u'=') ||
                        (trimmed.startsWith(u'[') && trimmed.endsWith(u']'));
        if (!ok)
            return false;
        continued = trimmed.endsWith(u'\\');
    }
    return true;
}

// QSettings reads "@Variant(...)" values through QDataStream and warns about the kinds it
// does not know; such a value is a wrong one of ours, reported in the one line.
class QuietReading {
public:
    QuietReading()
        : FPrevious(
              qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {})) {
    }
    ~QuietReading() { qInstallMessageHandler(FPrevious); }
    QuietReading(const QuietReading&) = delete;
    QuietReading& operator=(const QuietReading&) = delete;

private:
    QtMessageHandler FPrevious;
};

} // namespace

TSettings::TSettings(QString path) : FPath(std::move(path)) {
    Read();
    if (!FProblem.isEmpty())
        std::fprintf(
            stderr, "lunisol: %s\n",
            lunisol::Fill(lunisol::Tr("the settings file is not used, the defaults stand "
                                      "for it: %1: %2"),
                          {QDir::toNativeSeparators(FPath).toStdString(), FProblem.toStdString()})
                .c_str());
}

QString TSettings::DefaultPath() {
    // QStandardPaths follows XDG_CONFIG_HOME and falls back to ~/.config when it is unset,
    // empty or not absolute.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/lunisol/lunisol.conf");
}

void TSettings::Read() {
    if (FPath.isEmpty())
        return;
    const QFileInfo info(FPath);
    if (!info.exists())
        return;
    // Whatever return follows but the last: the file as a whole could not be read. (A value
    // of the wrong kind leaves the others, which a write keeps.)
    FUnreadable = true;
    if (!info.isFile()) {
        FProblem = QString::fromUtf8(lunisol::Tr("not a regular file"));
        return;
    }
    if (info.size() > kMaxFileSize) {
        FProblem = QString::fromStdString(
            lunisol::Fill(lunisol::Tr("larger than %1 bytes"), {std::to_string(kMaxFileSize)}));
        return;
    }
    QFile bytes(FPath);
    if (!info.isReadable() || !bytes.open(QIODevice::ReadOnly)) {
        FProblem = QString::fromUtf8(lunisol::Tr("cannot be read"));
        return;
    }
    if (!IsIniText(bytes.read(kMaxFileSize + 1))) {
        FProblem = QString::fromUtf8(lunisol::Tr("not a settings file"));
        return;
    }
    bytes.close();
    const QuietReading quiet;
    const QSettings file(FPath, QSettings::IniFormat);
    // QSettings parses a section when it is first asked for: the status tells only after all.
    static_cast<void>(file.allKeys());
    if (file.status() != QSettings::NoError) {
        FProblem = QString::fromUtf8(file.status() == QSettings::FormatError
                                         ? lunisol::Tr("not a settings file")
                                         : lunisol::Tr("cannot be read"));
        return;
    }
    QStringList wrong;
    if (file.contains(kFirstDayKey)) {
        const std::optional<QString> day = TextOf(file, kFirstDayKey);
        if (day && day->compare(kSunday, Qt::CaseInsensitive) == 0)
            FirstWeekday = 0;
        else if (day && day->compare(kMonday, Qt::CaseInsensitive) == 0)
            FirstWeekday = 1;
        else
            wrong << kFirstDayKey;
    }
    for (const auto& [key, value] :
         {std::pair{kNumbersKey, &WeekNumbers}, std::pair{kWorkdaysKey, &WorkdayReminders}}) {
        if (!file.contains(key))
            continue;
        const std::optional<QString> on = TextOf(file, key);
        if (on == QStringLiteral("true") || on == QStringLiteral("false"))
            *value = on == QStringLiteral("true");
        else
            wrong << key;
    }
    if (file.contains(kWidthKey) || file.contains(kHeightKey)) {
        const std::optional<int> width = Side(file, kWidthKey, 1);
        const std::optional<int> height = Side(file, kHeightKey, 1);
        if (width && height)
            WindowSize = QSize(*width, *height);
        if (!width)
            wrong << kWidthKey;
        if (!height)
            wrong << kHeightKey;
    }
    FUnreadable = false;
    if (!wrong.isEmpty())
        FProblem = QString::fromStdString(lunisol::Fill(
            lunisol::Tr("bad value of %1"), {wrong.join(QStringLiteral(", ")).toStdString()}));
}

void TSettings::Write(const QString& key, const QString& value) {
    if (FPath.isEmpty())
        return;
    // The user may want what is in it: never written over, so changes last until the end.
    if (FUnreadable) {
        if (!FUnreadableSaid)
            std::fprintf(stderr, "lunisol: %s\n",
                         lunisol::Fill(lunisol::Tr("the settings file could not be read at the "
                                                   "start and is left as it is; the settings "
                                                   "changed now last until the end: %1"),
                                       {QDir::toNativeSeparators(FPath).toStdString()})
                             .c_str());
        FUnreadableSaid = true;
        return;
    }
    QDir().mkpath(QFileInfo(FPath).absolutePath());
    QSettings file(FPath, QSettings::IniFormat);
    if (file.value(key).toString() == value)
        return;
    file.setValue(key, value);
    file.sync();
    if (file.status() != QSettings::NoError)
        std::fprintf(stderr, "lunisol: %s\n",
                     lunisol::Fill(lunisol::Tr("the settings file cannot be written; the setting "
                                               "lasts until the end: %1"),
                                   {QDir::toNativeSeparators(FPath).toStdString()})
                         .c_str());
}

void TSettings::SaveFirstWeekday(int day) {
    FirstWeekday = day;
    Write(kFirstDayKey, day == 1 ? kMonday : kSunday);
}

void TSettings::SaveWeekNumbers(bool on) {
    WeekNumbers = on;
    Write(kNumbersKey, on ? QStringLiteral("true") : QStringLiteral("false"));
}

void TSettings::SaveWorkdayReminders(bool on) {
    WorkdayReminders = on;
    Write(kWorkdaysKey, on ? QStringLiteral("true") : QStringLiteral("false"));
}

void TSettings::SaveWindowSize(QSize size, QSize smallest) {
    if (size == WindowSize || (!WindowSize.isValid() && size == smallest))
        return;
    WindowSize = size;
    Write(kWidthKey, QString::number(size.width()));
    Write(kHeightKey, QString::number(size.height()));
}
