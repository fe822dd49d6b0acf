#pragma once

namespace Kestrova::Testing {

// From here on a crash (a fatal signal) writes the stack to the standard
// error before the process dies as it would have, so a crash seen once in a
// run leaves more than its signal in the log. Sanitizer builds keep their own
// reports: there it does nothing.
void PrintStackOnCrash();

} // namespace Kestrova::Testing
