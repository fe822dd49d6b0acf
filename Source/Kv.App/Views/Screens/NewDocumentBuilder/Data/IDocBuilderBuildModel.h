#pragma once

namespace Kestrova::DocumentBuilder::Data {

// A build as other screens hand it to the builder.
class IDocBuilderBuildModel
{
public:
    virtual ~IDocBuilderBuildModel() = default;
};

} // namespace Kestrova::DocumentBuilder::Data
