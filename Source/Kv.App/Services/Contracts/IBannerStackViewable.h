#pragma once

#include "Kv.Shared.Foundation/Qml/BindingTable.h"

#include <QString>
#include <QUrl>

#include <memory>

namespace Kestrova::Services {

// One element of a window's banner stack: the QML component that draws it
// and the view model it binds to, shown under a key.
class IBannerStackViewable
{
public:
    virtual ~IBannerStackViewable() = default;
    virtual QString BannerKey() const = 0;
    virtual QUrl ViewUrl() const = 0;
    virtual Shared::Foundation::Qml::BoundViewModel ViewModel() const = 0;
};

using BannerElement = std::shared_ptr<IBannerStackViewable>;

} // namespace Kestrova::Services
