#include "Kestrova.PDF.SDK.UWP/PdsObject.h"

#include "Kestrova.PDF.SDK.UWP/CallbackGuard.h"
#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/PdfDoc.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

namespace {

using ObjectEventBox = EventBox<PdsObjectEventHandler>;

extern "C" void ObjectEventEntry(::PdsObject* object, PdfEventType type, const char* key, int index, void* data)
{
    GuardedCallback("object event", [&] {
        static_cast<ObjectEventBox*>(data)->Run(object, type, key ? QString::fromUtf8(key) : QStringLiteral(""), index);
    });
}

} // namespace

PdfObjectType PdsObject::GetObjectType() const { return PdsObjectGetObjectType(Obj<::PdsObject>()); }
int32_t PdsObject::GetId() const { return PdsObjectGetId(Obj<::PdsObject>()); }
int32_t PdsObject::GetGenId() const { return PdsObjectGetGenId(Obj<::PdsObject>()); }

std::optional<PdfDoc> PdsObject::GetDoc() const
{
    auto* doc = PdsObjectGetDoc(Obj<::PdsObject>());
    if (!doc)
        return std::nullopt;
    return PdfDoc(doc, LifetimeToken(), false);
}

bool PdsObject::RegisterEvent(PdfEventType _type, PdsObjectEventProc _proc, void* _data) const
{
    return PdsObjectRegisterEvent(Obj<::PdsObject>(), _type, _proc, _data);
}

bool PdsObject::UnregisterEvent(PdfEventType _type, PdsObjectEventProc _proc, void* _data) const
{
    return PdsObjectUnregisterEvent(Obj<::PdsObject>(), _type, _proc, _data);
}

EventRegistration PdsObject::RegisterEvent(PdfEventType _type, PdsObjectEventHandler _handler) const
{
    auto* object = Obj<::PdsObject>();
    auto box = std::make_shared<ObjectEventBox>(std::move(_handler));
    if (!PdsObjectRegisterEvent(object, _type, &ObjectEventEntry, box.get()))
        return {};
    Lifetime life = LifetimeToken();
    return EventRegistration([object, _type, box, life] {
        // The object went with its document: its registrations went too.
        if (life.IsAlive())
            PdsObjectUnregisterEvent(object, _type, &ObjectEventEntry, box.get());
    });
}

bool PdsBoolean::GetValue() const { return PdsBooleanGetValue(Obj<::PdsBoolean>()); }
bool PdsNumber::IsIntegerValue() const { return PdsNumberIsIntegerValue(Obj<::PdsNumber>()); }
int32_t PdsNumber::GetIntegerValue() const { return PdsNumberGetIntegerValue(Obj<::PdsNumber>()); }
float PdsNumber::GetValue() const { return PdsNumberGetValue(Obj<::PdsNumber>()); }

QByteArray PdsString::GetValue() const
{
    auto* obj = Obj<::PdsString>();
    return Conversions::ReadBytes([&](char* buffer, int len) { return PdsStringGetValue(obj, buffer, len); });
}

QString PdsString::GetText() const
{
    auto* obj = Obj<::PdsString>();
    return Conversions::ReadText([&](char16_t* buffer, int len) { return PdsStringGetText(obj, buffer, len); });
}

QByteArray PdsName::GetValue() const
{
    auto* obj = Obj<::PdsName>();
    return Conversions::ReadBytes([&](char* buffer, int len) { return PdsNameGetValue(obj, buffer, len); });
}

QString PdsName::GetText() const
{
    auto* obj = Obj<::PdsName>();
    return Conversions::ReadText([&](char16_t* buffer, int len) { return PdsNameGetText(obj, buffer, len); });
}

} // namespace Kestrova::Sdk
