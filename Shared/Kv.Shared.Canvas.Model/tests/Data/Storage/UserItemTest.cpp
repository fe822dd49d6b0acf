/*
 * Tests how storage files and folders become user items and how those items compare. The first
 * tests use an in-memory file whose type, extension and path are free to choose, and check which
 * item class Create picks and which facts it copies. The later ones use real files in a temporary
 * folder, because canonical paths, change watching and sizes need a disk. Together they separate
 * facts fixed at creation from those asked of the file each time.
 */
#include "Kv.Shared.Canvas.Model/Data/Storage/UserDirectory.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserImageFile.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Services/Storage/DirectoryItemBase.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"

#include "KvTesting/SharedTaskWait.h"
#include "KvTesting/StorageTestFolder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace Kestrova::Shared::Canvas::Model::Data::Storage {
namespace user_item_test {

namespace {

namespace Store = Shared::Services::Storage;
using Kestrova::Testing::WaitFor;
using Types::Async::SharedTask;

// A file whose content type and extension the test chooses.
class TypedFile final : public Store::DirectoryItemBase, public Store::IFile
{
public:
    // The name is the last part of the path, so "/docs/Report.pdf" is called "Report.pdf". The
    // extension is independent of it and may contradict the path.
    TypedFile(QString contentType, QString extension, QString path = QStringLiteral("/docs/file"))
        : DirectoryItemBase(Store::StorageType::External, Store::DirectoryItemType::File)
        , _contentType(std::move(contentType))
        , _extension(std::move(extension))
        , _path(std::move(path))
    {
    }

    QString Name() const override { return _path.section(QLatin1Char('/'), -1); }
    QString Path() const override { return _path; }
    // A fixed date, so no result depends on when the test runs.
    QDateTime DateCreated() const override { return QDateTime(QDate(2024, 5, 1), QTime(9, 0)); }
    QString ContentType() const override { return _contentType; }
    QString Extension() const override { return _extension; }
    QString FileType() const override { return _extension; }
    bool IsReadOnly() const override { return false; }

    // This and the other task-returning members throw when called. A test that passes therefore
    // shows that creating an item needs no file access.
    SharedTask<uint64_t> GetSize() override { return Unused<uint64_t>(); }
    SharedTask<QDateTime> GetDateModified() override { return Unused<QDateTime>(); }
    SharedTask<QDateTime> GetLastAccessed() override { return Unused<QDateTime>(); }
    SharedTask<Store::FilePropertiesImage> GetImageProperties() override { return Unused<Store::FilePropertiesImage>(); }
    SharedTask<void> SetReadOnlyProperty(bool) override { return Unused<void>(); }
    SharedTask<std::shared_ptr<Store::StreamContainer>> OpenRead() override { return Unused<std::shared_ptr<Store::StreamContainer>>(); }
    SharedTask<std::shared_ptr<Store::StreamContainer>> OpenWrite() override { return Unused<std::shared_ptr<Store::StreamContainer>>(); }
    SharedTask<QString> ReadText() override { return Unused<QString>(); }
    SharedTask<void> WriteText(QString) override { return Unused<void>(); }
    SharedTask<void> AppendText(QString) override { return Unused<void>(); }
    SharedTask<void> CopyFrom(std::shared_ptr<Store::ByteStream>) override { return Unused<void>(); }
    SharedTask<void> CopyFrom(std::shared_ptr<IFile>) override { return Unused<void>(); }
    SharedTask<void> CopyTo(std::shared_ptr<Store::ByteStream>) override { return Unused<void>(); }
    SharedTask<void> CopyTo(std::shared_ptr<IFile>, std::stop_token) override { return Unused<void>(); }
    SharedTask<void> Delete(bool) override { return Unused<void>(); }
    SharedTask<void> Rename(QString) override { return Unused<void>(); }

private:
    // One helper for all result types. It is no coroutine, so the exception leaves at the call,
    // even if the caller never awaits the task.
    template <typename T>
    static SharedTask<T> Unused()
    {
        throw Diagnostics::NotSupportedException(QStringLiteral("Not used by these tests."));
    }

    QString _contentType;
    QString _extension;
    QString _path;
};

TEST(UserItemTest, PdfDocumentsAreTheFilesTypedOrNamedAsPdf)
{
    struct Case { const char* contentType; const char* extension; bool isPdf; };
    // The first row is recognised by its content type alone, the second by its extension alone,
    // both in spite of upper case. The last row has neither and must not count as a PDF.
    const Case cases[] = {
        {"APPLICATION/PDF", ".txt", true},
        {"", ".PDF", true},
        {"application/pdf", ".pdf", true},
        {"image/png", ".png", false},
        {"application/vnd.openxmlformats-officedocument.wordprocessingml.document", ".docx", false},
        {nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        // The last row has null pointers, so the trace needs a text to stand in for them.
        SCOPED_TRACE(c.extension ? c.extension : "absent");
        // A null pointer becomes a null QString, which differs from the empty content type in the
        // second row.
        auto file = std::make_shared<TypedFile>(c.contentType ? QString::fromLatin1(c.contentType) : QString(),
                                                c.extension ? QString::fromLatin1(c.extension) : QString());
        EXPECT_EQ(UserFile::DetermineIsPdf(*file), c.isPdf);
        // The explicit pointer type selects the overload for files.
        auto item = UserItemBase::Create(std::shared_ptr<Store::IFile>(file));
        EXPECT_EQ(std::dynamic_pointer_cast<UserPdfFile>(item) != nullptr, c.isPdf);
        // Whatever is not a PDF becomes an image item, even the word-processing document and the
        // file with no type.
        EXPECT_EQ(std::dynamic_pointer_cast<UserImageFile>(item) != nullptr, !c.isPdf);
    }
}

TEST(UserItemTest, CreationCopiesTheFilesFactsAndSetsTheKeyOnlyWhereAsked)
{
    auto file = std::make_shared<TypedFile>(QStringLiteral("application/pdf"), QStringLiteral(".pdf"),
                                            QStringLiteral("/docs/Report.pdf"));
    // Goes through the general directory-item overload, which has to find out for itself that this
    // is a file.
    auto item = UserItemBase::Create(std::shared_ptr<Store::IDirectoryItem>(file));
    ASSERT_NE(std::dynamic_pointer_cast<UserPdfFile>(item), nullptr);
    // A QString can be empty without being null, so it takes both checks to show that this path
    // sets an empty key and does not leave it unset.
    EXPECT_FALSE(item->Key().isNull());
    EXPECT_TRUE(item->Key().isEmpty());
    EXPECT_EQ(item->Name(), QStringLiteral("Report.pdf"));
    EXPECT_EQ(item->Path(), QStringLiteral("/docs/Report.pdf"));
    EXPECT_EQ(item->ItemType(), Store::DirectoryItemType::File);
    EXPECT_EQ(std::static_pointer_cast<UserFile>(item)->Extension(), QStringLiteral(".pdf"));

    // Without a key argument the key stays null, in contrast to the item above.
    EXPECT_TRUE(UserPdfFile::Create(file)->Key().isNull());
    EXPECT_EQ(UserPdfFile::Create(file, QStringLiteral("token"))->Key(), QStringLiteral("token"));
    EXPECT_THROW(UserPdfFile::Create(nullptr), Diagnostics::ArgumentNullException);
}

class UserItemOnDiskTest : public Store::Testing::StorageTestFolder
{
};

TEST_F(UserItemOnDiskTest, ItemsAreEqualByStorageKindAndCanonicalPathWithLetterCaseKept)
{
    Put(WorkPath("Report.pdf"), "%PDF");
    // Differs from the first file only in letter case; on a case-sensitive file system both exist
    // side by side.
    Put(WorkPath("report.pdf"), "%PDF");
    // The folder must exist, because the path "sub/../Report.pdf" is resolved on disk.
    QDir().mkpath(WorkPath("sub"));
    auto make = [](const QString& path, Store::StorageType type) {
        return UserPdfFile::Create(std::make_shared<Store::FileWrapper>(path, type));
    };
    auto report = make(WorkPath("Report.pdf"), Store::StorageType::External);
    auto sameViaDots = make(WorkPath("sub/../Report.pdf"), Store::StorageType::External);
    auto otherCase = make(WorkPath("report.pdf"), Store::StorageType::External);
    auto otherKind = make(WorkPath("Report.pdf"), Store::StorageType::LocalState);

    EXPECT_TRUE(report->Equals(sameViaDots.get()));
    // Equal items must have equal hashes, or a hash container would not find one by the other.
    EXPECT_EQ(report->GetHashCode(), sameViaDots->GetHashCode());
    EXPECT_TRUE(*report == *sameViaDots);
    // Two different files on Linux.
    EXPECT_FALSE(report->Equals(otherCase.get()));
    // Same path but another storage kind, which is enough to make them different.
    EXPECT_FALSE(report->Equals(otherKind.get()));
    // The cast gives the null a type, so the call goes to the overload that takes an item.
    EXPECT_FALSE(report->Equals(static_cast<const UserItemBase*>(nullptr)));
    EXPECT_TRUE(report->Equals(Store::StorageType::External, WorkPath("Report.pdf")));

    auto image = std::make_shared<UserImageFile>();
    image->PopulateFrom(std::make_shared<Store::FileWrapper>(WorkPath("Report.pdf"), Store::StorageType::External));
    // Equals looks at storage kind and path and so ignores the item's class, while the operator
    // below also tells a PDF item from an image item for the same file.
    EXPECT_TRUE(report->Equals(image.get()));
    EXPECT_FALSE(*report == *image);
}

TEST_F(UserItemOnDiskTest, AFolderForwardsItsChangeCallbacks)
{
    auto folder = std::make_shared<Store::DirectoryWrapper>(Work(), Store::StorageType::TempState);
    auto item = UserItemBase::Create(std::shared_ptr<Store::IDirectory>(folder));
    EXPECT_EQ(item->StorageType(), Store::StorageType::TempState);
    EXPECT_EQ(item->ItemType(), Store::DirectoryItemType::Directory);
    EXPECT_TRUE(item->Key().isNull());
    // Watching is tied to the callbacks: the folder starts with the first one added and stops once
    // the last is removed. The cookie identifies which callback to remove.
    const auto cookie = item->AddChanged([] {});
    EXPECT_TRUE(folder->IsWatching());
    item->RemoveChanged(cookie);
    EXPECT_FALSE(folder->IsWatching());
}

TEST_F(UserItemOnDiskTest, CopiedFactsStayWhileForwardedOnesFollowTheFile)
{
    Put(WorkPath("Notes.pdf"), "12345");
    auto item = UserPdfFile::Create(std::make_shared<Store::FileWrapper>(WorkPath("Notes.pdf"), Store::StorageType::External));
    // Rewritten after the item was created, from 5 bytes to 10. A size copied at creation would
    // still be 5, so the 10 below shows that the item asks the file.
    Put(WorkPath("Notes.pdf"), "1234567890");
    EXPECT_EQ(WaitFor(item->GetSize()), 10u);
    EXPECT_EQ(item->Name(), QStringLiteral("Notes.pdf"));
}

} // namespace

} // namespace user_item_test
} // namespace Kestrova::Shared::Canvas::Model::Data::Storage
