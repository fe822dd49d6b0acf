/*
 * Extends the form field with read access to whether its box is checked.
 */
#pragma once

#include "Kv.Shared.Document/Annotations/IDocumentWidget.h"

namespace Kestrova::Shared::Document::Annotations {

class IDocumentWidgetCheckbox : public virtual IDocumentWidget
{
public:
    virtual bool IsChecked() const = 0;
};

} // namespace Kestrova::Shared::Document::Annotations
