/*
 * Reads and writes the ink paths directly in the annotation's dictionary through SdkExtensions,
 * keeping no copy of them here.
 */
#include "Kv.Document.Sdk/SdkMarkup/SdkPath.h"

#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"

namespace Kestrova::Sdk {

std::shared_ptr<Shared::Types::Geometry::PathGeometry2D> SdkPath::ReadInkPaths() const
{
    return SdkExtensions::GetInkPaths(Dictionary());
}

void SdkPath::WriteInkPaths(const Shared::Types::Geometry::PathGeometry2D* paths)
{
    SdkExtensions::SetInkPaths(Dictionary(), paths);
}

} // namespace Kestrova::Sdk
