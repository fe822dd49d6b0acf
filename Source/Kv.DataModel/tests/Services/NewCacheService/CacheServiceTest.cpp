#include "Kv.DataModel/Services/NewCacheService/CacheService.h"
#include "Kv.DataModel/Services/NewCacheService/FileCacheService.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"
#include "KvTesting/StorageTestFolder.h"

#include <gtest/gtest.h>

#include <QFile>

namespace Kestrova::Services {
namespace cache_service_test {

namespace {

using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::Testing::RecordingLoggingService;
using Shared::Services::Storage::DirectoryWrapper;
using Shared::Services::Storage::StorageType;
using ::Kestrova::Testing::WaitFor;

// The name of this struct appears in the message expected by InvalidJsonGivesNoneAndIsLogged, so
// renaming it means changing that text too.
struct Tool
{
    std::string Name;
    int Size = 0;
};
// The JSON library finds this pair by argument-dependent lookup, so both must stay in the same
// namespace as Tool.
void to_json(nlohmann::json& j, const Tool& t) { j = {{"Name", t.Name}, {"Size", t.Size}}; }
void from_json(const nlohmann::json& j, Tool& t)
{
    // at() throws when the member is missing, so an incomplete object fails to load instead of
    // giving a Tool with default values.
    j.at("Name").get_to(t.Name);
    j.at("Size").get_to(t.Size);
}

// Takes the lock of a key and leaves it with the caller: the releaser is moved into held and
// outlives the coroutine, so the key stays locked until held is reset. The key is passed by value,
// so the coroutine has its own copy; held is a reference and must outlive the task.
Shared::Types::Async::SharedTask<void> Take(QString key, std::optional<Shared::Types::Async::AsyncLock<>::Releaser>& held)
{
    held.emplace(co_await CacheService::KeyLock().Lock(key));
}

class CacheServiceTest : public Shared::Services::Storage::Testing::StorageTestFolder
{
protected:
    void SetUp() override
    {
        // The base class goes first because Work(), used on the next line, comes from it.
        StorageTestFolder::SetUp();
        Folder = std::make_shared<DirectoryWrapper>(Work(), StorageType::LocalState);
        Sink = std::make_shared<RecordingLoggingService>();
        Logger::Attach(Sink);
    }
    // Logger is reached through static calls, so a sink left attached would go on collecting
    // entries from later tests.
    void TearDown() override { Logger::Detach(Sink); }

    std::shared_ptr<DirectoryWrapper> Folder;
    std::shared_ptr<RecordingLoggingService> Sink;
    CacheService Cache;
};

TEST_F(CacheServiceTest, AKeyNeverSavedGivesAnEmptyFile)
{
    EXPECT_TRUE(WaitFor(Cache.Load(QStringLiteral("Never.json"), Folder)).isEmpty());
    EXPECT_TRUE(QFile::exists(WorkPath("Never.json")));
    // The load above has already created the file, so this one covers a file that exists but is
    // empty: a typed load gives no value rather than a parse error.
    EXPECT_EQ(WaitFor(Cache.Load<Tool>(QStringLiteral("Never.json"), Folder)), std::nullopt);
}

TEST_F(CacheServiceTest, TypedValuesRoundTrip)
{
    WaitFor(Cache.Save(QStringLiteral("Tools.json"), Tool{"pen", 3}, Folder));
    const auto back = WaitFor(Cache.Load<Tool>(QStringLiteral("Tools.json"), Folder));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Name, "pen");
    EXPECT_EQ(back->Size, 3);
    EXPECT_TRUE(WaitFor(Cache.Exists(QStringLiteral("Tools.json"), Folder)));
    WaitFor(Cache.Delete(QStringLiteral("Tools.json"), Folder));
    EXPECT_FALSE(WaitFor(Cache.Exists(QStringLiteral("Tools.json"), Folder)));
}

// A delete answered nothing, so a caller could not tell a removed file from
// one that was never there.
TEST_F(CacheServiceTest, DeleteGivesTheFoldersReport)
{
    // The same call is made twice: the first delete finds the file and gives true, the second
    // finds nothing and gives false without throwing.
    const QString key = QStringLiteral("Report.json");
    WaitFor(Cache.Save(key, QByteArray("x"), Folder));
    EXPECT_TRUE(WaitFor(Cache.Delete(key, Folder)));
    EXPECT_FALSE(WaitFor(Cache.Delete(key, Folder)));
}

TEST_F(CacheServiceTest, InvalidJsonGivesNoneAndIsLogged)
{
    // The text is written straight to disk, since a typed save could not produce broken JSON.
    Put(WorkPath("Tools.json"), "{ broken");
    // A parse failure ends here as an empty result plus a log entry, unlike a failing folder,
    // whose exception reaches the caller.
    EXPECT_EQ(WaitFor(Cache.Load<Tool>(QStringLiteral("Tools.json"), Folder)), std::nullopt);
    ASSERT_FALSE(Sink->Entries.empty());
    EXPECT_EQ(Sink->Entries.back().OtherInfo, "Failed to load Tool from local storage.");
}

// A folder whose every call fails, as a drive gone away does.
class RefusingFolder final : public Shared::Services::Storage::IDirectory
{
public:
    template <typename T>
    using Task = Shared::Types::Async::SharedTask<T>;
    using IFile = Shared::Services::Storage::IFile;

    // Inside this class the method hides the enum of the same name, so the enum has to be spelled
    // with its full namespace.
    Shared::Services::Storage::StorageType StorageType() const override
    {
        return Shared::Services::Storage::StorageType::LocalState;
    }
    Shared::Services::Storage::DirectoryItemType ItemType() const override
    {
        return Shared::Services::Storage::DirectoryItemType::Directory;
    }
    QString Name() const override { return QStringLiteral("gone"); }
    QString Path() const override { return QStringLiteral("/gone"); }
    QDateTime DateCreated() const override { return {}; }
    uint64_t AddChanged(std::function<void()>) override { return 0; }
    void RemoveChanged(uint64_t) override {}
    Task<std::shared_ptr<IFile>> GetFile(QString) override { return Fail<std::shared_ptr<IFile>>(); }
    Task<std::shared_ptr<IFile>> CreateFile(QString, Shared::Services::Storage::CollisionOption) override
    {
        return Fail<std::shared_ptr<IFile>>();
    }
    Task<bool> Delete(QString) override { return Fail<bool>(); }
    Task<int32_t> DeleteAny(QString) override { return Fail<int32_t>(); }
    Task<bool> Exists(QString) override { return Fail<bool>(); }
    Task<std::shared_ptr<IDirectory>> CreateOrOpenDirectory(QString) override
    {
        return Fail<std::shared_ptr<IDirectory>>();
    }
    Task<void> Rename(QString) override { return Fail<void>(); }
    Task<std::vector<std::shared_ptr<Shared::Services::Storage::IDirectoryItem>>> GetItems() override
    {
        return Fail<std::vector<std::shared_ptr<Shared::Services::Storage::IDirectoryItem>>>();
    }

private:
    // Gives a task that fails for any result type. T() also works for void, because a co_return of
    // a void expression is allowed.
    template <typename T>
    static Task<T> Fail()
    {
        throw std::runtime_error("the drive is gone");
        // This line is not reached, but it makes the function a coroutine. Without it the
        // exception would leave the call itself instead of being carried by the task to whoever
        // awaits it.
        co_return T();
    }
};

// Only a failed load or save was logged; a failed existence check or
// delete went on unseen.
TEST_F(CacheServiceTest, EveryFailingFolderCallIsLoggedUnderItsOperationAndPassedOn)
{
    auto folder = std::make_shared<RefusingFolder>();
    const QString key = QStringLiteral("Tools.json");
    // Wrapping each call as void() lets one loop check operations with different result types; the
    // text is the operation name expected in the log.
    const std::vector<std::pair<QString, std::function<void()>>> calls{
        {QStringLiteral("Load"), [&] { (void)WaitFor(Cache.Load(key, folder)); }},
        {QStringLiteral("Save"), [&] { WaitFor(Cache.Save(key, QByteArray("x"), folder)); }},
        {QStringLiteral("Exists"), [&] { (void)WaitFor(Cache.Exists(key, folder)); }},
        {QStringLiteral("Delete"), [&] { WaitFor(Cache.Delete(key, folder)); }},
    };
    for (const auto& [operation, call] : calls) {
        SCOPED_TRACE(operation.toStdString());
        // The sink is not cleared between rounds, so the count before the call shows that each
        // failure adds exactly one entry and is not logged twice on its way up.
        const std::size_t before = Sink->Entries.size();
        EXPECT_THROW(call(), std::runtime_error);
        ASSERT_EQ(Sink->Entries.size(), before + 1);
        const auto& entry = Sink->Entries.back();
        EXPECT_TRUE(entry.IsError);
        // The entry is marked unhandled because the service only logs the exception and lets it go
        // on to the caller.
        EXPECT_FALSE(entry.IsHandled);
        EXPECT_EQ(entry.OtherInfo, operation);
    }
}

// Null and blank keys share one message, and keys that could lead out of the folder or into a
// subfolder share another. The name \"..\" holds no separator and is still refused.
TEST_F(CacheServiceTest, BadKeysFailBeforeAnythingIsTouched)
{
    struct Case { QString key; QString message; };
    const std::vector<Case> cases{
        {QString(), "key must not be null or whitespace/empty"},
        {QStringLiteral("   "), "key must not be null or whitespace/empty"},
        {QStringLiteral("../escape.json"), "key must be a plain file name"},
        {QStringLiteral("sub/inner.json"), "key must be a plain file name"},
        {QStringLiteral(".."), "key must be a plain file name"},
    };
    for (const Case& c : cases) {
        try {
            (void)WaitFor(Cache.Load(c.key, Folder));
            // Reached only when Load returns without throwing, which would otherwise pass
            // unnoticed.
            ADD_FAILURE() << c.key.toStdString();
        } catch (const Shared::Diagnostics::ArgumentException& e) {
            EXPECT_EQ(e.Message(), c.message) << c.key.toStdString();
            EXPECT_EQ(e.ParamName(), "key");
        }
    }
    // Joined to the work folder, \"../escape.json\" would land in its parent, so that is where a
    // stray file is looked for.
    EXPECT_FALSE(QFile::exists(QFileInfo(Work()).dir().filePath("escape.json")));
}

TEST_F(CacheServiceTest, OneKeyIsLockedAcrossInstances)
{
    const QString key = QStringLiteral("Shared.json");
    std::optional<Shared::Types::Async::AsyncLock<>::Releaser> held;
    // The test itself holds the key's lock, through the static KeyLock, before any cache instance
    // asks for it.
    WaitFor(Take(key, held));
    CacheService other;
    auto saving = other.Save(key, QByteArray("second"), Folder);
    EXPECT_FALSE(saving.IsCompleted());
    // Another key must get through while Shared.json is still locked, which shows that the lock
    // belongs to the key and not to the whole service.
    auto loadingOtherKey = Cache.Load(QStringLiteral("Other.json"), Folder);
    (void)WaitFor(std::move(loadingOtherKey));
    EXPECT_FALSE(saving.IsCompleted());
    // The release has to come before the wait below: the save cannot finish while held keeps the
    // lock.
    held.reset();
    WaitFor(std::move(saving));
    EXPECT_EQ(Content(WorkPath(key)), "second");
}

TEST_F(CacheServiceTest, TwoSavesOfOneKeyWriteInTurn)
{
    auto first = Cache.Save(QStringLiteral("Twice.json"), QByteArray("first"), Folder);
    // Both saves are started before either is awaited, so they compete for the key; the later one
    // must write last and leave its text whole.
    auto second = Cache.Save(QStringLiteral("Twice.json"), QByteArray("second"), Folder);
    WaitFor(std::move(first));
    WaitFor(std::move(second));
    EXPECT_EQ(Content(WorkPath("Twice.json")), "second");
}

TEST_F(CacheServiceTest, SelectedDocumentFile)
{
    struct Case { QByteArray text; bool fails; };
    const QUuid id = QUuid::fromString(QStringLiteral("6f1c1a0e-0d1b-4a51-9a8e-0cc0b9f0a123"));
    // In all rows but the last, missing, empty or unreadable content counts as no selection. The
    // last row holds a proper id and must give it back.
    const std::vector<std::pair<QByteArray, std::optional<QUuid>>> none{
        {"", std::nullopt}, {"   ", std::nullopt}, {"{}", std::nullopt}, {"{\"Id\": \"\"}", std::nullopt},
        {"{\"Id\": null}", std::nullopt}, {"not json", std::nullopt},
        {"{\"Id\": \"6f1c1a0e-0d1b-4a51-9a8e-0cc0b9f0a123\"}", id},
    };
    FileCacheService cache(QString::fromLatin1(FileCacheService::SelectedDocumentFileName), Folder);
    for (const auto& [text, expected] : none) {
        Put(WorkPath("SelectedDocument.json"), text);
        EXPECT_EQ(WaitFor(cache.Load()), expected) << text.toStdString();
    }
    // Valid JSON whose Id is text but not an id is an error, while text that is not JSON at all
    // merely gives no value.
    Put(WorkPath("SelectedDocument.json"), "{\"Id\": \"not a guid\"}");
    EXPECT_THROW(WaitFor(cache.Load()), Shared::Diagnostics::Exception);

    // Saving no selection keeps the file and writes an explicit null, which loads as no value
    // again.
    WaitFor(cache.Save(std::nullopt));
    EXPECT_EQ(Content(WorkPath("SelectedDocument.json")), "{\n  \"Id\": null\n}");
    EXPECT_EQ(WaitFor(cache.Load()), std::nullopt);
    WaitFor(cache.Save(id));
    // The id is written without the braces that QUuid adds by default.
    EXPECT_EQ(Content(WorkPath("SelectedDocument.json")), "{\n  \"Id\": \"6f1c1a0e-0d1b-4a51-9a8e-0cc0b9f0a123\"\n}");
    EXPECT_EQ(WaitFor(cache.Load()), id);
}

TEST_F(CacheServiceTest, FileCacheKeysAreChecked)
{
    try {
        // The key is checked in the constructor, so a bad one fails before any load or save.
        FileCacheService cache(QStringLiteral("  "), Folder);
        FAIL();
    } catch (const Shared::Diagnostics::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "key must not be null or whitespace");
    }
    EXPECT_THROW(FileCacheService(QStringLiteral("a/b.json"), Folder), Shared::Diagnostics::ArgumentException);
}

} // namespace

} // namespace cache_service_test
} // namespace Kestrova::Services
