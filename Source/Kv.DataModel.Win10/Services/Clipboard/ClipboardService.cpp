/*
 * Keeps the annotations and pages copied in the app in step with the desktop clipboard, and reads
 * text, images and PDF files back from it. The copy operations hold the _changes lock from start
 * to end, so their clears and writes do not mix. A clear or a file write stores a signal first,
 * then waits until SynchroniseWithClipboard completes it on the clipboard's change notice.
 * _ownWrite remembers what the app last left there, to tell a late notice from another program's
 * change. PDF files from outside are only counted at window activation and are imported when
 * GetPageListAsync asks for pages.
 */
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardService.h"

#include "Kv.DataModel.Win10/Services/Clipboard/ChangeSignal.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/Scratch/IDocScratch.h"
#include "Kv.Shared.Document/Data/DataMarkupBase.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/PagesDeleteArgs.h"
#include "Kv.Shared.Document/PagesImportArgs.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Services/Storage/StoragePaths.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <QBuffer>
#include <QCoroSignal>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QMimeData>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QUrl>

namespace Kestrova::Services {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::SeverityLevel;
using Shared::Services::Storage::FileWrapper;
using Shared::Services::Storage::StoragePaths;
using Shared::Services::Storage::StorageType;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Geometry::Enumerations::ImageFormat;

namespace {

// The local files on the clipboard, in its order.
QStringList LocalFiles(const QMimeData& data)
{
    QStringList files;
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        // Folders, and files deleted since they were copied, do not count.
        if (QFileInfo(path).isFile())
            files.push_back(path);
    }
    return files;
}

bool HasFiles(const QMimeData& data) { return data.hasUrls() && !LocalFiles(data).isEmpty(); }

// Gives the format name QImageWriter expects. A value outside the enumeration falls through the
// switch and throws; whether Qt can write the format is found out later, by canWrite in
// TryGetBitmap.
QByteArray EncoderOf(ImageFormat format)
{
    switch (format) {
    case ImageFormat::Bmp:
        return "bmp";
    case ImageFormat::Gif:
        return "gif";
    case ImageFormat::Jpeg:
        return "jpeg";
    case ImageFormat::JpegXR:
        return "jxr";
    case ImageFormat::Png:
        return "png";
    case ImageFormat::Tiff:
        return "tiff";
    }
    throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("format"));
}

// Writes a clipboard file whole or not at all; the name must stay in the folder.
void WriteClipboardFile(const QString& folder, const QString& name, const QByteArray& bytes)
{
    // Checked before the folder is made, so a refused name leaves nothing behind on disk.
    if (!StoragePaths::IsPlainName(name))
        throw Shared::Diagnostics::IOException(QStringLiteral("Not a file name: %1").arg(name));
    if (!QDir().mkpath(folder))
        throw Shared::Diagnostics::IOException(QStringLiteral("Unable to create the clipboard folder"));
    QSaveFile file(QDir(folder).filePath(name));
    // QSaveFile writes beside the target and puts the result in its place at commit. A throw
    // before that leaves an older file of the same name as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Shared::Diagnostics::IOException(QStringLiteral("Unable to write the clipboard file %1").arg(name));
}

// Copies a file into the folder under name, whole or not at all, replacing
// a file of that name.
void CopyClipboardFile(const QString& sourcePath, const QString& folder, const QString& name)
{
    if (!StoragePaths::IsPlainName(name))
        throw Shared::Diagnostics::IOException(QStringLiteral("Not a file name: %1").arg(name));
    if (!QDir().mkpath(folder))
        throw Shared::Diagnostics::IOException(QStringLiteral("Unable to create the clipboard folder"));
    QFile input(sourcePath);
    if (!input.open(QIODevice::ReadOnly))
        throw Shared::Diagnostics::IOException(QStringLiteral("Unable to read %1").arg(sourcePath));
    QSaveFile output(QDir(folder).filePath(name));
    if (!output.open(QIODevice::WriteOnly))
        throw Shared::Diagnostics::IOException(QStringLiteral("Unable to write the clipboard file %1").arg(name));
    // Pieces of 1 MiB keep a large document from being held in memory whole.
    constexpr qint64 chunk = 1 << 20;
    while (!input.atEnd()) {
        const QByteArray bytes = input.read(chunk);
        // An empty read can be the end of the file or a failure, and only the error state tells
        // them apart. Without this a failing read would write nothing and go round again.
        if (bytes.isEmpty() && input.error() != QFileDevice::NoError)
            throw Shared::Diagnostics::IOException(QStringLiteral("Unable to read %1").arg(sourcePath));
        if (output.write(bytes) != bytes.size())
            throw Shared::Diagnostics::IOException(QStringLiteral("Unable to write the clipboard file %1").arg(name));
    }
    if (!output.commit())
        throw Shared::Diagnostics::IOException(QStringLiteral("Unable to write the clipboard file %1").arg(name));
}

// Throws for a null file as well as for one of another kind, since the cast gives null in both
// cases.
QString PathOf(const std::shared_ptr<Shared::Services::Storage::IFile>& file)
{
    const auto* wrapper = dynamic_cast<const FileWrapper*>(file.get());
    if (!wrapper)
        throw Shared::Diagnostics::IOException(QStringLiteral("The file is not on this computer"));
    return wrapper->Path();
}

// A name in the folder not taken yet: "name.pdf", then "name (2).pdf" and on.
QString FreeName(const QString& folder, const QString& base)
{
    QString name = base + QStringLiteral(".pdf");
    // With "a.pdf" and "a (2).pdf" in the folder, n goes from 2 to 3 and the result is "a
    // (3).pdf".
    for (int n = 2; QFileInfo::exists(QDir(folder).filePath(name)); ++n)
        name = QStringLiteral("%1 (%2).pdf").arg(base).arg(n);
    return name;
}

// The file's own name when the folder has none of it yet, else "name (2).ext"
// and on: a copy never replaces a file an open document may still read.
QString FreeFileName(const QString& folder, const QString& name)
{
    const QDir directory(folder);
    if (!QFileInfo::exists(directory.filePath(name)))
        return name;
    const QFileInfo info(name);
    // Only the last extension is split off: "report.v1.pdf" gives "report.v1" and ".pdf", so the
    // copy becomes "report.v1 (2).pdf".
    const QString base = info.completeBaseName();
    // The dot belongs to the suffix, so a name without an extension gets no stray one: "notes"
    // becomes "notes (2)".
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString free;
    for (int n = 2;; ++n) {
        free = QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix);
        if (!QFileInfo::exists(directory.filePath(free)))
            return free;
    }
}

// Page numbers start at 1: a document of three pages gives 1, 2, 3, and one without pages an empty
// list.
QList<uint32_t> AllPages(const ClipboardService::ContextDoc& contextDoc)
{
    QList<uint32_t> pages;
    const uint32_t count = contextDoc.PageCount().Value();
    for (uint32_t page = 1; page <= count; ++page)
        pages.push_back(page);
    return pages;
}

// Importing and deleting pages needs the concrete document, not its view interface. A null
// document or another implementation throws here, before its members are used.
std::shared_ptr<ClipboardService::ContextDoc>
AsContextDoc(const std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IContextDocForView>& document)
{
    auto contextDoc = std::dynamic_pointer_cast<ClipboardService::ContextDoc>(document);
    if (!contextDoc)
        throw Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("Expected contextDoc to be an instance of ContextDoc"));
    return contextDoc;
}

// Copies pages in front of the target's own, off the UI thread.
ClipboardService::SharedTask<void> ImportInFront(std::shared_ptr<ClipboardService::ContextDoc> target,
                                                 QList<uint32_t> pages,
                                                 std::shared_ptr<Shared::Document::IDocument> source)
{
    // What follows runs on a pool thread. The parameters are taken by value, so the coroutine's
    // own frame keeps both documents alive until the import is done.
    co_await Shared::Types::Async::ResumeOnThreadPool();
    target->DataEditor().ImportPages(Shared::Document::PagesImportArgs(1, 1, std::move(pages), std::move(source)));
}

// A combined document may start with blank pages (a PDF kit makes no empty
// document); the imports went in front of them, so they are the last ones.
ClipboardService::SharedTask<void> DropBlankPages(std::shared_ptr<ClipboardService::ContextDoc> combined,
                                                  uint32_t blankPages)
{
    // The document's own count: the context's view of it follows later.
    const auto document = combined->Document();
    const uint32_t count = document ? document->PageCount() : 0;
    // When nothing was imported the blank pages stay, as deleting them would leave a document
    // without pages.
    if (blankPages == 0 || count <= blankPages)
        co_return;
    QList<uint32_t> pages;
    // With 5 pages of which 2 are blank, the loop starts at 5 - 2 + 1 = 4 and collects 4 and 5.
    // The check above keeps the subtraction from wrapping below zero.
    for (uint32_t page = count - blankPages + 1; page <= count; ++page)
        pages.push_back(page);
    co_await Shared::Types::Async::ResumeOnThreadPool();
    const Shared::Document::PagesDeleteArgs deletion(std::move(pages));
    combined->DataEditor().DeletePages(&deletion);
}

// The strings are taken by value because the copy outlives the expression that started it. A
// failure surfaces where the task is awaited.
ClipboardService::SharedTask<void> CopyOffThread(QString sourcePath, QString folder, QString name)
{
    co_await Shared::Types::Async::ResumeOnThreadPool();
    CopyClipboardFile(sourcePath, folder, name);
}

// The change lock in a task the clipboard's QCoro tasks can await; the lock
// is given back when the last copy of the result goes.
ClipboardService::SharedTask<std::shared_ptr<Shared::Types::Async::AsyncLock<>::Releaser>>
TakeChangeLock(Shared::Types::Async::AsyncLock<>& lock)
{
    auto held = co_await lock.Lock();
    co_return std::make_shared<Shared::Types::Async::AsyncLock<>::Releaser>(std::move(held));
}

// Null entries are skipped, which lets the destructor pass its two members whether or not they
// were ever set.
void DisposeAll(const QList<std::shared_ptr<ClipboardService::ContextDoc>>& contextDocs)
{
    for (const auto& contextDoc : contextDocs) {
        if (contextDoc)
            contextDoc->Dispose();
    }
}

} // namespace

// Sorts the caller's list in place and writes neighbours as runs: 5, 1, 2, 3 gives "1-3,5". An
// empty list throws, as it would leave the file name without pages.
QString ClipboardService::PageNumberText(QList<uint32_t>& pageNumbers)
{
    if (pageNumbers.isEmpty())
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("No pages to copy"), QStringLiteral("pageNumbers"));
    std::sort(pageNumbers.begin(), pageNumbers.end());
    // Equal numbers are no run: each is written.
    const QList<uint32_t>& pages = pageNumbers;
    QStringList runs;
    for (qsizetype i = 0; i < pages.size();) {
        qsizetype end = i;
        // The run grows only while the next number is exactly one higher. For 2, 2, 3 the first 2
        // stands alone and the second starts a run, giving "2,2-3".
        while (end + 1 < pages.size() && pages[end + 1] == pages[end] + 1)
            ++end;
        // Two neighbours are already a run: 4 and 5 give "4-5".
        runs.push_back(end > i ? QStringLiteral("%1-%2").arg(pages[i]).arg(pages[end]) : QString::number(pages[i]));
        // Continues behind the run just written, so end + 1 is the first number not yet covered.
        i = end + 1;
    }
    return runs.join(QLatin1Char(','));
}

// Takes the numbers by value because PageNumberText sorts them: the caller's order, which the
// import uses, stays untouched. "Report.pdf" with 3, 1, 2 gives "Report copy (pages 1-3).pdf".
QString ClipboardService::PagesFileName(const QString& displayName, QList<uint32_t> pageNumbers)
{
    const QString text = PageNumberText(pageNumbers);
    QString base = displayName;
    // Chopped so that the extension does not end up in the middle of the new name.
    if (base.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        base.chop(4);
    // A display name is the user's text: nothing in it may leave the folder.
    for (QChar& c : base) {
        // Replaced rather than removed, so "a/b" becomes "a_b" and the parts of the name stay
        // apart.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    QString name = base + QStringLiteral(" copy (pages ") + text + QStringLiteral(").pdf");
    // Whatever is still no plain name gives way to a fixed one, because WriteClipboardFile throws
    // on such a name and the copy would fail.
    if (!StoragePaths::IsPlainName(name))
        name = QStringLiteral("Document copy (pages ") + text + QStringLiteral(").pdf");
    return name;
}

const QStringList& ClipboardService::SupportedImageFileTypes()
{
    // The entries carry their dot, and TryGetImages puts one in front of a file's suffix before it
    // looks the suffix up here.
    static const QStringList types{QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".png"),
                                   QStringLiteral(".tiff"), QStringLiteral(".tif")};
    return types;
}

// The facade is required. The renderer may be empty, in which case a copy of annotations leaves no
// picture on the desktop clipboard.
ClipboardService::ClipboardService(QString clipboardFilesFolder,
                                   const Shared::Types::Framework::Event<>& windowActivated,
                                   MarkupPictureRenderer renderer, std::shared_ptr<IClipboardFacade> facade)
    : _clipboardFilesFolder(std::move(clipboardFilesFolder)), _renderer(std::move(renderer)),
      _clipboardFacade(std::move(facade))
{
    Guard::IsNotNull(_clipboardFacade, "facade");
    _windowConnection = windowActivated.Subscribe([this] { OnWindowActivated(); });
    // Notices of the app's own writes arrive this way too, and they are what ends the waits in
    // ClearInternal and CopyFileToClipboard.
    _facadeConnection = _clipboardFacade->ClipboardChangedExternally.Subscribe([this] { SynchroniseWithClipboard(); });
}

ClipboardService::~ClipboardService()
{
    // The documents made here are scratch documents nobody else closes.
    DisposeAll({_copiedContextDoc, _importedContextDoc});
}

// _ownWrite has three states: unset when the clipboard's content is not known to be the app's, an
// empty list after a clear, and a list with the path after a file was put there.
bool ClipboardService::HoldsOwnWrite() const
{
    if (!_ownWrite)
        return false;
    const QMimeData* data = _clipboardFacade->GetContent();
    if (_ownWrite->isEmpty())
        return !data || data->formats().isEmpty();
    // LocalFiles leaves out files that are gone, so a written file deleted since then no longer
    // counts as the app's content.
    return data && LocalFiles(*data) == *_ownWrite;
}

void ClipboardService::SynchroniseWithClipboard()
{
    // A notice of the app's own write that comes after its wait gave up must
    // not wipe the copied annotations: while nothing waits and the clipboard
    // still holds what the app put there, it is that late notice. Anything
    // else there is another program's.
    const bool own = HoldsOwnWrite();
    if (_elementList && !_tcsClearClipboard && !_tcsCopyFileToClipboard && own)
        return;
    // Forgotten as soon as something else is there, so later notices are not measured against a
    // write that has been replaced.
    if (!own)
        _ownWrite.reset();
    // This also runs for the notice an app's own copy is waiting on. That is why the copy methods
    // set the element list and the item type after their wait: set earlier, they would be wiped
    // here.
    _elementList.reset();
    _lastestClipboardItemType = ClipboardItemType::ExternalElement;
    _isExternalClipboardContentChanged = true;
    // The signals are completed last, because they let the waiting copy go on and set its own
    // state, which must not be overwritten from here.
    if (_tcsClearClipboard)
        _tcsClearClipboard->Complete();
    if (_tcsCopyFileToClipboard)
        _tcsCopyFileToClipboard->Complete();
}

void ClipboardService::OnWindowActivated()
{
    // The flag is raised by the app's own writes as well. After such a copy the type is Element or
    // Page, so the search for files is skipped.
    if (_isExternalClipboardContentChanged && _lastestClipboardItemType == ClipboardItemType::ExternalElement)
        CheckIfNewPdfFileIsCopiedFromExternal();
    // Cleared whatever was found, so returning to the window again without a new change does not
    // search the clipboard a second time.
    _isExternalClipboardContentChanged = false;
}

void ClipboardService::CheckIfNewPdfFileIsCopiedFromExternal()
{
    try {
        // Files are only counted here, not opened; ImportClipboardFiles reads the clipboard again
        // when the pages are wanted. With no PDF among them, or after a failure, the type stays
        // ExternalElement.
        _copiedDocumentCount = static_cast<int>(GetPdfStorageFileFromClipboard().size());
        if (_copiedDocumentCount > 0)
            _lastestClipboardItemType = ClipboardItemType::Document;
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Failed to import pages from Windows Clipboard"));
    }
}

QStringList ClipboardService::GetPdfStorageFileFromClipboard() const
{
    const QMimeData* data = _clipboardFacade->GetContent();
    if (!data || !data->hasUrls())
        return {};
    static const QMimeDatabase mimeTypes;
    QStringList pdfs;
    for (const QString& path : LocalFiles(*data)) {
        // The type is judged by the file's content, so a PDF under another extension is found.
        const bool byType = mimeTypes.mimeTypeForFile(path, QMimeDatabase::MatchContent)
                                .name()
                                .compare(QLatin1String("application/pdf"), Qt::CaseInsensitive) == 0;
        // The name alone is enough too. A damaged file whose content is not recognised still
        // reaches the import, which can then report it as corrupt.
        const bool byName = path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
        if (byType || byName)
            pdfs.push_back(path);
    }
    return pdfs;
}

void ClipboardService::SynchroniseClipboardState(ClipboardItemType type)
{
    switch (type) {
    case ClipboardItemType::None:
    case ClipboardItemType::Element:
    case ClipboardItemType::ExternalElement:
        _lastestClipboardItemType = type;
        break;
    case ClipboardItemType::Page:
        // Page is a request, not a fact: it holds only while there are copied pages. Otherwise the
        // type falls back to the copied elements, and to None when there are none of those either.
        if (_pageList && !_pageList->CopiedPages().isEmpty()) {
            _lastestClipboardItemType = ClipboardItemType::Page;
            _copiedDocumentCount = 0;
        } else if (_elementList && !_elementList->CopyElements().isEmpty()) {
            _lastestClipboardItemType = ClipboardItemType::Element;
        } else {
            _lastestClipboardItemType = ClipboardItemType::None;
        }
        break;
    case ClipboardItemType::Document:
        // Documents take the place of pages copied earlier, so the old list goes, and with it the
        // document it was imported from.
        ReleasePageList();
        _lastestClipboardItemType = ClipboardItemType::Document;
        break;
    }
}

QCoro::Task<bool> ClipboardService::WaitForChange(std::shared_ptr<Detail::ChangeSignal> signal)
{
    // The signal fires only once. If it was completed before the wait began, waiting for it would
    // last until the time limit.
    if (signal->IsCompleted())
        co_return true;
    // The result is empty when ChangeWaitLimit passes first. The shared pointer in this
    // coroutine's frame keeps the signal alive meanwhile, even when the member has been reset.
    const auto result = co_await qCoro(signal.get(), &Detail::ChangeSignal::Completed, ChangeWaitLimit);
    co_return result.has_value() || signal->IsCompleted();
}

// Callers hold the change lock. A failure is logged and not passed on, so the copy that comes
// after the clear still takes place.
QCoro::Task<void> ClipboardService::ClearInternal()
{
    try {
        // An empty clipboard cleared tells nobody: a desktop reports only a
        // change, and waiting for one would hold up the copy behind it.
        const QMimeData* before = _clipboardFacade->GetContent();
        // Has to be asked before the clear, after which the clipboard is empty in either case.
        const bool wasEmpty = !before || before->formats().isEmpty();
        auto signal = std::make_shared<Detail::ChangeSignal>();
        // Stored before the clear, so that the notice finds a signal to complete.
        _tcsClearClipboard = signal;
        _clipboardFacade->Clear();
        // An empty list, unlike an unset one, records that the app itself left the clipboard
        // empty.
        _ownWrite = QStringList();
        if (!wasEmpty && !co_await WaitForChange(signal))
            Logger::Write(SeverityLevel::Warning, QStringLiteral("The clipboard reported no change after a clear"));
        // Only the signal made here is taken back; one stored by somebody else in the meantime
        // stays.
        if (_tcsClearClipboard == signal)
            _tcsClearClipboard.reset();
        _elementList.reset();
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Failed to clear clipboard"));
    }
}

// Drops the copied elements at once and without the lock, so callers see the change immediately.
// The picture on the desktop clipboard is cleared later, and the event is raised again after that.
void ClipboardService::ClearElements()
{
    if (!_elementList)
        return;
    _elementList.reset();
    // Only then is the desktop clipboard's picture the elements' own.
    if (_lastestClipboardItemType == ClipboardItemType::Element) {
        // Must be set before the task below starts, because ClearElementsPicture goes on only when
        // it finds None.
        _lastestClipboardItemType = ClipboardItemType::None;
        FireAndForget(ClearElementsPicture(), QStringLiteral("Failed to clear clipboard"));
    }
    ClipboardContentsChanged.Raise(this);
}

QCoro::Task<void> ClipboardService::ClearElementsPicture()
{
    auto taking = TakeChangeLock(_changes);
    const auto changing = co_await std::move(taking);
    // A copy or an outside change made meanwhile owns the clipboard now.
    if (_elementList || _lastestClipboardItemType != ClipboardItemType::None)
        co_return;
    co_await ClearInternal();
    ClipboardContentsChanged.Raise(this);
}

QCoro::Task<void> ClipboardService::Clear()
{
    auto taking = TakeChangeLock(_changes);
    // Held until the coroutine ends, past the event. A copy started by one of its handlers
    // therefore waits until this call is finished.
    const auto changing = co_await std::move(taking);
    co_await ClearInternal();
    ClipboardContentsChanged.Raise(this);
}

// Callers hold the change lock. With hardCopy the content is first written to the clipboard folder
// as fileName, which is the name another program sees on pasting. Without it the file goes on the
// clipboard as it is, and fileName plays no part.
QCoro::Task<void> ClipboardService::CopyFileToClipboard(std::shared_ptr<IFile> file, QString fileName, bool hardCopy)
{
    auto signal = std::make_shared<Detail::ChangeSignal>();
    // In place before the clipboard is written, since SynchroniseWithClipboard can complete only a
    // signal it finds.
    _tcsCopyFileToClipboard = signal;
    std::shared_ptr<IFile> onClipboard = file;
    if (hardCopy) {
        // The null cases are caught together below: a null file, one that is no FileWrapper, and
        // one that cannot be opened all throw before anything is written.
        const auto* source = dynamic_cast<const FileWrapper*>(file.get());
        QFile input(source ? source->Path() : QString());
        if (!source || !input.open(QIODevice::ReadOnly))
            throw Shared::Diagnostics::IOException(QStringLiteral("Unable to read the file to copy"));
        WriteClipboardFile(_clipboardFilesFolder, fileName, input.readAll());
        onClipboard = std::make_shared<FileWrapper>(QDir(_clipboardFilesFolder).filePath(fileName), StorageType::TempState);
    }
    // Nothing put on the clipboard means no notification to wait for.
    if (_clipboardFacade->SetContent(onClipboard)) {
        // Recorded before the wait. If the notice comes only after the time limit, HoldsOwnWrite
        // can still recognise it.
        if (const auto* put = dynamic_cast<const FileWrapper*>(onClipboard.get()))
            _ownWrite = QStringList{put->Path()};
        if (!co_await WaitForChange(signal))
            Logger::Write(SeverityLevel::Warning, QStringLiteral("The clipboard reported no change after a file copy"));
    }
    if (_tcsCopyFileToClipboard == signal)
        _tcsCopyFileToClipboard.reset();
}

QCoro::Task<void>
ClipboardService::ExportElementsAsImageToExternalClipboard(QList<std::shared_ptr<DataPageElementBase>> elements)
{
    QList<std::shared_ptr<Shared::Document::Data::DataMarkupBase>> markups;
    std::vector<Shared::Types::Geometry::Rectangle2D> bounds;
    for (const auto& element : elements) {
        // Elements of other kinds are left out of the picture but remain in the copied list, which
        // the caller fills from the same elements.
        if (auto markup = std::dynamic_pointer_cast<Shared::Document::Data::DataMarkupBase>(element)) {
            bounds.push_back(markup->Bounds());
            markups.push_back(std::move(markup));
        }
    }
    // No markup, no picture: nothing goes on the clipboard, and nothing is waited for.
    if (markups.isEmpty() || !_renderer)
        co_return;
    // The union of the bounds frames the picture, so it covers the markups and not the whole page.
    const QByteArray png = _renderer(markups, Shared::Types::Geometry::Rectangle2D::FromUnion(bounds), 2.0);
    if (png.isEmpty())
        co_return;
    // The name is fixed, so a new picture replaces that of the previous copy and they do not pile
    // up in the folder.
    const QString name = QString::fromLatin1(AnnotationPictureName);
    WriteClipboardFile(_clipboardFilesFolder, name, png);
    // The file already lies in the clipboard folder, hence no hard copy.
    co_await CopyFileToClipboard(
        std::make_shared<FileWrapper>(QDir(_clipboardFilesFolder).filePath(name), StorageType::TempState), name, false);
}

QCoro::Task<void> ClipboardService::ClearAndSetElementsToCutAsync(QList<std::shared_ptr<DataPageElementBase>> copyElements,
                                                                  QList<std::shared_ptr<IDocumentElement>> cutElements,
                                                                  std::shared_ptr<IContextDocForView> originDoc)
{
    auto taking = TakeChangeLock(_changes);
    const auto changing = co_await std::move(taking);
    // Cleared first, so that when no picture can be made the clipboard does not keep content from
    // before this copy.
    co_await ClearInternal();
    co_await ExportElementsAsImageToExternalClipboard(copyElements);
    // Only now, after the waits: the notices of the clear and of the picture reset the element
    // list and set the type to ExternalElement. The export above got its own copy of copyElements,
    // which is moved from here.
    _elementList.emplace(std::move(copyElements), std::move(cutElements), std::move(originDoc));
    _lastestClipboardItemType = ClipboardItemType::Element;
    ClipboardContentsChanged.Raise(this);
}

// Returns before the copy is complete; ClipboardContentsChanged is raised when the elements are in
// place.
void ClipboardService::ClearAndSetElementsToCut(QList<std::shared_ptr<DataPageElementBase>> copyElements,
                                                QList<std::shared_ptr<IDocumentElement>> cutElements,
                                                std::shared_ptr<IContextDocForView> originDoc)
{
    FireAndForget(ClearAndSetElementsToCutAsync(std::move(copyElements), std::move(cutElements), std::move(originDoc)),
                  QStringLiteral("Failed to copy annotations to the clipboard"));
}

void ClipboardService::ClearAndSetElements(QList<std::shared_ptr<DataPageElementBase>> elements)
{
    // No cut elements and no origin document make this a plain copy.
    ClearAndSetElementsToCut(std::move(elements), {}, nullptr);
}

void ClipboardService::ClearAndSetElement(std::shared_ptr<DataPageElementBase> element)
{
    ClearAndSetElements({std::move(element)});
}

void ClipboardService::ClearAndSetElementToCut(std::shared_ptr<DataPageElementBase> copyElement,
                                               std::shared_ptr<IDocumentElement> cutElement,
                                               std::shared_ptr<IContextDocForView> originDoc)
{
    ClearAndSetElementsToCut({std::move(copyElement)}, {std::move(cutElement)}, std::move(originDoc));
}

QCoro::Task<void> ClipboardService::ClearAndSetTextAsync(QString text)
{
    auto taking = TakeChangeLock(_changes);
    const auto changing = co_await std::move(taking);
    co_await ClearInternal();
    _clipboardFacade->SetContent(text);
    // Text is not a list of files, so _ownWrite cannot describe it. The notice that follows is
    // then treated like an outside change and leaves the type at ExternalElement.
    _ownWrite.reset();
    ClipboardContentsChanged.Raise(this);
}

void ClipboardService::ClearAndSetText(QString text)
{
    FireAndForget(ClearAndSetTextAsync(std::move(text)), QStringLiteral("Failed to copy text to the clipboard"));
}

void ClipboardService::ReleasePageList()
{
    // The list goes before the document its pages come from is disposed. The exchange empties the
    // member first, so the document is not disposed a second time. The document in
    // _copiedContextDoc is not touched here; the next copy of pages replaces it.
    _pageList.reset();
    if (auto imported = std::exchange(_importedContextDoc, nullptr))
        imported->Dispose();
}

ClipboardService::SharedTask<std::shared_ptr<ClipboardService::ContextDoc>>
ClipboardService::GetCopiedContextDoc(std::shared_ptr<IClipboardDocuments> documents)
{
    // One combined document is kept at a time: that of the previous copy is closed before the new
    // one is made.
    if (auto previous = std::exchange(_copiedContextDoc, nullptr))
        previous->Dispose();
    auto creating = documents->CreateCombinedDocument();
    auto combined = co_await std::move(creating);
    if (!combined)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("No document for the copied pages"));
    _copiedContextDoc = combined;
    const auto document = combined->Document();
    // Counted before the first import, as the blank pages cannot be told from the others
    // afterwards. A document that starts with 1 and receives 3 has 4 pages, and DropBlankPages
    // then deletes page 4.
    _copiedBlankPages = document ? document->PageCount() : 0;
    co_return combined;
}

ClipboardService::SharedTask<std::shared_ptr<ClipboardService::ContextDoc>>
ClipboardService::GetLocalFileContextDoc(std::shared_ptr<IClipboardDocuments> documents,
                                         std::shared_ptr<ContextDoc> contextDoc)
{
    // A local document is returned as it is. Callers compare the result with what they passed in,
    // to know whether they have a temporary copy to dispose.
    if (!contextDoc->IsOnline())
        co_return contextDoc;
    // A cloud document's pages come from a local copy of its scratch file.
    const auto scratch = contextDoc->Scratch();
    if (!scratch)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The document has no scratch copy"));
    // The copy goes in the temporary folder itself, under a free name, and
    // opens under the document's plain name.
    QString base = contextDoc->DisplayName();
    // A display name that ends in the extension gets no second one.
    if (base.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        base.chop(4);
    // A name that cannot be a file name gives way to a fixed one, since CopyClipboardFile would
    // refuse it.
    if (!StoragePaths::IsPlainName(base + QStringLiteral(".pdf")))
        base = QStringLiteral("Document");
    const QString plainName = base + QStringLiteral(".pdf");
    // absolutePath gives the folder that contains the last part of the path: "/tmp/app/clip" leads
    // to "/tmp/app".
    const QString temporaryFolder = QFileInfo(_clipboardFilesFolder).absolutePath();
    // The name on disk may differ from the document's: when "Report.pdf" is taken the copy is
    // "Report (2).pdf", yet it opens as "Report.pdf".
    const QString name = FreeName(temporaryFolder, base);
    auto copying = CopyOffThread(PathOf(scratch->ScratchFile()), temporaryFolder, name);
    co_await std::move(copying);
    auto opening = documents->OpenTemporaryDocument(
        std::make_shared<FileWrapper>(QDir(temporaryFolder).filePath(name), StorageType::TempState), plainName);
    auto local = co_await std::move(opening);
    if (!local)
        throw Shared::Diagnostics::IOException(QStringLiteral("The local copy did not open"));
    co_return local;
}

void ClipboardService::SetClipboardPagesList(const std::shared_ptr<ContextDoc>& contextDoc)
{
    auto pages = contextDoc->GetPages();
    if (!pages)
        return;
    // The new list is in place before the event is raised, so a handler that asks for the pages
    // gets these.
    _pageList.emplace(std::move(*pages), contextDoc);
    ClipboardPagesChanged.Raise(this);
}

// Gathers the pages in a new combined document, keeps its page list for pasting within the app,
// and puts a file of it on the desktop clipboard for other programs. A null or foreign document is
// refused before the lock is taken.
ClipboardService::SharedTask<void> ClipboardService::ClearAndSetPages(std::shared_ptr<IClipboardDocuments> documents,
                                                                      QList<uint32_t> pageNumbers,
                                                                      std::shared_ptr<IContextDocForView> document)
{
    Guard::IsNotNull(documents, "documents");
    // Refused before anything is made: no combined document, no clipboard file.
    if (pageNumbers.isEmpty())
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("No pages to copy"), QStringLiteral("pageNumbers"));
    const auto contextDoc = AsContextDoc(document);
    // Passes a copy of the numbers, so the import below still has them in the order they were
    // given.
    const QString fileName = PagesFileName(contextDoc->DisplayName(), pageNumbers);
    auto changing = co_await _changes.Lock();
    auto localising = GetLocalFileContextDoc(documents, contextDoc);
    const auto source = co_await std::move(localising);
    // The failure is kept until the temporary copy has been disposed, so both outcomes take the
    // same way through the cleanup.
    std::exception_ptr failure;
    try {
        auto combining = GetCopiedContextDoc(documents);
        const auto combined = co_await std::move(combining);
        auto importing = ImportInFront(combined, pageNumbers, source->Document());
        co_await std::move(importing);
        // Has to come after the import: until then the blank pages are the only ones the document
        // has.
        auto trimming = DropBlankPages(combined, _copiedBlankPages);
        co_await std::move(trimming);
        SetClipboardPagesList(combined);
        // The file on the clipboard is the scratch copy once it holds the pages.
        auto writing = combined->WaitForScratchWrites();
        co_await std::move(writing);
        const auto scratch = combined->Scratch();
        if (!scratch)
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The copied pages have no file"));
        // A hard copy, because the combined document is disposed at the next copy of pages, while
        // the clipboard should go on offering a file, and under the readable name.
        auto copying = CopyFileToClipboard(scratch->ScratchFile(), fileName, true);
        co_await std::move(copying);
        // Set after the wait, because the notice of the file copy has just turned the type into
        // ExternalElement.
        SynchroniseClipboardState(ClipboardItemType::Page);
    } catch (...) {
        failure = std::current_exception();
    }
    // A local copy of a cloud document has served its purpose.
    if (source != contextDoc)
        source->Dispose();
    if (failure)
        std::rethrow_exception(failure);
}

// Gathers whole documents in one combined document and fills the page list from it; no file goes
// on the desktop clipboard. The lock is held across the whole loop, so no other copy can replace
// the combined document between two imports.
ClipboardService::SharedTask<void>
ClipboardService::ClearAndSetDocuments(std::shared_ptr<IClipboardDocuments> documents,
                                       QList<std::shared_ptr<IContextDocForView>> contextDocs)
{
    Guard::IsNotNull(documents, "documents");
    auto changing = co_await _changes.Lock();
    auto combining = GetCopiedContextDoc(documents);
    const auto combined = co_await std::move(combining);
    for (const auto& document : contextDocs) {
        const auto contextDoc = AsContextDoc(document);
        auto localising = GetLocalFileContextDoc(documents, contextDoc);
        const auto source = co_await std::move(localising);
        std::exception_ptr failure;
        try {
            // The page numbers come from the document passed in, the pages themselves from its
            // local copy, if one was needed.
            auto importing = ImportInFront(combined, AllPages(*contextDoc), source->Document());
            co_await std::move(importing);
        } catch (...) {
            // Kept so that the temporary copy below is disposed before the failure ends the loop.
            failure = std::current_exception();
        }
        if (source != contextDoc)
            source->Dispose();
        if (failure)
            std::rethrow_exception(failure);
    }
    // Done once, after the last import; the blank pages are still the final ones then, as the
    // imports went in front of them.
    auto trimming = DropBlankPages(combined, _copiedBlankPages);
    co_await std::move(trimming);
    SetClipboardPagesList(combined);
}

ClipboardService::SharedTask<ClipboardService::ClipboardError>
ClipboardService::ImportClipboardFiles(std::shared_ptr<IClipboardDocuments> documents)
{
    // Declared outside the try block so that the documents opened before a failure can be disposed
    // at the end.
    QList<std::shared_ptr<ContextDoc>> opened;
    try {
        for (const QString& path : GetPdfStorageFileFromClipboard()) {
            // Two files of one name, or one still open from an earlier paste,
            // each get their own copy; the document keeps the file's name.
            const QString name = QFileInfo(path).fileName();
            const QString copyName = FreeFileName(_clipboardFilesFolder, name);
            // Awaited before the next name is chosen, so the search for a free name sees this
            // file: two files called "a.pdf" from different folders become "a.pdf" and "a
            // (2).pdf".
            auto copying = CopyOffThread(path, _clipboardFilesFolder, copyName);
            co_await std::move(copying);
            auto opening = documents->OpenTemporaryDocument(
                std::make_shared<FileWrapper>(QDir(_clipboardFilesFolder).filePath(copyName), StorageType::TempState),
                name);
            auto contextDoc = co_await std::move(opening);
            if (!contextDoc)
                throw Shared::Diagnostics::IOException(QStringLiteral("A copied file did not open"));
            opened.push_back(std::move(contextDoc));
        }
        // The files may have gone since they were counted. The throw leads to the handler below
        // and comes back as Unknown.
        if (opened.isEmpty())
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("No PDF files on the clipboard"));
        const auto isCorrupt = [](const auto& contextDoc) { return contextDoc->IsCorrupt(); };
        const auto isLocked = [](const auto& contextDoc) { return contextDoc->IsPasswordProtected(); };
        // Nothing is kept of an import that cannot be used.
        if (std::any_of(opened.begin(), opened.end(), isCorrupt)) {
            // One unusable file rejects the whole import. Corrupt files are looked for first, so
            // that error wins when another file is locked.
            DisposeAll(opened);
            co_return ClipboardError::CorruptedDocument;
        }
        if (std::any_of(opened.begin(), opened.end(), isLocked)) {
            DisposeAll(opened);
            co_return ClipboardError::PasswordProtectedDocument;
        }
        // The first document becomes the target: it takes in the pages of the others, which are
        // disposed one by one once their pages are copied.
        const auto first = opened.front();
        while (opened.size() > 1) {
            const auto next = opened.takeAt(1);
            auto importing = ImportInFront(first, AllPages(*next), next->Document());
            co_await std::move(importing);
            next->Dispose();
        }
        // From here on the document belongs to _importedContextDoc. Left in the list, it would be
        // disposed by the cleanup after the handler if a later step threw.
        opened.clear();
        // Must come before the assignment: it disposes whatever _importedContextDoc holds, which
        // would otherwise be the new document itself.
        ReleasePageList();
        _importedContextDoc = first;
        SetClipboardPagesList(first);
        // With the type at Page, the next GetPageListAsync hands out this list and does not import
        // the files again.
        SynchroniseClipboardState(ClipboardItemType::Page);
        co_return ClipboardError::None;
    } catch (...) {
        Logger::WithException(std::current_exception(), true)
            .AsInformation(QStringLiteral("fail to import documents to clipboard"))
            .Write();
    }
    // Reached only after a failure, since the other ways out have returned by now.
    DisposeAll(opened);
    co_return ClipboardError::Unknown;
}

ClipboardService::SharedTask<ClipboardService::PageListResult>
ClipboardService::GetPageListAsync(std::shared_ptr<IClipboardDocuments> documents)
{
    Guard::IsNotNull(documents, "documents");
    PageListResult result;
    // Only files from outside need an import. If it fails the type stays Document and the next
    // call tries again; a page list held from before is then returned along with the error.
    if (_lastestClipboardItemType == ClipboardItemType::Document) {
        auto importing = ImportClipboardFiles(documents);
        result.Error = co_await std::move(importing);
    }
    if (_pageList)
        result.Pages = std::make_shared<const ClipboardPageList>(*_pageList);
    co_return result;
}

// PDF files waiting on the clipboard are not included until they have been imported.
int ClipboardService::GetPastablePagesCount() const
{
    return _pageList ? static_cast<int>(_pageList->CopiedPages().size()) : 0;
}

bool ClipboardService::GetIsPasteablePages() const { return _pageList && !_pageList->CopiedPages().isEmpty(); }

bool ClipboardService::GetIsPasteableElements() const
{
    // The app's own elements decide first; without them, text, an existing local file or an image
    // on the desktop clipboard is enough.
    if (_elementList && !_elementList->CopyElements().isEmpty())
        return true;
    const QMimeData* data = _clipboardFacade->GetContent();
    return data && (data->hasText() || HasFiles(*data) || data->hasImage());
}

QString ClipboardService::TryGetText() const
{
    try {
        const QMimeData* data = _clipboardFacade->GetContent();
        // Qt reports copied files as text too; only real plain text counts, or
        // the picture a copy of annotations leaves would paste back as its path.
        if (!data || !data->hasFormat(QStringLiteral("text/plain")))
            return QString();
        const QString text = data->text();
        // Text of nothing but white space counts as none. Other text is returned untrimmed, with
        // its leading and trailing spaces.
        return text.trimmed().isEmpty() ? QString() : text;
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Failed to read text from Windows Clipboard"));
        return QString();
    }
}

QList<std::shared_ptr<ClipboardService::IFile>> ClipboardService::TryGetImages() const
{
    QList<std::shared_ptr<IFile>> images;
    try {
        const QMimeData* data = _clipboardFacade->GetContent();
        if (!data || !data->hasUrls())
            return images;
        for (const QString& path : LocalFiles(*data)) {
            // The part behind the last dot, without the dot: "scan.v2.png" gives "png", looked up
            // as ".png".
            const QString suffix = QFileInfo(path).suffix();
            if (!suffix.isEmpty() && SupportedImageFileTypes().contains(QLatin1Char('.') + suffix, Qt::CaseSensitive))
                images.push_back(std::make_shared<FileWrapper>(path, StorageType::External));
        }
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Failed to read images from Windows Clipboard"));
    }
    // After a failure this still returns the images found up to then.
    return images;
}

// Has three outcomes: an empty ClipboardBitmap when there is no image, nullopt when reading or
// encoding failed, and otherwise the encoded bytes with the size in pixels.
std::optional<ClipboardBitmap> ClipboardService::TryGetBitmap(ImageFormat format) const
{
    try {
        const QMimeData* data = _clipboardFacade->GetContent();
        if (!data || !data->hasImage())
            return ClipboardBitmap{};
        // The cast gives a null image when the data is not one Qt can convert, which is treated as
        // a failure and not as an empty clipboard.
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (image.isNull())
            throw Shared::Diagnostics::IOException(QStringLiteral("The clipboard's image cannot be decoded"));
        const QByteArray encoder = EncoderOf(format);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, encoder);
        // canWrite is false when Qt has no encoder for the format, as some depend on the installed
        // image plugins. The throw ends in the handler below, which logs it.
        if (!writer.canWrite() || !writer.write(image))
            throw Shared::Diagnostics::IOException(
                QStringLiteral("No %1 encoder: %2").arg(QString::fromLatin1(encoder), writer.errorString()));
        return ClipboardBitmap{bytes, static_cast<uint32_t>(image.width()), static_cast<uint32_t>(image.height())};
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Failed to read bitmap from Windows Clipboard"));
        return std::nullopt;
    }
}

} // namespace Kestrova::Services
