#include "calendar/HolidayFile.h"

#include "calendar/Translate.h"
#include "calendar/DateSerial.h"
#include "calendar/HolidayFileDetail.h"

#include <unordered_map>

namespace lunisol {

using detail::ReadDate;
using detail::Shown;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One record of the file: its fields, or why it cannot be read.
struct Record {
    std::vector<std::string> Fields;
    std::string Error;
    int32_t Line = 0;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

std::string detail::Shown(std::string_view s) {
    size_t end = 0;
    for (int n = 0; n < 32 && end < s.size(); ++n) {
        ++end;
        while (end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
            ++end;
    }
    return "'" + std::string(s.substr(0, end)) + (end < s.size() ? "...'" : "'");
}

namespace {

// Reads line breaks as LF, CR LF or a lone CR.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }

    // The next record, from the current position to the end of its last line. A quoted field
    // may hold commas, doubled quotes and line breaks; a quote left open at the end of the
    // file spoils only the line it was opened on, and reading goes on from the next line.
    Record Next() {
        Record r;
        r.Line = line_;
        const size_t start = pos_;
        std::string field;
        bool quoted = false;    // the field began with a quote
        bool closed = false;    // its closing quote has been read
        bool fieldStart = true; // nothing but blanks read since the field began
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (quoted && !closed) {
                ++pos_;
                if (c == '"') {
                    if (pos_ < text_.size() && text_[pos_] == '"') {
                        field += '"';
                        ++pos_;
                    } else {
                        closed = true;
                    }
                } else {
                    if (c == '\n' || (c == '\r' && (pos_ >= text_.size() || text_[pos_] != '\n')))
                        ++line_;
                    field += c;
                }
                continue;
            }
            if (c == ',' || c == '\n' || c == '\r') {
                r.Fields.push_back(quoted ? field : std::string(Trimmed(field)));
                field.clear();
                quoted = closed = false;
                fieldStart = true;
                ++pos_;
                if (c == ',')
                    continue;
                if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n')
                    ++pos_;
                ++line_;
                return r;
            }
            ++pos_;
            if (IsBlank(c) && (fieldStart || closed)) {
                continue; // blanks around a field do not count
            }
            if (closed) {
                SkipLine(r, Tr("text after the closing quote of a field"));
                return r;
            }
            if (c == '"') {
                if (!fieldStart) {
                    SkipLine(r, Tr("a quote inside a field that does not begin with one"));
                    return r;
                }
                quoted = true;
                fieldStart = false;
                continue;
            }
            fieldStart = false;
            field += c;
        }
        if (quoted && !closed) {
            // Start again after the line the quote was opened on.
            pos_ = start;
            line_ = r.Line;
            r.Fields.clear();
            SkipLine(r, Tr("a quote that is never closed"));
            return r;
        }
        r.Fields.push_back(quoted ? field : std::string(Trimmed(field)));
        return r;
    }

private:
    // Gives up the record: reading goes on after the current line.
    void SkipLine(Record& r, std::string error) {
        r.Error = std::move(error);
        while (pos_ < text_.size() && text_[pos_] != '\n' && text_[pos_] != '\r')
            ++pos_;
        if (pos_ < text_.size()) {
            if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n')
                ++pos_;
            ++pos_;
            ++line_;
        }
    }

    std::string_view text_;
    size_t pos_ = 0;
    int32_t line_ = 1;
};

bool TwoDigits(std::string_view s, size_t at, int& value) {
    if (s[at] < '0' || s[at] > '9' || s[at + 1] < '0' || s[at + 1] > '9')
        return false;
    value = (s[at] - '0') * 10 + (s[at + 1] - '0');
    return true;
}

} // namespace

std::string detail::ReadDate(std::string_view s, HolidayRow& row) {
    int century = 0, yy = 0, month = 0, day = 0;
    if (s.size() != 10 || s[4] != '-' || s[7] != '-' || !TwoDigits(s, 0, century) ||
        !TwoDigits(s, 2, yy) || !TwoDigits(s, 5, month) || !TwoDigits(s, 8, day))
        return Fill(Tr("bad date %1 (expected YYYY-MM-DD)"), {Shown(s)});
    const int year = century * 100 + yy;
    if (year < kFirstHolidayYear || year > kLastHolidayYear)
        return Fill(Tr("date %1 is outside the years 1901 to 2100"), {s});
    DateSerial serial = 0;
    if (!TryEncodeDatePart(year, month, day, serial))
        return Fill(Tr("bad date %1 (no such day)"), {Shown(s)});
    row.Day = static_cast<int32_t>(serial);
    return {};
}

namespace {

std::string ReadRow(const std::vector<std::string>& fields, HolidayRow& row) {
    if (fields.size() != 4)
        return Fill(Tr("expected 4 fields (date,name,off_day,notice), found %1"),
                    {std::to_string(fields.size())});
    if (std::string error = ReadDate(fields[0], row); !error.empty())
        return error;
    if (fields[1].empty())
        return Tr("empty name");
    if (fields[2] != "0" && fields[2] != "1")
        return Fill(Tr("off_day must be 0 or 1, not %1"), {Shown(fields[2])});
    row.Off = fields[2] == "1";
    row.Name = fields[1];
    row.Notice = fields[3];
    return {};
}

} // namespace

bool IsUtf8Text(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0)
            return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        uint32_t code = 0;
        uint32_t least = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2, code = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, code = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, code = c & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (text.size() - i < length)
            return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = code << 6 | (next & 0x3F);
        }
        // No overlong forms, no surrogates, nothing past U+10FFFF.
        if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

HolidayFileContent ParseHolidayFile(std::string_view fileName, std::string_view content) {
    HolidayFileContent out;
    const std::string file(fileName);
    if (content.size() > kMaxHolidayFileBytes) {
        out.Errors.push_back(Fill(Tr("%1: %2; file skipped"), {file, Tr("larger than 1 MB")}));
        return out;
    }
    if (!IsUtf8Text(content)) {
        out.Errors.push_back(Fill(Tr("%1: %2; file skipped"), {file, Tr("not UTF-8 text")}));
        return out;
    }
    if (content.starts_with(kByteOrderMark))
        content.remove_prefix(kByteOrderMark.size());
    // The community's yearly files are JSON objects; a CSV file begins with its header or a date.
    if (const size_t start = content.find_first_not_of(" \t\r\n");
        start != std::string_view::npos && content[start] == '{')
        return detail::ParseHolidayJson(file, content);

    std::unordered_map<int32_t, int32_t> lineOfDay;
    bool first = true;
    for (Reader reader(content); !reader.AtEnd();) {
        const Record r = reader.Next();
        const auto rowError = [&](const std::string& what) {
            out.Errors.push_back(
                Fill(Tr("%1:%2: %3; row skipped"), {file, std::to_string(r.Line), what}));
        };
        if (!r.Error.empty()) {
            rowError(r.Error);
            first = false;
            continue;
        }
        if (r.Fields.size() == 1 && r.Fields[0].empty())
            continue; // a blank line
        const bool header = first && r.Fields[0] == "date";
        first = false;
        if (header)
            continue;
        HolidayRow row;
        row.Line = r.Line;
        if (const std::string error = ReadRow(r.Fields, row); !error.empty()) {
            rowError(error);
            continue;
        }
        if (const auto [at, added] = lineOfDay.emplace(row.Day, row.Line); !added) {
            rowError(Fill(Tr("date %1 is already on line %2"),
                          {r.Fields[0], std::to_string(at->second)}));
            continue;
        }
        out.Rows.push_back(std::move(row));
    }
    return out;
}

} // namespace lunisol
