#pragma once

#include <QBuffer>
#include <QByteArray>

#include <memory>

namespace Kestrova::Shared::Foundation {

// Picture bytes as a device open for reading from the start, for an image
// reader or a view's image handler; it owns its copy of the bytes.
std::shared_ptr<QBuffer> ReadOnlyBuffer(QByteArray bytes);

} // namespace Kestrova::Shared::Foundation
