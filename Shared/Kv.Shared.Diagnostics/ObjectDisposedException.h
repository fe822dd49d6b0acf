#pragma once

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

namespace Kestrova::Shared::Diagnostics {

// A call reached an object that was already disposed.
class ObjectDisposedException : public InvalidOperationException
{
public:
    explicit ObjectDisposedException(QString objectName = {}, QString message = {});

    const QString& ObjectName() const noexcept { return _objectName; }

private:
    QString _objectName;
};

} // namespace Kestrova::Shared::Diagnostics
