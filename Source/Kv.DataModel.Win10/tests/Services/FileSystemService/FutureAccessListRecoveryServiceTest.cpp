/*
 * Tests how lost file access is rebuilt from the open tabs and the recent files. The fixture
 * supplies the four load and save callbacks over its own fields, and a fake file service resolves
 * the old tokens and issues numbered new ones. A test fills the fields, runs the recovery once or
 * twice, and then checks the order of the items handed over and what was written back. Failure
 * must leave tabs and recent files unwritten.
 */
#include "Kv.DataModel.Win10/Services/FileSystemService/FutureAccessListRecoveryService.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/NullFileSystemService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QHash>

namespace Kestrova::Services {
namespace future_access_list_recovery_service_test {

namespace {

using ::Kestrova::Testing::WaitFor;
using Recovery = FutureAccessListRecoveryService;
using Shared::Services::Storage::FileWrapper;
using Shared::Services::Storage::StorageType;

// Tokens that still resolve name files; the rebuilt list hands out "new-N".
class TokenTable final : public NullFileSystemService
{
public:
    // A token that is not in here resolves to a null item, which plays a file that is gone.
    QHash<QString, std::shared_ptr<IDirectoryItem>> found;
    // Paths in the order they were handed over. Calls append to it, so a second recovery in one
    // test adds to the first.
    QStringList replacedWith;
    bool failReplace = false;
    int clears = 0;

    void Know(const QString& token, const QString& path)
    {
        found.insert(token, std::make_shared<FileWrapper>(path, StorageType::External));
    }
    SharedTask<std::shared_ptr<IDirectoryItem>> GetItem(QString token) override { co_return found.value(token); }
    SharedTask<void> ClearFutureAccess() override
    {
        ++clears;
        co_return;
    }
    SharedTask<QStringList> ReplaceFutureAccess(QList<std::shared_ptr<IDirectoryItem>> items) override
    {
        // Thrown before anything is recorded, so a failed replacement leaves no trace in
        // replacedWith.
        if (failReplace)
            throw Shared::Diagnostics::IOException(QStringLiteral("the table cannot be written"));
        QStringList tokens;
        for (const auto& item : items) {
            replacedWith.push_back(item->Path());
            // Numbering starts at 1 in each call, so a new token shows the position of its item in
            // that call.
            tokens.push_back(QStringLiteral("new-%1").arg(tokens.size() + 1));
        }
        co_return tokens;
    }
};

// The token is what the tests follow; the id is new for each stub and both times come from one
// reading of the clock.
Recovery::ContextDocStub Tab(const QString& token)
{
    const auto now = QDateTime::currentDateTime();
    return Recovery::ContextDocStub(false, false, token, QUuid::createUuid(), {}, {}, token, now, now);
}

QStringList Tokens(const QList<Recovery::ContextDocStub>& stubs)
{
    QStringList tokens;
    for (const auto& stub : stubs)
        tokens.push_back(stub.SourceFileAccessToken);
    return tokens;
}

class FutureAccessListRecoveryServiceTest : public ::testing::Test
{
protected:
    // The callbacks hold a pointer to the fixture, so the result must not outlive it. The tests
    // call it on a temporary, which lasts until the surrounding WaitFor has returned.
    Recovery Make()
    {
        Recovery::Sources sources;
        // The lambda only forwards and is not itself a coroutine. A coroutine lambda would reach
        // its captures through the closure object, which may be gone when it resumes; the static
        // functions take the fixture pointer as a parameter, which is kept in the coroutine's own
        // frame.
        sources.LoadStubs = [this]() -> SharedTask<QList<Recovery::ContextDocStub>> { return Load(this); };
        sources.SaveStubs = [this](QList<Recovery::ContextDocStub> stubs) { return Save(this, std::move(stubs)); };
        sources.ReadRecentFiles = [this] { return Read(this); };
        sources.WriteRecentFiles = [this](Recovery::RecentFiles model) { return Write(this, std::move(model)); };
        return Recovery(std::move(sources), table);
    }
    template <typename T>
    using SharedTask = Shared::Types::Async::SharedTask<T>;

    static SharedTask<QList<Recovery::ContextDocStub>> Load(FutureAccessListRecoveryServiceTest* self) { co_return self->stubs; }
    static SharedTask<void> Save(FutureAccessListRecoveryServiceTest* self, QList<Recovery::ContextDocStub> saved)
    {
        self->savedStubs = std::move(saved);
        co_return;
    }
    static SharedTask<std::shared_ptr<const Recovery::RecentFiles>> Read(FutureAccessListRecoveryServiceTest* self)
    {
        // No value plays a missing recent files record, which is reported as a null pointer rather
        // than as an empty list.
        if (!self->recent)
            co_return nullptr;
        co_return std::make_shared<const Recovery::RecentFiles>(*self->recent);
    }
    static SharedTask<void> Write(FutureAccessListRecoveryServiceTest* self, Recovery::RecentFiles model)
    {
        self->writtenRecent = std::move(model);
        co_return;
    }

    std::shared_ptr<TokenTable> table = std::make_shared<TokenTable>();
    QList<Recovery::ContextDocStub> stubs;
    std::optional<Recovery::RecentFiles> recent;
    // Stays unset until a save happens, so a test can tell "not saved" from "saved as an empty
    // list". The written recent files below work the same way.
    std::optional<QList<Recovery::ContextDocStub>> savedStubs;
    std::optional<Recovery::RecentFiles> writtenRecent;
};

// The tabs give a and b, then the recent files give c and a, so the new tokens run from new-1 to
// new-4 in that order. File a occurs in both places and gets two tokens, new-1 and new-4, because
// duplicates are not merged.
TEST_F(FutureAccessListRecoveryServiceTest, FoundItemsGetNewTokensInTabsThenRecentOrder)
{
    table->Know(QStringLiteral("tab-a"), QStringLiteral("/files/a.pdf"));
    table->Know(QStringLiteral("tab-b"), QStringLiteral("/files/b.pdf"));
    table->Know(QStringLiteral("recent-c"), QStringLiteral("/files/c.pdf"));
    stubs = {Tab(QStringLiteral("tab-a")), Tab(QStringLiteral("tab-gone")), Tab(QStringLiteral("tab-b"))};
    recent = Recovery::RecentFiles{3, {QStringLiteral("recent-c"), QStringLiteral("recent-gone"), QStringLiteral("tab-a")}};

    WaitFor(Make().RecoverFutureAccessList());

    EXPECT_EQ(table->replacedWith, (QStringList{"/files/a.pdf", "/files/b.pdf", "/files/c.pdf", "/files/a.pdf"}));
    ASSERT_TRUE(savedStubs);
    // A tab whose file is gone keeps its old token.
    EXPECT_EQ(Tokens(*savedStubs), (QStringList{"new-1", "tab-gone", "new-2"}));
    ASSERT_TRUE(writtenRecent);
    EXPECT_EQ(writtenRecent->Version, 3);
    // Unlike a tab, a recent file that is gone is dropped from the list.
    EXPECT_EQ(writtenRecent->SourceFileAccessTokens, (QStringList{"new-3", "new-4"}));
    // The old list is swapped in one replacement and not cleared first, so a failure cannot leave
    // it empty.
    EXPECT_EQ(table->clears, 0);
}

TEST_F(FutureAccessListRecoveryServiceTest, WithoutTabsOrRecentFilesOnlyWhatExistsIsWritten)
{
    table->Know(QStringLiteral("recent-c"), QStringLiteral("/files/c.pdf"));
    recent = Recovery::RecentFiles{1, {QStringLiteral("recent-c")}};

    WaitFor(Make().RecoverFutureAccessList());
    // There were no tabs to load, so nothing may be saved for them, not even an empty list.
    EXPECT_FALSE(savedStubs);
    ASSERT_TRUE(writtenRecent);
    EXPECT_EQ(writtenRecent->SourceFileAccessTokens, QStringList{"new-1"});

    // Both are reset so that the second half starts with tabs only and a leftover write cannot
    // hide a wrong one.
    recent.reset();
    writtenRecent.reset();
    stubs = {Tab(QStringLiteral("recent-c"))};
    WaitFor(Make().RecoverFutureAccessList());
    ASSERT_TRUE(savedStubs);
    EXPECT_EQ(Tokens(*savedStubs), QStringList{"new-1"});
    EXPECT_FALSE(writtenRecent);
}

// New tokens are worth writing only once the table holds them. Had the tabs or recent files been
// saved before the replacement failed, they would name tokens that do not exist.
TEST_F(FutureAccessListRecoveryServiceTest, AFailedRebuildLeavesTheOldListTabsAndRecentFiles)
{
    table->Know(QStringLiteral("tab-a"), QStringLiteral("/files/a.pdf"));
    stubs = {Tab(QStringLiteral("tab-a"))};
    recent = Recovery::RecentFiles{1, {QStringLiteral("tab-a")}};
    table->failReplace = true;

    EXPECT_THROW(WaitFor(Make().RecoverFutureAccessList()), Shared::Diagnostics::IOException);

    EXPECT_EQ(table->clears, 0);
    EXPECT_FALSE(savedStubs);
    EXPECT_FALSE(writtenRecent);
}

TEST_F(FutureAccessListRecoveryServiceTest, EverySourceAndTheServiceAreRequired)
{
    // Sources without callbacks must be refused on construction, while the service given is a
    // valid one.
    EXPECT_THROW(Recovery(Recovery::Sources{}, table), Shared::Diagnostics::ArgumentNullException);
    Recovery::Sources sources;
    sources.LoadStubs = [this] { return Load(this); };
    sources.SaveStubs = [this](QList<Recovery::ContextDocStub> s) { return Save(this, std::move(s)); };
    sources.ReadRecentFiles = [this] { return Read(this); };
    sources.WriteRecentFiles = [this](Recovery::RecentFiles model) { return Write(this, std::move(model)); };
    // All four callbacks are set here, so only the null service can be the reason for the
    // exception.
    EXPECT_THROW(Recovery(sources, nullptr), Shared::Diagnostics::ArgumentNullException);
}

} // namespace

} // namespace future_access_list_recovery_service_test
} // namespace Kestrova::Services
