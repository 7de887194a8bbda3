#include "calendar/Festivals.h"

#include "calendar/DateCn.h"
#include "calendar/DateServices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace lunisol {

namespace {

// Each row: a four-digit key (month, day), one blank, the text. Rows 25 and 27 of the lunar
// list end in a blank that belongs to them.
constexpr auto kGregorianFestivals = std::to_array<std::string_view>({
    "0101 元旦",         "0214 情人节",       "0305 学雷锋日",       "0308 国际妇女节",
    "0312 植树节",       "0315 国际消费者日", "0323 国际气象日",     "0401 愚人节",
    "0407 国际卫生日",   "0422 世界地球日",   "0501 国际劳动节",     "0504 青年节",
    "0508 国际红十字日", "0512 国际护士节",   "0515 国际家庭日",     "0517 国际电信日",
    "0601 国际儿童节",   "0605 国际环保日",   "0626 国际禁毒日",     "0701 建党,香港回归",
    "0707 抗日纪念",     "0711 世界人口日",   "0801 建军节",         "0808 父亲节",
    "0908 国际扫肓日",   "0910 教师节",       "0927 世界旅游日",     "0928 孔子诞辰",
    "1001 国庆节",       "1004 世界动物日",   "1006 老人节",         "1009 世界邮政日",
    "1014 世界标准日",   "1016 世界粮食日",   "1024 联合国日",       "1101 万圣节",
    "1102 万灵节",       "1117 国际学生日",   "1205 国际志愿人员日", "1220 澳门回归纪念",
    "1225 圣诞节",
});

constexpr auto kLunarFestivals = std::to_array<std::string_view>({
    "0101 春节, 弥勒佛圣诞!",
    "0106 定光佛圣诞",
    "0112 净宗七祖省常法师圆寂日",
    "0115 元宵节",
    "0121 净宗九祖蕅益法师圆寂日",
    "0202 龙抬头节",
    "0203 文昌帝君诞辰",
    "0208 释迦牟尼佛出家日",
    "0209 六祖慧能圣诞",
    "0215 释迦牟尼佛涅槃",
    "0219 观世音菩萨圣诞",
    "0221 普贤菩萨圣诞",
    "0226 净宗六祖永明法师圆寂日",
    "0316 准提菩萨圣诞",
    "0404 文殊菩萨圣诞",
    "0408 释迦牟尼佛圣诞",
    "0414 净宗十一祖省庵法师圆寂日",
    "0415 佛吉祥日: 释迦牟尼佛诞生、成道、涅槃 (卫塞节)",
    "0423 比丘尼圆照法师圆寂(我将心留给众生)",
    "0428 药王菩萨圣诞",
    "0505 端午节",
    "0513 伽蓝菩萨圣诞",
    "0603 护法韦驮尊天菩萨圣诞",
    "0619 观世音菩萨成道: 此日放生、念佛，功德殊胜",
    "0702 净宗八祖莲池法师圆寂日 ",
    "0707 七夕情人节",
    "0709 净宗十祖截流法师圆寂日 ",
    "0713 大势至菩萨圣诞",
    "0715 盂兰盆节(中元节)。供佛敬僧及超度先亡的节日。",
    "0724 龙树菩萨圣诞",
    "0729 地藏菩萨圣诞",
    "0730 地藏菩萨圣诞",
    "0806 净宗初祖慧远法师圆寂日",
    "0815 中秋节",
    "0822 燃灯佛圣诞",
    "0909 重阳节",
    "0919 观世音菩萨出家纪念日",
    "0929 药师佛圣诞",
    "0930 药师琉璃光如来圣诞",
    "1003 净宗五祖少康法师圆寂日",
    "1005 达摩祖师圣诞",
    "1107 阿弥陀佛圣诞",
    "1117 阿弥陀佛圣诞, 又净宗二祖善导法师圆寂日",
    "1201 净宗四祖法照法师圆寂日",
    "1203 净宗十三祖印光法师圆寂日",
    "1208 释迦如来成道日, 腊八节",
    "1217 净宗十二祖彻悟法师圆寂日",
    "1224 小年",
    "1229 华严菩萨圣诞",
    "0100 除夕",
});

constexpr std::size_t kKeyLength = 4;

constexpr bool WellFormed(std::string_view row) {
    return row.size() > kKeyLength + 1 && row[kKeyLength] == ' ' &&
           std::all_of(row.begin(), row.begin() + kKeyLength,
                       [](char c) { return c >= '0' && c <= '9'; });
}

template <std::size_t N>
constexpr bool KeysUnique(const std::array<std::string_view, N>& rows) {
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (rows[i].substr(0, kKeyLength) == rows[j].substr(0, kKeyLength))
                return false;
    return true;
}

static_assert(kGregorianFestivals.size() == 41 && kLunarFestivals.size() == 50);
static_assert(std::all_of(kGregorianFestivals.begin(), kGregorianFestivals.end(), WellFormed));
static_assert(std::all_of(kLunarFestivals.begin(), kLunarFestivals.end(), WellFormed));
static_assert(KeysUnique(kGregorianFestivals) && KeysUnique(kLunarFestivals));

// The text of the row whose key equals key, from its blank on; empty when none does.
template <std::size_t N>
std::string_view FindFestival(const std::array<std::string_view, N>& rows, std::string_view key) {
    for (std::string_view row : rows)
        if (row.substr(0, kKeyLength) == key)
            return row.substr(kKeyLength);
    return {};
}

// The key of a month and a day 1..99: two digits each.
std::string KeyOf(int32_t month, int32_t day) {
    const auto two = [](int32_t n) { return n >= 10 ? IntegerText(n) : "0" + IntegerText(n); };
    return two(month) + two(day);
}

// The row of the eve of the lunar new year, whose key no date produces.
constexpr std::string_view kNewYearsEveKey = "0100";

// The festival lists separate names by "," or ", " and end a few names in "!", "。" or a
// blank; a reader would pronounce those marks and a list shows them twice, so they go.
constexpr std::string_view kListSeparator = ",";
constexpr std::array<std::string_view, 4> kTrailingMarks{"!", "！", "。", " "};

std::string_view Trimmed(std::string_view name) {
    while (name.starts_with(' '))
        name.remove_prefix(1);
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (std::string_view mark : kTrailingMarks)
            if (name.ends_with(mark)) {
                name.remove_suffix(mark.size());
                trimmed = true;
            }
    }
    return name;
}

// Appends the names of one festival text to names.
void AddFestivalNames(std::string_view text, std::vector<std::string>& names) {
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(kListSeparator), text.size());
        if (const std::string_view name = Trimmed(text.substr(0, end)); !name.empty())
            names.emplace_back(name);
        text.remove_prefix(std::min(text.size(), end + kListSeparator.size()));
    }
}

} // namespace

std::string GregorianFestivalOf(DateSerial d) {
    return std::string(FindFestival(kGregorianFestivals, MonthDayText(d)));
}

std::string LunarFestivalOf(DateSerial d) {
    const std::optional<CalendarDay> day = CalendarDay::Of(d);
    const std::optional<LunarDate> lunar = day ? LunarDateOf(*day) : std::nullopt;
    if (!lunar)
        return {};
    // No festival in a leap month.
    std::string text;
    if (!lunar->IsLeap)
        text = FindFestival(kLunarFestivals, KeyOf(lunar->Month, lunar->Day));
    // The eve is the day before 正月初一, the 29th or the 30th of the twelfth month.
    if (const std::optional<LunarDate> next = LunarDateOf(*day + 1);
        next && next->Month == 1 && next->Day == 1 && !next->IsLeap) {
        const std::string_view eve = FindFestival(kLunarFestivals, kNewYearsEveKey);
        text += text.empty() ? std::string(eve) : "," + std::string(eve);
    }
    return text;
}

std::vector<std::string> FestivalNamesOf(DateSerial d) {
    std::vector<std::string> names;
    AddFestivalNames(GregorianFestivalOf(d), names);
    AddFestivalNames(LunarFestivalOf(d), names);
    return names;
}

} // namespace lunisol
