#pragma once

#include <QString>

// Starting at login: the desktop entry in $XDG_CONFIG_HOME/autostart/ under the installed
// entry's file name, which starts the program hidden in the notification area. An entry
// that the user copied there by hand counts as on.
namespace autostart {

inline constexpr char kDesktopId[] = "org.example.Lunisol";

QString EntryPath();
bool IsOn();
// The entry's text for a program started as `program` (a name found in PATH or a path).
QString EntryText(const QString& program);
// How the entry names this program: "lunisol" where that finds this very file in PATH,
// else its full path, quoted as desktop entries want it.
QString ProgramCommand();
// Writes the entry (a temporary file, then a rename) or removes it; false with `error` set
// when that fails, leaving what was there.
bool Switch(bool on, QString* error);

} // namespace autostart
