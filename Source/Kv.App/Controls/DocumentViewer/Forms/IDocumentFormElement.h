#pragma once

#include <QQuickItem>

namespace Kestrova::Controls {

// One form widget shown on a page: the Qt Quick control that stands for
// it. Dispose lets go of the control's and the record's events.
class IDocumentFormElement
{
public:
    virtual ~IDocumentFormElement() = default;

    virtual QQuickItem* Element() const = 0;
    virtual void Dispose() = 0;
};

} // namespace Kestrova::Controls
