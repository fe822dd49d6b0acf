#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfAlternate.h"

namespace Kestrova::Sdk {

// An HTML alternate made over an acquired PdfAlternate: it shares that
// wrapper's one reference, so only the acquiring wrapper releases it.
class PdfHtmlAlternate : public PdfAlternate
{
public:
    PdfHtmlAlternate() = default;
    explicit PdfHtmlAlternate(const PdfAlternate& acquired)
        : PdfAlternate(acquired._obj(), acquired.LifetimeToken(), false)
    {
    }
    explicit PdfHtmlAlternate(void* obj, Lifetime life = {}) : PdfAlternate(obj, std::move(life), false) {}

    bool SaveResource(const QString& _resource_name, const QString& _path) const;
};

} // namespace Kestrova::Sdk
