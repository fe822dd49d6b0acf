#pragma once

#include "Kestrova.PDF.SDK.UWP/PdsObject.h"
#include "Kestrova.PDF.SDK.UWP/Records.h"

#include <memory>
#include <optional>

namespace Kestrova::Sdk {

class PdsArray;
class PdsStream;

// Keys are PDF names without the slash; a null QString key is the
// missing key the engine refuses.
class PdsDictionary : public PdsObject
{
public:
    using PdsObject::PdsObject;

    bool Known(const QString& _key) const;
    int32_t GetNumKeys() const;
    QString GetKey(int32_t _index) const;
    // By the object-kind rule; null when absent.
    std::shared_ptr<PdsObject> Get(const QString& _key) const;
    bool Put(const QString& _key, const PdsObject* _value) const;
    bool PutBool(const QString& _key, bool _value) const;
    bool PutName(const QString& _key, const QString& _value) const;
    bool PutString(const QString& _key, const QString& _value) const;
    bool PutNumber(const QString& _key, float _value) const;
    // Empty when the engine reports failure (an absent key, another kind).
    std::optional<PdfRect> GetRect(const QString& _key) const;
    bool PutRect(const QString& _key, const PdfRect& _rect) const;
    std::optional<PdfMatrix> GetMatrix(const QString& _key) const;
    bool PutMatrix(const QString& _key, const PdfMatrix& _matrix) const;
    std::optional<PdsDictionary> PutDict(const QString& _key) const;
    std::optional<PdsArray> PutArray(const QString& _key) const;
    std::optional<PdsDictionary> GetDictionary(const QString& _key) const;
    std::optional<PdsArray> GetArray(const QString& _key) const;
    std::optional<PdsStream> GetStream(const QString& _key) const;
    // The value's raw bytes.
    QByteArray GetString(const QString& _key) const;
    QString GetText(const QString& _key) const;
    float GetNumber(const QString& _key) const;
    int32_t GetInteger(const QString& _key, int32_t _default_value) const;
    bool GetBoolean(const QString& _key, bool _default_value) const;
    bool RemoveKey(const QString& _key) const;
};

} // namespace Kestrova::Sdk
