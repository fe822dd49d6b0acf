#include "Kestrova.PDF.SDK.UWP/PsEvent.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "Kestrova.PDF.SDK.UWP/PdfDoc.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

PdfEventType PsEvent::GetType_() const { return PsEventGetType(Event()); }

std::optional<PdfDoc> PsEvent::GetDoc() const
{
    auto* doc = PsEventGetDoc(Event());
    if (!doc)
        return std::nullopt;
    return PdfDoc(doc, LifetimeToken(), false);
}

// Borrowed: the engine keeps the page for the event.
std::optional<PdfPage> PsEvent::GetPage() const { return WrapAs<PdfPage>(PsEventGetPage(Event()), LifetimeToken()); }
std::shared_ptr<PdsObject> PsEvent::GetObject() const { return WrapPdsObject(PsEventGetObject(Event()), LifetimeToken()); }

std::optional<PdfFormField> PsEvent::GetFormField() const
{
    return WrapAs<PdfFormField>(PsEventGetFormField(Event()), LifetimeToken());
}

float PsEvent::GetProgress() const { return PsEventGetProgress(Event()); }
std::optional<PdfDocUndo> PsEvent::GetUndo() const { return WrapAs<PdfDocUndo>(PsEventGetUndo(Event()), LifetimeToken()); }

QString PsEvent::GetName() const
{
    auto* event = Event();
    return Conversions::ReadText([&](char16_t* b, int n) { return PsEventGetName(event, b, n); });
}

int32_t PsEvent::GetIndex() const { return PsEventGetIndex(Event()); }

} // namespace Kestrova::Sdk
