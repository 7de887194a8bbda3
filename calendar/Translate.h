#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// Messages in the user's language, from GNU gettext's catalog "lunisol" (po/), for the Qt-free
// code and the window alike: Chinese under every Chinese locale, the English of the source
// elsewhere. Qt's own translations cannot serve the Qt-free floors, so both use these.
namespace lunisol {

inline constexpr const char* kTextDomain = "lunisol";

// Once at the start of a program, before its first message: the messages' locale from the
// environment (LC_ALL, LC_MESSAGES, LANG, LANGUAGE) and the catalogs beside the program, where
// they are installed and where the build puts them, so that it speaks from the build tree too.
void StartTranslations();

// The message in the user's language, or the message itself where there is no catalog or no
// translation in it. The argument is a literal, which xgettext collects (its keyword is Tr).
const char* Tr(const char* message);

// Marks a literal for the catalog where it cannot be translated yet (a constexpr table): the
// literal itself, translated with Tr where it is shown. Its keyword for xgettext is TrLater.
constexpr const char* TrLater(const char* message) { return message; }

// The pattern with %1 to %9 replaced by the arguments, in one pass, so that a "%2" inside an
// argument stays as it is; a % before anything else stays, and so does the number of an
// argument that is not given. A translation may put the arguments in any order.
std::string Fill(std::string_view pattern, std::span<const std::string_view> arguments);
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> arguments);

} // namespace lunisol
