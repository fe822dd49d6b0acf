#include "Kestrova.PDF.SDK.UWP/PdsDictionary.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "Kestrova.PDF.SDK.UWP/PdsArray.h"
#include "Kestrova.PDF.SDK.UWP/PdsStream.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

using Conversions::Wide;

bool PdsDictionary::Known(const QString& _key) const { return PdsDictionaryKnown(Obj<::PdsDictionary>(), Wide(_key)); }
int32_t PdsDictionary::GetNumKeys() const { return PdsDictionaryGetNumKeys(Obj<::PdsDictionary>()); }

QString PdsDictionary::GetKey(int32_t _index) const
{
    auto* obj = Obj<::PdsDictionary>();
    return Conversions::ReadText([&](char16_t* buffer, int len) { return PdsDictionaryGetKey(obj, _index, buffer, len); });
}

std::shared_ptr<PdsObject> PdsDictionary::Get(const QString& _key) const
{
    return WrapPdsObject(PdsDictionaryGet(Obj<::PdsDictionary>(), Wide(_key)), LifetimeToken());
}

bool PdsDictionary::Put(const QString& _key, const PdsObject* _value) const
{
    auto* obj = Obj<::PdsDictionary>();
    return PdsDictionaryPut(obj, Wide(_key), HandleOf<::PdsObject>(_value));
}

bool PdsDictionary::PutBool(const QString& _key, bool _value) const
{
    return PdsDictionaryPutBool(Obj<::PdsDictionary>(), Wide(_key), _value);
}

bool PdsDictionary::PutName(const QString& _key, const QString& _value) const
{
    return PdsDictionaryPutName(Obj<::PdsDictionary>(), Wide(_key), Wide(_value));
}

bool PdsDictionary::PutString(const QString& _key, const QString& _value) const
{
    return PdsDictionaryPutString(Obj<::PdsDictionary>(), Wide(_key), Wide(_value));
}

bool PdsDictionary::PutNumber(const QString& _key, float _value) const
{
    return PdsDictionaryPutNumber(Obj<::PdsDictionary>(), Wide(_key), _value);
}

std::optional<PdfRect> PdsDictionary::GetRect(const QString& _key) const
{
    auto* obj = Obj<::PdsDictionary>();
    PdfRect rect;
    PdfRectInt native = rect.GetIntStruct();
    if (!PdsDictionaryGetRect(obj, Wide(_key), &native))
        return std::nullopt;
    rect.SetIntStruct(native);
    return rect;
}

bool PdsDictionary::PutRect(const QString& _key, const PdfRect& _rect) const
{
    auto* obj = Obj<::PdsDictionary>();
    const PdfRectInt native = _rect.GetIntStruct();
    return PdsDictionaryPutRect(obj, Wide(_key), &native);
}

std::optional<PdfMatrix> PdsDictionary::GetMatrix(const QString& _key) const
{
    auto* obj = Obj<::PdsDictionary>();
    PdfMatrix matrix;
    PdfMatrixInt native = matrix.GetIntStruct();
    if (!PdsDictionaryGetMatrix(obj, Wide(_key), &native))
        return std::nullopt;
    matrix.SetIntStruct(native);
    return matrix;
}

bool PdsDictionary::PutMatrix(const QString& _key, const PdfMatrix& _matrix) const
{
    auto* obj = Obj<::PdsDictionary>();
    const PdfMatrixInt native = _matrix.GetIntStruct();
    return PdsDictionaryPutMatrix(obj, Wide(_key), &native);
}

std::optional<PdsDictionary> PdsDictionary::PutDict(const QString& _key) const
{
    return WrapAs<PdsDictionary>(PdsDictionaryPutDict(Obj<::PdsDictionary>(), Wide(_key)), LifetimeToken());
}

std::optional<PdsArray> PdsDictionary::PutArray(const QString& _key) const
{
    return WrapAs<PdsArray>(PdsDictionaryPutArray(Obj<::PdsDictionary>(), Wide(_key)), LifetimeToken());
}

std::optional<PdsDictionary> PdsDictionary::GetDictionary(const QString& _key) const
{
    return WrapAs<PdsDictionary>(PdsDictionaryGetDictionary(Obj<::PdsDictionary>(), Wide(_key)), LifetimeToken());
}

std::optional<PdsArray> PdsDictionary::GetArray(const QString& _key) const
{
    return WrapAs<PdsArray>(PdsDictionaryGetArray(Obj<::PdsDictionary>(), Wide(_key)), LifetimeToken());
}

std::optional<PdsStream> PdsDictionary::GetStream(const QString& _key) const
{
    return WrapAs<PdsStream>(PdsDictionaryGetStream(Obj<::PdsDictionary>(), Wide(_key)), LifetimeToken());
}

QByteArray PdsDictionary::GetString(const QString& _key) const
{
    auto* obj = Obj<::PdsDictionary>();
    const char16_t* key = Wide(_key);
    return Conversions::ReadBytes([&](char* buffer, int len) { return PdsDictionaryGetString(obj, key, buffer, len); });
}

QString PdsDictionary::GetText(const QString& _key) const
{
    auto* obj = Obj<::PdsDictionary>();
    const char16_t* key = Wide(_key);
    return Conversions::ReadText([&](char16_t* buffer, int len) { return PdsDictionaryGetText(obj, key, buffer, len); });
}

float PdsDictionary::GetNumber(const QString& _key) const { return PdsDictionaryGetNumber(Obj<::PdsDictionary>(), Wide(_key)); }

int32_t PdsDictionary::GetInteger(const QString& _key, int32_t _default_value) const
{
    return PdsDictionaryGetInteger(Obj<::PdsDictionary>(), Wide(_key), _default_value);
}

bool PdsDictionary::GetBoolean(const QString& _key, bool _default_value) const
{
    return PdsDictionaryGetBoolean(Obj<::PdsDictionary>(), Wide(_key), _default_value);
}

bool PdsDictionary::RemoveKey(const QString& _key) const { return PdsDictionaryRemoveKey(Obj<::PdsDictionary>(), Wide(_key)); }

} // namespace Kestrova::Sdk
