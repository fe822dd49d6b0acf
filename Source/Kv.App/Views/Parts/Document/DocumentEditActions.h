#pragma once

#include "Kv.App/Views/Parts/Document/AnnotZIndexHelper.h"
#include "Kv.App/Views/Parts/Document/IDocumentBanners.h"
#include "Kv.App/Views/Parts/Document/IDocumentClipboard.h"

#include "Kv.Shared.Canvas.Model/Services/Settings/Enums.h"
#include "Kv.Shared.Canvas.Tools.Model/Enums.h"
#include "Kv.Shared.Document/Annotations/Enums.h"
#include "Kv.Shared.Document/Enums.h"
#include "Kv.Shared.Types/Guarded.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include "Kv.Shared.Types/Framework/Event.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}
namespace Kestrova::Shared::Canvas::Tools::Model {
class KvPdfTool;
}
namespace Kestrova::Shared::Canvas::Services::Image {
class ImageService;
}
namespace Kestrova::Shared::Services::Storage {
class IFile;
}
namespace Kestrova::Shared::Document {
class IPage;
}
namespace Kestrova::Shared::Document::EditArgs {
class PdfFreeTextEditArgs;
}
namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
}

namespace Kestrova::Views::Parts::Document {

// The pointer on its page as a command found it.
struct PointerSnapshot
{
    std::uint32_t PageNumber = 0;
    ::Kestrova::Shared::Types::Geometry::Point2D PageCoordinate;
};

// The settings the document's edit commands read and write.
class IDocumentEditSettings
{
public:
    virtual ~IDocumentEditSettings() = default;
    virtual bool IsCutPdfContentWarningDontShowAgain() const = 0;
    virtual void SetIsCutPdfContentWarningDontShowAgain(bool value) = 0;
    virtual bool IsDeletePdfContentWarningDontShowAgain() const = 0;
    virtual void SetIsDeletePdfContentWarningDontShowAgain(bool value) = 0;
    virtual QString CurrentAuthor() const = 0;
    virtual void IncrementUseCountByType(::Kestrova::Shared::Canvas::Model::Services::Settings::CampaignUseCountType type) = 0;
};

// The questions the edit commands ask. Texts are resource keys.
class IDocumentEditDialogs
{
public:
    virtual ~IDocumentEditDialogs() = default;
    // The page-content warning ("DeletePdfContentTitle", OK and Cancel, a
    // "DontShowAgain" box, critical): (OK chosen, box ticked).
    virtual ::Kestrova::Shared::Types::Async::SharedTask<std::pair<bool, bool>> ConfirmPdfContentChange(QString messageKey) = 0;
    virtual ::Kestrova::Shared::Types::Async::SharedTask<void> ShowMessageOkOnly(QString titleKey, QString messageKey) = 0;
    // True for yes.
    virtual ::Kestrova::Shared::Types::Async::SharedTask<bool> ShowYesNoConfirmation(QString titleKey, QString messageKey) = 0;
};

// The user's library of saved markups, as the document view adds to it.
class IDocumentMarkupLibrary
{
public:
    virtual ~IDocumentMarkupLibrary() = default;
    // Stores the elements together as one saved markup.
    virtual ::Kestrova::Shared::Types::Async::SharedTask<void>
    Add(QList<std::shared_ptr<::Kestrova::Shared::Document::Elements::IDocumentElement>> elements) = 0;
};

// The tools the markup library's save reads and changes.
struct DocumentEditTools
{
    using ToolPtr = std::shared_ptr<::Kestrova::Shared::Canvas::Tools::Model::KvPdfTool>;
    std::function<QList<ToolPtr>()> FavouriteTools;
    std::function<QList<ToolPtr>()> AllTools;
    std::function<void(ToolPtr)> AddFavouriteTool;
    std::function<bool()> IsToolLockOn;
    // Selects and opens the tool bar's edit panel.
    std::function<void()> OpenToolEdit;
};

// What the edit commands work on. Optional members say so.
struct DocumentEditServices
{
    std::shared_ptr<::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IContextDocForView> ContextDoc;
    std::shared_ptr<::Kestrova::Shared::Canvas::Model::UI::State::ICanvasModelUI> CanvasModelUI;
    std::shared_ptr<IDocumentClipboard> Clipboard;
    // Optional.
    std::shared_ptr<IDocumentBanners> Banners;
    std::shared_ptr<IDocumentEditSettings> Settings;
    std::shared_ptr<IDocumentEditDialogs> Dialogs;
    // The pointer now; a command reads it once, when it starts.
    std::function<PointerSnapshot()> Pointer;
    // The shown page (1-based) for pastes without a page; 1 when absent.
    std::function<std::uint32_t()> ActivePageNumber;
    // Resource key to text; the key itself when absent.
    std::function<QString(const QString&)> Localise;
    // A cloud document was asked for a tool it does not support.
    std::function<void(::Kestrova::Shared::Canvas::Tools::Model::KvPdfToolType)> SetUnavailableToolUsed;
    // Hides the page context menu's flyout.
    std::function<void()> HideFlyout;
    // The markup library and the tools; optional.
    std::shared_ptr<IDocumentMarkupLibrary> MarkupLibrary;
    DocumentEditTools Tools;
    // Places and prepares dropped images; optional.
    std::shared_ptr<::Kestrova::Shared::Canvas::Services::Image::ImageService> Images;
    // The shown document model is there and available.
    std::function<bool()> IsDocumentAvailable;
    // Pastes the clipboard's pages or documents after the page (1-based).
    std::function<::Kestrova::Shared::Types::Async::SharedTask<void>(std::uint32_t)> PastePagesAt;

    // Throws ArgumentNullException naming the first missing member.
    void Validate() const;
};

// The document view's edits of the selection: copy, cut, delete, paste,
// z-order, align, flip and groups. Every change goes through the context's
// data editor on a thread-pool thread, one undo step per command; what a
// command reads of the selection and the pointer is copied on the UI thread
// when it starts. Create with std::make_shared; lives on the UI thread.
class DocumentEditActions final : public std::enable_shared_from_this<DocumentEditActions>
{
public:
    using Element = std::shared_ptr<::Kestrova::Shared::Document::Elements::IDocumentElement>;
    using ElementList = QList<Element>;
    using Record = std::shared_ptr<::Kestrova::Shared::Document::Data::DataPageElementBase>;
    using Point2D = ::Kestrova::Shared::Types::Geometry::Point2D;
    using Rectangle2D = ::Kestrova::Shared::Types::Geometry::Rectangle2D;
    template <typename T = void>
    using SharedTask = ::Kestrova::Shared::Types::Async::SharedTask<T>;
    using PagePtr = std::shared_ptr<::Kestrova::Shared::Document::IPage>;
    using Annotation = std::shared_ptr<::Kestrova::Shared::Document::Annotations::IDocumentAnnotation>;

    enum class AlignDirection : std::int32_t { Left = 0, Bottom = 1, Right = 2, Top = 3 };

    static constexpr const char* ClipboardBannerKey = "Clipboard";
    static constexpr int ClipboardBannerTimeToLiveMs = 2500;
    static constexpr std::uint32_t CopyBannerBackground = 0xFF009BE6;
    static constexpr std::uint32_t CutBannerBackground = 0xFFC190FF;
    static constexpr std::uint32_t BannerForeground = 0xFFFFFFFF;
    static constexpr double PastedTextBoxSize = 200;

    // Throws ArgumentNullException naming the first missing service.
    explicit DocumentEditActions(DocumentEditServices services);

    const std::shared_ptr<::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IContextDocForView>& ContextDoc() const
    {
        return _services.ContextDoc;
    }

    // Deep copies to add as new elements, in order.
    static QList<Record> CopyElements(const ElementList& elements);

    // The page context menu's commands: each closes the menu and counts
    // its use.
    bool CanCopy() const;
    // Pages and documents on the clipboard are pasted by the page actions.
    void SetPastePagesAt(std::function<SharedTask<void>(std::uint32_t)> pastePagesAt)
    {
        _services.PastePagesAt = std::move(pastePagesAt);
    }
    void CopyCommandAction();
    bool CanCut() const;
    SharedTask<void> CutCommandAction();
    bool CanDelete() const;
    // Waits 50 ms after closing an open menu before deleting.
    SharedTask<void> DeleteCommandAction();
    bool CanPasteFromClipboard() const;
    // Any paste; pages and documents only outside the cloud.
    bool CanPaste() const;
    bool CanPastePages() const;
    bool CanPasteDocuments() const;
    IDocumentClipboard::ClipboardItemType LatestClipboardItemType() const
    {
        return _services.Clipboard->GetLatestClipboardItemType();
    }
    int PastablePagesCount() const { return _services.Clipboard->GetPastablePagesCount(); }
    int PastableDocumentsCount() const { return _services.Clipboard->GetPastableDocumentsCount(); }
    // At the pointer; a failure is logged "Unable to paste clipboard content".
    SharedTask<void> PasteFromClipboardCommandAction();
    void CountUse(::Kestrova::Shared::Canvas::Model::Services::Settings::CampaignUseCountType type) { Count(type); }

    // Copy and cut.
    void CopySelectedElements();
    // Rethrows after logging "Unable to copy text to clipboard".
    void CopySelectedText();
    SharedTask<void> CutSelectedElements();
    // Throws "DocVM - Failed to delete selected annotations." around the cause.
    SharedTask<void> DeleteSelectedElements();

    // Paste: pages, else text, a picture and outside image files, else the
    // copied elements. Both arguments may be absent.
    SharedTask<void> PasteClipboardContents(std::optional<Point2D> point, PagePtr pdfPage);
    // The move that puts the first pasted copy where it belongs; first as
    // it came off the clipboard.
    static Point2D GetDisplacement(const Record& first, const std::optional<Point2D>& point, const PagePtr& targetPage);
    // Whether a record may be pasted into a cloud document.
    static bool IsSupportedInCloud(::Kestrova::Shared::Document::Annotations::AnnotationType type);

    // The image being placed by a drop, shown until its record is ready.
    struct DroppedImagePreview
    {
        PagePtr Page;
        Rectangle2D Bounds;
        std::shared_ptr<::Kestrova::Shared::Services::Storage::IFile> File;
        // Preparing it; its progress shows on the preview.
        std::shared_ptr<::Kestrova::Shared::Canvas::Services::Image::ImageService> Images;
    };
    // A copy: the preview is set from the pool while the view reads it.
    std::optional<DroppedImagePreview> ImagePreview() const { return _imagePreview.Copy(); }
    ::Kestrova::Shared::Types::Framework::Event<> ImagePreviewChanged;
    static const QStringList& SupportedDragNDropImageFileTypes();
    // The i-th image's offset, 16 units right and down as the user sees the
    // turned page.
    static Point2D DropOffset(int index, ::Kestrova::Shared::Document::PageRotation rotation);
    // Inserts the dropped files of the supported types (compared ignoring
    // case) on the page, one undo step each; a file that gives no image is
    // reported and skipped; a failure ends the drop, logged "AddDropImages".
    SharedTask<void> AddDropImages(QList<std::shared_ptr<::Kestrova::Shared::Services::Storage::IFile>> items,
                                   std::uint32_t pageNumber);

    // Z-order of the selection on the first selected annotation's page.
    SharedTask<void> MoveAnnotsInZDirection(ZDirection direction);

    // Align, as the user sees the page.
    SharedTask<void> DoAlign(AlignDirection alignDirection);
    static int RotationIndex(::Kestrova::Shared::Document::PageRotation rotation);
    // The direction in page space for a screen direction on a turned page.
    static AlignDirection PageDirection(AlignDirection screenDirection, ::Kestrova::Shared::Document::PageRotation rotation);
    static Point2D GetTranslation(AlignDirection pageDirection, const Rectangle2D& target, const Rectangle2D& annotation);
    // The element lying strictly furthest out in the page direction; the
    // earliest on a tie. Null for no candidates.
    static Element GetAlignToElement(const ElementList& candidates, AlignDirection pageDirection);
    SharedTask<void> DoTextAlign(::Kestrova::Shared::Types::Geometry::Enumerations::HorizontalAlignment alignment);
    SharedTask<void> DoTextAlign(::Kestrova::Shared::Types::Geometry::Enumerations::VerticalAlignment alignment);
    // Flips as the user sees the page: on a page turned a quarter, the
    // screen's horizontal is the page's vertical.
    SharedTask<void> DoFlipHorizontally();
    SharedTask<void> DoFlipVertically();

    // The box a new text box opens in at the pointer (page space): ten by
    // four times the font size unless a last size is stored, growing away
    // from the pointer as the user sees the turned page, pushed back onto
    // the crop box on the sides it grows toward.
    static Rectangle2D NewTextBoxBounds(Point2D pointer, double fontSize, double lastWidth, double lastHeight,
                                        ::Kestrova::Shared::Document::PageRotation rotation, const Rectangle2D& cropBounds);

    // The markup library.
    static constexpr const char* MarkupLibraryBannerKey = "MovedToMarkupLibrary";
    static constexpr int SelectToolDelayMs = 100;
    bool CanSaveToMarkupLibrary() const;
    // The first save that finds the library tool missing among the
    // favourites adds it and selects it 100 ms later, unless the current
    // tool changed meanwhile.
    SharedTask<void> SaveToMarkupLibrary();

    // Groups.
    bool CanGroupAnnotations() const;
    SharedTask<void> GroupAnnotations();
    bool CanUngroupAnnotations() const;
    SharedTask<void> UngroupAnnotations();

private:
    ElementList Selection() const;
    void ReplaceSelection(const ElementList& elements);
    void ShowClipboardBanner(bool isCut);
    void Count(::Kestrova::Shared::Canvas::Model::Services::Settings::CampaignUseCountType type);
    QString Localise(const QString& key) const;
    bool IsCloud() const;
    Record MakeSnapshotRecord(const Element& preview, bool forCut) const;
    SharedTask<void> FlipWorker(bool pageHorizontal);
    SharedTask<void> EditSelectedTextBoxes(
        std::function<void(::Kestrova::Shared::Document::EditArgs::PdfFreeTextEditArgs&)> change);

    SharedTask<ElementList> PasteText(PagePtr page, Point2D point);
    SharedTask<ElementList> PasteBitmap(PagePtr page);
    SharedTask<ElementList> PasteImageFiles(PagePtr page);
    SharedTask<void> PasteElements(PagePtr page, std::optional<Point2D> point);

    void SetImagePreview(std::optional<DroppedImagePreview> value);

    DocumentEditServices _services;
    ::Kestrova::Shared::Types::Guarded<std::optional<DroppedImagePreview>> _imagePreview;
};

} // namespace Kestrova::Views::Parts::Document
