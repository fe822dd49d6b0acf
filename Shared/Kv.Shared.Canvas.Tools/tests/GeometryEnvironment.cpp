#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"

#include <gtest/gtest.h>

namespace {

// Records measure their appearances through the geometry service.
class GeometryEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override { Kestrova::Shared::Canvas::Services::Geometry::Win2dGeometryService::Install(); }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new GeometryEnvironment);

} // namespace
