#include "Kestrova.PDF.SDK.UWP/PdfAnnot.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "Kestrova.PDF.SDK.UWP/PdfPage.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

using Conversions::Wide;

PdfAnnotSubtype PdfAnnot::GetSubtype() const { return PdfAnnotGetSubtype(Annot()); }

int32_t PdfAnnot::GetFlags() const { return PdfAnnotGetFlags(Annot()); }

bool PdfAnnot::SetFlags(int32_t _flags) const { return PdfAnnotSetFlags(Annot(), _flags); }

PdfAnnotAppearance PdfAnnot::GetAppearance(const PdfAnnotAppearance* _default_appearance) const
{
    auto* annot = Annot();
    PdfAnnotAppearance result;
    PdfAnnotAppearanceInt raw = _default_appearance ? _default_appearance->GetIntStruct() : result.GetIntStruct();
    PdfAnnotGetAppearance(annot, &raw);
    result.SetIntStruct(raw);
    return result;
}

std::optional<PdsStream> PdfAnnot::GetAppearanceXObject(PdfAnnotAppearanceMode _mode) const
{
    return WrapAs<PdsStream>(PdfAnnotGetAppearanceXObject(Annot(), _mode), LifetimeToken());
}

bool PdfAnnot::SetAppearanceFromXObject(const PdsStream* _xobj, PdfAnnotAppearanceMode _mode) const
{
    auto* annot = Annot();
    return PdfAnnotSetAppearanceFromXObject(annot, HandleOf<::PdsStream>(_xobj), _mode);
}

bool PdfAnnot::RefreshAppearance() const { return PdfAnnotRefreshAppearance(Annot()); }

PdfRect PdfAnnot::GetBBox() const
{
    auto* annot = Annot();
    PdfRectInt raw{};
    PdfAnnotGetBBox(annot, &raw);
    PdfRect result;
    result.SetIntStruct(raw);
    return result;
}

bool PdfAnnot::PointInAnnot(const PdfPoint& _point) const
{
    auto* annot = Annot();
    const PdfPointInt raw = _point.GetIntStruct();
    return PdfAnnotPointInAnnot(annot, &raw);
}

bool PdfAnnot::RectInAnnot(const PdfRect& _rect) const
{
    auto* annot = Annot();
    const PdfRectInt raw = _rect.GetIntStruct();
    return PdfAnnotRectInAnnot(annot, &raw);
}

std::shared_ptr<PdsObject> PdfAnnot::GetStructObject(bool _struct_parent) const
{
    return WrapPdsObject(PdfAnnotGetStructObject(Annot(), _struct_parent), LifetimeToken());
}

std::optional<PdsDictionary> PdfAnnot::GetObject() const
{
    return WrapAs<PdsDictionary>(PdfAnnotGetObject(Annot()), LifetimeToken());
}

void PdfAnnot::NotifyWillChange(const QString& _key) const { PdfAnnotNotifyWillChange(Annot(), Wide(_key)); }

void PdfAnnot::NotifyDidChange(const QString& _key, int32_t _err) const
{
    PdfAnnotNotifyDidChange(Annot(), Wide(_key), _err);
}

bool PdfAnnot::IsValid() const { return PdfAnnotIsValid(Annot()); }

bool PdfAnnot::IsMarkup() const { return PdfAnnotIsMarkup(Annot()); }

bool PdfAnnot::CanCopy() const { return PdfAnnotCanCopy(Annot()); }

bool PdfAnnot::CanPaste(const PdfPage* _dest_page, const PdfPoint& _center, void* _data) const
{
    auto* annot = Annot();
    auto* page = HandleOf<::PdfPage>(_dest_page);
    const PdfPointInt center = _center.GetIntStruct();
    return PdfAnnotCanPaste(annot, page, &center, _data);
}

void* PdfAnnot::Copy() const { return PdfAnnotCopy(Annot()); }

std::shared_ptr<PdfAnnot> PdfAnnot::Paste(const PdfPage* _dest_page, const PdfPoint& _center, void* _data) const
{
    auto* annot = Annot();
    auto* page = HandleOf<::PdfPage>(_dest_page);
    const PdfPointInt center = _center.GetIntStruct();
    // The pasted annotation lives in the target page's document.
    const Lifetime& life = _dest_page ? _dest_page->LifetimeToken() : LifetimeToken();
    return WrapPdfAnnot(PdfAnnotPaste(annot, page, &center, _data), life);
}

void PdfAnnot::DestroyClipboardData(void* _data) const { PdfAnnotDestroyClipboardData(Annot(), _data); }

int32_t PdfAnnot::GetStateFlags() const { return PdfAnnotGetStateFlags(Annot()); }

bool PdfAnnot::SetStateFlags(int32_t _flags) const { return PdfAnnotSetStateFlags(Annot(), _flags); }

} // namespace Kestrova::Sdk
