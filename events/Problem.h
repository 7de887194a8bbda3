#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Why an event cannot be kept, read, written or imported, told through the message catalog
// (calendar/Translate.h) like every other message.
namespace lunisol::events {

struct Problem {
    std::string Text;    // in the user's language: the window and standard error show it
    std::string English; // the source's words, for what programs read (--json)
};

// What fills a %1..%9 of Say: a file name, a title or another library's words, the same in
// both languages; or a problem, its own in each.
struct ProblemPart {
    ProblemPart(std::string_view same) : Text(same), English(same) {}
    ProblemPart(const char* same) : Text(same), English(same) {}
    ProblemPart(const std::string& same) : Text(same), English(same) {}
    ProblemPart(const Problem& problem) : Text(problem.Text), English(problem.English) {}
    std::string_view Text;
    std::string_view English;
};

// The message (a literal marked for the catalog with Tr or TrLater) in the user's language
// and in English, each with its arguments filled.
Problem Say(const char* message, std::initializer_list<ProblemPart> arguments = {});

} // namespace lunisol::events
