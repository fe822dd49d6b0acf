#pragma once

#include "Kv.Shared.Types/Framework/Event.h"

#include <QString>

namespace Kestrova::Shared::Foundation {

// Raised with the name of a property whose value changed; an empty name
// means that any property may have changed.
using PropertyChangedEvent = Types::Framework::Event<const QString&>;

// Anything a view binds to. C++ interfaces carry no events, so this one
// holds it: both notify bases derive from it, and the QML bridge and
// WaitForPropertyChanged work with any of them. Derive virtually, so that
// a view model that is a notify base and implements IViewModel has one
// event.
class INotifyPropertyChanged
{
public:
    virtual ~INotifyPropertyChanged() = default;

    PropertyChangedEvent PropertyChanged;

protected:
    INotifyPropertyChanged() = default;
    INotifyPropertyChanged(const INotifyPropertyChanged&) = delete;
    INotifyPropertyChanged& operator=(const INotifyPropertyChanged&) = delete;
};

} // namespace Kestrova::Shared::Foundation
