#pragma once

#include "Kestrova.PDF.SDK.UWP/HandleWrappers.h"
#include "Kestrova.PDF.SDK.UWP/PdfDocUndo.h"
#include "Kestrova.PDF.SDK.UWP/PdsObject.h"

#include <QString>

#include <memory>
#include <optional>

namespace Kestrova::Sdk {

class PdfDoc;
class PdfPage;

// The event being delivered at the root, valid inside its callback only.
class PsEvent : public PdfSDKBase
{
public:
    PsEvent() = default;
    explicit PsEvent(void* obj, Lifetime life = {}) : PdfSDKBase(obj, std::move(life)) {}
    PsEvent(const PsEvent&) = default;
    PsEvent& operator=(const PsEvent&) = default;

    PdfEventType GetType_() const;
    // Borrowed: disposing it never closes the document.
    std::optional<PdfDoc> GetDoc() const;
    std::optional<PdfPage> GetPage() const;
    std::shared_ptr<PdsObject> GetObject() const;
    std::optional<PdfFormField> GetFormField() const;
    float GetProgress() const;
    std::optional<PdfDocUndo> GetUndo() const;
    QString GetName() const;
    int32_t GetIndex() const;

private:
    ::PsEvent* Event() const { return Checked<::PsEvent>(); }
};

} // namespace Kestrova::Sdk
