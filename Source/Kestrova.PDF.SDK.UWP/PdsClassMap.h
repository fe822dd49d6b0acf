#pragma once

#include "Kestrova.PDF.SDK.UWP/PdsDictionary.h"

#include <QString>

#include <memory>
#include <optional>

namespace Kestrova::Sdk {

// The structure tree's class map, borrowed from the document.
class PdsClassMap : public PdfSDKBase
{
public:
    using PdfSDKBase::PdfSDKBase;

    std::shared_ptr<PdsObject> GetAttrObject(const QString& _class_name, int32_t _index) const;
    int32_t GetNumAttrObjects(const QString& _class_name) const;
    std::optional<PdsDictionary> GetObject() const;

private:
    ::PdsClassMap* Map() const { return Checked<::PdsClassMap>(); }
};

} // namespace Kestrova::Sdk
