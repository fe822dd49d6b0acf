/*
 * Extends the form field with its choices and selection; Selected is a list even for a field that
 * is not multi-select.
 */
#pragma once

#include "Kv.Shared.Document/Annotations/IDocumentWidget.h"

#include <QStringList>

namespace Kestrova::Shared::Document::Annotations {

class IDocumentWidgetComboBox : public virtual IDocumentWidget
{
public:
    virtual QStringList Options() const = 0;
    virtual QStringList Selected() const = 0;
    virtual bool IsMultiSelect() const = 0;
    virtual double FontSize() const = 0;
};

} // namespace Kestrova::Shared::Document::Annotations
