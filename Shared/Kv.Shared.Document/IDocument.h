#pragma once

#include "Kv.Shared.Document/DocumentAnnotationsChangedByPageArgs.h"
#include "Kv.Shared.Document/DocumentPageDetails.h"
#include "Kv.Shared.Document/DocumentSearchResult.h"
#include "Kv.Shared.Document/Elements/ElementMoveRequest.h"
#include "Kv.Shared.Document/Enums.h"
#include "Kv.Shared.Document/MarkupHistoryData.h"
#include "Kv.Shared.Document/MarkupHistoryFilters.h"
#include "Kv.Shared.Document/SignedSave.h"

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Geometry/Line2D.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/IDisposable.h"
#include "Kv.Shared.Types/LazySequence.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace Kestrova::Shared::Services::Storage {
class IFile;
}
namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
class IDocumentLink;
class IDocumentWidgetCheckbox;
class IDocumentWidgetComboBox;
class IDocumentWidgetRadioButton;
class IDocumentWidgetTextBox;
}
namespace Kestrova::Shared::Document::Data {
class DataAnnotationBase;
class DataBookmark;
class DataLink;
class DataPageElementBase;
class DataRedactionAppearance;
}
namespace Kestrova::Shared::Document::Elements {
class IDocumentAppearance;
class IDocumentElement;
}
namespace Kestrova::Shared::Document::Geometry::Elements {
class Path2D;
class Text2D;
}
namespace Kestrova::Shared::Document::Markup {
class IDocumentLine;
class IDocumentMarkup;
class IDocumentPolygon;
}
namespace Kestrova::Shared::Document::Objects {
class IDocumentBookmark;
class IDocumentImage;
class IDocumentObject;
}

namespace Kestrova::Shared::Document {

class IAnnotationEditArgs;
class IPage;
class PageSearchQuery;
class PagesAddArgs;
class PagesDeleteArgs;
class PagesDuplicateArgs;
class PagesImportArgs;
class PagesReorderArgs;
class PagesRotateArgs;

// An open PDF document: the one abstraction through which the application
// reads and edits it. One read-write lock guards every member; readers
// share it, changing members take the write lock, which the holding
// thread may take again. Events follow a change once the lock is released,
// on the changing thread. Members called on a disposed document return
// their empty result and raise nothing.
class IDocument : public virtual Types::IDisposable
{
public:
    template <typename T>
    using Ptr = std::shared_ptr<T>;
    using BookmarkEvent = Types::Framework::Event<const Ptr<IDocument>&, const Ptr<Objects::IDocumentBookmark>&>;

    virtual bool IsPasswordProtected() const = 0;
    virtual bool IsCorrupt() const = 0;
    // The file was damaged and had to be rebuilt to open: what a save writes
    // is the rebuilt copy.
    virtual bool WasRepaired() const { return false; }
    // 0 before the document is readable.
    virtual std::uint32_t PageCount() const = 0;
    virtual QString Author() const = 0;
    virtual QString Title() const = 0;
    virtual std::optional<QDateTime> DateCreated() const = 0;
    virtual std::optional<QDateTime> DateModified() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsDisposed() const = 0;
    // The cloud document only.
    virtual bool IsOnline() const = 0;
    // The engine-library document only.
    virtual bool IsKestrovaSdk() const = 0;
    // A document that could not be opened because the file is encrypted
    // for certain certificates' holders (public-key security), not damaged.
    virtual bool IsLockedToCertificate() const { return false; }
    // What a save over the document's own file would do to its
    // signatures, changes made so far included; withCertification also
    // weighs them against a certifying signature's permissions (slower).
    virtual SignedSave CheckSignedSave(bool withCertification)
    {
        (void)withCertification;
        return {};
    }

    // Content other than page structure changed.
    Types::Framework::Event<> DocModified;
    // Pages were added, imported, duplicated, deleted, reordered or
    // rotated, or annotations imported.
    Types::Framework::Event<> DocLayoutModified;
    BookmarkEvent BookmarkModified;
    BookmarkEvent BookmarkRemoved;
    BookmarkEvent BookmarkAdded;
    // Extracted page text is stale.
    Types::Framework::Event<> TextCacheInvalidated;
    Types::Framework::Event<const DocumentAnnotationsChangedByPageArgs&> AnnotationsChanged;

    virtual void Initialize() = 0;
    virtual bool SetPassword(const QString& password) = 0;
    virtual void SetTitle(const QString& title) = 0;
    virtual void SetAuthor(const QString& author) = 0;
    virtual void SetIsCorrupt() = 0;
    // Null before Initialize or after disposal; a page number above
    // PageCount fails with "pageNumber {0} > Pagecount {1}".
    virtual Types::Async::SharedTask<QByteArray> RenderThumbnail(std::uint32_t pageNumber, std::uint32_t width,
                                                                 std::uint32_t height, std::stop_token token) = 0;
    // A number outside 1 to PageCount fails with
    // "Page {0} is not within range [{1}, {2}]".
    virtual Ptr<IPage> GetPage(std::uint32_t pageNumber) = 0;
    virtual QList<Ptr<IPage>> GetPages() = 0;
    // Saves never overlap. A save that starts while another runs waits for
    // it and then writes again if anything changed since that save began,
    // so the latest edit always reaches the file.
    virtual Types::Async::SharedTask<> Save(SaveOptions saveOptions, bool eraseMarkedContent,
                                            std::stop_token token) = 0;
    virtual Types::Async::SharedTask<> SaveAs(Ptr<Shared::Services::Storage::IFile> target) = 0;
    // The file as saved; unsaved changes are not included.
    virtual Types::Async::SharedTask<> CopyTo(Ptr<Shared::Services::Storage::IFile> target) = 0;
    virtual void RotatePages(const PagesRotateArgs& pagesRotations) = 0;
    virtual void DeletePages(const PagesDeleteArgs& pagesDeletions) = 0;
    virtual void DuplicatePages(const PagesDuplicateArgs& duplicateArgs) = 0;
    virtual void CreatePages(const PagesAddArgs& args) = 0;
    virtual void ImportPages(const PagesImportArgs& args) = 0;
    virtual void ReorderPages(const PagesReorderArgs& args) = 0;
    virtual Ptr<Objects::IDocumentBookmark> Add(const Data::DataBookmark& data) = 0;
    virtual void ModifyLinePoints(const Ptr<Markup::IDocumentLine>& markup, const Types::Geometry::Line2D& line) = 0;
    virtual void ModifyShape(const Ptr<Markup::IDocumentPolygon>& markup, const Types::Geometry::Polygon2D& shape) = 0;
    virtual void Remove(const Ptr<Objects::IDocumentBookmark>& bookmark) = 0;
    virtual void Update(const Ptr<Objects::IDocumentBookmark>& bookmark, const Data::DataBookmark& data) = 0;
    virtual void Update(const Ptr<Annotations::IDocumentLink>& link, const Data::DataLink& data) = 0;
    virtual void Update(const QList<Ptr<Data::DataAnnotationBase>>& updates) = 0;
    virtual void Update(const Ptr<Annotations::IDocumentWidgetTextBox>& textBox, const QString& newValue) = 0;
    virtual void Update(const Ptr<Annotations::IDocumentWidgetComboBox>& comboBox, const QString& newValue) = 0;
    virtual void Update(const Ptr<Annotations::IDocumentWidgetCheckbox>& checkBox, bool isChecked) = 0;
    virtual void Update(const Ptr<Annotations::IDocumentWidgetRadioButton>& radioButton, bool isSelected) = 0;
    // Leaves form fields and links; returns records that restore the rest.
    virtual QList<Ptr<Data::DataPageElementBase>> ClearAnnotations(const QSet<std::uint32_t>& pages) = 0;
    // Leaves notes and links; form fields only with includeForms.
    virtual void FlattenAnnotations(const QSet<std::uint32_t>& pages, bool includeForms) = 0;
    virtual void FlattenAnnotations(const QList<Ptr<Annotations::IDocumentAnnotation>>& annotations) = 0;
    // Walked page by page as it is read; an empty pattern fails when the
    // walk starts.
    virtual Types::LazySequence<DocumentSearchResult> SearchText(const QString& pattern, bool isCaseSensitive,
                                                                 bool matchWord) = 0;
    // Null gives the top level.
    virtual QList<Ptr<Objects::IDocumentBookmark>> SearchBookmarks(const Ptr<Objects::IDocumentBookmark>& parent) = 0;
    virtual QList<Ptr<IPage>> SearchPages(const PageSearchQuery& query) = 0;
    virtual QString ExportXfdf() = 0;
    virtual void ImportXfdf(const QString& content) = 0;
    virtual Types::Async::SharedTask<> Print(std::function<void()> printCompletedCallback) = 0;
    virtual Types::Async::SharedTask<MarkupHistoryData> GetMarkupHistory(MarkupHistoryFilters filters,
                                                                         std::stop_token token) = 0;
    virtual QList<Ptr<Geometry::Elements::Path2D>> GetPaths(const Ptr<Elements::IDocumentAppearance>& appearance) = 0;
    virtual QList<Ptr<Geometry::Elements::Text2D>> GetText(const Ptr<Elements::IDocumentAppearance>& appearance) = 0;
    virtual QList<Ptr<Objects::IDocumentImage>> GetImages(const Ptr<Elements::IDocumentAppearance>& appearance) = 0;
    virtual QList<Ptr<Elements::IDocumentElement>> AddElements(const QList<Ptr<Data::DataPageElementBase>>& elements) = 0;
    // Records taken before removal, usable to add the elements again.
    virtual QList<Ptr<Data::DataPageElementBase>> RemoveElements(const QList<Ptr<Elements::IDocumentElement>>& elements) = 0;
    // Returns the requests that move everything back.
    virtual QList<Elements::ElementMoveRequest> MoveElements(const QList<Elements::ElementMoveRequest>& items) = 0;
    virtual void TransformElements(const QList<Ptr<Elements::IDocumentElement>>& elements,
                                   const Types::Geometry::Matrix2D& matrix) = 0;
    virtual void UpdateElements(const QList<Ptr<Data::DataPageElementBase>>& elements) = 0;
    // Skips arguments without changes; returns one argument per applied
    // edit holding the previous values.
    virtual QList<Ptr<IAnnotationEditArgs>> EditAnnotations(const QList<Ptr<IAnnotationEditArgs>>& args) = 0;
    virtual void GroupElements(const QList<Ptr<Markup::IDocumentMarkup>>& elements) = 0;
    virtual void UngroupElements(const QList<Ptr<Markup::IDocumentMarkup>>& elements) = 0;
    virtual QList<DocumentPageDetails> GetPageDetails() = 0;
    virtual DocumentPageDetails GetPageDetails(std::int32_t pageNumber) = 0;
    // The page content inside the polygon, clipped to the crop box, as an
    // object that can be pasted as a snapshot.
    virtual Ptr<Objects::IDocumentObject> ExtractSnapshot(const Ptr<IPage>& page,
                                                          const Types::Geometry::Polygon2D& snapshotClippingRegion) = 0;
    // Removes the content inside the rectangle and paints the area (white
    // without an appearance).
    virtual void DeleteContent(const Ptr<IPage>& page, const Types::Geometry::Rectangle2D& content,
                               const Ptr<Data::DataRedactionAppearance>& appearance) = 0;
};

} // namespace Kestrova::Shared::Document
