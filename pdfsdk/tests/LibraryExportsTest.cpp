#include "KvTesting/Exports.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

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

} // namespace
