#pragma once

#include "Kv.Shared.Types/Framework/Event.h"

#include <QString>

#include <memory>

class QMimeData;

namespace Kestrova::Shared::Services::Storage {
class IFile;
}

namespace Kestrova::Services {

// The desktop clipboard, as the clipboard service uses it.
class IClipboardFacade
{
public:
    virtual ~IClipboardFacade() = default;

    // A change of the clipboard's content, the facade's own writes included;
    // always raised after the write that caused it has returned.
    Shared::Types::Framework::Event<> ClipboardChangedExternally;

    virtual void Clear() = 0;
    // The current content, owned by the clipboard; null when there is none.
    virtual const QMimeData* GetContent() const = 0;
    virtual void SetContent(const QString& text) = 0;
    // Puts a file on the clipboard; false when nothing was put (not a file
    // on disk).
    virtual bool SetContent(const std::shared_ptr<Shared::Services::Storage::IFile>& file) = 0;
};

} // namespace Kestrova::Services
