/*
 * Reads PDF date text with one position that moves from left to right, and writes dates back with
 * every field filled in. The parser takes the fields first, checks their ranges together, and only
 * then looks at the offset. Fields left out keep the defaults of pc_date, so "D:2024" is written
 * back as D:20240101000000+00'00'.
 */
#include "pc_date.h"

#include <array>
#include <cstdlib>

namespace {

// Reads exactly count digits at pos; -1 when they are not all digits.
int read_digits(std::string_view text, std::size_t& pos, int count)
{
    // The length is checked before any character is read, and pos moves only on success.
    if (pos + static_cast<std::size_t>(count) > text.size())
        return -1;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos + static_cast<std::size_t>(i)];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    pos += static_cast<std::size_t>(count);
    return value;
}

bool skip_apostrophe(std::string_view text, std::size_t& pos)
{
    if (pos < text.size() && text[pos] == '\'') {
        ++pos;
        return true;
    }
    return false;
}

// Appends value with at least width digits.
void append_number(std::string& out, int value, int width)
{
    std::array<char, 12> digits{};
    int count = 0;
    // The sign is dropped, so the caller writes it. Digits are collected from the last to the
    // first and then copied out in reverse; 7 at width 2 gives 07.
    unsigned v = static_cast<unsigned>(value < 0 ? -value : value);
    do {
        digits[static_cast<std::size_t>(count++)] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0 && count < 11);
    for (int i = count; i < width; ++i)
        out.push_back('0');
    while (count > 0)
        out.push_back(digits[static_cast<std::size_t>(--count)]);
}

} // namespace

int pc_days_in_month(int year, int month)
{
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    // 2000 is a leap year, 1900 is not.
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0))
        return 29;
    return days[static_cast<std::size_t>(month - 1)];
}

std::optional<pc_date> pc_parse_date(std::string_view text)
{
    std::size_t pos = 0;
    if (text.starts_with("D:"))
        pos = 2;
    pc_date date;
    date.year = read_digits(text, pos, 4);
    if (date.year < 0)
        return std::nullopt;

    // Month, day, hour, minute, second: each present only if the one before is.
    std::array<int*, 5> fields{&date.month, &date.day, &date.hour, &date.minute, &date.second};
    for (int* field : fields) {
        // Stops at the first non-digit, which must then begin the offset. A single leftover digit,
        // as in "D:20241", makes read_digits fail and the date is rejected.
        if (pos >= text.size() || text[pos] < '0' || text[pos] > '9')
            break;
        *field = read_digits(text, pos, 2);
        if (*field < 0)
            return std::nullopt;
    }
    // The month is tested before the day, whose limit depends on it. Lower bounds for the time are
    // not needed, as read_digits gives no negative value past the check above.
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > pc_days_in_month(date.year, date.month) ||
        date.hour > 23 || date.minute > 59 || date.second > 59)
        return std::nullopt;

    if (pos < text.size()) {
        const char sign = text[pos++];
        if (sign != 'Z' && sign != '+' && sign != '-')
            return std::nullopt;
        date.has_offset = true;
        int hours = 0;
        int minutes = 0;
        // A sign with nothing after it is accepted as a zero offset.
        if (pos < text.size()) {
            hours = read_digits(text, pos, 2);
            if (hours < 0)
                return std::nullopt;
            skip_apostrophe(text, pos);
            if (pos < text.size()) {
                minutes = read_digits(text, pos, 2);
                if (minutes < 0)
                    return std::nullopt;
                skip_apostrophe(text, pos);
            }
        }
        // Text left after the offset rejects the date. 14'00 is the largest offset taken; 14'01 is
        // refused.
        if (pos != text.size() || hours > 14 || minutes > 59 || (hours == 14 && minutes != 0))
            return std::nullopt;
        // -05'30' becomes -330: the sign covers the minutes as well as the hours.
        date.offset_minutes = (sign == '-' ? -1 : 1) * (hours * 60 + minutes);
    }
    return date;
}

std::string pc_format_creation_date(const pc_date& date, pc_date_form form)
{
    std::string out = "D:";
    append_number(out, date.year, 4);
    append_number(out, date.month, 2);
    append_number(out, date.day, 2);
    append_number(out, date.hour, 2);
    append_number(out, date.minute, 2);
    append_number(out, date.second, 2);
    const int offset = date.has_offset ? date.offset_minutes : 0;
    out.push_back(offset < 0 ? '-' : '+');
    // The sign is already written, so hours and minutes are split from the absolute value: -330
    // gives 05 and 30.
    append_number(out, std::abs(offset) / 60, 2);
    out.push_back('\'');
    append_number(out, std::abs(offset) % 60, 2);
    if (form == pc_date_form::closed)
        out.push_back('\'');
    return out;
}
