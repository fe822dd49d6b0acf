// The shared corpus of real PDFs (beside the repository, absent on some
// machines) and its tab-separated fact tables.
#ifndef KESTROVA_PDFSDK_TESTS_PDF_CORPUS_H
#define KESTROVA_PDFSDK_TESTS_PDF_CORPUS_H

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace kv_test {

// The corpus folder found from the build tree upwards; empty when absent.
inline std::filesystem::path corpus_dir()
{
    namespace fs = std::filesystem;
    for (fs::path dir = fs::current_path(); !dir.empty(); dir = dir.parent_path()) {
        if (fs::is_directory(dir / "shared" / "corpus"))
            return dir / "shared" / "corpus";
        if (dir == dir.parent_path())
            break;
    }
    return {};
}

// The fields of one line of a fact table.
inline std::vector<std::string> split(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    return fields;
}

} // namespace kv_test

#endif // KESTROVA_PDFSDK_TESTS_PDF_CORPUS_H
