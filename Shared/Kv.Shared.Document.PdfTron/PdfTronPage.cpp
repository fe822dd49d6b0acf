/*
 * Puts the page interface of the document model on top of one kit page. Geometry and label are
 * copied out when the page is built, so their getters work without the document's lock, while
 * reads of annotations, text and pixels first take a read scope and give an empty or null result
 * when it is not granted. _mutex covers the kit page, the rotation and the matrix, _cacheMutex
 * covers the annotation cache pointer, and the text stamp has a mutex of its own. The document is
 * held weakly, so a page does not keep it alive. A page has to be owned by a shared_ptr, because
 * events, cache and rendering call shared_from_this.
 */
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"
#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronAnnotationBase.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPageAnnotationCache.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfTronRasterizerService.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfTronServiceLocator.h"
#include "Kv.Shared.Document.PdfTron/Text/PdfTronTextExtraction.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Document/Enumerations/EnumerationExtensions.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"
#include "Kv.Shared.Document/Text/TextExtractBuilder.h"
#include "Kv.Shared.Document/Elements/ITextElement.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include "kit_error.h"
#include "kit_page_labels.h"
#include "kit_render.h"

#include <cmath>

namespace Kestrova::Shared::Document::PdfTron {

using Diagnostics::ArgumentOutOfRangeException;
using Diagnostics::Guard;
using Extensions::TronExtensions;
using Types::Geometry::Matrix2D;
using Types::Geometry::Rectangle2D;
using Types::Geometry::Enumerations::RotationDirection;
using Types::Numerics::UDouble;

namespace {

Rectangle2D ToRectangle(const kit::Rect& rect)
{
    return Rectangle2D(rect.x1, rect.y1, rect.x2, rect.y2);
}

Matrix2D ToMatrix(const kit::Matrix& m)
{
    // fz_matrix stores floats, so the kit's doubles lose precision here, down to about seven
    // significant digits.
    return TronExtensions::ToPortable(std::optional<fz_matrix>(fz_matrix{
        static_cast<float>(m.a), static_cast<float>(m.b), static_cast<float>(m.c), static_cast<float>(m.d),
        static_cast<float>(m.e), static_cast<float>(m.f)}));
}

PageRotation ToRotation(int degrees)
{
    // Matches exact values without normalising: 0, 360 and -90 all end up as None.
    switch (degrees) {
    case 90: return PageRotation::Clockwise90;
    case 180: return PageRotation::Clockwise180;
    case 270: return PageRotation::Clockwise270;
    default: return PageRotation::None;
    }
}

::Kestrova::Shared::Document::PaperSize SizeOf(const Rectangle2D& box)
{
    // An invalid box counts as 0 by 0 instead of giving a negative size; a box from (0, 0) to
    // (612, 792) gives 612 by 792.
    const double width = box.IsValid() ? box.MaxX() - box.MinX() : 0;
    const double height = box.IsValid() ? box.MaxY() - box.MinY() : 0;
    Guard::IsGreaterThanOrEqualTo(width, 0.0, u"value");
    Guard::IsGreaterThanOrEqualTo(height, 0.0, u"value");
    return ::Kestrova::Shared::Document::PaperSize(UDouble(width), UDouble(height));
}

} // namespace

// The kit page is taken by value, and everything needed from it has to be read before it is moved
// into _tronPage further down.
PdfTronPage::PdfTronPage(PdfTronDocument& document, kit::Page tronPage, std::uint32_t pageNumber)
    : _document(document.weak_from_this())
    , _pageNumber(pageNumber)
    , _rootTextCacheLastUpdated(std::make_shared<TextCacheStamp>())
{
    _bounds = ToRectangle(tronPage.box(kit::Box::Media));
    // The kit's crop box falls back to the media box.
    _cropBounds = ToRectangle(tronPage.box(kit::Box::Crop));
    _rotation = ToRotation(tronPage.rotation());
    _resolution = tronPage.user_unit();
    _defaultMatrix = ToMatrix(tronPage.default_matrix());
    // Page numbers start at 1 and kit indexes at 0, so page 1 asks for index 0. The label stays
    // empty when there is no kit document or no label range for the index.
    if (kit::Document* tron = document.TronDocument()) {
        const int index = static_cast<int>(pageNumber) - 1;
        if (auto range = kit::page_label_range(*tron, index))
            _pageLabel = TronExtensions::ToPortable(*range, index);
    }
    _tronPage.emplace(std::move(tronPage));
    // The handler holds the stamp, not the page: it may run while the page goes.
    std::shared_ptr<TextCacheStamp> stamp = _rootTextCacheLastUpdated;
    // Dropping the text makes the next ExtractText read the page again, and the new time tells
    // holders of an earlier text that it is out of date.
    _textCacheSubscription = document.TextCacheInvalidated.Subscribe([stamp] {
        std::lock_guard hold(stamp->mutex);
        stamp->value = QDateTime::currentDateTime();
        stamp->cachedText.reset();
    });
}

PdfTronPage::~PdfTronPage()
{
    Dispose();
}

std::shared_ptr<IDocument> PdfTronPage::Document() const
{
    // Null once the document has been destroyed, so callers have to test the result.
    return _document.lock();
}

std::optional<::Kestrova::Shared::Document::PageLabel> PdfTronPage::PageLabel() const
{
    return _pageLabel;
}

PageRotation PdfTronPage::Rotation() const
{
    std::lock_guard hold(_mutex);
    return _rotation;
}

::Kestrova::Shared::Document::PaperSize PdfTronPage::PaperSize() const
{
    return SizeOf(_bounds);
}

::Kestrova::Shared::Document::PaperSize PdfTronPage::CropPaperSize() const
{
    return SizeOf(_cropBounds);
}

Matrix2D PdfTronPage::DefaultMatrix() const
{
    std::lock_guard hold(_mutex);
    return _defaultMatrix;
}

// Replaces just the stored matrix: the kit page and _rotation stay as they are and LayoutChanged
// is not raised. A later SetRotation overwrites it with the kit's matrix, and RenderThumbnail
// draws with whichever is stored at that moment.
void PdfTronPage::SetDefaultMatrix(const Matrix2D& matrix)
{
    std::lock_guard hold(_mutex);
    _defaultMatrix = matrix;
}

// Hands out a copy made under the mutex, so the caller can go on without holding it; empty after
// Dispose.
std::optional<kit::Page> PdfTronPage::TronPage() const
{
    std::lock_guard hold(_mutex);
    return _tronPage;
}

// An empty scope also stands for a document that no longer exists, so one test of the scope covers
// both cases for the callers.
PdfTronLockScope PdfTronPage::GetReadLock() const
{
    std::shared_ptr<PdfTronDocument> document = _document.lock();
    if (!document)
        return {};
    return document->GetReadLock("PdfTronPage");
}

// Takes an absolute angle, not a turn to add. The enumeration's values are the degrees themselves,
// which lets the cast catch a value outside the four quarter turns, such as 45. On a disposed page
// nothing changes and no event is raised.
void PdfTronPage::SetRotation(PageRotation absoluteRotation)
{
    const int degrees = static_cast<int>(absoluteRotation);
    if (degrees != 0 && degrees != 90 && degrees != 180 && degrees != 270)
        throw ArgumentOutOfRangeException(QStringLiteral("rotation"), degrees,
                                          QStringLiteral("Specified argument was out of the range of valid values."));
    {
        std::lock_guard hold(_mutex);
        if (!_tronPage)
            return;
        _tronPage->set_rotation(degrees);
        _rotation = absoluteRotation;
        // Bounds stay unrotated; the matrix carries the rotation.
        _defaultMatrix = ToMatrix(_tronPage->default_matrix());
    }
    // Raised after the mutex is released, because a handler may well ask for Rotation or
    // DefaultMatrix, which lock the same mutex.
    NotifyPageLayoutChanged();
}

// Works out the absolute rotation from the current one, since SetRotation does not add angles; the
// range check and the event come from there.
void PdfTronPage::Rotate(PageRotation rotation, RotationDirection direction)
{
    SetRotation(Enumerations::PageRotationExtensions::Rotate(Rotation(), rotation, direction));
}

void PdfTronPage::NotifyPageLayoutChanged()
{
    LayoutChanged.Raise(shared_from_this());
}

void PdfTronPage::NotifyAnnotationsChanged(const Elements::ElementChangeArgs& args)
{
    if (AnnotationsChanged.HasSubscribers())
        AnnotationsChanged.Raise(shared_from_this(), args);
}

void PdfTronPage::NotifyAnnotationChanged(const std::shared_ptr<Elements::IDocumentElement>& element,
                                          Enumerations::PageElementAction action)
{
    // Tested first so that no argument object is built when nobody listens.
    if (!AnnotationsChanged.HasSubscribers())
        return;
    Elements::ElementChangeArgs args(action);
    args.AddElement(element);
    AnnotationsChanged.Raise(shared_from_this(), args);
}

void PdfTronPage::NotifyViewportsChanged(const Elements::ElementChangeArgs& args)
{
    if (ViewportsChanged.HasSubscribers())
        ViewportsChanged.Raise(shared_from_this(), args);
}

// Looks at the page's Annots array directly, so the answer does not depend on the annotation
// cache. It counts entries without judging them, so it can be true where SearchAnnotations finds
// nothing. False also covers a refused scope and a disposed page.
bool PdfTronPage::HasAnnotations() const
{
    PdfTronLockScope scope = GetReadLock();
    if (!scope)
        return false;
    std::optional<kit::Page> page = TronPage();
    if (!page)
        return false;
    const kit::Obj annots = page->object().get("Annots");
    return annots.type() == kit::ObjType::Array && annots.size() > 0;
}

// Creates the cache on first use, under the mutex so that simultaneous callers share one instance.
// After ResetAnnotationCache the next call makes a new one; after Dispose the result is null,
// which callers have to handle.
std::shared_ptr<PdfTronPageAnnotationCache> PdfTronPage::AnnotationCache() const
{
    if (_isDisposed.load())
        return nullptr;
    std::lock_guard hold(_cacheMutex);
    if (!_annotationCache) {
        const auto document = _document.lock();
        const auto self = std::const_pointer_cast<PdfTronPage>(shared_from_this());
        _annotationCache = std::make_shared<PdfTronPageAnnotationCache>(document, self);
    }
    return _annotationCache;
}

bool PdfTronPage::IsFastSearchAnnotationsAvailable() const
{
    const auto cache = AnnotationCache();
    return cache && cache->IsCacheConstructed();
}

namespace {

IPage::AnnotationList ToList(const PdfTronPageAnnotationCache::AnnotationList& annotations)
{
    IPage::AnnotationList out;
    out.reserve(annotations.size());
    for (const auto& a : annotations)
        out.append(a);
    return out;
}

} // namespace

// An empty list can mean no match, a missing document, a disposed page or a fast lookup that could
// not be served; the caller cannot tell these apart.
IPage::AnnotationList PdfTronPage::SearchAnnotations(const AnnotationQuery& query, std::source_location)
{
    const auto document = _document.lock();
    const auto cache = AnnotationCache();
    if (!document || !cache)
        return {};
    // A fast lookup never waits: not for the cache, not for a writer.
    if (query.IsFastLookupOnly() && (!cache->IsCacheConstructed() || document->IsWriteLockTaken()))
        return {};
    AnnotationList found;
    {
        PdfTronLockScope scope = GetReadLock();
        if (!scope || IsDisposed())
            return {};
        const AnnotationList all = ToList(cache->Annotations());
        AnnotationQuery::ByType byType;
        // Kept in a local so that begin and end belong to the same map.
        const PdfTronPageAnnotationCache::ByType typed = cache->AnnotationsByType();
        for (auto it = typed.begin(); it != typed.end(); ++it)
            byType.insert(it.key(), ToList(it.value()));
        // Annotations whose bounds have no dimensions are dropped after the query, so a search
        // that matches everything can still return fewer than GetAllAnnotations.
        for (const auto& annotation : query.Run(all, std::move(byType)))
            if (annotation->Bounds().HasDimensions())
                found.append(annotation);
    }
    // Returned after the scope is released: the caller may edit while it walks them.
    return found;
}

IPage::AnnotationList PdfTronPage::GetGroupMembers(const std::shared_ptr<Markup::IDocumentMarkup>& markup)
{
    AnnotationList members;
    PdfTronLockScope scope = GetReadLock();
    const auto cache = AnnotationCache();
    if (!scope || !cache || !markup || !markup->IsInGroup())
        return members;
    // The lookups by id below need a complete cache, so this call waits for it, unlike a fast
    // search.
    cache->EnsureCacheIsConstructedSynchronously();
    QStringList ids = markup->GroupMemberIds();
    // A member that is not the primary may carry no id list, in which case the primary's list is
    // used. If A is primary and lists B and C, asking with B, whose list is empty, looks up A and
    // returns B and C. A itself is returned only if its list names it.
    if (ids.isEmpty() && markup->PrimaryGroupMemberId() != markup->Id()) {
        const auto primary = std::dynamic_pointer_cast<Markup::IDocumentMarkup>(cache->GetById(markup->PrimaryGroupMemberId()));
        if (primary)
            ids = primary->GroupMemberIds();
    }
    // Ids the cache does not know are skipped, so the result can be shorter than the id list.
    for (const QString& id : ids)
        if (const auto found = cache->GetById(id))
            members.append(found);
    return members;
}

// -1 means the count is not known, because the cache is not built yet or the page cannot be read;
// 0 means a built cache without annotations.
std::int32_t PdfTronPage::GetAnnotationCount()
{
    PdfTronLockScope scope = GetReadLock();
    const auto cache = AnnotationCache();
    if (!scope || IsDisposed() || !cache || !cache->IsCacheConstructed())
        return -1;
    return static_cast<std::int32_t>(cache->Annotations().size());
}

IPage::AnnotationList PdfTronPage::GetAllAnnotations()
{
    PdfTronLockScope scope = GetReadLock();
    const auto cache = AnnotationCache();
    if (!scope || IsDisposed() || !cache)
        return {};
    return ToList(cache->Annotations());
}

std::shared_ptr<Elements::ITextElement> PdfTronPage::ExtractText()
{
    {
        // A cached text is returned without asking for the document's lock, so a repeated call
        // does not wait for a writer.
        std::lock_guard hold(_rootTextCacheLastUpdated->mutex);
        if (_rootTextCacheLastUpdated->cachedText)
            return _rootTextCacheLastUpdated->cachedText;
    }
    ::Kestrova::Shared::Document::Text::TextExtractBuilder builder(shared_from_this());
    std::optional<kit::TextPage> text;
    {
        PdfTronLockScope scope = GetReadLock();
        std::shared_ptr<PdfTronDocument> document = _document.lock();
        if (!scope || IsDisposed() || !document || !document->TronDocument())
            return nullptr;
        text = kit::TextPage::read(*document->TronDocument(), static_cast<int>(PageNumber()) - 1);
    }
    // Building runs after the read scope has ended, so a long text does not hold up writers.
    Text::BuildText(builder, *text);
    std::shared_ptr<Elements::ITextElement> root = builder.ExtractRoot();
    // Two callers that both missed the cache each build a text, and the one stored last stays. A
    // null root is not remembered: the timestamp keeps its value and the next call reads again.
    std::lock_guard hold(_rootTextCacheLastUpdated->mutex);
    _rootTextCacheLastUpdated->cachedText = root;
    if (root)
        _rootTextCacheLastUpdated->value = root->CreationTimestamp();
    return root;
}


// The task completes without waiting for the cache, so fast lookups may still come back empty for
// a while afterwards.
Types::Async::SharedTask<> PdfTronPage::StartListening()
{
    if (const auto cache = AnnotationCache())
        cache->ConstructCacheInBackground(true);
    co_return;
}

Types::Async::SharedTask<> PdfTronPage::StopListening()
{
    if (const auto cache = AnnotationCache())
        cache->CancelBackgroundCacheConstruction();
    co_return;
}

// Holds the creation time of the last stored text or the time of the last invalidation, whichever
// happened later.
QDateTime PdfTronPage::RootTextCacheLastUpdatedTimestamp() const
{
    std::lock_guard hold(_rootTextCacheLastUpdated->mutex);
    return _rootTextCacheLastUpdated->value;
}

Types::Async::SharedTask<std::shared_ptr<ImageContent>> PdfTronPage::Rasterize(Rectangle2D bounds, double scale,
                                                                            bool includeAnnotations,
                                                                            bool highlightForms, std::stop_token token)
{
    // The local pointer lives in the coroutine's frame and keeps the service alive until the
    // awaited work is done.
    std::shared_ptr<Services::IPdfTronRasterizerService> rasterizer = Services::PdfTronServiceLocator::TronRasterizer();
    co_return co_await rasterizer->Rasterize(shared_from_this(), bounds, scale, includeAnnotations, highlightForms,
                                             std::move(token));
}

Types::Async::SharedTask<std::shared_ptr<ImageContent>> PdfTronPage::RasterizeOnWhite(Rectangle2D bounds, double scale,
                                                                                   bool includeAnnotations,
                                                                                   bool highlightForms,
                                                                                   std::stop_token token)
{
    // The service's task itself: no flow of ours between its worker and the caller.
    std::shared_ptr<Services::IPdfTronRasterizerService> rasterizer = Services::PdfTronServiceLocator::TronRasterizer();
    return rasterizer->RasterizeOnWhite(shared_from_this(), bounds, scale, includeAnnotations, highlightForms,
                                        std::move(token));
}

// Has three outcomes besides PNG bytes: a zero width or height is refused by the guards, a
// cancelled render throws OperationCanceledException, and a page that cannot be read or has no
// visible area gives an empty array.
Types::Async::SharedTask<QByteArray> PdfTronPage::RenderThumbnail(std::uint32_t width, std::uint32_t height,
                                                                  bool includeAnnotations, bool invertColor,
                                                                  std::stop_token token)
{
    Guard::IsPositive(width, u"width");
    Guard::IsPositive(height, u"height");
    if (token.stop_requested())
        throw Types::Async::OperationCanceledException();
    // Taken before the thread switch, as the caller may let go of the page while the work is
    // queued.
    std::shared_ptr<PdfTronPage> self = shared_from_this();
    co_await Types::Async::ResumeOnThreadPool();
    try {
        // The read scope keeps edits from freeing what MuPDF reads; the
        // document outlives it.
        std::shared_ptr<PdfTronDocument> document = _document.lock();
        PdfTronLockScope scope = GetReadLock();
        if (!scope || !document || IsDisposed() || !document->TronDocument())
            co_return QByteArray();
        kit::Document& tron = *document->TronDocument();
        auto lists = kit::display_lists(tron, static_cast<int>(PageNumber()) - 1);
        // The page as shown: crop box, rotation, y down.
        const Rectangle2D crop = _cropBounds;
        const Matrix2D shown = DefaultMatrix();
        // Size of the crop box after the matrix. With a quarter turn M11 and M22 are 0 and M21 and
        // M12 are 1 or -1, so a 612 by 792 box shows as 792 wide and 612 high; the absolute values
        // remove the sign of the turn.
        const double shownWidth = std::abs(shown.M11() * (crop.MaxX() - crop.MinX())) +
                                  std::abs(shown.M21() * (crop.MaxY() - crop.MinY()));
        const double shownHeight = std::abs(shown.M12() * (crop.MaxX() - crop.MinX())) +
                                   std::abs(shown.M22() * (crop.MaxY() - crop.MinY()));
        if (shownWidth <= 0 || shownHeight <= 0)
            co_return QByteArray();
        // The image has the size asked for, the page fitted into it and
        // centred on white, so every thumbnail of a strip lines up.
        Services::PdfTronRasterizerService::CheckPixelSize(width, height, u"width");
        // The smaller ratio makes both sides fit. For 792 by 612 in 200 by 200, fit is 200 / 792,
        // about 0.2525, so the page is drawn 200 by 155 with left 0 and top 22.
        const double fit = std::min(static_cast<double>(width) / shownWidth, static_cast<double>(height) / shownHeight);
        // The lower bound keeps one pixel of a very thin page, and the upper bound keeps the
        // margins from going negative after rounding.
        const auto drawnWidth = std::clamp<std::int64_t>(std::llround(shownWidth * fit), 1, width);
        const auto drawnHeight = std::clamp<std::int64_t>(std::llround(shownHeight * fit), 1, height);
        // Whole-number division keeps the margins on pixel boundaries; an odd remainder goes to
        // the right or the bottom.
        const auto left = static_cast<double>((static_cast<std::int64_t>(width) - drawnWidth) / 2);
        const auto top = static_cast<double>((static_cast<std::int64_t>(height) - drawnHeight) / 2);
        // The matrix's own offset is in page units and is scaled with the rest, while the margins
        // are already pixels and are added unscaled.
        const kit::Matrix device{shown.M11() * fit, shown.M12() * fit, shown.M21() * fit,
                                 shown.M22() * fit, shown.M31() * fit + left, shown.M32() * fit + top};
        // Has to be declared before the two callbacks that refer to it: they are destroyed first,
        // and their destructors wait for a callback running on another thread. A stop requested
        // earlier fires as soon as the callback is created, so the render starts out cancelled.
        kit::RenderCancel cancel;
        std::stop_callback stopping(token, [&cancel] { cancel.cancel(); });
        std::stop_callback closing(document->RenderStopToken(), [&cancel] { cancel.cancel(); });
        const std::vector<unsigned char> png =
            kit::render_png(*lists, device, static_cast<int>(width), static_cast<int>(height),
                            {includeAnnotations, false}, invertColor, &cancel);
        // No bytes from the renderer is taken as a cancelled render, which keeps it apart from the
        // empty array returned for a page with nothing to draw.
        if (png.empty())
            throw Types::Async::OperationCanceledException();
        co_return QByteArray(reinterpret_cast<const char*>(png.data()), static_cast<qsizetype>(png.size()));
    } catch (const kit::Error& error) {
        TronExtensions::Log(error);
        throw;
    }
}

// The pointer is moved out under the mutex and disposed after it, so AnnotationCache is not
// blocked meanwhile and can already hand out a fresh cache.
void PdfTronPage::ResetAnnotationCache()
{
    std::shared_ptr<PdfTronPageAnnotationCache> cache;
    {
        std::lock_guard hold(_cacheMutex);
        cache = std::move(_annotationCache);
    }
    if (cache)
        cache->Dispose();
}

void PdfTronPage::Dispose()
{
    // The exchange lets one caller through, so an explicit call followed by the destructor tears
    // down once. Setting the flag first also makes AnnotationCache return null from here on.
    if (_isDisposed.exchange(true))
        return;
    _textCacheSubscription.Disconnect();
    std::shared_ptr<PdfTronPageAnnotationCache> cache;
    {
        std::lock_guard hold(_cacheMutex);
        cache = std::move(_annotationCache);
    }
    if (cache)
        cache->Dispose();
    // The kit page goes last, under the mutex that TronPage and SetRotation take, so they find
    // either the whole page or none. Size, rotation and label can still be read afterwards from
    // their copies.
    std::lock_guard hold(_mutex);
    _tronPage.reset();
}

} // namespace Kestrova::Shared::Document::PdfTron
