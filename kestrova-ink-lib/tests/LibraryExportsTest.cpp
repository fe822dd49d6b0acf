/*
 * Loads the built shared library at run time and looks up each function name read from the header,
 * so a declaration without an exported symbol fails.
 */
#include "KvTesting/Exports.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace library_exports_test {

namespace {

TEST(LibraryExportsTest, EveryDeclaredFunctionResolvesFromTheSharedLibrary)
{
    void* library = dlopen(KV_INK_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();

    const auto names = Kestrova::Testing::DeclaredExports(KV_INK_HEADER_PATH, "KV_INK_EXPORT");
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(names.empty());
    for (const auto& name : names)
        EXPECT_NE(dlsym(library, name.c_str()), nullptr) << name;

    dlclose(library);
}

} // namespace

} // namespace library_exports_test
