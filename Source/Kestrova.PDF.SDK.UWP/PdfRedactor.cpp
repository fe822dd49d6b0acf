#include "Kestrova.PDF.SDK.UWP/PdfRedactor.h"

#include "Kestrova.PDF.SDK.UWP/PdfAnnot.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

void PdfRedactor::Destroy()
{
    PdfRedactorDestroy(Redactor());
    ClearHandle();
}

int32_t PdfRedactor::GetNumRedactions() const { return PdfRedactorGetNumRedactions(Redactor()); }

bool PdfRedactor::AddRedaction(const PdfAnnot* _redaction) const
{
    auto* redactor = Redactor();
    return PdfRedactorAddRedaction(redactor, HandleOf<::PdfAnnot>(_redaction));
}

bool PdfRedactor::ClearRedactions() const { return PdfRedactorClearRedactions(Redactor()); }

bool PdfRedactor::Apply(bool _redact_annotations, PdfCancelDelegate _cancel_proc, std::any _cancel_data) const
{
    auto* redactor = Redactor();
    auto cancel = DelegateExtensions::Convert(std::move(_cancel_proc), std::move(_cancel_data));
    return PdfRedactorApply(redactor, _redact_annotations, cancel.Proc(), cancel.Data());
}

} // namespace Kestrova::Sdk
