#pragma once

#include "calendar/CalendarDay.h"

#include <optional>
#include <string>
#include <string_view>

// The festival panel's line on a day without festival or holiday: how far the days are that a
// user looks forward to, counted from that day, as the rest of the window speaks of it.
namespace lunisol {

// The user's next event from the day on: its title and its day.
struct ComingEvent {
    std::string_view Title;
    CalendarDay Day;
};

// The days off that a line counts to: those of the holiday data, and the festivals of the two
// lists that are days off by law, for the years that the data does not cover. The other
// festivals of the lists come every few days and would hide them.
inline constexpr std::string_view kDaysOffOfTheLists[] = {"元旦",   "春节",   "国际劳动节",
                                                          "端午节", "中秋节", "国庆节"};

// How far ahead a line looks.
inline constexpr int32_t kBannerDays = 365;

// The longest name and title that a line shows; longer ones end in «…», so the line fits the
// panel at the window's smallest size in the panel's own font.
inline constexpr size_t kBannerNameCharacters = 8;

// « 距国庆节还有 12 天 · 妈妈生日还有 3 天»: one blank first as the panel's texts begin; the
// next day off after `day` within kBannerDays, and the event, when it falls within them
// («妈妈生日就在这天» on `day` itself). Either part alone where the other has nothing;
// kDefaultBanner when neither has.
std::string DayBanner(CalendarDay day, std::optional<ComingEvent> event);

} // namespace lunisol
