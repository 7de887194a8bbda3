#include "events/IcalText.h"

#include "calendar/DateServices.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace lunisol::events {

namespace {

// A TEXT value as RFC 5545 writes it.
std::string EscapedText(std::string_view value) {
    std::string out;
    for (const char c : value) {
        if (c == '\\' || c == ';' || c == ',')
            out += '\\';
        if (c == '\n')
            out += "\\n";
        else if (c != '\r')
            out += c;
    }
    return out;
}

// Lines of at most 75 octets, continued after CRLF and a space, never inside a UTF-8 character.
std::string Folded(std::string_view text) {
    std::string out;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find("\r\n", start);
        const std::string_view line =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        std::size_t from = 0, width = 75;
        while (line.size() - from > width) {
            std::size_t cut = from + width;
            while (cut > from && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
                --cut;
            out.append(line.substr(from, cut - from)).append("\r\n ");
            from = cut;
            width = 74;
        }
        out.append(line.substr(from)).append("\r\n");
        if (end == std::string_view::npos)
            break;
        start = end + 2;
    }
    return out;
}

void CollectXValues(icalcomponent* c, std::vector<std::pair<icalproperty*, std::string>>& out) {
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_X_PROPERTY)) {
        const char* value = icalproperty_get_x(p);
        // Only TEXT values: another VALUE type is written as libical has it.
        if (value && !icalproperty_get_first_parameter(p, ICAL_VALUE_PARAMETER) &&
            std::string_view(value).find_first_of(";,") != std::string_view::npos)
            out.emplace_back(p, value);
    }
    for (icalcomponent* child = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); child;
         child = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT))
        CollectXValues(child, out);
}

} // namespace

std::string SerialisedCalendar(icalcomponent* root) {
    std::vector<std::pair<icalproperty*, std::string>> values;
    CollectXValues(root, values);
    std::vector<std::string> tokens;
    for (std::size_t i = 0; i < values.size(); ++i) {
        tokens.push_back("LUNISOLXVALUE" + IntegerText(static_cast<int64_t>(i)) + "Q");
        icalproperty_set_x(values[i].first, tokens.back().c_str());
    }
    char* raw = icalcomponent_as_ical_string_r(root);
    std::string text = raw ? raw : "";
    icalmemory_free_buffer(raw);
    for (std::size_t i = 0; i < values.size(); ++i)
        icalproperty_set_x(values[i].first, values[i].second.c_str());
    if (values.empty())
        return text;
    for (std::size_t at; (at = text.find("\r\n ")) != std::string::npos;)
        text.erase(at, 3);
    // Backwards, so that token 1 is not found inside token 10.
    for (std::size_t i = values.size(); i-- > 0;)
        if (const std::size_t at = text.find(":" + tokens[i] + "\r\n"); at != std::string::npos)
            text.replace(at + 1, tokens[i].size(), EscapedText(values[i].second));
    return Folded(text);
}

IcalComponent ParseIcal(std::string_view content) {
    // A library default would end the process on a parse error in some builds.
    icalerror_set_errors_are_fatal(0);
    const std::string text(content);
    return IcalComponent(icalparser_parse_string(text.c_str()));
}

} // namespace lunisol::events
