#include "Kv.Shared.Foundation/ReadOnlyBuffer.h"

namespace Kestrova::Shared::Foundation {

std::shared_ptr<QBuffer> ReadOnlyBuffer(QByteArray bytes)
{
    auto buffer = std::make_shared<QBuffer>();
    buffer->setData(std::move(bytes));
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

} // namespace Kestrova::Shared::Foundation
