// PDF date texts: "D:YYYYMMDDHHmmSSOHH'mm'", of which only the year is
// required, read and written.
#ifndef KESTROVA_PDFSDK_PC_DATE_H
#define KESTROVA_PDFSDK_PC_DATE_H

#include <optional>
#include <string>
#include <string_view>

struct pc_date {
    int year = 0;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    // False when the text gave no offset from UTC (local time unknown).
    bool has_offset = false;
    // Minutes east of UTC; "Z" is 0.
    int offset_minutes = 0;

    friend bool operator==(const pc_date&, const pc_date&) = default;
};

// Reads a PDF date. The "D:" prefix is optional; every field after the year
// may be left off from the right; the offset is "Z", or "+" / "-" with hours
// and optionally minutes, each apostrophe optional. Gives nothing for text
// that does not follow the grammar, fields out of range (day 31 of a 30-day
// month, 24 h) or offsets above 14 h.
std::optional<pc_date> pc_parse_date(std::string_view text);

// Whether the offset's minutes are followed by an apostrophe. The kit
// back-end closes them; the engine back-end's annotations leave them open.
enum class pc_date_form { closed, open };

// The form the application writes into CreationDate:
// "D:YYYYMMDDHHmmSS+HH'mm'" ("+HH'mm" open), the sign "+" for a zero
// offset; a date without an offset is written as UTC.
std::string pc_format_creation_date(const pc_date& date, pc_date_form form = pc_date_form::closed);

// Days in a month of the proleptic Gregorian calendar (0 for a bad month).
int pc_days_in_month(int year, int month);

#endif // KESTROVA_PDFSDK_PC_DATE_H
