#include "Kestrova.PDF.SDK.UWP/PdfPage.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "Kestrova.PDF.SDK.UWP/PdfDoc.h"
#include "Kestrova.PDF.SDK.UWP/PdsStream.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

using Conversions::Wide;

int32_t PdfPage::Release()
{
    auto* page = Page();
    const int32_t left = PdfPageRelease(page);
    if (left == 0)
        Lifetime::EndPage(page);
    ClearHandle();
    return left;
}

Lifetime PdfPage::PageToken() const { return Lifetime::Page(_handle(), LifetimeToken()); }

int32_t PdfPage::GetRefNum() const { return PdfPageGetRefNum(Page()); }

PdfRect PdfPage::GetCropBox() const
{
    PdfRectInt raw{};
    PdfPageGetCropBox(Page(), &raw);
    PdfRect result;
    result.SetIntStruct(raw);
    return result;
}

PdfRect PdfPage::GetMediaBox() const
{
    PdfRectInt raw{};
    PdfPageGetMediaBox(Page(), &raw);
    PdfRect result;
    result.SetIntStruct(raw);
    return result;
}

PdfRotate PdfPage::GetRotate() const { return PdfPageGetRotate(Page()); }

bool PdfPage::SetRotate(PdfRotate _rotate) const { return PdfPageSetRotate(Page(), _rotate); }

PdfRotate PdfPage::GetLogicalRotate() const { return PdfPageGetLogicalRotate(Page()); }

PdfMatrix PdfPage::GetDefaultMatrix() const
{
    PdfMatrixInt raw{};
    PdfPageGetDefaultMatrix(Page(), &raw);
    PdfMatrix result;
    result.SetIntStruct(raw);
    return result;
}

int32_t PdfPage::GetNumber() const { return PdfPageGetNumber(Page()); }

std::optional<PdfPageView> PdfPage::AcquirePageView(float _zoom, PdfRotate _rotate) const
{
    auto* view = PdfPageAcquirePageView(Page(), _zoom, _rotate);
    if (!view)
        return std::nullopt;
    return PdfPageView(view, PageToken(), PageHold(_handle()));
}

int32_t PdfPage::GetNumAnnots() const { return PdfPageGetNumAnnots(Page()); }

std::shared_ptr<PdfAnnot> PdfPage::GetAnnot(int32_t _index) const
{
    return WrapPdfAnnot(PdfPageGetAnnot(Page(), _index), LifetimeToken());
}

bool PdfPage::RemoveAnnot(int32_t _index, int32_t _flags) const { return PdfPageRemoveAnnot(Page(), _index, _flags); }

bool PdfPage::AddAnnot(int32_t _index, const PdfAnnot* _annot) const
{
    auto* page = Page();
    return PdfPageAddAnnot(page, _index, HandleOf<::PdfAnnot>(_annot));
}

std::shared_ptr<PdfAnnot> PdfPage::CreateAnnot(PdfAnnotSubtype _subtype, const PdfRect& _rect) const
{
    auto* page = Page();
    const PdfRectInt rect = _rect.GetIntStruct();
    return WrapPdfAnnot(PdfPageCreateAnnot(page, _subtype, &rect), LifetimeToken());
}

int32_t PdfPage::GetNumAnnotsAtPoint(const PdfPoint& _point) const
{
    auto* page = Page();
    const PdfPointInt point = _point.GetIntStruct();
    return PdfPageGetNumAnnotsAtPoint(page, &point);
}

std::shared_ptr<PdfAnnot> PdfPage::GetAnnotAtPoint(const PdfPoint& _point, int32_t _index) const
{
    auto* page = Page();
    const PdfPointInt point = _point.GetIntStruct();
    return WrapPdfAnnot(PdfPageGetAnnotAtPoint(page, &point, _index), LifetimeToken());
}

int32_t PdfPage::GetNumAnnotsAtRect(const PdfRect& _rect) const
{
    auto* page = Page();
    const PdfRectInt rect = _rect.GetIntStruct();
    return PdfPageGetNumAnnotsAtRect(page, &rect);
}

std::shared_ptr<PdfAnnot> PdfPage::GetAnnotAtRect(const PdfRect& _rect, int32_t _index) const
{
    auto* page = Page();
    const PdfRectInt rect = _rect.GetIntStruct();
    return WrapPdfAnnot(PdfPageGetAnnotAtRect(page, &rect, _index), LifetimeToken());
}

bool PdfPage::DrawContent(const PdfPageRenderParams& _params, PdfCancelDelegate _cancel_proc, std::any _cancel_data) const
{
    auto* page = Page();
    const PdfPageRenderParamsInt params = _params.GetIntStruct();
    auto cancel = DelegateExtensions::Convert(std::move(_cancel_proc), std::move(_cancel_data));
    return PdfPageDrawContent(page, &params, cancel.Proc(), cancel.Data());
}

std::optional<PdsContent> PdfPage::GetContent() const
{
    auto* content = PdfPageGetContent(Page());
    return WrapAs<PdsContent>(content, PageToken());
}

std::optional<PdsDictionary> PdfPage::GetResources(const QString& _res_type, bool _create) const
{
    auto* page = Page();
    return WrapAs<PdsDictionary>(PdfPageGetResources(page, Wide(_res_type), _create), LifetimeToken());
}

std::optional<PdsDictionary> PdfPage::GetObject() const
{
    return WrapAs<PdsDictionary>(PdfPageGetObject(Page()), LifetimeToken());
}

bool PdfPage::FlattenFormXObjects() const { return PdfPageFlattenFormXObjects(Page()); }

bool PdfPage::FlattenAnnot(const PdfAnnot* _annot) const
{
    auto* page = Page();
    return PdfPageFlattenAnnot(page, HandleOf<::PdfAnnot>(_annot));
}

int32_t PdfPage::GetContentFlags() const { return PdfPageGetContentFlags(Page()); }

bool PdfPage::SetContent() const { return PdfPageSetContent(Page()); }

std::optional<PdfDoc> PdfPage::GetDoc() const
{
    auto* doc = PdfPageGetDoc(Page());
    if (!doc)
        return std::nullopt;
    return PdfDoc(doc, LifetimeToken(), false);
}

std::optional<PdsWordList> PdfPage::AcquireWordList(PdfWordExtractionAlgorithm _alg) const
{
    auto* list = PdfPageAcquireWordList(Page(), _alg);
    if (!list)
        return std::nullopt;
    return PdsWordList(list, PageToken(), PageHold(_handle()));
}

std::optional<PdsTextLineList> PdfPage::AcquireTextLineList(const PdsWordList* _words, PdfTextLineExtractionAlgorithm _alg) const
{
    auto* page = Page();
    auto* list = PdfPageAcquireTextLineList(page, HandleOf<::PdsWordList>(_words), _alg);
    if (!list)
        return std::nullopt;
    return PdsTextLineList(list, PageToken(), PageHold(_handle()));
}

int32_t PdfPage::GetFlags() const { return PdfPageGetFlags(Page()); }

bool PdfPage::ClearFlags() const { return PdfPageClearFlags(Page()); }

std::optional<PdsForm> PdfPage::CreateFormFromObject(const PdsStream* _stream) const
{
    auto* page = Page();
    // The form object is one of the page's own, freed with its content.
    return WrapAs<PdsForm>(PdfPageCreateFormFromObject(page, HandleOf<::PdsStream>(_stream)), PageToken());
}

} // namespace Kestrova::Sdk
