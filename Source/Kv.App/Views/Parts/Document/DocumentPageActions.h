#pragma once

#include "Kv.App/Views/Parts/Document/DocumentEditActions.h"

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/PaperSize.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <QStringList>

namespace Kestrova::Services {
class ICampaign;
class ILegacyModalService;
class IPageRuledLinePatternCache;
}
namespace Kestrova::Shared::Document::Markup {
class IDocumentNote;
}
namespace Kestrova::Shared::Document {
class IDocument;
}
namespace Kestrova::Shared::Canvas::Tools {
class IToolPage;
}
namespace Kestrova::Shared::Canvas::Tools::Model {
class KvPdfTool;
}
namespace Kestrova::Controls {
class FreeTextInput;
class IFreeTextInputFactory;
}

namespace Kestrova::Views::Parts::Document {

// The page edits of a PDF document held on disk; each is one undoable
// page edit of the document.
class IDiskPageEditor
{
public:
    template <typename T = void>
    using SharedTask = ::Kestrova::Shared::Types::Async::SharedTask<T>;

    virtual ~IDiskPageEditor() = default;
    virtual SharedTask<void> InsertPagesBefore(std::uint32_t pageNumber, std::uint32_t count,
                                               ::Kestrova::Shared::Document::PaperSize size,
                                               ::Kestrova::Shared::Types::Color::ColorComponents colour,
                                               ::Kestrova::Shared::Document::Enumerations::PageOverlayMode pattern) = 0;
    virtual SharedTask<void> DuplicatePage(std::uint32_t pageNumber) = 0;
    virtual SharedTask<void> DeletePage(std::uint32_t pageNumber) = 0;
    virtual SharedTask<void> RotatePage(std::uint32_t pageNumber, ::Kestrova::Shared::Document::PageRotation byRotation,
                                        ::Kestrova::Shared::Types::Geometry::Enumerations::RotationDirection direction) = 0;
    // Inserts the pages (1-based) of source so that the first becomes page position.
    virtual SharedTask<void> ImportPages(std::uint32_t position, QList<std::uint32_t> pageNumbers,
                                         std::shared_ptr<::Kestrova::Shared::Document::IDocument> source) = 0;
};

// What the page commands work on.
struct DocumentPageServices
{
    template <typename T>
    using SharedTaskOf = ::Kestrova::Shared::Types::Async::SharedTask<T>;

    std::shared_ptr<::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IContextDocForView> ContextDoc;
    std::shared_ptr<::Kestrova::Shared::Canvas::Model::UI::State::ICanvasModelUI> CanvasModelUI;
    std::shared_ptr<IDocumentClipboard> Clipboard;
    // The shown document's editor, its format ("PDF") and whether it is on disk.
    std::shared_ptr<IDiskPageEditor> Editor;
    QString DocumentFormat = QStringLiteral("PDF");
    bool IsOnDisk = true;
    // The display has a host whose document model is available.
    std::function<bool()> CanDoPageEdit;
    // The page under the pointer when the menu opened; 0 off the pages.
    std::function<int()> ContextPageNumber;
    // The paper of a page of the document model (1-based).
    std::function<::Kestrova::Shared::Document::PaperSize(std::uint32_t)> PageSize;
    std::function<void(std::uint32_t)> FocusOnPageNumber;
    // Optional.
    std::shared_ptr<::Kestrova::Services::IPageRuledLinePatternCache> RuledLinePatterns;
    std::shared_ptr<IDocumentBanners> Banners;
    std::shared_ptr<IDocumentEditSettings> Settings;
    std::shared_ptr<IDocumentEditDialogs> Dialogs;
    std::function<QString(const QString&)> Localise;
    std::function<void()> HideFlyout;
    // The viewer's selection of every annotation, or all text, of a page.
    std::function<void(std::uint32_t)> SelectAllAnnotationsOnPage;
    std::function<void(std::uint32_t)> SelectAllTextOnPage;

    // The inserts; optional: a command lacking what it needs does nothing.
    // Opens the picker on the image file types; none when nothing is chosen.
    std::function<SharedTaskOf<std::shared_ptr<::Kestrova::Shared::Services::Storage::IFile>>()> PickImageFile;
    std::shared_ptr<::Kestrova::Shared::Canvas::Services::Image::ImageService> Images;
    // The window's queue of forms, for the note and bookmark forms.
    std::shared_ptr<::Kestrova::Services::ILegacyModalService> Modals;
    std::shared_ptr<::Kestrova::Services::ICampaign> Campaign;
    // The pointer's place on its page now.
    std::function<::Kestrova::Shared::Types::Geometry::Point2D()> PointerCoordinate;
    // The note under the pointer when the menu opened; null over empty space.
    std::function<std::shared_ptr<::Kestrova::Shared::Document::Markup::IDocumentNote>()> NoteAtContextMenu;
    std::function<void()> ShowBookmarkMenu;
    // The text insert; without the editors, a viewer page or a text tool it
    // does nothing.
    std::shared_ptr<::Kestrova::Controls::IFreeTextInputFactory> FreeTextInputs;
    // The shown viewer's page of a page number; null without one.
    std::function<std::shared_ptr<::Kestrova::Shared::Canvas::Tools::IToolPage>(std::uint32_t)> ViewerPage;
    // The first favourite text insert tool, else the first of all; null for none.
    std::function<std::shared_ptr<::Kestrova::Shared::Canvas::Tools::Model::KvPdfTool>()> TextTool;
    // The last width and height a text box was given; 0 for none.
    std::function<std::pair<double, double>()> LastFreeTextSize;
    // The family shown for a tool's family, and the family new text is made in.
    std::function<QString(const QString&)> UsableFontFamily;
    std::function<QString()> DefaultFontFamily;

    // Throws ArgumentNullException naming the first missing member.
    void Validate() const;
};

// The page context menu's page commands: add before or after, duplicate,
// copy, delete, rotate, and pasting copied pages. Lives on the UI thread;
// create with std::make_shared.
class DocumentPageActions final : public std::enable_shared_from_this<DocumentPageActions>
{
public:
    template <typename T = void>
    using SharedTask = ::Kestrova::Shared::Types::Async::SharedTask<T>;

    static constexpr double RuledLineTolerance = 0.05;

    explicit DocumentPageActions(DocumentPageServices services);

    // Throws NotSupportedException "Document Format of {0} is not supported"
    // or "Storage media of {0} is not supported".
    void ThrowWhenNotDiskPdf() const;
    bool CanDoPageEdit() const;

    SharedTask<void> DoAddPageBefore();
    SharedTask<void> DoAddPageAfter();
    SharedTask<void> DoAddPageWorker(std::uint32_t pageNumberToInsertBefore, std::uint32_t contextPage);
    SharedTask<void> DoDuplicatePage();
    SharedTask<void> DoCopyPage();
    SharedTask<void> DoDeleteActivePage();
    SharedTask<void> DoRotatePageClockwise();
    SharedTask<void> DoRotatePageCounterClockwise();
    SharedTask<void> DoRotatePageBy90Degrees(::Kestrova::Shared::Types::Geometry::Enumerations::RotationDirection direction);
    // Select all of the context page, and the selection modes.
    void DoSelectAllAnnotations();
    void DoSelectAllText();

    // Inserts on the context page. A picture picked from the files, placed
    // by the image service; a file that gives no image is told.
    SharedTask<void> DoInsertImageWithPrompt();
    // Asks for a note's text: changes or deletes the note under the pointer,
    // else adds one at the pointer. A cancelled form changes nothing.
    SharedTask<void> DoInsertOrManageNote();
    // Asks for a title and adds a top-level bookmark to the context page.
    SharedTask<void> DoAddBookmark();
    // Edits the text box under the pointer (editExisting), else opens the
    // editor for a new one at the pointer in the text tool's style; the
    // typed text is added as one step and selected.
    SharedTask<void> DoAddOrEditText(bool editExisting);
    // The document view gives the page source once it shows a viewer.
    void SetViewerPage(std::function<std::shared_ptr<::Kestrova::Shared::Canvas::Tools::IToolPage>(std::uint32_t)> pages);
    // The document view's viewer selects a page's annotations once it shows one.
    void SetSelectAllAnnotationsOnPage(std::function<void(std::uint32_t)> select);
    // ... and its text.
    void SetSelectAllTextOnPage(std::function<void(std::uint32_t)> select);
    // The new text's editor while it is open.
    const std::shared_ptr<::Kestrova::Controls::FreeTextInput>& ActiveTextInput() const { return _activeTextInput; }

    // Pastes the clipboard's pages after targetPageNumber.
    SharedTask<void> DoPastePagesAt(std::uint32_t targetPageNumber);

    // The ruling a new page repeats: none when every path text is blank.
    ::Kestrova::Shared::Document::Enumerations::PageOverlayMode
    RulingOf(const ::Kestrova::Shared::Document::PaperSize& size, const QStringList& pathTexts) const;

private:
    // The context page, or 0 when the menu is off the pages.
    std::uint32_t ContextPage() const;
    void CloseMenu();
    void Count(::Kestrova::Shared::Canvas::Model::Services::Settings::CampaignUseCountType type);
    QString Localise(const QString& key) const;
    SharedTask<void> ShowMessage(QString titleKey, QString messageKey);

    DocumentPageServices _services;
    std::shared_ptr<::Kestrova::Controls::FreeTextInput> _activeTextInput;
};

} // namespace Kestrova::Views::Parts::Document
