#include "update/HolidayUpdate.h"

#include "calendar/Translate.h"
#include "calendar/AtomicFile.h"
#include "calendar/DateServices.h"
#include "calendar/HolidayFolders.h"
#include "calendar/Holidays.h"
#include "update/HttpGet.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <set>

namespace lunisol {

namespace {

using TStatus = HolidayUpdateResult::TStatus;

HolidayUpdateResult Failed(const std::string& why) {
    return {TStatus::Failed, Fill(Tr("The holiday data was not updated: %1."), {why})};
}

// «2027 年、2028 年», "year 2027, year 2028".
std::string Years(const std::vector<int32_t>& years) {
    std::string text;
    for (const int32_t year : years)
        text += (text.empty() ? "" : Tr(", ")) + Fill(Tr("year %1"), {std::to_string(year)});
    return text;
}

// The year of the yearly file a downloaded row came from: its notice is the address it was
// fetched from, ".../<year>.json". 0 for a row written otherwise.
int32_t SourceYear(std::string_view notice) {
    if (!notice.ends_with(".json") || notice.size() < 10)
        return 0;
    const std::string_view digits = notice.substr(notice.size() - 9, 4);
    if (notice[notice.size() - 10] != '/' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stoi(std::string(digits));
}

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string CsvOf(std::vector<HolidayRow> rows) {
    std::sort(rows.begin(), rows.end(),
              [](const HolidayRow& a, const HolidayRow& b) { return a.Day < b.Day; });
    std::string csv = "date,name,off_day,notice\n";
    for (const HolidayRow& row : rows) {
        const CivilDate d = SplitDate(row.Day);
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", d.Year, d.Month, d.Day);
        csv += std::string(date) + "," + CsvField(row.Name) + "," + (row.Off ? "1" : "0") + "," +
               CsvField(row.Notice) + "\n";
    }
    return csv;
}

struct YearFile {
    std::vector<HolidayRow> Rows;
    bool Published = false;
};

// One year's file from the first base that has it; a base that fails or does not have it
// leaves the year to the next. Nothing when every base failed, with why.
std::optional<YearFile> FetchYear(const HolidayUpdateRequest& request, int32_t year,
                                  const HttpLimits& limits, std::string& error) {
    YearFile file;
    bool notFound = false;
    for (const std::string& base : request.Bases) {
        const std::string url = base + std::to_string(year) + ".json";
        const HttpAnswer answer = HttpGet(url, limits);
        if (answer.Kind == HttpAnswer::TKind::NotFound) {
            notFound = true;
            continue;
        }
        if (answer.Kind == HttpAnswer::TKind::Failed) {
            if (error.empty())
                error = Fill(Tr("cannot download %1: %2"), {url, answer.Error});
            continue;
        }
        HolidayFileContent content = ParseHolidayFile(std::to_string(year) + ".json", answer.Body);
        if (!content.Errors.empty() || content.Rows.empty()) {
            if (error.empty())
                error = Fill(
                    Tr("not holiday data that can be read: %1 (%2)"),
                    {url, content.Errors.empty() ? Tr("no day in it") : content.Errors.front()});
            continue;
        }
        for (HolidayRow& row : content.Rows)
            row.Notice = answer.Url;
        file.Rows = std::move(content.Rows);
        file.Published = true;
        return file;
    }
    if (notFound)
        return file; // not published yet
    return std::nullopt;
}

} // namespace

std::vector<std::string> HolidayBases(const char* variable, std::string& error) {
    if (!variable || !*variable)
        return {std::begin(kHolidayBases), std::end(kHolidayBases)};
    std::string base = variable;
    if (!base.ends_with('/'))
        base += '/';
    if (std::string refused = RefusedUrl(base); !refused.empty()) {
        error = Fill(Tr("%1 is refused: %2"), {kHolidayUrlVariable, refused});
        return {};
    }
    return {base};
}

HolidayUpdateRequest HolidayUpdateOfThisProcess(std::string& error) {
    HolidayUpdateRequest request;
    request.Bases = HolidayBases(std::getenv(kHolidayUrlVariable), error);
    request.FirstYear = HolidaySet().LastYear() + 1; // the years after the built-in data
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    request.LastYear = local.tm_year + 1900 + 1; // the next year's notice comes in November
    request.Folder = UserDataFolder(DataFolderEnvironment::FromProcess());
    if (error.empty() && request.Folder.empty())
        error = Tr("no data folder: neither XDG_DATA_HOME nor HOME is an absolute folder");
    return request;
}

HolidayUpdateResult UpdateHolidays(const HolidayUpdateRequest& request) {
    if (request.FirstYear > request.LastYear)
        return {TStatus::Unchanged,
                Fill(Tr("The holiday data is up to date: the built-in data reaches %1."),
                     {Years({request.FirstYear - 1})})};
    const std::string path = request.Folder + "/" + std::string(kDownloadedHolidayFileName);

    // What an earlier update brought. A file that does not read is left as it is.
    std::vector<std::string> problems;
    const std::optional<std::string> before =
        ReadHolidayFile(path, [&problems](const std::string& e) { problems.push_back(e); });
    std::vector<HolidayRow> kept;
    if (before) {
        HolidayFileContent content = ParseHolidayFile(path, *before);
        problems.insert(problems.end(), content.Errors.begin(), content.Errors.end());
        kept = std::move(content.Rows);
    }
    if (!problems.empty())
        return Failed(
            Fill(Tr("the data downloaded before is faulty, the file is left as it is: %1"),
                 {problems.front()}));

    HttpLimits limits;
    limits.Connect = request.Connect;
    limits.Deadline = std::chrono::steady_clock::now() + request.Total;
    std::vector<HolidayRow> fetched;
    std::vector<int32_t> published, unpublished;
    for (int32_t year = request.FirstYear; year <= request.LastYear; ++year) {
        std::string error;
        std::optional<YearFile> file = FetchYear(request, year, limits, error);
        if (!file)
            return Failed(error);
        if (!file->Published) {
            unpublished.push_back(year);
            continue;
        }
        published.push_back(year);
        fetched.insert(fetched.end(), file->Rows.begin(), file->Rows.end());
    }
    if (published.empty())
        return {TStatus::Unchanged,
                Fill(Tr("The holidays of %1 are not published yet; the data is unchanged."),
                     {Years(unpublished)})};

    // A year fetched anew replaces what an earlier update brought of it; a day named anew
    // replaces what any earlier row said of it.
    const std::set<int32_t> years(published.begin(), published.end());
    std::set<int32_t> days;
    for (const HolidayRow& row : fetched)
        days.insert(row.Day);
    std::erase_if(kept, [&](const HolidayRow& row) {
        return years.contains(SourceYear(row.Notice)) || days.contains(row.Day);
    });
    kept.insert(kept.end(), fetched.begin(), fetched.end());
    const std::string after = CsvOf(std::move(kept));

    const std::string done =
        unpublished.empty() ? Fill(Tr("The holiday data is updated: %1."), {Years(published)})
                            : Fill(Tr("The holiday data is updated: %1; %2 not published yet."),
                                   {Years(published), Years(unpublished)});
    if (before && *before == after)
        return {TStatus::Unchanged,
                Fill(Tr("The holiday data is up to date: %1 unchanged."), {Years(published)})};
    std::error_code made;
    std::filesystem::create_directories(request.Folder, made);
    if (made)
        return Failed(
            Fill(Tr("cannot make the folder: %1 (%2)"), {request.Folder, made.message()}));
    // Public data, as readable as the system's holiday files.
    if (const std::string error = WriteFileAtomically(path, after, 0644); !error.empty())
        return Failed(error);
    return {TStatus::Updated, done};
}

} // namespace lunisol
