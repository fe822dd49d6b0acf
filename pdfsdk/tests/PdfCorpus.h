// The shared corpus of real PDFs (beside the repository, absent on some
// machines) and its tab-separated fact table.
#ifndef KESTROVA_PDFSDK_TESTS_PDF_CORPUS_H
#define KESTROVA_PDFSDK_TESTS_PDF_CORPUS_H

#include <filesystem>
#include <fstream>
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

// The rows of the corpus's FACTS.tsv below its header, split into fields.
inline std::vector<std::vector<std::string>> fact_rows(const std::filesystem::path& corpus)
{
    std::vector<std::vector<std::string>> rows;
    std::ifstream facts(corpus / "FACTS.tsv");
    std::string line;
    std::getline(facts, line); // header
    while (std::getline(facts, line)) {
        std::vector<std::string>& fields = rows.emplace_back();
        std::string field;
        std::istringstream in(line);
        while (std::getline(in, field, '\t'))
            fields.push_back(field);
    }
    return rows;
}

} // namespace kv_test

#endif // KESTROVA_PDFSDK_TESTS_PDF_CORPUS_H
