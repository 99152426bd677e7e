#pragma once

#include "net/tls.hpp"
#include "runner/configuration.hpp"
#include "runner/report_files.hpp"

namespace tallyhawk {

/// Mails the archive to the site's recipients, in an SMTP session of its own. Returns only if the
/// server has accepted the message.
void mailReport(const Site& site, const ReportFiles& files, const EmailSettings& email,
                TlsContext& tls);

} // namespace tallyhawk
