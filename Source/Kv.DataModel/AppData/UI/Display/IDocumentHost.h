#pragma once

#include "Kv.Shared.Foundation/INotifyPropertyChanged.h"

#include <QString>
#include <QUuid>

#include <memory>

namespace Kestrova::AppData::UI {

// What the display reads of an open document's model.
class IDisplayedDocumentModel : public virtual Shared::Foundation::INotifyPropertyChanged
{
public:
    virtual ~IDisplayedDocumentModel() = default;
    virtual bool IsAvailable() const = 0;
    virtual int32_t PageCount() const = 0;
    // PropertyChanged is raised with the property name, "PageCount" among
    // them.
};

// One open document of a window's tab strip, as far as the display reads it.
class IDocumentHost
{
public:
    virtual ~IDocumentHost() = default;
    virtual QUuid UniqueDocId() const = 0;
    virtual std::shared_ptr<IDisplayedDocumentModel> DocumentModel() const = 0;
};

} // namespace Kestrova::AppData::UI
