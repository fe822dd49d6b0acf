#include "Kestrova.PDF.SDK.UWP/PdsArray.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "Kestrova.PDF.SDK.UWP/PdsDictionary.h"
#include "Kestrova.PDF.SDK.UWP/PdsStream.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

using Conversions::Wide;

int32_t PdsArray::GetNumObjects() const { return PdsArrayGetNumObjects(Obj<::PdsArray>()); }

std::shared_ptr<PdsObject> PdsArray::Get(int32_t _index) const
{
    return WrapPdsObject(PdsArrayGet(Obj<::PdsArray>(), _index), LifetimeToken());
}

bool PdsArray::Put(int32_t _index, const PdsObject* _value) const
{
    auto* obj = Obj<::PdsArray>();
    return PdsArrayPut(obj, _index, HandleOf<::PdsObject>(_value));
}

bool PdsArray::PutNumber(int32_t _index, float _value) const { return PdsArrayPutNumber(Obj<::PdsArray>(), _index, _value); }
bool PdsArray::PutName(int32_t _index, const QString& _value) const { return PdsArrayPutName(Obj<::PdsArray>(), _index, Wide(_value)); }

bool PdsArray::PutString(int32_t _index, const QString& _value) const
{
    return PdsArrayPutString(Obj<::PdsArray>(), _index, Wide(_value));
}

bool PdsArray::Insert(int32_t _index, const PdsObject* _value) const
{
    auto* obj = Obj<::PdsArray>();
    return PdsArrayInsert(obj, _index, HandleOf<::PdsObject>(_value));
}

std::optional<PdsDictionary> PdsArray::InsertDict(int32_t _index) const
{
    return WrapAs<PdsDictionary>(PdsArrayInsertDict(Obj<::PdsArray>(), _index), LifetimeToken());
}

std::optional<PdsArray> PdsArray::InsertArray(int32_t _index) const
{
    return WrapAs<PdsArray>(PdsArrayInsertArray(Obj<::PdsArray>(), _index), LifetimeToken());
}

bool PdsArray::RemoveNth(int32_t _index) const { return PdsArrayRemoveNth(Obj<::PdsArray>(), _index); }

std::optional<PdsDictionary> PdsArray::GetDictionary(int32_t _index) const
{
    return WrapAs<PdsDictionary>(PdsArrayGetDictionary(Obj<::PdsArray>(), _index), LifetimeToken());
}

std::optional<PdsArray> PdsArray::GetArray(int32_t _index) const
{
    return WrapAs<PdsArray>(PdsArrayGetArray(Obj<::PdsArray>(), _index), LifetimeToken());
}

std::optional<PdsStream> PdsArray::GetStream(int32_t _index) const
{
    return WrapAs<PdsStream>(PdsArrayGetStream(Obj<::PdsArray>(), _index), LifetimeToken());
}

QByteArray PdsArray::GetString(int32_t _index) const
{
    auto* obj = Obj<::PdsArray>();
    return Conversions::ReadBytes([&](char* buffer, int len) { return PdsArrayGetString(obj, _index, buffer, len); });
}

QString PdsArray::GetText(int32_t _index) const
{
    auto* obj = Obj<::PdsArray>();
    return Conversions::ReadText([&](char16_t* buffer, int len) { return PdsArrayGetText(obj, _index, buffer, len); });
}

float PdsArray::GetNumber(int32_t _index) const { return PdsArrayGetNumber(Obj<::PdsArray>(), _index); }
int32_t PdsArray::GetInteger(int32_t _index) const { return PdsArrayGetInteger(Obj<::PdsArray>(), _index); }

} // namespace Kestrova::Sdk
