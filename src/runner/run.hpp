#pragma once

#include "net/openssl.hpp"

namespace tallyhawk {

/// The whole job. Returns true if every site was mailed, and false if the configuration is at
/// fault and the user has been told so. Any other failure is thrown, and ends the run there.
bool run(const OpenSsl& openSsl);

} // namespace tallyhawk
