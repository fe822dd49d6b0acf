// What pages are drawn on (the background colour), snapshots (not
// available here) and deleting page content by redaction.
#include "Kv.Document.Sdk/SdkDocument.h"

#include "Kv.Document.Sdk/SdkDocumentPageCache.h"
#include "Kv.Document.Sdk/SdkEngine.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkDictionary.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"
#include "Kv.Document.Sdk/SdkPage.h"
#include "Kv.Document.Sdk/SdkPageAnnotationCache.h"

#include "Kestrova.PDF.SDK.UWP/InvalidObjectException.h"
#include "Kestrova.PDF.SDK.UWP/PdfRedactor.h"
#include "Kestrova.PDF.SDK.UWP/PdsPath.h"
#include "Kestrova.PDF.SDK.UWP/PdsPathPoint.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/NotImplementedException.h"
#include "Kv.Shared.Document/Data/DataRedactionAppearance.h"
#include "Kv.Shared.Document/Elements/ElementChangeArgs.h"

#include "pc_annotation_conventions.h"
#include "pc_path_language.h"

#include <vector>

namespace Kestrova::Sdk {

using Shared::Diagnostics::Logging::Logger;
using Shared::Document::DocumentPageDetails;
using Shared::Types::Color::ColorComponents;
using Shared::Types::Geometry::Rectangle2D;

namespace {

// A path as two lists read side by side: a move or line owns two coordinates, a curve six, and a
// close none.
struct PathText
{
    std::vector<std::uint8_t> ops;
    std::vector<double> coords;
};

// Flattens the engine's points into operators and coordinates, which lets IsClosedRectangle judge
// the shape without the engine. A point that cannot be read fails the whole path.
PathText ReadPath(const PdsPath& path)
{
    PathText text;
    const std::int32_t count = path.GetNumPathPoints();
    std::vector<double> pending;
    for (std::int32_t i = 0; i < count; ++i) {
        const auto point = path.GetPathPoint(i);
        if (!point)
            throw InvalidObjectException();
        const PdfPoint p = point->GetPoint();
        switch (point->GetType_()) {
        case kPathMoveTo:
            text.ops.push_back(static_cast<std::uint8_t>(pc_path_op::MoveTo));
            text.coords.insert(text.coords.end(), {p.x, p.y});
            break;
        case kPathLineTo:
            text.ops.push_back(static_cast<std::uint8_t>(pc_path_op::LineTo));
            text.coords.insert(text.coords.end(), {p.x, p.y});
            break;
        case kPathBezierTo:
            // Three points make one curve: two controls and its end.
            pending.insert(pending.end(), {p.x, p.y});
            // The operator is written only once six numbers are gathered, which keeps operators
            // and coordinates in step; an incomplete curve at the end of the path adds nothing.
            if (pending.size() == 6) {
                text.ops.push_back(static_cast<std::uint8_t>(pc_path_op::CubicTo));
                text.coords.insert(text.coords.end(), pending.begin(), pending.end());
                pending.clear();
            }
            break;
        default:
            break;
        }
        // Closing is a flag on a point and not a point of its own, so the operator follows
        // whatever that point has just added.
        if (point->IsClosed())
            text.ops.push_back(static_cast<std::uint8_t>(pc_path_op::ClosePath));
    }
    return text;
}

// m l l l closed, or m l l l l back to the start: a plain rectangle (a
// sixth point makes it something else).
bool IsClosedRectangle(const PathText& text)
{
    using Op = pc_path_op;
    // Close operators are kept apart from the drawing ones, so that the size of this list is the
    // number of points.
    std::vector<Op> ops;
    bool closed = false;
    for (const std::uint8_t op : text.ops) {
        if (static_cast<Op>(op) == Op::ClosePath)
            closed = true;
        else
            ops.push_back(static_cast<Op>(op));
    }
    if (ops.size() < 4 || ops.size() > 5 || ops[0] != Op::MoveTo)
        return false;
    for (std::size_t i = 1; i < ops.size(); ++i)
        if (ops[i] != Op::LineTo)
            return false;
    // Four points have only three drawn sides, so the fourth must come from an explicit close.
    if (ops.size() == 4)
        return closed;
    // Five points make ten numbers, and the last pair must equal the first exactly. (0,0) (100,0)
    // (100,50) (0,50) (0,0) passes even without a close; ending on (0,1) does not.
    return text.coords.size() == 10 && text.coords[8] == text.coords[0] && text.coords[9] == text.coords[1];
}

// Compares edge by edge and allows for rounding: a right edge at 612.005 matches one at 612, while
// 612.02 does not.
bool SameBox(const Rectangle2D& a, const Rectangle2D& b)
{
    constexpr double tolerance = 0.01;
    return std::abs(a.MinX() - b.MinX()) < tolerance && std::abs(a.MinY() - b.MinY()) < tolerance &&
           std::abs(a.MaxX() - b.MaxX()) < tolerance && std::abs(a.MaxY() - b.MaxY()) < tolerance;
}

} // namespace

// Takes the read lock anew for each page through the overload below, so the lock is not held
// across the whole list. A disposed document or one without pages gives an empty list.
QList<DocumentPageDetails> SdkDocument::GetPageDetails()
{
    QList<DocumentPageDetails> details;
    const auto cache = Pages();
    if (_isDisposed || !cache || cache->PageCount() == 0)
        return details;
    const std::uint32_t count = cache->PageCount();
    for (std::uint32_t p = 1; p <= count; ++p)
        details.append(GetPageDetails(static_cast<std::int32_t>(p)));
    return details;
}

DocumentPageDetails SdkDocument::GetPageDetails(std::int32_t pageNumber)
{
    // Zero alpha means that no background has been found yet; the check after the lock scope turns
    // it into opaque white.
    ColorComponents colour(0u);
    {
        SdkLockScope scope = GetReadLock("GetPageDetails");
        if (!scope || !_sdkDoc)
            return DocumentPageDetails{};
        const std::int32_t count = _sdkDoc->GetNumPages();
        // Checked outside the try block, so a bad page number reaches the caller, whereas failures
        // while reading the page are only logged.
        if (pageNumber < 1 || pageNumber > count)
            throw Shared::Diagnostics::ArgumentOutOfRangeException(
                QStringLiteral("pageNumber"), pageNumber,
                QStringLiteral("Page %1 is not within range [%2, %3]").arg(pageNumber).arg(1).arg(count));
        std::int32_t elements = 0;
        try {
            // Page numbers count from 1 here and from 0 in the engine, so page 1 is acquired as 0.
            std::optional<PdfPage> page = _sdkDoc->AcquirePage(pageNumber - 1);
            if (!page)
                throw InvalidObjectException();
            const Rectangle2D media = SdkExtensions::ToPortable(page->GetMediaBox());
            const std::optional<PdsContent> content = page->GetContent();
            elements = content ? content->GetNumObjects() : 0;
            // The first full-page rectangle filled in DeviceRGB is the
            // background; every other object is passed over.
            for (std::int32_t i = 0; i < elements; ++i) {
                const auto object = content->GetObject(i);
                if (!object || object->GetObjectType() != kPdsPagePath)
                    continue;
                const auto& path = static_cast<const PdsPath&>(*object);
                // The box is compared first because it is cheap; the points are read only for a
                // path that covers the whole media box.
                if (!SameBox(SdkExtensions::ToPortable(path.GetBBox()), media) || !IsClosedRectangle(ReadPath(path)))
                    continue;
                const PdfColorState state = path.GetGState().color_state;
                const auto space = state.fill_color ? state.fill_color->GetColorSpace() : std::nullopt;
                // A full-page rectangle filled in another colour space does not end the search; a
                // later one in DeviceRGB can still supply the colour.
                if (space && space->GetFamilyType() == kColorSpaceDeviceRGB) {
                    colour = SdkExtensions::ToPortable(state.fill_color->GetRGB(), 1.0);
                    break;
                }
            }
        } catch (...) {
            // An unreadable page is not fatal here: the caller still gets details for it, with the
            // white that stands for no background found.
            Logger::AsError(QStringLiteral("Unable to get core page details from SdkDocument"))
                .WithException(std::current_exception(), true)
                .Write();
        }
        Logger::AsVerbose(QStringLiteral("Get core page details finished"))
            .WithProperty(QStringLiteral("ElementCount"), elements)
            .Write();
    }
    if (colour.Alpha() == 0)
        colour = ColorComponents(0xFFFFFFFFu);
    DocumentPageDetails details;
    details.PageNumber = pageNumber;
    details.PageColour = colour;
    return details;
}

std::shared_ptr<Shared::Document::Objects::IDocumentObject>
SdkDocument::ExtractSnapshot(const std::shared_ptr<IPage>&, const Shared::Types::Geometry::Polygon2D&)
{
    throw Shared::Diagnostics::NotImplementedException(QStringLiteral("Snapshots are not available for engine documents."));
}

std::shared_ptr<Shared::Document::Objects::IDocumentObject>
SdkDocument::CopySnapshot(const std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>&)
{
    throw Shared::Diagnostics::NotImplementedException(QStringLiteral("Snapshots are not available for engine documents."));
}

void SdkDocument::DeleteContent(const std::shared_ptr<IPage>& page, const Rectangle2D& content,
                                const std::shared_ptr<Shared::Document::Data::DataRedactionAppearance>& appearance)
{
    // A null page fails this cast too and is refused with the same error.
    const auto sdkPage = std::dynamic_pointer_cast<SdkPage>(page);
    if (!sdkPage)
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("The page is not a page of this document."),
                                                     QStringLiteral("page"));
    // Lowered again on every path, a failure included.
    FullSaveScope fullSave(*this);
    {
        SdkLockScope scope = GetWriteLock("DeleteContent");
        // Nothing has been changed at this point, so the early return also leaves out the
        // notifications at the end.
        if (!scope || !_sdkDoc || !sdkPage->EnginePage())
            return;
        const PdfPage& engine = *sdkPage->EnginePage();
        // These three live outside the try block because the handler needs them to undo a deletion
        // that stopped halfway.
        std::optional<PdfRedactor> redactor;
        std::shared_ptr<PdfAnnot> redaction;
        bool added = false;
        try {
            redactor = _sdkDoc->GetRedactor();
            if (!redactor)
                throw InvalidObjectException();
            // Only this area: marks an earlier call registered are dropped.
            redactor->ClearRedactions();
            // The corners go in as left, top, right, bottom, and in PDF space the top is the
            // larger y. An area from x 10 to 60 and y 20 to 80 becomes (10, 80, 60, 20).
            const PdfRect rect(static_cast<float>(content.MinX()), static_cast<float>(content.MaxY()),
                               static_cast<float>(content.MaxX()), static_cast<float>(content.MinY()));
            redaction = engine.CreateAnnot(kAnnotRedact, rect);
            if (!redaction || !engine.AddAnnot(-1, redaction.get()))
                throw InvalidObjectException();
            // Set only after the page has accepted the mark, so the handler does not search for
            // one that never got there.
            added = true;
            redactor->AddRedaction(redaction.get());
            // Without an appearance the deleted area is filled with opaque white.
            const ColorComponents fill = appearance ? appearance->Colour() : ColorComponents(0xFFFFFFFFu);
            if (const auto dict = redaction->GetObject()) {
                SdkDictionary entries(*dict);
                // The engine is told before and after the write, because the colour goes straight
                // into the dictionary behind the annotation's back.
                redaction->NotifyWillChange(QStringLiteral("IC"));
                pc_write_color(entries, "IC", "FillOpacity", pc_rgba{fill.Alpha(), fill.Red(), fill.Green(), fill.Blue()});
                redaction->NotifyDidChange(QStringLiteral("IC"), 0);
            }
            // Comes after the colour is written and before Apply, so that the appearance is built
            // from the new fill.
            redaction->RefreshAppearance();
            // Apply reports failure by its result; throwing turns that into the same clean-up path
            // as any other error.
            if (!redactor->Apply(false))
                throw Shared::Diagnostics::InvalidOperationException(SdkEngine::Instance().GetError());
            redactor->ClearRedactions();
        } catch (...) {
            SdkExtensions::Log(std::current_exception());
            // The mark goes again: a failed deletion leaves no redaction behind.
            if (redactor)
                redactor->ClearRedactions();
            // A mark that was never added or is no longer live needs no removal.
            if (added && redaction && redaction->IsLive()) {
                const std::int32_t n = engine.GetNumAnnots();
                for (std::int32_t i = n - 1; i >= 0; --i) {
                    const auto entry = engine.GetAnnot(i);
                    // GetAnnot hands out its own wrapper, so the two are compared by the engine
                    // object beneath. The search runs from the end, and it stops at the match
                    // because the removal makes the count taken above outdated.
                    if (entry && entry->_obj() == redaction->_obj()) {
                        engine.RemoveAnnot(i, 0);
                        break;
                    }
                }
            }
            throw;
        }
        // Reached only after a successful Apply: text cached from the page may still contain what
        // was just deleted.
        TextCacheInvalidated.Raise();
    }
    // Announced after the write lock is released, first by the page and then by the document, with
    // the same arguments. These carry the region rather than elements, as page content was
    // removed. A failure has left by the rethrow and announces nothing.
    Shared::Document::Elements::ElementChangeArgs args(Shared::Document::Enumerations::PageElementAction::Remove);
    args.SetRegion(content);
    sdkPage->NotifyAnnotationsChanged(args);
    NotifyAnnotationsChanged({{page, args}});
}

} // namespace Kestrova::Sdk
