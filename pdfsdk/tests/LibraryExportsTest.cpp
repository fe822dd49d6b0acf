#include "KvTesting/Exports.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace library_exports_test {

namespace {

std::vector<std::string> ReadLines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(LibraryExportsTest, EveryDeclaredFunctionResolvesFromTheSharedLibrary)
{
    void* library = dlopen(KV_PDFSDK_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();

    const auto names = Kestrova::Testing::DeclaredExports(KV_PDFSDK_HEADER_PATH, "KV_PDFSDK_EXPORT");
    ASSERT_FALSE(names.empty());
    for (const auto& name : names)
        EXPECT_NE(dlsym(library, name.c_str()), nullptr) << name;

    dlclose(library);
}

TEST(LibraryExportsTest, RootIsAvailable)
{
    using GetPdfSDKProc = void* (*)();
    void* library = dlopen(KV_PDFSDK_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto get = reinterpret_cast<GetPdfSDKProc>(dlsym(library, "GetPdfSDK"));
    ASSERT_NE(get, nullptr);
    EXPECT_NE(get(), nullptr);
    dlclose(library);
}

// Each export carries its own comment: a family heading such as
// "/* PdfDoc */" above the first one does not count.
TEST(LibraryExportsTest, EveryDeclaredFunctionHasItsOwnComment)
{
    const std::vector<std::string> lines = ReadLines(KV_PDFSDK_HEADER_PATH);
    ASSERT_FALSE(lines.empty());
    const std::regex heading(R"(^/\* [A-Za-z]+( \(.*\))? \*/$)");
    int exports = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("KV_PDFSDK_EXPORT ", 0) != 0)
            continue;
        ++exports;
        const std::string above = i > 0 ? lines[i - 1] : std::string();
        const bool ends_comment = above.size() >= 2 && above.compare(above.size() - 2, 2, "*/") == 0;
        EXPECT_TRUE(ends_comment && !std::regex_match(above, heading)) << lines[i];
    }
    EXPECT_EQ(exports, 623);
}

// The codes the comments name are the ones the types header defines.
TEST(LibraryExportsTest, CommentsNameOnlyDefinedErrorCodes)
{
    const std::string header = KV_PDFSDK_HEADER_PATH;
    const std::string types = header.substr(0, header.find_last_of('/') + 1) + "kestrovapdfsdk_types.h";
    const std::regex code(R"(kPdfError[A-Za-z]+)");
    const std::regex defined(R"(^\s*(kPdfError[A-Za-z]+) = )");
    std::set<std::string> known;
    for (const std::string& line : ReadLines(types)) {
        std::smatch match;
        if (std::regex_search(line, match, defined))
            known.insert(match[1]);
    }
    ASSERT_GT(known.size(), 80u);
    int named = 0;
    for (const std::string& line : ReadLines(header)) {
        for (auto it = std::sregex_iterator(line.begin(), line.end(), code); it != std::sregex_iterator(); ++it) {
            ++named;
            EXPECT_TRUE(known.count(it->str())) << it->str() << " in: " << line;
        }
    }
    EXPECT_GT(named, 0);
}

} // namespace

} // namespace library_exports_test
