#pragma once

#include "Kestrova.PDF.SDK.UWP/DelegateExtensions.h"
#include "Kestrova.PDF.SDK.UWP/PdfSDKBase.h"

#include <any>

namespace Kestrova::Sdk {

class PdfAnnot;

// The document's redactor. The engine object belongs to the document;
// Destroy only empties its list. A wrapper going out of scope does not:
// the list is the document's, shared by every wrapper of it.
class PdfRedactor : public PdfSDKBase
{
public:
    using PdfSDKBase::PdfSDKBase;

    void Destroy() override;
    int32_t GetNumRedactions() const;
    bool AddRedaction(const PdfAnnot* _redaction) const;
    bool ClearRedactions() const;
    bool Apply(bool _redact_annotations, PdfCancelDelegate _cancel_proc = {}, std::any _cancel_data = {}) const;

private:
    ::PdfRedactor* Redactor() const { return Checked<::PdfRedactor>(); }
};

} // namespace Kestrova::Sdk
