#pragma once

#include "Kestrova.PDF.SDK.UWP/PdsDictionary.h"

#include <QString>

#include <optional>

namespace Kestrova::Sdk {

// The structure tree's role map, borrowed from the document.
class PdsRoleMap : public PdfSDKBase
{
public:
    using PdfSDKBase::PdfSDKBase;

    bool DoesMap(const QString& _src, const QString& _dst) const;
    QString GetDirectMap(const QString& _type) const;

private:
    ::PdsRoleMap* Map() const { return Checked<::PdsRoleMap>(); }
};

} // namespace Kestrova::Sdk
