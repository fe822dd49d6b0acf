#include "Kestrova.PDF.SDK.UWP/PdfWidgetAnnot.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "Kestrova.PDF.SDK.UWP/PdfFormField.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

using Conversions::ReadText;

QString PdfWidgetAnnot::GetCaption() const
{
    auto* annot = Widget();
    return ReadText([&](char16_t* b, int n) { return PdfWidgetAnnotGetCaption(annot, b, n); });
}

QString PdfWidgetAnnot::GetFontName() const
{
    auto* annot = Widget();
    return ReadText([&](char16_t* b, int n) { return PdfWidgetAnnotGetFontName(annot, b, n); });
}

std::optional<PdfAction> PdfWidgetAnnot::GetAction() const
{
    return WrapAs<PdfAction>(PdfWidgetAnnotGetAction(Widget()), LifetimeToken());
}

bool PdfWidgetAnnot::SetAction(const PdfAction* _action) const
{
    auto* annot = Widget();
    return PdfWidgetAnnotSetAction(annot, HandleOf<::PdfAction>(_action));
}

std::optional<PdfAction> PdfWidgetAnnot::GetAAction(PdfActionEventType _event) const
{
    return WrapAs<PdfAction>(PdfWidgetAnnotGetAAction(Widget(), _event), LifetimeToken());
}

std::optional<PdfFormField> PdfWidgetAnnot::GetFormField() const
{
    return WrapAs<PdfFormField>(PdfWidgetAnnotGetFormField(Widget()), LifetimeToken());
}

} // namespace Kestrova::Sdk
