/*
 * Turns the local time into the two stamps of a run. Both are made from one std::tm by one
 * formatter and differ only in their separators.
 */
#include "runner/stamps.hpp"

#include "os/error.hpp"

#include <cerrno>
#include <iomanip>
#include <sstream>

namespace tallyhawk {
namespace {

std::string format(const std::tm& dt, char blank, char colon) {
    // Hours 0 and 12 leave no remainder and show as 12, while 14 shows as 2.
    const int hour = dt.tm_hour % 12 == 0 ? 12 : dt.tm_hour % 12;
    std::ostringstream text;
    // std::tm counts months from 0 and years from 1900.
    text << dt.tm_mon + 1 << '-' << dt.tm_mday << '-' << dt.tm_year + 1900 << blank;
    text << hour << colon << std::put_time(&dt, "%M") << colon << std::put_time(&dt, "%S");
    text << blank << (dt.tm_hour < 12 ? "AM" : "PM");
    return text.str();
}

} // namespace

std::tm localTimeNow() {
    const std::time_t now = std::time(nullptr);
    const std::tm* dt = std::localtime(&now);
    if (!dt) {
        throw OsError(errno);
    }
    // Returned as a copy, since a later call may overwrite localtime()'s static storage.
    return *dt;
}

Stamps makeStamps(const std::tm& dt) {
    return {.nowDT = format(dt, ' ', ':'), .nowDTNoSpaces = format(dt, '-', '-')};
}

} // namespace tallyhawk
