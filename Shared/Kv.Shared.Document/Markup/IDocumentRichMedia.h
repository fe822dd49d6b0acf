#pragma once

#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QStringList>

#include <memory>

namespace Kestrova::Shared::Services::Storage {
class IDirectory;
class IFile;
}

namespace Kestrova::Shared::Document::Markup {

// A sound annotation.
class IDocumentRichMedia : public virtual IDocumentMarkup
{
public:
    // Writes the embedded media file into directory and yields the new
    // file; supportedFormats lists the extensions the caller can play.
    virtual Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>>
    ExtractMediaFile(std::shared_ptr<Shared::Services::Storage::IDirectory> directory, QStringList supportedFormats) = 0;
};

} // namespace Kestrova::Shared::Document::Markup
