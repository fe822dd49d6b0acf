/*
 * Exercises FileWrapper on real files: properties, text, streams, copies, deletion and renaming.
 * Make writes a file and wraps it, WaitFor runs a task to its end, and Content reads the bytes
 * back from disk without going through the wrapper. Two helper classes supply what a real folder
 * can't: a source that breaks off and an IFile of another class. An open reader holds back a
 * writer on the same file until its container is disposed, so the tests dispose containers before
 * they wait for a write.
 */
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/StorageTestFolder.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/FileNotFoundException.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Diagnostics/UnauthorizedAccessException.h"

#include "Kv.Shared.Types/Async/OperationCanceledException.h"

#include "KvTesting/SharedTaskWait.h"

#include <QImage>

namespace Kestrova::Shared::Services::Storage {
namespace file_wrapper_test {

namespace {

using namespace Kestrova::Shared::Diagnostics;
using Kestrova::Testing::WaitFor;
using Testing::StorageTestFolder;

// Serves some bytes, then fails: a source that breaks part-way.
class FailingDevice : public QIODevice
{
public:
    // Opens itself, so that a ByteStream built on it can read at once.
    explicit FailingDevice(QByteArray bytes) : _bytes(std::move(bytes)) { open(QIODevice::ReadOnly); }
    // A sequential device has no size to ask for and can't be sought, so a copier learns of the
    // failure just by reading up to it.
    bool isSequential() const override { return true; }

protected:
    // Hands out at most max bytes from where the last call stopped. With 10000 bytes and a max of
    // 4096 the calls give 4096, 4096 and 1808; the next one returns -1, which QIODevice treats as
    // a failed read. An empty array fails on the first call.
    qint64 readData(char* data, qint64 max) override
    {
        if (_served >= _bytes.size())
            return -1;
        const qint64 count = std::min<qint64>(max, _bytes.size() - _served);
        memcpy(data, _bytes.constData() + _served, size_t(count));
        _served += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray _bytes;
    // Bytes handed out so far, from 0 up to the size of _bytes; also the offset of the next read.
    qint64 _served = 0;
};

// An IFile that is not a FileWrapper: it forwards to one.
class ForeignFile final : public IFile
{
public:
    explicit ForeignFile(std::shared_ptr<FileWrapper> inner) : _inner(std::move(inner)) {}
    // The return type is qualified because the member function of the same name hides the enum
    // inside this class.
    Storage::StorageType StorageType() const override { return _inner->StorageType(); }
    DirectoryItemType ItemType() const override { return _inner->ItemType(); }
    QString Name() const override { return _inner->Name(); }
    QString Path() const override { return _inner->Path(); }
    QDateTime DateCreated() const override { return _inner->DateCreated(); }
    QString ContentType() const override { return _inner->ContentType(); }
    QString Extension() const override { return _inner->Extension(); }
    QString FileType() const override { return _inner->FileType(); }
    bool IsReadOnly() const override { return _inner->IsReadOnly(); }
    Types::Async::SharedTask<uint64_t> GetSize() override { return _inner->GetSize(); }
    Types::Async::SharedTask<QDateTime> GetDateModified() override { return _inner->GetDateModified(); }
    Types::Async::SharedTask<QDateTime> GetLastAccessed() override { return _inner->GetLastAccessed(); }
    Types::Async::SharedTask<FilePropertiesImage> GetImageProperties() override { return _inner->GetImageProperties(); }
    Types::Async::SharedTask<void> SetReadOnlyProperty(bool v) override { return _inner->SetReadOnlyProperty(v); }
    Types::Async::SharedTask<std::shared_ptr<StreamContainer>> OpenRead() override { return _inner->OpenRead(); }
    Types::Async::SharedTask<std::shared_ptr<StreamContainer>> OpenWrite() override { return _inner->OpenWrite(); }
    Types::Async::SharedTask<QString> ReadText() override { return _inner->ReadText(); }
    Types::Async::SharedTask<void> WriteText(QString t) override { return _inner->WriteText(t); }
    Types::Async::SharedTask<void> AppendText(QString t) override { return _inner->AppendText(t); }
    Types::Async::SharedTask<void> CopyFrom(std::shared_ptr<ByteStream> s) override { return _inner->CopyFrom(s); }
    Types::Async::SharedTask<void> CopyFrom(std::shared_ptr<IFile> s) override { return _inner->CopyFrom(s); }
    Types::Async::SharedTask<void> CopyTo(std::shared_ptr<ByteStream> d) override { return _inner->CopyTo(d); }
    // The stop token is passed on, so a cancel reaches the inner file as well.
    Types::Async::SharedTask<void> CopyTo(std::shared_ptr<IFile> d, std::stop_token s) override { return _inner->CopyTo(d, s); }
    Types::Async::SharedTask<void> Delete(bool p) override { return _inner->Delete(p); }
    Types::Async::SharedTask<void> Rename(QString n) override { return _inner->Rename(n); }

private:
    // A member and not a base class: a dynamic cast of a ForeignFile to FileWrapper gives null, so
    // code that tells wrappers apart that way has to treat it as any other IFile.
    std::shared_ptr<FileWrapper> _inner;
};

class FileWrapperTest : public StorageTestFolder
{
protected:
    // Writes the file first and then wraps it, so the returned wrapper refers to a file that
    // exists. Tests that need a missing file construct the FileWrapper themselves.
    std::shared_ptr<FileWrapper> Make(const QString& name, const QByteArray& content)
    {
        Put(WorkPath(name), content);
        return std::make_shared<FileWrapper>(WorkPath(name), StorageType::LocalState);
    }
};

TEST_F(FileWrapperTest, ReportsItsProperties)
{
    auto file = Make("notes.txt", "hello");
    EXPECT_EQ(file->Name(), "notes.txt");
    EXPECT_EQ(file->Path(), WorkPath("notes.txt"));
    EXPECT_EQ(file->Extension(), ".txt");
    EXPECT_EQ(file->ContentType(), "text/plain");
    EXPECT_FALSE(file->FileType().isEmpty());
    EXPECT_EQ(file->StorageType(), StorageType::LocalState);
    EXPECT_EQ(file->ItemType(), DirectoryItemType::File);
    EXPECT_TRUE(file->DateCreated().isValid());
    EXPECT_EQ(file->ToString(), "Kestrova.Shared.Services.Storage.FileWrapper (notes.txt)");
    EXPECT_EQ(WaitFor(file->GetSize()), 5u);
    EXPECT_TRUE(WaitFor(file->GetDateModified()).isValid());
    // ZeroDate is the answer for a file that can't be read, so a real date has to differ from it.
    EXPECT_NE(WaitFor(file->GetDateModified()), FileWrapper::ZeroDate());
}

TEST_F(FileWrapperTest, SizeAndDatesOfAnUnreadableFileAreNeutral)
{
    // A wrapper can be made for a path where nothing exists. Its size and dates then answer 0 and
    // ZeroDate without throwing, unlike ReadText, which raises FileNotFoundException.
    auto file = std::make_shared<FileWrapper>(WorkPath("missing.bin"), StorageType::External);
    EXPECT_EQ(WaitFor(file->GetSize()), 0u);
    EXPECT_EQ(WaitFor(file->GetDateModified()), FileWrapper::ZeroDate());
    EXPECT_EQ(WaitFor(file->GetLastAccessed()), FileWrapper::ZeroDate());
}

// Regression: a stream closed after its file object was gone released a
// lock freed with that object.
TEST_F(FileWrapperTest, AStreamOutlivesTheFileObjectItWasOpenedFrom)
{
    for (const bool write : {false, true}) {
        auto file = Make(write ? "w.bin" : "r.bin", "hello");
        auto container = WaitFor(write ? file->OpenWrite() : file->OpenRead());
        ASSERT_NE(container, nullptr);
        // Drops the test's reference while the container is still open, so that Dispose below runs
        // after it.
        file.reset();
        container->Dispose();
        // Writing the file anew and reading it through a second wrapper shows that the path is
        // still usable after the late Dispose.
        EXPECT_EQ(WaitFor(Make(write ? "w.bin" : "r.bin", "again")->ReadText()), "again");
    }
}

TEST_F(FileWrapperTest, WriteTextReplacesTheWholeContent)
{
    auto file = Make("a.txt", "a much longer old content");
    // Shorter than the old text, so a write that forgot to cut the file would leave a visible
    // tail. The last letter becomes the two UTF-8 bytes C3 A4.
    WaitFor(file->WriteText(QStringLiteral("short ä")));
    EXPECT_EQ(Content(file->Path()), QByteArray("short \xC3\xA4"));
    // A null text empties the file here, whereas AppendText does nothing with it.
    WaitFor(file->WriteText(QString()));
    EXPECT_EQ(Content(file->Path()), QByteArray());
    // No helper file from the writing may stay behind in the folder.
    EXPECT_EQ(QDir(Work()).entryList(QDir::Files), QStringList{"a.txt"});
}

TEST_F(FileWrapperTest, WriteTextKeepsThePermissions)
{
    auto file = Make("a.txt", "old");
    QFile::setPermissions(file->Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    WaitFor(file->WriteText("new"));
    // The mask keeps the owner, group and other bits and drops the 0x0700 ones, with which Qt
    // reports the rights of the current user. Read and write for the owner may come back as
    // 0x6600; masked, it is 0x6000, the value expected.
    EXPECT_EQ(QFile::permissions(file->Path()) & QFileDevice::Permissions::fromInt(0x7077), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(FileWrapperTest, ReadTextDetectsByteOrderMarks)
{
    // The literal is split because a hex escape takes in all hex digits that follow it, and a, b
    // and c are such digits.
    EXPECT_EQ(WaitFor(Make("a.txt", "\xEF\xBB\xBF" "abc")->ReadText()), "abc");
    // The length is given because the text holds zero bytes, at which a plain C string would end.
    // The six bytes are the UTF-16 little-endian mark FF FE and then 61 00 and 62 00, read as
    // "ab".
    EXPECT_EQ(WaitFor(Make("b.txt", QByteArray("\xFF\xFE" "a\0b\0", 6))->ReadText()), "ab");
    // With no mark the bytes are read as UTF-8. A lone FF is not valid there and becomes the
    // replacement character instead of an exception.
    EXPECT_EQ(WaitFor(Make("c.txt", "a\xFF")->ReadText()), QStringLiteral("a\uFFFD"));
    auto missing = std::make_shared<FileWrapper>(WorkPath("none.txt"), StorageType::External);
    EXPECT_THROW(WaitFor(missing->ReadText()), FileNotFoundException);
}

TEST_F(FileWrapperTest, AppendTextAddsAndAnEmptyTextTouchesNothing)
{
    auto file = Make("log.txt", "one");
    WaitFor(file->AppendText(" two"));
    EXPECT_EQ(Content(file->Path()), "one two");

    auto absent = std::make_shared<FileWrapper>(WorkPath("absent.txt"), StorageType::External);
    // Both the null and the empty text are tried, and neither may create the missing file.
    WaitFor(absent->AppendText(QString()));
    WaitFor(absent->AppendText(""));
    EXPECT_FALSE(QFileInfo::exists(absent->Path()));
}

TEST_F(FileWrapperTest, CopyFromAStreamThatFailsPartWayLeavesTheOldFile)
{
    auto file = Make("settings.json", "{\"old\":true}");
    // The source gives 10000 good bytes before it fails, so the copy is well under way when the
    // error comes.
    auto source = std::make_shared<ByteStream>(std::make_unique<FailingDevice>(QByteArray(10000, 'x')));
    EXPECT_THROW(WaitFor(file->CopyFrom(source)), IOException);
    // The old content must survive whole, so new bytes may not show in the destination before the
    // source has been read to its end. The listing below also rules out a leftover partial file.
    EXPECT_EQ(Content(file->Path()), "{\"old\":true}");
    EXPECT_EQ(QDir(Work()).entryList(QDir::Files), QStringList{"settings.json"});
}

TEST_F(FileWrapperTest, CopyFromAStreamReplacesAndCopiesFromThePosition)
{
    auto file = Make("a.bin", "0123456789");
    auto source = ByteStream::FromBytes("xxabc");
    // Copying starts at the stream's position: the two x are skipped, three bytes are copied, and
    // the stream is left at 5 without being rewound.
    source->Seek(2);
    WaitFor(file->CopyFrom(source));
    EXPECT_EQ(Content(file->Path()), "abc");
    EXPECT_EQ(source->Position(), 5);
}

TEST_F(FileWrapperTest, OpenWriteWritesInPlaceAndDisposingFlushes)
{
    auto file = Make("a.bin", "0123456789");
    {
        auto container = WaitFor(file->OpenWrite());
        ASSERT_TRUE(container->Item()->CanSeek());
        EXPECT_EQ(container->Item()->Position(), 0);
        // Two bytes overwrite the first two of ten and the other eight stay. OpenWrite doesn't
        // empty the file, so whoever writes less than before has to cut the rest.
        container->Item()->Write(QByteArray("ab"));
        // The content is checked after Dispose, since written bytes may sit in a buffer until
        // then.
        container->Dispose();
    }
    EXPECT_EQ(Content(file->Path()), "ab23456789");

    auto reader = WaitFor(file->OpenRead());
    EXPECT_EQ(reader->Item()->ReadAll(), "ab23456789");
    EXPECT_FALSE(reader->Item()->CanWrite());
    reader->Dispose();
}

TEST_F(FileWrapperTest, OpenWriteRefusesAReadOnlyFile)
{
    auto file = Make("locked.pdf", "%PDF");
    WaitFor(file->SetReadOnlyProperty(true));
    EXPECT_TRUE(file->IsReadOnly());
    // Set a second time to show that the call stores the given value and doesn't toggle it.
    WaitFor(file->SetReadOnlyProperty(true));
    EXPECT_TRUE(file->IsReadOnly());
    try {
        WaitFor(file->OpenWrite());
        // FAIL ends the test, so a successful open can't pass unnoticed.
        FAIL();
    } catch (const UnauthorizedAccessException& error) {
        EXPECT_EQ(error.Message(), "'locked.pdf' is read-only.");
    }
    // Replacing the content from a stream respects the read-only state just as opening for writing
    // does.
    EXPECT_THROW(WaitFor(file->CopyFrom(ByteStream::FromBytes("x"))), UnauthorizedAccessException);
    WaitFor(file->SetReadOnlyProperty(false));
    EXPECT_FALSE(file->IsReadOnly());
}

TEST_F(FileWrapperTest, ALockedWriterWaitsForTheOpenReader)
{
    auto file = Make("a.txt", "old");
    auto reader = WaitFor(file->OpenRead());
    auto writing = file->WriteText("new");   // queued behind the reader
    EXPECT_EQ(reader->Item()->ReadAll(), "old");
    // The reader has to be disposed before the wait below: the write is queued behind it, and
    // waiting first would block the test for good.
    reader->Dispose();
    WaitFor(std::move(writing));
    EXPECT_EQ(Content(file->Path()), "new");
}

TEST_F(FileWrapperTest, CopiesBetweenFilesCarryTheWholeContent)
{
    auto source = Make("source.pdf", "%PDF-1.7 body");
    // The target holds 34 bytes and the source 13, so a copy that left the old tail in place would
    // show.
    auto target = Make("target.pdf", "an older and longer target content");
    WaitFor(source->CopyTo(std::shared_ptr<IFile>(target), {}));
    EXPECT_EQ(Content(target->Path()), "%PDF-1.7 body");

    auto back = Make("back.pdf", "");
    WaitFor(back->CopyFrom(std::shared_ptr<IFile>(source)));
    EXPECT_EQ(Content(back->Path()), "%PDF-1.7 body");

    // The same copy is run in both directions with an IFile that is not a wrapper, which must give
    // the same bytes.
    auto foreign = std::make_shared<ForeignFile>(Make("foreign.pdf", "old old old old"));
    WaitFor(source->CopyTo(std::shared_ptr<IFile>(foreign), {}));
    EXPECT_EQ(Content(foreign->Path()), "%PDF-1.7 body");
    auto fromForeign = Make("from-foreign.pdf", "x");
    WaitFor(fromForeign->CopyFrom(std::shared_ptr<IFile>(foreign)));
    EXPECT_EQ(Content(fromForeign->Path()), "%PDF-1.7 body");

    auto sink = ByteStream::FromBytes("> ");
    // The copy is written at the stream's position, so moving past the two bytes keeps the "> " in
    // front. Afterwards the position is at the end, and ReadAll would find nothing without the
    // Seek back to 0.
    sink->Seek(2);
    WaitFor(source->CopyTo(sink));
    sink->Seek(0);
    EXPECT_EQ(sink->ReadAll(), "> %PDF-1.7 body");
}

TEST_F(FileWrapperTest, CopyFromAnEmptySourceAlwaysEmptiesTheDestination)
{
    // A copy loop that just writes the chunks it reads writes nothing for an empty source. The
    // seven old bytes disappear only if the destination is also cut.
    auto empty = Make("empty.bin", "");
    auto wrapper = Make("w.bin", "content");
    auto foreign = std::make_shared<ForeignFile>(Make("f.bin", "content"));
    WaitFor(empty->CopyTo(std::shared_ptr<IFile>(wrapper), {}));
    WaitFor(empty->CopyTo(std::shared_ptr<IFile>(foreign), {}));
    EXPECT_EQ(Content(wrapper->Path()), "");
    EXPECT_EQ(Content(foreign->Path()), "");
}

TEST_F(FileWrapperTest, CopyToAForeignFileStopsWhenCanceled)
{
    auto source = Make("source.bin", QByteArray(20000, 's'));
    auto foreign = std::make_shared<ForeignFile>(Make("f.bin", "keep"));
    std::stop_source stop;
    // The stop is requested before the copy begins, so the outcome doesn't depend on timing.
    stop.request_stop();
    EXPECT_THROW(WaitFor(source->CopyTo(std::shared_ptr<IFile>(foreign), stop.get_token())),
                 Types::Async::OperationCanceledException);
    // The lock of the destination is released: it can be written again.
    WaitFor(foreign->WriteText("after"));
    EXPECT_EQ(Content(foreign->Path()), "after");
}

TEST_F(FileWrapperTest, CopyBetweenWrappersIsExactAndACancelLeavesTheDestination)
{
    // More than one chunk of the kernel copy, with a tail.
    QByteArray bytes(9 * 1024 * 1024 + 7, '\0');
    // The pattern repeats after 251 bytes, a prime, so it doesn't line up with chunks whose size
    // is a power of two. A chunk that is lost, doubled or misplaced therefore changes the content.
    // For example, byte 1 is 31 and byte 9 is 279 % 251 = 28.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 31 % 251);
    auto source = Make("source.bin", bytes);
    auto copy = Make("copy.bin", "old");
    WaitFor(source->CopyTo(std::shared_ptr<IFile>(copy), {}));
    EXPECT_EQ(Content(copy->Path()), bytes);

    auto kept = Make("kept.bin", "keep");
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(WaitFor(source->CopyTo(std::shared_ptr<IFile>(kept), stop.get_token())),
                 Types::Async::OperationCanceledException);
    // Between two wrappers a canceled copy leaves the old content intact. The test with a foreign
    // destination checks just that the file can be written again.
    EXPECT_EQ(Content(kept->Path()), "keep");
    // The same destination then takes a full copy, so the cancel has left no lock on it.
    WaitFor(kept->CopyFrom(std::shared_ptr<IFile>(source)));
    EXPECT_EQ(Content(kept->Path()), bytes);
}

TEST_F(FileWrapperTest, AWorkingCopyIsWholeAndCarriesTheSourcesModificationTime)
{
    QByteArray bytes(9 * 1024 * 1024 + 7, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 31 % 251);
    auto source = Make("source.pdf", bytes);
    // Three days back, so the time of the copying itself can't be mistaken for the source's time.
    const QDateTime sourceTime = QDateTime::currentDateTimeUtc().addDays(-3);
    {
        // The block closes the file before the copies start.
        QFile file(source->Path());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(sourceTime, QFileDevice::FileModificationTime));
    }
    struct Case { const char* name; std::shared_ptr<IFile> destination; bool takesTheTime; };
    // These three files and the source exist before the loop runs, which makes the four files
    // counted after it. The foreign file keeps its own time: none of the methods it implements can
    // set a modification time.
    const Case cases[] = {
        {"an older copy", Make("older.pdf", "an older and longer copy of it"), true},
        {"an empty placeholder", Make("placeholder.pdf", ""), true},
        {"a file that is not a wrapper", std::make_shared<ForeignFile>(Make("foreign.pdf", "old")), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WaitFor(source->CopyToWorkingCopy(c.destination, {}));
        EXPECT_EQ(Content(c.destination->Path()), bytes);
        // Compares two truth values, so the test also fails if the foreign file unexpectedly takes
        // over the source's time.
        EXPECT_EQ(QFileInfo(c.destination->Path()).lastModified().toUTC() == sourceTime, c.takesTheTime);
        // ForeignFile doesn't override Sync, so for it this runs the version it inherits from
        // IFile.
        WaitFor(c.destination->Sync());
    }
    // Nothing but the copies themselves is left in the folder.
    EXPECT_EQ(QDir(Work()).entryList(QDir::Files).size(), 4);

    auto kept = Make("kept.pdf", "keep");
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(WaitFor(source->CopyToWorkingCopy(std::shared_ptr<IFile>(kept), stop.get_token())),
                 Types::Async::OperationCanceledException);
    EXPECT_EQ(Content(kept->Path()), "keep");
    // The four files from before and kept.pdf: the canceled copy left no partial file.
    EXPECT_EQ(QDir(Work()).entryList(QDir::Files).size(), 5);
}

TEST_F(FileWrapperTest, DeleteMovesToTheTrashUnlessPermanent)
{
    auto trashed = Make("old.pdf", "x");
    // Without an argument the file goes to the trash; passing true removes it for good.
    WaitFor(trashed->Delete());
    EXPECT_FALSE(QFileInfo::exists(trashed->Path()));
    EXPECT_EQ(Content(TrashPath("old.pdf")), "x");

    auto removed = Make("gone.pdf", "y");
    WaitFor(removed->Delete(true));
    EXPECT_FALSE(QFileInfo::exists(removed->Path()));
    EXPECT_FALSE(QFileInfo::exists(TrashPath("gone.pdf")));
    // A wrapper whose file is gone throws here, while DirectoryWrapper::Delete answers false for a
    // missing name.
    EXPECT_THROW(WaitFor(removed->Delete(true)), FileNotFoundException);
}

TEST_F(FileWrapperTest, RenameKeepsTheWrapperOnTheFile)
{
    auto file = Make("a.txt", "x");
    Put(WorkPath("taken.txt"), "t");
    WaitFor(file->Rename("b.txt"));
    EXPECT_EQ(file->Name(), "b.txt");
    EXPECT_EQ(Content(WorkPath("b.txt")), "x");
    // A plain POSIX rename silently replaces a file of the new name. Here it must fail, and
    // taken.txt keeps its content.
    EXPECT_THROW(WaitFor(file->Rename("taken.txt")), IOException);
    // The new name may not contain a path, so a rename can't move the file to another folder.
    EXPECT_THROW(WaitFor(file->Rename("../c.txt")), ArgumentException);
    EXPECT_EQ(Content(WorkPath("taken.txt")), "t");
}

TEST_F(FileWrapperTest, ImagePropertiesGiveTheSize)
{
    // Width and height differ, so swapping them would be noticed.
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(WorkPath("photo.png")));
    auto file = std::make_shared<FileWrapper>(WorkPath("photo.png"), StorageType::External);
    const auto properties = WaitFor(file->GetImageProperties());
    EXPECT_EQ(properties.Width, 30u);
    EXPECT_EQ(properties.Height, 20u);
    EXPECT_FALSE(properties.DateTaken.has_value());
    EXPECT_EQ(file->ContentType(), "image/png");

    // Exif orientations run from 1 to 8. The values 0 and 9 lie just outside and map to
    // Unspecified, so a damaged tag does no harm.
    EXPECT_EQ(FileWrapper::MapPhotoOrientation(6), PhotoOrientation::Rotate270);
    EXPECT_EQ(FileWrapper::MapPhotoOrientation(0), PhotoOrientation::Unspecified);
    EXPECT_EQ(FileWrapper::MapPhotoOrientation(9), PhotoOrientation::Unspecified);
}

} // namespace

} // namespace file_wrapper_test
} // namespace Kestrova::Shared::Services::Storage
