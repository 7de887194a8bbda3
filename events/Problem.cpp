#include "events/Problem.h"

#include "calendar/Translate.h"

#include <vector>

namespace lunisol::events {

Problem Say(const char* message, std::initializer_list<ProblemPart> arguments) {
    // Fill takes a list of its own: the same arguments, once per language.
    std::vector<std::string_view> text, english;
    for (const ProblemPart& part : arguments) {
        text.push_back(part.Text);
        english.push_back(part.English);
    }
    return {Fill(Tr(message), text), Fill(message, english)};
}

} // namespace lunisol::events
