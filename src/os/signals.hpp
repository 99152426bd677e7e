#pragma once

namespace tallyhawk {

/// Ignores SIGPIPE, for the children too, restores SIGCHLD, and has each fatal signal leave one
/// line on standard error before it ends the process.
void setUpSignals();

} // namespace tallyhawk
