/*
 * Scans a header as text and returns the function names on lines that start with the export macro,
 * blanks aside. The macro, the name and its opening parenthesis must share a line, or the function
 * is passed over.
 */
#include "KvTesting/Exports.h"

#include <cctype>
#include <fstream>
#include <stdexcept>

namespace Kestrova::Testing {

std::vector<std::string> DeclaredExports(const std::string& headerPath, const std::string& exportMacro)
{
    std::ifstream header(headerPath);
    if (!header)
        throw std::runtime_error("cannot read " + headerPath);

    std::vector<std::string> names;
    std::string line;
    while (std::getline(header, line)) {
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, exportMacro.size(), exportMacro) != 0)
            continue;
        const auto paren = line.find('(', start + exportMacro.size());
        if (paren == std::string::npos)
            continue;
        // Walks back from the parenthesis, over blanks and then over the name: with the macro API,
        // "API int Foo (int a);" gives "Foo".
        auto end = paren;
        while (end > start && std::isspace(static_cast<unsigned char>(line[end - 1])))
            --end;
        auto begin = end;
        while (begin > start && (std::isalnum(static_cast<unsigned char>(line[begin - 1])) || line[begin - 1] == '_'))
            --begin;
        if (begin < end)
            names.push_back(line.substr(begin, end - begin));
    }
    return names;
}

} // namespace Kestrova::Testing
