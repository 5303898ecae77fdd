/*
 * Cuts an SMBIOS ROM date into month, day and year by position, checks each is plain decimal, and
 * asks mktime for that day's local midnight. A part that is not a number leaves the text itself as
 * version with release date 0; a date mktime cannot place keeps the rebuilt version but gets 0.
 */
#include "RomDate.h"

#include <charconv>
#include <ctime>

namespace QDT {

namespace {

// Decimal digits only, and a value that fits.
bool readNumber(const std::string& text, int& value)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    // Digits alone can still overflow int, e.g. "99999999999", which from_chars reports as an
    // error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

RomDate romDate(const std::string& text)
{
    const RomDate asWritten{text, 0};
    if (text.size() < 6)
        return asWritten;
    // By position, not separator: "06/29/2009" gives year "2009", month "06", day "29"; a
    // six-character text leaves the year empty, which readNumber refuses.
    std::string year = text.substr(6);
    if (year.size() == 2)
        year = "19" + year;
    const std::string month = text.substr(0, 2);
    const std::string day = text.substr(3, 2);
    int yearNumber = 0;
    int monthNumber = 0;
    int dayNumber = 0;
    if (!readNumber(year, yearNumber) || !readNumber(month, monthNumber) || !readNumber(day, dayNumber))
        return asWritten;

    std::tm calendar{};
    calendar.tm_year = yearNumber - 1900;
    calendar.tm_mon = monthNumber - 1;
    calendar.tm_mday = dayNumber;
    // -1 lets the C library decide whether daylight time applies on that date.
    calendar.tm_isdst = -1;
    const time_t midnight = mktime(&calendar);
    // A date the C library cannot represent has no release date.
    return {year + "." + month + "." + day, midnight == static_cast<time_t>(-1) ? 0 : midnight};
}

}  // namespace QDT
