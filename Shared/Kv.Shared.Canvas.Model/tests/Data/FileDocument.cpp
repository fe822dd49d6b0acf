/*
 * Turns a small text format into documents and back again. Parse reads the text into a FakePdf,
 * Open builds an in-memory document from it, and Save writes the current state over the file
 * through Bytes. Saving and rendering are split in two: a plain method does its bookkeeping at the
 * call, then starts a coroutine that holds a shared pointer to the document. The atomic saving and
 * disposed flags link these steps when they overlap.
 */
#include "Data/FileDocument.h"

#include "KvTesting/Document/MemoryKinds.h"

#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"

#include <QStringList>

namespace Kestrova::Shared::Canvas::Model::Testing {

using Shared::Services::Storage::ByteStream;
using Types::Async::SharedTask;

// Two pages, title A and revision 3 give the lines "%PDF-fake", "pages=2", "title=A" and "rev=3",
// each ended by a line feed. The password and corrupt lines are written only when set, and Parse
// falls back to the defaults without them.
QByteArray FakePdf::Bytes() const
{
    QStringList lines{QStringLiteral("%PDF-fake"), QStringLiteral("pages=%1").arg(pages),
                      QStringLiteral("title=%1").arg(title), QStringLiteral("rev=%1").arg(revision)};
    if (!password.isEmpty())
        lines.append(QStringLiteral("password=%1").arg(password));
    if (corrupt)
        lines.append(QStringLiteral("corrupt"));
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

// Needs the marker as the first non-empty line, matched exactly. Unknown keys are skipped, a
// repeated key takes its last value, and a missing key keeps its default: the marker alone gives
// one page titled "Untitled".
std::optional<FakePdf> FakePdf::Parse(const QByteArray& bytes)
{
    // Skipping empty parts drops the piece after the final line feed, which would otherwise count
    // as a line.
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty() || lines.front() != QLatin1String("%PDF-fake"))
        return std::nullopt;
    FakePdf pdf;
    for (const QString& line : lines.mid(1)) {
        const QString key = line.section(QLatin1Char('='), 0, 0);
        // Takes all that follows the first equals sign, so "title=a=b" gives "a=b". For "corrupt",
        // which has no sign, the key is the whole line and the value is empty.
        const QString value = line.section(QLatin1Char('='), 1);
        // A number that cannot be read becomes 0, so "pages=x" gives a document without pages.
        if (key == QLatin1String("pages"))
            pdf.pages = value.toInt();
        else if (key == QLatin1String("title"))
            pdf.title = value;
        else if (key == QLatin1String("rev"))
            pdf.revision = value.toULongLong();
        else if (key == QLatin1String("password"))
            pdf.password = value;
        else if (key == QLatin1String("corrupt"))
            pdf.corrupt = true;
    }
    return pdf;
}

std::shared_ptr<FileDocument> FileDocument::Open(Ptr<Shared::Services::Storage::IFile> file, const FakePdf& content)
{
    // The constructor is private, which rules out make_shared. The shared_ptr must own the object
    // from the start, because Save and RenderThumbnail call shared_from_this.
    Ptr<FileDocument> document(new FileDocument());
    QList<Types::Geometry::Rectangle2D> pages;
    for (int i = 0; i < content.pages; ++i)
        pages.append(Types::Geometry::Rectangle2D(0, 0, 612, 792));
    document->_inner = Kestrova::Testing::Document::MemoryDocument::Create(pages);
    document->_inner->SetTitle(content.title);
    // The annotation is placed on page 1, so a document with no pages gets none. Its fixed id lets
    // a test find it again.
    if (content.pages > 0) {
        auto seeded = Kestrova::Testing::Document::CreateMemoryAnnotation(Shared::Document::Annotations::AnnotationType::Rectangle);
        seeded->SetBounds(Types::Geometry::Rectangle2D(10, 10, 20, 20));
        seeded->SetId(QStringLiteral("seed"));
        document->_inner->Seed(1, seeded);
    }
    document->_file = std::move(file);
    document->_content = content;
    // The handlers capture a weak pointer. The document owns the inner document and the
    // connections, so a strong capture would close a cycle and keep the document alive for good.
    std::weak_ptr<FileDocument> weak = document;
    auto& inner = *document->_inner;
    auto& c = document->_forwarding;
    c.push_back(inner.DocModified.Subscribe([weak] {
        if (auto self = weak.lock())
            self->DocModified.Raise();
    }));
    c.push_back(inner.DocLayoutModified.Subscribe([weak] {
        if (auto self = weak.lock())
            self->DocLayoutModified.Raise();
    }));
    c.push_back(inner.AnnotationsChanged.Subscribe([weak](const Shared::Document::DocumentAnnotationsChangedByPageArgs& e) {
        if (auto self = weak.lock())
            self->AnnotationsChanged.Raise(e);
    }));
    c.push_back(inner.BookmarkAdded.Subscribe(
        [weak](const Ptr<Shared::Document::IDocument>&, const Ptr<Shared::Document::Objects::IDocumentBookmark>& b) {
            // Passes itself on as the source, so listeners see this document and not the inner one
            // they know nothing of.
            if (auto self = weak.lock())
                self->BookmarkAdded.Raise(self, b);
        }));
    return document;
}

void FileDocument::Dispose()
{
    // The exchange lets one caller through, even when two threads dispose at once; later calls
    // return here.
    if (_disposed.exchange(true))
        return;
    // The connections are released while the inner document they belong to is still live.
    _forwarding.clear();
    _inner->Dispose();
}

// Compares and reports, but stores nothing. A document without a password accepts any string.
bool FileDocument::SetPassword(const QString& password)
{
    return _content.password.isEmpty() || password == _content.password;
}

SharedTask<> FileDocument::Save(Shared::Document::SaveOptions saveOptions, bool eraseMarkedContent, std::stop_token token)
{
    // The flag is claimed in the call itself, not in the coroutine. A caller that comes second
    // gets a task that completes normally, so it cannot tell from the result that nothing was
    // written.
    if (_saving.exchange(true))
        return []() -> SharedTask<> { co_return; }();
    (void)saveOptions;
    (void)eraseMarkedContent;
    (void)token;
    // The pointer is copied into the coroutine's frame and keeps the document alive while the save
    // is suspended.
    return SaveFlow(shared_from_this());
}

SharedTask<> FileDocument::SaveFlow(Ptr<FileDocument> self)
{
    struct Finished
    {
        FileDocument* document;
        // Runs on every way out, the exceptions included. Without it one failed save would turn
        // all later ones into no-ops.
        ~Finished() { document->_saving = false; }
    } finished{self.get()};
    // The state is captured before the hook is awaited, so an edit made while the save is held
    // there does not get into this write. The password and the corrupt flag carry over from what
    // was read at opening.
    FakePdf written = _content;
    written.pages = static_cast<int>(_inner->PageCount());
    written.title = _inner->Title();
    written.revision = _inner->Revision();
    if (beforeWrite) {
        auto waiting = beforeWrite();
        co_await std::move(waiting);
    }
    // Checked after the hook, so the hook itself can switch failure on. The throw comes before the
    // copy and leaves the file as it was.
    if (failSaves)
        throw Diagnostics::IOException(QStringLiteral("The disk is full."));
    auto writing = _file->CopyFrom(ByteStream::FromBytes(written.Bytes()));
    co_await std::move(writing);
    ++writes;
}

SharedTask<> FileDocument::SaveAs(Ptr<Shared::Services::Storage::IFile>)
{
    // Not a coroutine, so the exception leaves at the call and not when a task is awaited.
    throw Diagnostics::NotSupportedException(QStringLiteral("Not used by these tests."));
}

SharedTask<> FileDocument::CopyTo(Ptr<Shared::Services::Storage::IFile> target)
{
    // Copies the stored file, so changes not yet saved are missing from the target.
    return _file->CopyTo(std::move(target), {});
}

SharedTask<QByteArray> FileDocument::RenderThumbnail(std::uint32_t pageNumber, std::uint32_t width, std::uint32_t height,
                                                     std::stop_token)
{
    ++renders;
    return RenderFlow(shared_from_this(), pageNumber, width, height);
}

SharedTask<QByteArray> FileDocument::RenderFlow(Ptr<FileDocument> self, std::uint32_t pageNumber, std::uint32_t width,
                                                std::uint32_t height)
{
    (void)self;
    if (beforeRender) {
        auto waiting = beforeRender();
        co_await std::move(waiting);
    }
    // Checked after the hook, so a document disposed while the render was held gives empty bytes,
    // as does page 3 of a document with two pages.
    if (_disposed || pageNumber > _inner->PageCount())
        co_return QByteArray();
    // Page 1 at 160 by 136 gives the text "jpeg 1 160x136", which lets a test see what was asked
    // for.
    co_return QStringLiteral("jpeg %1 %2x%3").arg(pageNumber).arg(width).arg(height).toUtf8();
}

} // namespace Kestrova::Shared::Canvas::Model::Testing
