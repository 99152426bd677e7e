#pragma once

#include "os/logger.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallyhawk {

/// One table of sites.toml.
struct Site {
    std::string name;
    std::string logFile;
    std::string output; ///< required in the file, but not used
    bool appendDate = false;
    bool deleteAfter = false;
    std::vector<std::string> emailAddresses;
};

/// The last table of email.toml.
struct EmailSettings {
    std::string hostname;
    std::string senderAddress;
    std::string senderPassword;
    std::int64_t starttlsPort = 0; ///< only the low 16 bits count
};

struct Configuration {
    EmailSettings email;
    std::vector<Site> sites;
};

/// Reads both files in /etc/tallyhawk. A syntax error or missing keys are logged under the stamp
/// `nowDT`, told to the user, and yield nothing. A value of the wrong type reads as an empty one.
std::optional<Configuration> loadConfiguration(const Logger& logger, const std::string& nowDT);

} // namespace tallyhawk
