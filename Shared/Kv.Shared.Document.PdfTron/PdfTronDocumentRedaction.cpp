// Cutting page content by area: the redaction routine and content deletion
// under a rectangle, the annotations there kept as they were.
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronAnnotationBase.h"
#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocumentChanges.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Document/Data/DataRedactionAppearance.h"

#include "kit_error.h"

namespace Kestrova::Shared::Document::PdfTron {

namespace {

// Holds a full-save period for its lifetime.
class FullSavePeriod
{
public:
    // Tying begin to construction and end to destruction closes the period on each way out of a
    // scope, early returns and exceptions included.
    explicit FullSavePeriod(PdfTronDocument& document) : _document(document) { _document.BeginFullSavePeriod(); }
    ~FullSavePeriod() { _document.EndFullSavePeriod(); }
    // A copy would end the period a second time for a single begin.
    FullSavePeriod(const FullSavePeriod&) = delete;
    FullSavePeriod& operator=(const FullSavePeriod&) = delete;

private:
    PdfTronDocument& _document;
};

kit::RedactionAppearance ToRedactorAppearance(const std::shared_ptr<Data::DataRedactionAppearance>& appearance)
{
    // A caller without an appearance gets no border and both overlays set to 1, 1, 1.
    if (appearance)
        return Extensions::TronExtensions::ToRedactorAppearance(*appearance);
    kit::RedactionAppearance made;
    made.border = false;
    made.negative_overlay = std::array<double, 3>{1, 1, 1};
    made.positive_overlay = std::array<double, 3>{1, 1, 1};
    return made;
}

} // namespace

void PdfTronDocument::DoApplyRedaction(kit::Document& document, const std::vector<kit::Redaction>& redactions,
                                       const kit::RedactionAppearance& appearance)
{
    // The caller has to open the period beforehand, as DeleteContent does with FullSavePeriod. The
    // test comes first, so a refused call leaves the document untouched.
    if (!IsFullSavePeriod())
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("document"), QVariant(),
                                                       QStringLiteral("full save needs to be configured before redaction occurs"));
    kit::redact(document, redactions, appearance);
    // Raised only once the redaction has returned; if it throws, the event is not sent.
    TextCacheInvalidated.Raise();
}

void PdfTronDocument::DeleteContent(const Ptr<IPage>& page, const Types::Geometry::Rectangle2D& content,
                                    const Ptr<Data::DataRedactionAppearance>& appearance)
{
    const auto tronPage = std::dynamic_pointer_cast<PdfTronPage>(page);
    if (!tronPage)
        throw Diagnostics::ArgumentException(QStringLiteral("Page needs to be backed by pdf"), QStringLiteral("page"));
    // Declared outside the inner block, so the period lasts until the notifications below have
    // been sent.
    FullSavePeriod period(*this);
    {
        // The block ends the write scope before the change events go out, so handlers do not run
        // inside it.
        PdfTronLockScope scope = GetWriteLock("DeleteContent");
        if (!scope || !TronDocument())
            return;
        QList<Ptr<Elements::IDocumentElement>> hits;
        // Their modification dates, as they were: putting them back is no edit.
        QList<std::pair<kit::Obj, kit::Obj>> dates;
        for (const auto& annotation : tronPage->GetAllAnnotations()) {
            if (!annotation || !annotation->HitTest(content))
                continue;
            hits.append(annotation);
            if (const auto tron = std::dynamic_pointer_cast<PdfTronAnnotationBase>(annotation))
                dates.append({tron->TronObject(), tron->TronObject().get("M")});
        }
        // Off the page, or the redaction would destroy them.
        RemovedElements removed;
        if (!hits.isEmpty())
            removed = RemoveElementsNoLock(hits);
        // Adds the annotations back first and restores the dates after, so the old date is what
        // remains on each. A null date means the annotation had no M entry, so the key is erased
        // instead of being filled with null.
        auto putBack = [&] {
            if (removed.references.isEmpty())
                return;
            AddElementsNoLock(removed.references);
            for (auto& [annot, date] : dates) {
                if (date.is_null())
                    annot.erase("M");
                else
                    annot.put("M", date);
            }
        };
        // The kit counts pages from 0, so page 3 is passed as 2.
        const kit::Redaction redaction{static_cast<int>(tronPage->PageNumber()) - 1,
                                       {content.MinX(), content.MinY(), content.MaxX(), content.MaxY()},
                                       false};
        // A failed redaction must not cost the page its annotations, so they go back before the
        // error travels on to the caller.
        try {
            DoApplyRedaction(*TronDocument(), {redaction}, ToRedactorAppearance(appearance));
        } catch (...) {
            putBack();
            throw;
        }
        putBack();
    }
    // Reached only after a successful redaction: a missing lock or document returns earlier and
    // reports no change.
    Elements::ElementChangeArgs args(Enumerations::PageElementAction::Remove);
    args.AddRegion(content);
    tronPage->NotifyAnnotationsChanged(args);
    NotifyAnnotationsChanged({{tronPage, args}});
    DocModified.Raise();
}

} // namespace Kestrova::Shared::Document::PdfTron
