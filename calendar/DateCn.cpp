#include "calendar/DateCn.h"

namespace lunisol {

namespace {

// One record per Gregorian year 1901..2050 (see LunarYearRecord).
// 1989 and 2013 differ from the historical source table by one month boundary each, where
// the observatories' tables (and our lunar-year words) place the month one day apart.
constexpr auto kLunarYearRecords = std::to_array<uint32_t>({
    0x0B52BA00, 0x16A95D00, 0x83A93705, 0x0E749B00, 0x1AB65500, 0x87B55504, 0x1155AA00, 0x1CA6B500, 0x8AA57502, 0x1452BA00, // 1901
    0x81526E06, 0x0DE93700, 0x18749700, 0x86EA9605, 0x106D5500, 0x1A35AA00, 0x884B6A02, 0x13A56D00, 0x1ED26E07, 0x0BD25E00, // 1911
    0x17E92E00, 0x84D92D05, 0x0FDA9500, 0x195B5200, 0x8756D404, 0x114ADA00, 0x1CA55D00, 0x89A4BD02, 0x15D25D00, 0x82B25B06, // 1921
    0x0DB52B00, 0x18BA9500, 0x86B6A505, 0x1056B400, 0x1A4ADA00, 0x8749BA03, 0x13A4BB00, 0x1EB25B07, 0x0B725700, 0x16752B00, // 1931
    0x846D2A06, 0x0FAD5500, 0x1955AA00, 0x86556C04, 0x12C97600, 0x1C64B700, 0x8AE4AE02, 0x15EA5600, 0x83DA5507, 0x0D5B2A00, // 1941
    0x18AD5500, 0x85AAD505, 0x10536A00, 0x1BA96D00, 0x88A95D03, 0x13D4AE00, 0x81D4AB08, 0x0CBA5500, 0x165AAA00, 0x8356AA06, // 1951
    0x0FAAD500, 0x1952DA00, 0x8652BA04, 0x11A95D00, 0x1DD49B00, 0x8A749B03, 0x15B65500, 0x82AD5507, 0x0D55AA00, 0x18A5B500, // 1961
    0x85A57505, 0x0F52B600, 0x1B693700, 0x89E93704, 0x13749700, 0x81EA9608, 0x0C6D5200, 0x162DAA00, 0x834B6A06, 0x0EA56D00, // 1971
    0x1AD26E00, 0x87D25E04, 0x12E92E00, 0x1DEC960A, 0x0BDA9500, 0x155B5200, 0x8256D206, 0x0C2ADA00, 0x18A55D00, 0x85A4BD05, // 1981
    0x10D25D00, 0x1BD92D00, 0x89B52B03, 0x14BA9500, 0x81B59508, 0x0B56B200, 0x162ADA00, 0x8349B605, 0x0E64BB00, 0x19B25B00, // 1991
    0x876A5704, 0x12752B00, 0x1DB69500, 0x8AAD5502, 0x1555AA00, 0x82556C07, 0x0DC97600, 0x1764B700, 0x86E4AE05, 0x11EA5600, // 2001
    0x1B6D2A00, 0x885AAA04, 0x14AB5500, 0x81AAD509, 0x0B52EA00, 0x16A96D00, 0x84A95D06, 0x0FD4AE00, 0x1AEA4D00, 0x87BA5504, // 2011
    0x125AAA00, 0x1DAB5500, 0x8AA6D502, 0x1452DA00, 0x8252BA06, 0x0DA93B00, 0x18B49B00, 0x85749B05, 0x11B54D00, 0x1CD6A900, // 2021
    0x8835AA03, 0x13A5B500, 0x81A5750B, 0x0B52B600, 0x16693700, 0x84E92F06, 0x10F49700, 0x1A754B00, 0x876D5205, 0x112D6900, // 2031
    0x1D95B500, 0x8AA56D02, 0x15D26E00, 0x82D25E07, 0x0EE92E00, 0x19EA9600, 0x86DA9505, 0x105B4A00, 0x1CAB6900, 0x882AD803, // 2041
});
static_assert(kLunarYearRecords.size() == kLastLunarTableYear - kFirstLunarTableYear + 1);

constexpr int kMonthsPerRecord = 16;

// A record unpacked once, at compile time, into day indexes (0 = 1 January).
struct YearMonths {
    int32_t jan1 = 0;      // DateSerial of 1 January
    int32_t firstDay = 0;  // lunar day of 1 January
    int32_t firstMonth = 0; // month in progress on 1 January, negative when it is a leap month
    // ends[k]: day index of the last day of the k-th month counted from the first (k = 0).
    std::array<int16_t, kMonthsPerRecord> ends{};
    std::array<int8_t, kMonthsPerRecord> numbers{}; // negative for the leap month
};

constexpr LunarCode CodeOf(int32_t month, int32_t day) {
    return month < 0 ? month * 100 - day : month * 100 + day;
}

// The lunar code of day index n (0..365) of a year.
constexpr LunarCode CodeInYear(const YearMonths& y, int32_t n) {
    if (n <= y.ends[0])
        return CodeOf(y.firstMonth, y.firstDay + n);
    int k = 1;
    while (k < kMonthsPerRecord - 1 && n > y.ends[k])
        ++k;
    return CodeOf(y.numbers[k], n - y.ends[k - 1]);
}

constexpr auto BuildYearMonths() {
    std::array<YearMonths, kLunarYearRecords.size()> years{};
    for (std::size_t i = 0; i < years.size(); ++i) {
        const uint32_t record = kLunarYearRecords[i];
        const int32_t byte0 = static_cast<int32_t>(record >> 24);
        const uint32_t lengthBits = (record >> 8) & 0xFFFF;
        const int32_t leap = static_cast<int32_t>(record & 0xFF);
        YearMonths& y = years[i];
        DateSerial jan1 = 0;
        TryEncodeDatePart(kFirstLunarTableYear + static_cast<int>(i), 1, 1, jan1);
        y.jan1 = static_cast<int32_t>(jan1);
        y.firstDay = byte0 & 0x7F;

        int32_t number = (byte0 & 0x80) ? 12 : 11;
        int32_t end = -y.firstDay;
        for (int k = 0; k < kMonthsPerRecord; ++k) {
            y.numbers[k] = static_cast<int8_t>(number);
            end += ((lengthBits >> (15 - k)) & 1) ? 30 : 29;
            y.ends[k] = static_cast<int16_t>(end);
            const int32_t next = (number < 0 ? -number : number) + 1;
            number = number == leap ? -leap : (next > 12 ? 1 : next);
        }
        // A leap month in progress on 1 January is not marked in its record: it continues
        // the last month of the previous record. 31 December is never in the first month.
        y.firstMonth = y.numbers[0];
        if (i > 0) {
            const YearMonths& before = years[i - 1];
            if (CodeInYear(before, y.jan1 - 1 - before.jan1) < 0)
                y.firstMonth = -y.firstMonth;
        }
    }
    return years;
}

constexpr auto kYearMonths = BuildYearMonths();

} // namespace

uint32_t LunarYearRecord(int year) {
    if (year < kFirstLunarTableYear || year > kLastLunarTableYear)
        return 0;
    return kLunarYearRecords[static_cast<std::size_t>(year - kFirstLunarTableYear)];
}

int32_t GregorianDayOfYear(DateSerial d) {
    int32_t day = 0;
    DateSerial jan1 = 0;
    if (!DayNumberOf(d, day) || !TryEncodeDatePart(SplitDate(d).Year, 1, 1, jan1))
        return 0;
    return day - static_cast<int32_t>(jan1) + 1;
}

LunarCode LunarCodeOfDate(DateSerial d) {
    int32_t day = 0;
    if (!DayNumberOf(d, day) || day < kYearMonths.front().jan1 ||
        day >= kYearMonths.back().jan1 + 365 + LeapYearTest(kLastLunarTableYear))
        return 0;
    // A first guess from the mean year length, then at most one step either way.
    std::size_t i = static_cast<std::size_t>((day - kYearMonths.front().jan1) * 400LL / 146097);
    if (i >= kYearMonths.size())
        i = kYearMonths.size() - 1;
    if (day < kYearMonths[i].jan1)
        --i;
    else if (i + 1 < kYearMonths.size() && day >= kYearMonths[i + 1].jan1)
        ++i;
    return CodeInYear(kYearMonths[i], day - kYearMonths[i].jan1);
}

int32_t LunarMonthOfDate(DateSerial d) { return SignedMonth(DecodeLunarCode(LunarCodeOfDate(d))); }

int32_t LunarDayOfDate(DateSerial d) { return DecodeLunarCode(LunarCodeOfDate(d)).Day; }

uint16_t LunarYearOfDate(DateSerial d) {
    // Months 10 to 12 in the first months of a Gregorian year belong to the lunar year that
    // began in the year before.
    const CivilDate date = SplitDate(d);
    if (DecodeLunarCode(LunarCodeOfDate(d)).Month > 9 && date.Month < 4)
        return static_cast<uint16_t>(date.Year - 1);
    return date.Year;
}

std::string LunarMonthNameOfDate(DateSerial d) {
    const int32_t month = LunarMonthOfDate(d);
    if (month < 0)
        return std::string(LeapText) + std::string(LunarMonthNames[-month - 1]);
    if (month > 0)
        return std::string(LunarMonthNames[month - 1]) + std::string(MonthText);
    return {};
}

std::string LunarDayNameOfDate(DateSerial d) {
    const int32_t day = LunarDayOfDate(d);
    return day >= 1 ? std::string(LunarDayNames[day - 1]) : std::string();
}

std::string LunarMonthDayNameOfDate(DateSerial d) {
    return LunarMonthNameOfDate(d) + LunarDayNameOfDate(d);
}

} // namespace lunisol
