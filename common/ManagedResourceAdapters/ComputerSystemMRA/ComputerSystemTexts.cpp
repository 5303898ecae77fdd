/*
 * Turns SMBIOS firmware strings into the adapter's texts: a slash-separated date is reordered to
 * year.month.day, and an asset tag has its control and non-ASCII bytes escaped.
 */
#include "ComputerSystemTexts.h"

namespace QDT {

std::string biosReleaseDate(const std::string& firmwareDate)
{
    const size_t first = firmwareDate.find('/');
    // Without a second slash the day runs to the end of the text: "05/2009" gives month "05", day
    // "2009" and year "2009", so "2009.05.2009".
    const size_t second = first == std::string::npos ? std::string::npos : firmwareDate.find('/', first + 1);
    const size_t last = firmwareDate.rfind('/');
    const std::string month = firmwareDate.substr(0, first);
    const std::string day = first == std::string::npos
                                ? firmwareDate
                                : firmwareDate.substr(first + 1, second == std::string::npos
                                                                     ? std::string::npos
                                                                     : second - first - 1);
    std::string year = last == std::string::npos ? firmwareDate : firmwareDate.substr(last + 1);
    // Only a year of exactly two characters is widened; "9" and "2009" pass unchanged.
    if (year.size() == 2)
        year = "19" + year;
    return year + "." + month + "." + day;
}

std::string escapedAssetTag(const std::string& assetTag)
{
    std::string escaped;
    for (const char c : assetTag) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte >= 127)
            escaped += "\\x" + std::to_string(byte);
        else
            escaped += c;
    }
    return escaped;
}

}  // namespace QDT
