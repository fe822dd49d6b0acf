/*
 * Runs StoragePaths over tables of paths and names without creating files: which paths lie inside
 * a folder, which names stay below their start, and where a number goes in a file name.
 */
#include "Kv.Shared.Services/Storage/StoragePaths.h"

#include <gtest/gtest.h>

namespace Kestrova::Shared::Services::Storage {
namespace storage_paths_test {

namespace {

TEST(StoragePathsTest, MembershipComparesComponents)
{
    struct Case { const char* folder; const char* path; const char* relative; };
    // A text prefix is not enough: /d/Sub2/x begins with /d/Sub but lies outside. Dots are
    // resolved first, so /d/Sub/a/../../Sub/y becomes /d/Sub/y and gives y.
    const Case cases[] = {
        {"/d/Sub", "/d/Sub/x", "x"},
        {"/d/Sub", "/d/Sub/a/b.pdf", "a/b.pdf"},
        {"/d/Sub/", "/d/Sub/x", "x"},
        {"/d/Sub", "/d/Sub2/x", ""},
        {"/d/Sub", "/d/Sub", ""},
        {"/d/Sub", "/d", ""},
        {"/d/Sub", "/d/Sub/../x", ""},
        {"/d/Sub", "/d/Sub/a/../../Sub/y", "y"},
        {"/d/Sub", "/e/Sub/x", ""},
        {"/", "/x", "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StoragePaths::RelativeTo(c.folder, c.path), QString::fromUtf8(c.relative)) << c.folder << " " << c.path;
        // An empty relative text stands for a path outside the folder, so its first character
        // decides the expected answer. The folder does not count as inside itself.
        EXPECT_EQ(StoragePaths::IsInside(c.folder, c.path), *c.relative != 0) << c.folder << " " << c.path;
    }
}

TEST(StoragePathsTest, ContainedAndPlainNames)
{
    struct Case { const char* name; bool contained; bool plain; };
    // sub/../../a ends one level above its start and is refused, while the dots in a..b are part
    // of a name. A plain name is also a single component.
    const Case cases[] = {
        {"a.txt", true, true},
        {"sub/a.txt", true, false},
        {"..", false, false},
        {"../a", false, false},
        {"sub/../../a", false, false},
        {"/etc/passwd", false, false},
        {"", false, false},
        {".", true, false},
        {"a..b", true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StoragePaths::IsContainedName(c.name), c.contained) << c.name;
        EXPECT_EQ(StoragePaths::IsPlainName(c.name), c.plain) << c.name;
    }
}

TEST(StoragePathsTest, NumberedNamesKeepTheExtension)
{
    EXPECT_EQ(StoragePaths::NumberedName("a.pdf", 2), "a (2).pdf");
    // Only the last extension stays behind the number.
    EXPECT_EQ(StoragePaths::NumberedName("a.tar.gz", 3), "a.tar (3).gz");
    EXPECT_EQ(StoragePaths::NumberedName("notes", 2), "notes (2)");
    // The leading dot begins the name, not an extension; otherwise the number would come before
    // .hidden.
    EXPECT_EQ(StoragePaths::NumberedName(".hidden", 2), ".hidden (2)");
}

} // namespace

} // namespace storage_paths_test
} // namespace Kestrova::Shared::Services::Storage
