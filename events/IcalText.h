#pragma once

#include <libical/ical.h>

#include <memory>
#include <string>
#include <string_view>

// libical's components as the events library parses and writes them.
namespace lunisol::events {

struct IcalComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
// A component freed at the end of its scope.
using IcalComponent = std::unique_ptr<icalcomponent, IcalComponentFree>;

// The content parsed by libical (errors never fatal); null where it holds no component.
IcalComponent ParseIcal(std::string_view content);

// The component as iCalendar text, with the TEXT values of X- properties escaped (libical 3.0
// writes their ';' and ',' bare, which other servers read as lists and cut) and lines folded
// at 75 octets.
std::string SerialisedCalendar(icalcomponent* root);

} // namespace lunisol::events
