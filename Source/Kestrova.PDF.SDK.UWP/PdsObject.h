#pragma once

#include "Kestrova.PDF.SDK.UWP/EventRegistration.h"
#include "Kestrova.PDF.SDK.UWP/PdfSDKBase.h"
#include "kestrovapdfsdk_types.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace Kestrova::Sdk {

class PdfDoc;

// An object callback as the application writes it; the key is copied.
using PdsObjectEventHandler = std::function<void(::PdsObject* _obj, PdfEventType _event, const QString& _key, int32_t _index)>;

// A PDF object of a document, borrowed: the document (or the container
// holding a direct object) frees it.
class PdsObject : public PdfSDKBase
{
public:
    PdsObject() = default;
    explicit PdsObject(void* obj, Lifetime life = {}) : PdfSDKBase(obj, std::move(life)) {}
    PdsObject(const PdsObject&) = default;
    PdsObject& operator=(const PdsObject&) = default;

    PdfObjectType GetObjectType() const;
    int32_t GetId() const;
    int32_t GetGenId() const;
    // Borrowed: disposing it never closes the document.
    std::optional<PdfDoc> GetDoc() const;
    // Passed through unchanged, so the engine's (kind, entry point, data)
    // identity holds for UnregisterEvent.
    bool RegisterEvent(PdfEventType _type, PdsObjectEventProc _proc, void* _data) const;
    bool UnregisterEvent(PdfEventType _type, PdsObjectEventProc _proc, void* _data) const;
    // The same with a std::function; the result unregisters when destroyed.
    EventRegistration RegisterEvent(PdfEventType _type, PdsObjectEventHandler _handler) const;

protected:
    template <typename T>
    T* Obj() const { return Checked<T>(); }
};

class PdsNull : public PdsObject
{
public:
    using PdsObject::PdsObject;
};

class PdsBoolean : public PdsObject
{
public:
    using PdsObject::PdsObject;
    bool GetValue() const;
};

class PdsNumber : public PdsObject
{
public:
    using PdsObject::PdsObject;
    bool IsIntegerValue() const;
    int32_t GetIntegerValue() const;
    float GetValue() const;
};

class PdsString : public PdsObject
{
public:
    using PdsObject::PdsObject;
    // The raw bytes, read in two calls.
    QByteArray GetValue() const;
    QString GetText() const;
};

class PdsName : public PdsObject
{
public:
    using PdsObject::PdsObject;
    QByteArray GetValue() const;
    QString GetText() const;
};

} // namespace Kestrova::Sdk
