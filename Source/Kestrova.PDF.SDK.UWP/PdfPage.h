#pragma once

#include "Kestrova.PDF.SDK.UWP/DelegateExtensions.h"
#include "Kestrova.PDF.SDK.UWP/HandleWrappers.h"
#include "Kestrova.PDF.SDK.UWP/PdsContent.h"
#include "Kestrova.PDF.SDK.UWP/PdsForm.h"
#include "Kestrova.PDF.SDK.UWP/PdfPageRenderParams.h"
#include "Kestrova.PDF.SDK.UWP/PdfPageView.h"
#include "Kestrova.PDF.SDK.UWP/PdsDictionary.h"
#include "Kestrova.PDF.SDK.UWP/PdsTextLineList.h"
#include "Kestrova.PDF.SDK.UWP/PdsWordList.h"
#include "Kestrova.PDF.SDK.UWP/Records.h"

#include <QString>

#include <any>
#include <memory>
#include <optional>

namespace Kestrova::Sdk {

class PdfDoc;

// A page of a document. The engine counts the page's acquisitions: a page
// from AcquirePage or CreatePage holds one reference and gives it back with
// Release (or its destructor); a page reached from an event borrows, and
// only an explicit Release releases through it.
class PdfPage : public OwningBase
{
public:
    PdfPage() = default;
    explicit PdfPage(void* obj, Lifetime life = {}, bool owning = false)
        : OwningBase(obj, std::move(life)), _owning(owning)
    {
    }
    PdfPage(PdfPage&& other) noexcept : OwningBase(std::move(other)), _owning(other._owning) {}
    PdfPage& operator=(PdfPage&& other) noexcept
    {
        OwningBase::operator=(std::move(other));
        _owning = other._owning;
        return *this;
    }
    ~PdfPage() override { DisposeQuietly(); }

    bool OwnsHandle() const noexcept override { return _owning; }

    // The references left; the wrapper holds none afterwards.
    int32_t Release() override;
    int32_t GetRefNum() const;
    PdfRect GetCropBox() const;
    PdfRect GetMediaBox() const;
    PdfRotate GetRotate() const;
    bool SetRotate(PdfRotate _rotate) const;
    PdfRotate GetLogicalRotate() const;
    PdfMatrix GetDefaultMatrix() const;
    int32_t GetNumber() const;
    // One reference of the engine's shared view for each call.
    std::optional<PdfPageView> AcquirePageView(float _zoom, PdfRotate _rotate) const;
    int32_t GetNumAnnots() const;
    // The annotation in the class of its subtype; null outside the list.
    std::shared_ptr<PdfAnnot> GetAnnot(int32_t _index) const;
    bool RemoveAnnot(int32_t _index, int32_t _flags) const;
    bool AddAnnot(int32_t _index, const PdfAnnot* _annot) const;
    std::shared_ptr<PdfAnnot> CreateAnnot(PdfAnnotSubtype _subtype, const PdfRect& _rect) const;
    int32_t GetNumAnnotsAtPoint(const PdfPoint& _point) const;
    std::shared_ptr<PdfAnnot> GetAnnotAtPoint(const PdfPoint& _point, int32_t _index) const;
    int32_t GetNumAnnotsAtRect(const PdfRect& _rect) const;
    std::shared_ptr<PdfAnnot> GetAnnotAtRect(const PdfRect& _rect, int32_t _index) const;
    // Draws synchronously. The engine asks the cancel procedure while it
    // draws; a non-zero answer stops it with kPdfErrorCancelled.
    bool DrawContent(const PdfPageRenderParams& _params, PdfCancelDelegate _cancel_proc = {},
                     std::any _cancel_data = {}) const;
    // Owned by the page until it is released or written back.
    std::optional<PdsContent> GetContent() const;
    // An empty type asks for the resource dictionary itself; a null one is
    // refused by the engine.
    std::optional<PdsDictionary> GetResources(const QString& _res_type, bool _create) const;
    std::optional<PdsDictionary> GetObject() const;
    bool FlattenFormXObjects() const;
    bool FlattenAnnot(const PdfAnnot* _annot) const;
    int32_t GetContentFlags() const;
    bool SetContent() const;
    // Borrowed: disposing it never closes the document.
    std::optional<PdfDoc> GetDoc() const;
    // Each call is one acquisition of the page's cached list.
    std::optional<PdsWordList> AcquireWordList(PdfWordExtractionAlgorithm _alg) const;
    std::optional<PdsTextLineList> AcquireTextLineList(const PdsWordList* _words, PdfTextLineExtractionAlgorithm _alg) const;
    int32_t GetFlags() const;
    bool ClearFlags() const;
    // The page's form object that draws _stream: it ends with the page's
    // last reference, as the page's content does.
    std::optional<PdsForm> CreateFormFromObject(const PdsStream* _stream) const;

private:
    ::PdfPage* Page() const { return Checked<::PdfPage>(); }
    // The token of what the page itself owns, ended with its last reference.
    Lifetime PageToken() const;

    bool _owning = false;
};

} // namespace Kestrova::Sdk
