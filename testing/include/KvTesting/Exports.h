#pragma once

#include <string>
#include <vector>

namespace Kestrova::Testing {

// Names of the functions a public C header declares: every declaration
// that begins a line with exportMacro.
std::vector<std::string> DeclaredExports(const std::string& headerPath, const std::string& exportMacro);

} // namespace Kestrova::Testing
