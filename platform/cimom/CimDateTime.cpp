/*
 * Holds CIM date-times as a microsecond count since 1970-01-01 UTC, or as an interval length. It
 * converts between that count and the 25-character CIM text form. parse checks each field and
 * builds the value; text() rebuilds the string from the count. The constructor bounds the count so
 * every value fits the text's eight interval-day digits or four year digits.
 */
#include "CimDateTime.h"

#include <cstdio>
#include <sys/time.h>

#include "CimString.h"

namespace Cimom {

namespace {

constexpr uint64_t MicrosPerSecond = 1000000;
constexpr uint64_t MicrosPerDay = 86400 * MicrosPerSecond;
// Eight day digits in the interval text allow at most this many whole days.
constexpr uint64_t MaxIntervalDays = 99999999;
// Days from 1970-01-01 to 10000-01-01: the text form has four year digits.
constexpr int64_t DaysToYear10000 = 2932897;

// Civil-calendar conversions (proleptic Gregorian), independent of time zones.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Does the inverse of daysFromCivil: it shifts to the March-based epoch, finds the era and the
// year and day within it, then converts the March-based month back to 1..12 and bumps the year for
// January and February.
void civilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
}

// Uses the Gregorian leap rule; the month must be 1..12 because it indexes the table directly.
unsigned daysInMonth(int64_t y, unsigned m)
{
    static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

// Reads count decimal digits at text[pos]; false when any is not a digit.
bool digits(const std::string& text, size_t pos, size_t count, uint64_t& out)
{
    out = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        out = out * 10 + static_cast<uint64_t>(text[i] - '0');
    }
    return true;
}

CimError malformed(const std::string& text)
{
    return CimError(CMPI_RC_ERR_INVALID_PARAMETER, "malformed CIM date-time '" + text + "'");
}

// An interval must stay under 100000000 days and a point in time before year 10000; a larger count
// throws rather than producing a longer text.
uint64_t checked(uint64_t microseconds, bool interval)
{
    const uint64_t limit = interval ? (MaxIntervalDays + 1) * MicrosPerDay
                                    : static_cast<uint64_t>(DaysToYear10000) * MicrosPerDay;
    if (microseconds >= limit)
        throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "date-time beyond the CIM text form");
    return microseconds;
}

CMPIUint64 dateTimeGetBinaryFormat(const CMPIDateTime* dt, CMPIStatus* rc)
{
    return guard<CMPIUint64>(rc, 0, [&] { return self<CimDateTime>(dt).microseconds(); });
}

CMPIString* dateTimeGetStringFormat(const CMPIDateTime* dt, CMPIStatus* rc)
{
    return guard<CMPIString*>(rc, nullptr, [&] { return self<CimDateTime>(dt).textString(); });
}

CMPIBoolean dateTimeIsInterval(const CMPIDateTime* dt, CMPIStatus* rc)
{
    return guard<CMPIBoolean>(rc, 0, [&] { return CMPIBoolean(self<CimDateTime>(dt).isInterval() ? 1 : 0); });
}

CMPIDateTimeFT dateTimeFT = {
    CMPICurrentVersion,     releaseEntry<CimDateTime>, cloneEntry<CimDateTime>, dateTimeGetBinaryFormat,
    dateTimeGetStringFormat, dateTimeIsInterval,
};

}  // namespace

CimDateTime::CimDateTime(uint64_t microseconds, bool interval)
    : _microseconds(checked(microseconds, interval)), _interval(interval)
{
}

// Reads the system clock as seconds plus microseconds since 1970. The value goes through the same
// bound check as any other.
CimDateTime CimDateTime::now()
{
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return CimDateTime(static_cast<uint64_t>(tv.tv_sec) * MicrosPerSecond + static_cast<uint64_t>(tv.tv_usec),
                       false);
}

// Layout: 14 digits, '.', 6 microsecond digits, then ':000' for an interval or a sign and a
// 3-digit offset in minutes. Hours, minutes and seconds are read first because both forms share
// them.
CimDateTime CimDateTime::parse(const std::string& text)
{
    if (text.size() != 25 || text[14] != '.')
        throw malformed(text);
    uint64_t micros = 0, hh = 0, mi = 0, ss = 0;
    if (!digits(text, 8, 2, hh) || !digits(text, 10, 2, mi) || !digits(text, 12, 2, ss) ||
        !digits(text, 15, 6, micros) || hh > 23 || mi > 59 || ss > 59)
        throw malformed(text);
    // Example: "00000001020304.000005:000" gives time of day (2*3600 + 3*60 + 4) s plus 5 us =
    // 7384000005 us; adding 1 day gives 93784000005.
    const uint64_t timeOfDay = ((hh * 60 + mi) * 60 + ss) * MicrosPerSecond + micros;

    if (text[21] == ':') {
        uint64_t days = 0;
        if (text.compare(22, 3, "000") != 0 || !digits(text, 0, 8, days))
            throw malformed(text);
        return CimDateTime(days * MicrosPerDay + timeOfDay, true);
    }

    // For a point in time the first eight digits are year, month and day; the day is checked
    // against the month's real length, so day 30 of month 2 is refused.
    uint64_t year = 0, month = 0, day = 0, offset = 0;
    const char sign = text[21];
    if ((sign != '+' && sign != '-') || !digits(text, 22, 3, offset) || !digits(text, 0, 4, year) ||
        !digits(text, 4, 2, month) || !digits(text, 6, 2, day) || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(static_cast<int64_t>(year), static_cast<unsigned>(month)))
        throw malformed(text);
    // The offset is local time minus UTC, in minutes.
    const int64_t days = daysFromCivil(static_cast<int64_t>(year), static_cast<unsigned>(month),
                                       static_cast<unsigned>(day));
    const int64_t offsetMicros = static_cast<int64_t>(offset) * 60 * static_cast<int64_t>(MicrosPerSecond);
    // A '+' offset means local time is ahead of UTC, so it is subtracted. For example, "+060"
    // subtracts 3600000000 us and "-060" adds it.
    const int64_t utc = days * static_cast<int64_t>(MicrosPerDay) + static_cast<int64_t>(timeOfDay) -
                        (sign == '+' ? offsetMicros : -offsetMicros);
    // The count is unsigned, so any time that converts to before the 1970 epoch is refused.
    if (utc < 0)
        throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "date-time before 1970 '" + text + "'");
    return CimDateTime(static_cast<uint64_t>(utc), false);
}

// Splits the count into days, time of day and microseconds. Points in time are always printed in
// UTC with offset "+000", so a parsed "+060" value does not come back with its original offset.
std::string CimDateTime::text() const
{
    const uint64_t micros = _microseconds % MicrosPerSecond;
    const uint64_t seconds = _microseconds / MicrosPerSecond;
    const uint64_t days = seconds / 86400;
    const unsigned secondOfDay = static_cast<unsigned>(seconds % 86400);
    const unsigned hh = secondOfDay / 3600, mi = secondOfDay / 60 % 60, ss = secondOfDay % 60;
    char buffer[40];
    if (_interval) {
        std::snprintf(buffer, sizeof buffer, "%08llu%02u%02u%02u.%06llu:000", static_cast<unsigned long long>(days),
                      hh, mi, ss, static_cast<unsigned long long>(micros));
    } else {
        int64_t y = 0;
        unsigned m = 0, d = 0;
        civilFromDays(static_cast<int64_t>(days), y, m, d);
        std::snprintf(buffer, sizeof buffer, "%04lld%02u%02u%02u%02u%02u.%06llu+000", static_cast<long long>(y), m,
                      d, hh, mi, ss, static_cast<unsigned long long>(micros));
    }
    return buffer;
}

CMPIDateTimeFT* CimDateTime::functionTable()
{
    return &dateTimeFT;
}

}  // namespace Cimom
