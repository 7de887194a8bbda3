#pragma once

#include "calendar/DateCn.h"
#include "calendar/DateSerial.h"
#include "calendar/TableChecks.h"
#include "calendar/Sexagenary.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The texts that the window composes about the selected date, free of widgets.
namespace lunisol {

// The names in the window's lunar lists are those of the conversion.
inline constexpr const auto& NLMonthNames = LunarMonthNames;
inline constexpr const auto& NLDayNames = LunarDayNames;

// Notes on the solar term that opens each lunar month, entry i for month i + 1, wrapped
// into lines by CR LF. Each closes with the days on which its term fell in 1951-2050.
inline constexpr std::array<std::string_view, 12> MonthTermNotes{
    "正月立春“立”是开始的意思，立春就是春季的开始，万物复苏，\r\n"
    "天气转暖，这是农事即将开始的标志. 立春是公历的2月3日、4日或\r\n"
    "5日.",
    "二月惊蛰: 春雷乍动，惊醒了蛰伏在土壤中冬眠的昆虫和小动物，\r\n"
    "过冬的虫卵也将开始孵化，春意渐浓，大地回春，天气越来越暖. \r\n"
    "惊蛰是公历的3月5日或6日.",
    "三月清明: 天气已经转暖，草木萌发，大自然呈现出一派清朗明净\r\n"
    "的景象，处处草青. 清明是公历的4月4日或5日.",
    "四月立夏: 夏季从此开始，炎热的天气即将到来，农事活动也进入\r\n"
    "了夏季的繁忙时节. 立夏是公历的5月5日或6日.",
    "五月芒种: “芒”指谷类种子外壳顶端的细毛，此时北方正是收麦\r\n"
    "插秧的时候，是一年中耕种最忙的时节, 芒种是公历的6月5日或6日.",
    "六月小暑: 炎热的日子已经到来，暑气十分逼人, 小暑是公历的7月\r\n"
    "6日、7日或8日.",
    "七月立秋: 炎热的夏天即将过去，秋高气爽的秋天马上就要开始了. \r\n"
    "立秋是公历的8月7日或8日.",
    "八月白露: 天气逐渐转凉，夜间空气中的水汽遇冷凝结成细小的水\r\n"
    "珠，附着在花草树木上，色白如露, 白露是公历的9月7日或8日.",
    "九月寒露: 冬天就要开始了，寒冷将会逐渐加剧，露水更凉，即将\r\n"
    "凝结成霜, 寒露是公历的10月7日、8日或9日.",
    "十月立冬: 秋高气爽的秋季过去，寒冷的冬天从此就开始了, 立冬\r\n"
    "是公历的11月7日或8日.",
    "十一月大雪: 降雪量增多，雪下得更大了, 大雪是公历的12月6日、\r\n"
    "7日或8日.",
    "十二月小寒: 进入了冬季最寒冷的季节，天寒地冻，霜雪交加了, \r\n"
    "小寒是公历的1月5日或6日.",
};
static_assert(AllNamed(MonthTermNotes));

// The maker's lines of the About message.
inline constexpr std::string_view kCopyrightLine = "Copyright (c) 2026 Lunisol contributors";
inline constexpr std::string_view kEmailLine = "E-mail: lunisol@example.org";
inline constexpr std::string_view kWebLine = "Web: https://example.org/lunisol";
// What the program is, in the About message after its name and version, in two lines.
inline constexpr std::string_view kAboutSentence =
    "一本公历与农历对照的日历：显示节气、节日、假日和调休，\r\n"
    "记下农历生日和纪念日并按时提醒。";
// The festival panel's line on a day without festival or holiday, one blank first as the
// panel's texts begin: what the panel is for and how to add one's own days. AddFestivals gives
// it; the window shows DayBanner's count in its place, and this where nothing is ahead.
extern const std::string kDefaultBanner;

// Line breaks of the composed texts: the hint separates its parts by CR CR LF.
inline constexpr std::string_view kHintBreak = "\r\r\n";

// "[农历]" and the note on the term that opens lunar month |lunarMonth|; the head alone
// for a date without lunar data (month 0).
std::string TermNoteHint(int32_t lunarMonth);

// "公历: 2006年 10月 6日"
std::string GregorianDateLine(int32_t year, int32_t month, int32_t day);

// "农历: 丙戌(狗年) 八月十五 [2006 8 15]", with the term's name before "[" on a term day;
// "农历: " alone for a date without lunar data.
std::string LunarDateLine(DateSerial d, int32_t cnYear, int32_t cnMonth, int32_t cnDay);

// "丙戌 丁酉 戊辰 壬子 (戌亥 空)": year, month and day pillars, the two-hour period's pillar
// and the two branches that the day's ten-day group leaves out.
std::string GanZiLine(const PillarIndices& p, int period);

// The first moment of a two-hour period (0 = 子时 .. 11 = 亥时) of the day of d: 子时 from
// 23:00 of the day before, where the traditional day begins; period k from (2k - 1):00.
DateSerial PeriodStart(DateSerial d, int period);

// The pillars of a day and a period: the year and the month those of the period's first
// moment (on the day of an opening term they may change from one period to the next), the day
// that of the day itself.
PillarIndices PeriodPillars(DateSerial d, int period);

// "立春 16:27 交节" when the instant of an opening term falls inside the period, after its
// first moment, so that the pillars of the period's start are not taken for those of its end;
// the moment cut to the minute as in TermMomentsLine. Empty otherwise.
std::string TermChangeNote(DateSerial d, int period);

// The stem-branch line of a day and a period: GanZiLine of PeriodPillars, followed by the
// TermChangeNote where there is one, else by the note given (kNextDayPeriodNote), which
// the line has no room for beside a TermChangeNote.
std::string PeriodGanZiLine(DateSerial d, int period, std::string_view note = {});

// The hint's line on the terms of a Gregorian month with their moments in Beijing time, which
// it says once, cut to the minute as almanacs print them: "北京时间 惊蛰 3月5日 10:22 · 春分
// 3月20日 11:06". A day that may be one off (a predicted moment close to midnight, or a
// predicted lunar month whose new moon is) carries kMayBeOneOff; the first day of such a lunar
// month is named too. Empty outside the years of the true moments.
inline constexpr std::string_view kMayBeOneOff = "(日期或差一天)";
std::string TermMomentsLine(int32_t year, int32_t month);

// The term of the day of d with its moment, as TermMomentsLine words it: "立春 16:27", with
// kMayBeOneOff where the day may be one off. Empty on a day without a term and outside the
// years of the true moments.
std::string TermMomentText(DateSerial d);

// The festival lines of the hint (appended) and the festival panel's caption.
void AddFestivals(DateSerial d, std::string& hint, std::string& caption);

// The About message, CR LF line breaks included: name, version, what the program is, the
// maker's lines.
std::string AboutText(std::string_view version);

// Characters first .. first + count - 1 of a UTF-8 text (as many as there are).
std::string_view Characters(std::string_view s, size_t first, size_t count);

// The items of the lunar month list of a lunar year: the twelve months, the leap month
// ("闰" + name) right after the regular month it follows.
std::vector<std::string> LunarMonthItems(int32_t lunarYear);
// The first n lunar day names.
std::vector<std::string> LunarDayItems(int32_t n);
// The signed lunar month that a month list text names (negative for "闰" + name), 0 for none.
int32_t LunarMonthOfItem(std::string_view text);

// The two-hour period (0 = 子时 .. 11 = 亥时) that an hour belongs to. 子时 runs from 23:00,
// so an hour of 23 also opens the next day.
constexpr int PeriodOfHour(int hour) { return (hour + 1) / 2 % 12; }
constexpr bool PeriodOpensNextDay(int hour) { return hour == 23; }

// Between 23:00 and midnight the present moment belongs to the next day's 子时: the window then
// selects that day, while the today mark and the clock still show the Gregorian today, and
// says why in these words.
inline constexpr std::string_view kNextDayPeriodNote = "23点后属次日子时";
// Whether the selected day and period are the next day's 子时 that the present moment after
// 23:00 belongs to.
bool ShowsNextDaysFirstPeriod(DateSerial now, DateSerial selected, int period);

} // namespace lunisol
