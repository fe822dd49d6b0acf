#pragma once

#include "Kestrova.PDF.SDK.UWP/PdsObject.h"

#include <memory>
#include <optional>

namespace Kestrova::Sdk {

class PdsDictionary;
class PdsStream;

// Put at or past the end fills with nulls up to the index; Insert at or
// past the end appends.
class PdsArray : public PdsObject
{
public:
    using PdsObject::PdsObject;

    int32_t GetNumObjects() const;
    std::shared_ptr<PdsObject> Get(int32_t _index) const;
    bool Put(int32_t _index, const PdsObject* _value) const;
    bool PutNumber(int32_t _index, float _value) const;
    bool PutName(int32_t _index, const QString& _value) const;
    bool PutString(int32_t _index, const QString& _value) const;
    bool Insert(int32_t _index, const PdsObject* _value) const;
    std::optional<PdsDictionary> InsertDict(int32_t _index) const;
    std::optional<PdsArray> InsertArray(int32_t _index) const;
    bool RemoveNth(int32_t _index) const;
    std::optional<PdsDictionary> GetDictionary(int32_t _index) const;
    std::optional<PdsArray> GetArray(int32_t _index) const;
    std::optional<PdsStream> GetStream(int32_t _index) const;
    QByteArray GetString(int32_t _index) const;
    QString GetText(int32_t _index) const;
    float GetNumber(int32_t _index) const;
    int32_t GetInteger(int32_t _index) const;
};

} // namespace Kestrova::Sdk
