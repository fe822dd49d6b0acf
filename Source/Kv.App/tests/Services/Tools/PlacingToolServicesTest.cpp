// The factory's rows for the signature, text, callout and image tools.
#include "Kv.App/Services/Tools/PlacingToolServices.h"
#include "Services/Signatures/MemorySignatureService.h"

#include "Kv.App/Controls/DocumentViewer/Tools/CalloutTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/ImageInsertTools.h"
#include "Kv.App/Controls/DocumentViewer/Tools/SignatureTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/TextInsertTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerAdapters/ShapeToolViewerInput.h"
#include "Controls/DocumentViewer/Tools/TextToolFakes.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/NullFileSystemService.h"
#include "Kv.DataModel/Services/Tools/ToolbarState.h"
#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Services/RecordingDialogs.h"

#include <gtest/gtest.h>

namespace Kestrova::Services::Tools {
namespace placing_tool_services_test {

namespace {

using Controls::ShapeToolInputHandler;
using Shared::Canvas::Tools::ToolBase;
using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Canvas::Tools::ViewerInput::DocumentInputHandlerFactory;
using Shared::Types::Async::SharedTask;

using NoDialogs = ::Kestrova::Testing::RecordingDialogs;

class NoCamera final : public ICameraService
{
public:
    SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>> CapturePhoto() override { co_return nullptr; }
    SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>> CapturePhoto(std::uint32_t, std::uint32_t) override
    {
        co_return nullptr;
    }
    SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>> CapturePhoto(double) override { co_return nullptr; }
};

class PlacingToolServicesTest : public ::testing::Test
{
protected:
    // Assigns by member name, so the order is free here. Most collaborators are new on each call,
    // while those from bench and text are shared by all bundles of one test.
    PlacingToolServices Services()
    {
        PlacingToolServices s;
        s.ToolIconService = bench.icons;
        s.EraserSettings = bench.settings;
        s.Eraser = bench.EraserFactory();
        s.CanvasModelUI = text.canvas;
        s.SignatureService = std::make_shared<Signatures::MemorySignatureService>();
        s.Toolbar = std::make_shared<ToolbarState>();
        s.GeometryService = std::make_shared<Shared::Canvas::Services::Geometry::Win2dGeometryService>();
        s.FileSystemService = std::make_shared<NullFileSystemService>();
        s.DialogService = std::make_shared<NoDialogs>();
        s.CameraService = std::make_shared<NoCamera>();
        s.FreeTextInputFactory = text.factory;
        // Uses the same canvas as CanvasModelUI above, so that both text paths work on one canvas.
        // The inner factory yields null, since these tests create tools but never start typing.
        s.TextInputFactory = std::make_shared<Controls::TextInputFactory>(text.canvas, [] { return nullptr; });
        // Accepts every font family as it is, so the result does not depend on the fonts installed
        // on the machine.
        s.UsableFontFamily = [](const QString& family) { return family; };
        return s;
    }
    // Reports nothing itself: a missing row or a handler of another kind comes back as null, and
    // the caller has to assert on it.
    std::shared_ptr<ToolBase> Made(const std::shared_ptr<KvPdfTool>& record)
    {
        auto handler = std::dynamic_pointer_cast<ShapeToolInputHandler>(factory.Create(record));
        return handler ? handler->Tool() : nullptr;
    }

    ::Kestrova::Testing::Tools::ToolBench bench;
    Controls::Testing::TextServices text;
    DocumentInputHandlerFactory::PenCreator noPen = [](std::shared_ptr<KvPdfTool>, bool) {
        return std::shared_ptr<ToolBase>();
    };
    // Reads noPen, so it must remain declared after it; members are initialised from top to
    // bottom.
    DocumentInputHandlerFactory factory{std::make_shared<Controls::Testing::FakeViewerCanvasSettings>(), noPen, noPen};
};

TEST_F(PlacingToolServicesTest, EveryRowMakesANewToolOfItsTypeWithTheRecord)
{
    AddPlacingToolRows(factory, Services());
    struct Case
    {
        KvPdfToolType type;
        // Decides whether the tool has the right class. Some cases return the cast pointer itself,
        // which converts to true when the cast succeeds.
        std::function<bool(ToolBase*, const std::shared_ptr<KvPdfTool>&)> matches;
    };
    const std::vector<Case> cases{
        {KvPdfToolType::Signature, [](ToolBase* t, const auto&) { return dynamic_cast<Controls::SignatureTool*>(t); }},
        {KvPdfToolType::TextInsert,
         [](ToolBase* t, const auto& r) {
             // This row also has to hand over the record itself, so it is compared by pointer; a
             // copy with equal values would not pass.
             auto* tool = dynamic_cast<Controls::TextInsertTool*>(t);
             return tool && tool->Tool() == r;
         }},
        {KvPdfToolType::Callout,
         [](ToolBase* t, const auto& r) {
             auto* tool = dynamic_cast<Controls::CalloutTool*>(t);
             return tool && tool->Tool() == r;
         }},
        {KvPdfToolType::ImageInsertFromFile,
         [](ToolBase* t, const auto&) { return dynamic_cast<Controls::ImageInsertFromFileTool*>(t); }},
        {KvPdfToolType::ImageInsertFromCamera,
         [](ToolBase* t, const auto&) { return dynamic_cast<Controls::ImageInsertFromCameraTool*>(t); }},
    };
    for (const auto& c : cases) {
        const auto record = Controls::Testing::Record(c.type);
        const auto tool = Made(record);
        // Ends the test on null, since the lines below dereference the tool. The number printed is
        // the type whose row failed.
        ASSERT_TRUE(tool) << static_cast<int>(c.type);
        EXPECT_TRUE(c.matches(tool.get(), record)) << static_cast<int>(c.type);
        EXPECT_EQ(tool->Type(), c.type);
        // The first tool is still held, so a different pointer means that the row built another
        // one for the same record.
        EXPECT_NE(Made(record), tool);
    }
}

TEST_F(PlacingToolServicesTest, AMissingServiceIsNamed)
{
    auto services = Services();
    // Everything else stays valid, so the exception can only come from the camera.
    services.CameraService = nullptr;
    try {
        AddPlacingToolRows(factory, services);
        FAIL() << "no error";
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        // The name is the parameter's, with a small first letter, and not the member's
        // CameraService.
        EXPECT_EQ(e.ParamName(), QStringLiteral("cameraService"));
    }
}

} // namespace

} // namespace placing_tool_services_test
} // namespace Kestrova::Services::Tools
