#pragma once

#include "Kv.DataModel.Win10/Services/Clipboard/IClipboardDocuments.h"
#include "Kv.DataModel.Win10/Services/Clipboard/IClipboardFacade.h"

#include "Kv.Shared.Canvas.Model/Services/Clipboard/ClipboardLists.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

namespace Kestrova::Shared::Document::Data {
class DataMarkupBase;
}
namespace Kestrova::Shared::Document {
class IDocument;
}

namespace Kestrova::Services {

namespace Detail {
class ChangeSignal;
}

// A picture of a copied image: encoded bytes and the size in pixels.
struct ClipboardBitmap
{
    QByteArray Bytes;
    uint32_t PixelWidth = 0;
    uint32_t PixelHeight = 0;
};

// The application's one view of what can be pasted: the records of copied
// annotations kept in the application, and the desktop clipboard, which gets
// a PNG picture of them, copied text or files.
class ClipboardService
{
public:
    using ClipboardItemType = Shared::Canvas::Model::Services::Clipboard::ClipboardItemType;
    using ClipboardElementList = Shared::Canvas::Model::Services::Clipboard::ClipboardElementList;
    using ClipboardPageList = Shared::Canvas::Model::Services::Clipboard::ClipboardPageList;
    using ClipboardError = Shared::Canvas::Model::Services::Clipboard::ClipboardError;
    using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;
    template <typename T>
    using SharedTask = Shared::Types::Async::SharedTask<T>;
    using DataPageElementBase = Shared::Document::Data::DataPageElementBase;
    using IDocumentElement = Shared::Document::Elements::IDocumentElement;
    using IContextDocForView = Shared::Canvas::Model::Data::ContextDoc::IContextDocForView;
    using IFile = Shared::Services::Storage::IFile;
    // PNG bytes of the markups drawn over their bounds at the scale; empty
    // when nothing could be drawn.
    using MarkupPictureRenderer = std::function<QByteArray(
        const QList<std::shared_ptr<Shared::Document::Data::DataMarkupBase>>& markups,
        const Shared::Types::Geometry::Rectangle2D& bounds, double scale)>;

    // The clipboard files' folder in the temporary application folder.
    static constexpr auto FilesFolderName = "ClipboardFiles";
    static constexpr auto CombinedDocumentName = "copiedPagesDocument.pdf";
    static constexpr auto AnnotationPictureName = "Kestrova-PDF-Annotation-Copy.png";
    // How long a write waits for its change notification.
    static constexpr std::chrono::milliseconds ChangeWaitLimit{2000};

    // The clipboard files go into clipboardFilesFolder, created on first use;
    // it lies in the temporary folder, where the local copies of cloud
    // documents go.
    // Throws ArgumentNullException for a null facade.
    ClipboardService(QString clipboardFilesFolder, const Shared::Types::Framework::Event<>& windowActivated,
                     MarkupPictureRenderer renderer, std::shared_ptr<IClipboardFacade> facade);
    ~ClipboardService();

    QCoro::Task<void> Clear();
    // Drops the copied and cut elements at once: what was cut and then
    // removed can no longer be pasted. Their picture leaves the desktop
    // clipboard in turn with the other changes, unless a change made since
    // owns it; being immediate, this cannot undo a later copy the way
    // Clear's end can.
    void ClearElements();
    const std::optional<ClipboardElementList>& GetElementList() const { return _elementList; }
    ClipboardItemType GetLatestClipboardItemType() const { return _lastestClipboardItemType; }

    // These start their work and return; the work goes on from the event loop.
    void ClearAndSetElements(QList<std::shared_ptr<DataPageElementBase>> elements);
    void ClearAndSetElement(std::shared_ptr<DataPageElementBase> element);
    void ClearAndSetElementsToCut(QList<std::shared_ptr<DataPageElementBase>> copyElements,
                                  QList<std::shared_ptr<IDocumentElement>> cutElements,
                                  std::shared_ptr<IContextDocForView> originDoc);
    void ClearAndSetElementToCut(std::shared_ptr<DataPageElementBase> copyElement,
                                 std::shared_ptr<IDocumentElement> cutElement,
                                 std::shared_ptr<IContextDocForView> originDoc);
    void ClearAndSetText(QString text);

    // The awaitable forms of the operations above.
    QCoro::Task<void> ClearAndSetElementsToCutAsync(QList<std::shared_ptr<DataPageElementBase>> copyElements,
                                                    QList<std::shared_ptr<IDocumentElement>> cutElements,
                                                    std::shared_ptr<IContextDocForView> originDoc);
    QCoro::Task<void> ClearAndSetTextAsync(QString text);

    int GetPastablePagesCount() const;
    int GetPastableDocumentsCount() const { return _copiedDocumentCount; }
    bool GetIsPasteableElements() const;
    bool GetIsPasteablePages() const;
    bool GetIsPasteableDocuments() const { return _copiedDocumentCount > 0; }

    // Never none: empty without text or with white space only.
    QString TryGetText() const;
    // Image files on the clipboard, by exact extension.
    QList<std::shared_ptr<IFile>> TryGetImages() const;
    // An empty picture without an image; none when reading or encoding fails
    // (a format without an encoder here, GIF and JPEG XR, is such a failure).
    std::optional<ClipboardBitmap> TryGetBitmap(Shared::Types::Geometry::Enumerations::ImageFormat format) const;

    // Used by the page and document clipboard.
    void SynchroniseClipboardState(ClipboardItemType type);
    QCoro::Task<void> CopyFileToClipboard(std::shared_ptr<IFile> file, QString fileName, bool hardCopy);
    // The PDF files on the clipboard, by content type or extension, ignoring case.
    QStringList GetPdfStorageFileFromClipboard() const;
    // Looks for PDF files another program copied; what a window activation starts.
    void CheckIfNewPdfFileIsCopiedFromExternal();

    // Copies the pages (1-based) of document into a new combined document,
    // which becomes the page list and goes on the desktop clipboard as a PDF
    // named after the document and the pages. No pages fail with
    // ArgumentException before anything is made; a document that is no
    // ContextDoc fails with InvalidOperationException.
    SharedTask<void> ClearAndSetPages(std::shared_ptr<IClipboardDocuments> documents, QList<uint32_t> pageNumbers,
                                      std::shared_ptr<IContextDocForView> document);
    // Every page of the documents into one combined document, each in front
    // of the ones before; the page list only, nothing on the desktop clipboard.
    SharedTask<void> ClearAndSetDocuments(std::shared_ptr<IClipboardDocuments> documents,
                                          QList<std::shared_ptr<IContextDocForView>> contextDocs);
    struct PageListResult
    {
        // Null without copied pages.
        std::shared_ptr<const ClipboardPageList> Pages;
        ClipboardError Error = ClipboardError::None;
    };
    // The page list; when other programs copied PDF files, those files merged
    // into one document first. A corrupt or locked file leaves the list as it
    // was and answers why.
    SharedTask<PageListResult> GetPageListAsync(std::shared_ptr<IClipboardDocuments> documents);

    void SetPageList(std::optional<ClipboardPageList> pageList) { _pageList = std::move(pageList); }
    const std::optional<ClipboardPageList>& PageList() const { return _pageList; }

    Shared::Types::Framework::Event<ClipboardService*> ClipboardContentsChanged;
    Shared::Types::Framework::Event<ClipboardService*> ClipboardPagesChanged;

    static const QStringList& SupportedImageFileTypes();

    // Runs of consecutive page numbers, ascending: 3,1,2,7,9,10 gives
    // "1-3,7,9-10"; a page listed twice is written twice (5,5 gives "5,5").
    // Sorts the list. Throws ArgumentException for no pages.
    static QString PageNumberText(QList<uint32_t>& pageNumbers);
    // "<name less .pdf> copy (pages <text>).pdf", made a plain file name.
    static QString PagesFileName(const QString& displayName, QList<uint32_t> pageNumbers);

private:
    QCoro::Task<void> ClearInternal();
    QCoro::Task<void> ClearElementsPicture();
    // Waits for the signal's change notification, at most ChangeWaitLimit.
    static QCoro::Task<bool> WaitForChange(std::shared_ptr<Detail::ChangeSignal> signal);
    QCoro::Task<void> ExportElementsAsImageToExternalClipboard(QList<std::shared_ptr<DataPageElementBase>> elements);
    void SynchroniseWithClipboard();
    // Whether the clipboard still holds what the app last put there.
    bool HoldsOwnWrite() const;
    void OnWindowActivated();
    SharedTask<std::shared_ptr<ContextDoc>> GetCopiedContextDoc(std::shared_ptr<IClipboardDocuments> documents);
    SharedTask<std::shared_ptr<ContextDoc>> GetLocalFileContextDoc(std::shared_ptr<IClipboardDocuments> documents,
                                                                   std::shared_ptr<ContextDoc> contextDoc);
    void SetClipboardPagesList(const std::shared_ptr<ContextDoc>& contextDoc);
    SharedTask<ClipboardError> ImportClipboardFiles(std::shared_ptr<IClipboardDocuments> documents);
    // Drops the page list; a document this service opened for it is disposed.
    void ReleasePageList();

    QString _clipboardFilesFolder;
    MarkupPictureRenderer _renderer;
    std::shared_ptr<IClipboardFacade> _clipboardFacade;
    std::optional<ClipboardElementList> _elementList;
    std::optional<ClipboardPageList> _pageList;
    std::shared_ptr<ContextDoc> _copiedContextDoc;
    // The pages the combined document was made with, dropped after the imports.
    uint32_t _copiedBlankPages = 0;
    // The first external file's document, the page list's while it lasts.
    std::shared_ptr<ContextDoc> _importedContextDoc;
    std::shared_ptr<Detail::ChangeSignal> _tcsClearClipboard;
    // One change of the clipboard at a time: each waits for the system
    // clipboard's notice of its own writes, and an overlapping one would take
    // that notice or end before an older one.
    ::Kestrova::Shared::Types::Async::AsyncLock<> _changes;
    std::shared_ptr<Detail::ChangeSignal> _tcsCopyFileToClipboard;
    // The files the app last put on the clipboard (none for a clear); unset
    // after text or once another program's change came.
    std::optional<QStringList> _ownWrite;
    bool _isExternalClipboardContentChanged = false;
    int _copiedDocumentCount = 0;
    ClipboardItemType _lastestClipboardItemType = ClipboardItemType::None;
    Shared::Types::Framework::EventConnection _windowConnection;
    Shared::Types::Framework::EventConnection _facadeConnection;
};

} // namespace Kestrova::Services
