#pragma once

#include <QList>

#include <cstdint>
#include <memory>
#include <optional>

namespace Kestrova::Services {
class IDocumentHost;
}

namespace Kestrova::DocBuilder {

// A request for the document builder: these pages of the host's document,
// or the whole document without a list.
struct DocumentHostToDocBuilderArgs
{
    std::shared_ptr<Services::IDocumentHost> DocumentHost;
    std::optional<QList<std::uint32_t>> Pages;
};

} // namespace Kestrova::DocBuilder
