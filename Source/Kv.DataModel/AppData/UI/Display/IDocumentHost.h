#pragma once

#include "Kv.Shared.Types/Framework/Event.h"

#include <QString>
#include <QUuid>

#include <memory>

namespace Kestrova::AppData::UI {

// What the display reads of an open document's model.
class IDisplayedDocumentModel
{
public:
    virtual ~IDisplayedDocumentModel() = default;
    virtual bool IsAvailable() const = 0;
    virtual int32_t PageCount() const = 0;
    // Raised with the property name, "PageCount" among them.
    virtual const Shared::Types::Framework::Event<QString>& PropertyChanged() const = 0;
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
