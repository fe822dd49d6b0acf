/*
 * Extends the form field with read access to whether this button is selected.
 */
#pragma once

#include "Kv.Shared.Document/Annotations/IDocumentWidget.h"

namespace Kestrova::Shared::Document::Annotations {

class IDocumentWidgetRadioButton : public virtual IDocumentWidget
{
public:
    virtual bool IsSelected() const = 0;
};

} // namespace Kestrova::Shared::Document::Annotations
