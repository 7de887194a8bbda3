// The holiday file as the community keeps it, one JSON object per year:
// {"year": 2027, "papers": [url...], "days": [{"name": "元旦", "date": "2027-01-01",
// "isOffDay": true}, ...]}. Only "days" matters; other members are left alone.
#include "calendar/Translate.h"
#include "calendar/HolidayFileDetail.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_map>

namespace lunisol::detail {

namespace {

// The format nests three deep; a file nested far deeper is not one, and is refused before
// the parser spends memory on it.
constexpr int kMaxDepth = 16;

bool NestsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

int LineAt(std::string_view text, size_t byte) {
    byte = std::min(byte, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + byte, '\n'));
}

// One entry of "days", or why it cannot be read.
std::string ReadEntry(const nlohmann::json& entry, HolidayRow& row) {
    if (!entry.is_object())
        return Tr("not an object");
    const auto date = entry.find("date");
    if (date == entry.end() || !date->is_string())
        return Tr("no \"date\" text");
    if (std::string error = ReadDate(date->get_ref<const std::string&>(), row); !error.empty())
        return error;
    const auto name = entry.find("name");
    if (name == entry.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
        return Tr("no \"name\" text");
    // "\u0000" is good JSON, but no holiday file holds a NUL.
    if (name->get_ref<const std::string&>().find('\0') != std::string::npos)
        return Tr("a NUL character in the name");
    const auto off = entry.find("isOffDay");
    if (off == entry.end() || !off->is_boolean())
        return Tr("\"isOffDay\" must be true or false");
    row.Name = name->get<std::string>();
    row.Off = off->get<bool>();
    return {};
}

} // namespace

HolidayFileContent ParseHolidayJson(const std::string& file, std::string_view content) {
    HolidayFileContent out;
    const auto fileError = [&](const std::string& what) {
        out.Errors.push_back(Fill(Tr("%1: %2; file skipped"), {file, what}));
        return out;
    };
    if (NestsTooDeep(content))
        return fileError(Fill(Tr("JSON nested more than %1 deep"), {std::to_string(kMaxDepth)}));
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(content);
    } catch (const nlohmann::json::parse_error& e) {
        out.Errors.push_back(Fill(Tr("%1:%2: not valid JSON; file skipped"),
                                  {file, std::to_string(LineAt(content, e.byte))}));
        return out;
    } catch (const nlohmann::json::exception&) {
        return fileError(Tr("not valid JSON (a number out of range)")); // 1E400, say
    }
    if (!root.is_object())
        return fileError(Tr("not a JSON object"));
    const auto days = root.find("days");
    if (days == root.end() || !days->is_array())
        return fileError(Tr("no \"days\" list"));

    std::unordered_map<int32_t, int32_t> entryOfDay;
    int32_t place = 0;
    for (const nlohmann::json& entry : *days) {
        ++place;
        HolidayRow row;
        row.Line = place;
        const auto entryError = [&](const std::string& what) {
            out.Errors.push_back(Fill(Tr("%1: days[%2]: %3; entry skipped"),
                                      {file, std::to_string(place - 1), what}));
        };
        if (const std::string error = ReadEntry(entry, row); !error.empty()) {
            entryError(error);
            continue;
        }
        if (const auto [at, added] = entryOfDay.emplace(row.Day, place); !added) {
            entryError(Fill(Tr("date %1 is already in days[%2]"),
                            {entry.at("date").get<std::string>(), std::to_string(at->second - 1)}));
            continue;
        }
        out.Rows.push_back(std::move(row));
    }
    return out;
}

} // namespace lunisol::detail
