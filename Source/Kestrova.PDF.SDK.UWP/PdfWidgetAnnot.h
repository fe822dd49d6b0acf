#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfAction.h"
#include "Kestrova.PDF.SDK.UWP/PdfAnnot.h"

namespace Kestrova::Sdk {

class PdfFormField;

// A form widget: caption, font, actions and its field.
class PdfWidgetAnnot : public PdfAnnot
{
public:
    using PdfAnnot::PdfAnnot;

    QString GetCaption() const;
    QString GetFontName() const;
    std::optional<PdfAction> GetAction() const;
    bool SetAction(const PdfAction* _action) const;
    std::optional<PdfAction> GetAAction(PdfActionEventType _event) const;
    std::optional<PdfFormField> GetFormField() const;

private:
    ::PdfWidgetAnnot* Widget() const { return Checked<::PdfWidgetAnnot>(); }
};

} // namespace Kestrova::Sdk
