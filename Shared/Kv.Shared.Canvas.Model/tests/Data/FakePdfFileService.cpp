/*
 * Stands in for the PDF service by reading a file's bytes, parsing them as a FakePdf and returning
 * a FileDocument over the result. Each opened document is recorded under a lock, so that tests can
 * look at it or count the opens. Operations the tests have no use for throw, and the online
 * factory counts each request before refusing it.
 */
#include "Data/FakePdfFileService.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"

namespace Kestrova::Shared::Canvas::Model::Testing {

using Diagnostics::NotSupportedException;
using Shared::Services::Storage::ByteStream;
using Types::Async::SharedTask;

namespace {

// The noreturn mark lets functions that must return a value end in this call without a return
// statement.
[[noreturn]] void Unused()
{
    throw NotSupportedException(QStringLiteral("Not used by these tests."));
}

} // namespace

std::shared_ptr<Shared::Document::IDocument> FakePdfFileService::Open(const QByteArray&)
{
    Unused();
}

// Reads through the file's own CopyTo, so an error there leaves this coroutine before anything is
// parsed or recorded. The bool is ignored.
SharedTask<std::shared_ptr<Shared::Document::IDocument>> FakePdfFileService::Open(std::shared_ptr<IFile> source, bool)
{
    auto memory = ByteStream::FromBytes();
    auto reading = source->CopyTo(memory);
    co_await std::move(reading);
    memory->Seek(0);
    const auto parsed = FakePdf::Parse(memory->ReadAll());
    // Bytes that can't be parsed don't make Open throw. They give an empty FakePdf marked corrupt,
    // while parsed content keeps its own corrupt mark.
    FakePdf content = parsed.value_or(FakePdf{});
    content.corrupt = content.corrupt || !parsed;
    auto document = FileDocument::Open(source, content);
    // The hook runs before the document is recorded and outside the lock, so it may call OpenCount
    // or LastOpened and won't see this document yet. If it throws, the document is never recorded.
    if (onOpen)
        onOpen(*document);
    {
        // Opens may finish on different threads, hence the lock around the list.
        std::lock_guard lock(_mutex);
        _opened.append(document);
    }
    co_return document;
}

// Null before the first open. With overlapping opens this is the one recorded last, not the one
// started last.
std::shared_ptr<FileDocument> FakePdfFileService::LastOpened() const
{
    std::lock_guard lock(_mutex);
    return _opened.isEmpty() ? nullptr : _opened.back();
}

// Counts recorded documents, including corrupt ones.
int FakePdfFileService::OpenCount() const
{
    std::lock_guard lock(_mutex);
    return static_cast<int>(_opened.size());
}

// None of these stubs is a coroutine, so the exception leaves the call itself and not a returned
// task.
SharedTask<void> FakePdfFileService::CreateThumbnails(std::shared_ptr<IFile>, int, QList<Dimensions>, ThumbnailTarget) { Unused(); }
SharedTask<void> FakePdfFileService::CreatePdfFromImage(std::shared_ptr<IFile>, QString, QString, int, std::shared_ptr<IFile>) { Unused(); }
SharedTask<void> FakePdfFileService::CreatePdfFromOfficeDocument(std::shared_ptr<IFile>, QString, QString, std::shared_ptr<IFile>) { Unused(); }
SharedTask<void> FakePdfFileService::CreatePdf(std::shared_ptr<IFile>, QString, QString, int, Shared::Document::PaperSize, ColorComponents) { Unused(); }
SharedTask<void> FakePdfFileService::CreatePdf(std::shared_ptr<IFile>, QString, QString, int, Shared::Document::PaperSize,
                                               Shared::Document::Enumerations::PageOverlayMode, ColorComponents) { Unused(); }
SharedTask<void> FakePdfFileService::CreateTemplatePdf(std::shared_ptr<IFile>, QString, QString, Shared::Document::PaperSize,
                                                       std::shared_ptr<IPage>, bool) { Unused(); }
SharedTask<void> FakePdfFileService::BuildDocument(std::shared_ptr<IFile>, QString, QString, Shared::Document::BuildDocumentsData,
                                                   std::stop_token, std::function<void(double)>) { Unused(); }
SharedTask<std::shared_ptr<Shared::Document::Objects::IDocumentObject>> FakePdfFileService::OpenAsSnapshot(std::shared_ptr<IFile>) { Unused(); }
SharedTask<void> FakePdfFileService::SaveSnapshotAsDocument(std::shared_ptr<IFile>, std::shared_ptr<Shared::Document::Data::DataSnapshot>) { Unused(); }
SharedTask<std::shared_ptr<Shared::Document::ImageContent>>
FakePdfFileService::CreateSnapshotImage(std::shared_ptr<Shared::Document::Data::DataSnapshot>, double) { Unused(); }

SharedTask<std::shared_ptr<Shared::Document::IDocument>>
RefusingOnlineDocumentFactory::CreateOnlineDocument(QString, std::shared_ptr<Shared::Document::IDocument>, QString)
{
    // Counted before the throw, so a test can tell that an online document was asked for even
    // though none was given.
    ++calls;
    throw Diagnostics::InvalidOperationException(QStringLiteral("User must be logged in to access an online document"));
    // Not reached, but co_return makes this function a coroutine, so the exception goes into the
    // task and appears when it is awaited.
    co_return nullptr;
}

} // namespace Kestrova::Shared::Canvas::Model::Testing
