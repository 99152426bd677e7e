#pragma once

#include <ctime>
#include <string>

namespace tallyhawk {

/// The moment at which the run started, in its two spellings.
struct Stamps {
    std::string nowDT;         ///< "3-7-2024 2:05:09 PM", for the log
    std::string nowDTNoSpaces; ///< "3-7-2024-2-05-09-PM", for file names
};

std::tm localTimeNow();

Stamps makeStamps(const std::tm& dt);

} // namespace tallyhawk
