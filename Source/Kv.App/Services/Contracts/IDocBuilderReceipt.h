#pragma once

#include <QString>

#include <cstdint>
#include <memory>

namespace Kestrova::DocumentBuilder::Data {
class IDocBuilderBuildModel;
}

namespace Kestrova::Services {

// What a document build left for the tab it produced; its banner reads it.
class IDocBuilderReceipt
{
public:
    virtual ~IDocBuilderReceipt() = default;
    virtual const QString& Title() const = 0;
    // In bytes.
    virtual std::uint64_t FileSize() const = 0;
    virtual int PageCount() const = 0;
    // The build the document was made from.
    virtual const std::shared_ptr<DocumentBuilder::Data::IDocBuilderBuildModel>& Model() const = 0;
};

} // namespace Kestrova::Services
