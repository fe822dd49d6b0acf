// The window's tool factory and selection as the application's container
// makes them: the note, sound, bookmark, markup library and lasso rows make
// their tools over the window's services, and each viewer selects through
// the application's selection service.
#include "Kv.Shared.Canvas.Tools/ViewerInput/DocumentInputHandlerFactory.h"

#include "Kv.App/Controls/DocumentViewer/Tools/BookmarkTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/MarkupLibraryTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/NoteInsertTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/SoundTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerAdapters/ShapeToolViewerInput.h"
#include "Kv.App/Services/AppLaunch/AppContainer.h"
#include "Kv.App/Services/Contracts/IMarkupLibraryService.h"
#include "Kv.App/Services/ISoundService.h"
#include "Kv.App/Services/MarkupLibraryService.h"
#include "Kv.App/Services/SelectionService.h"
#include "Kv.App/Services/SoundService.h"
#include "Kv.App/Services/UIThreadService.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"
#include "Kv.Shared.Canvas.Tools/LassoSelectionTool.h"
#include "Kv.Shared.Canvas.Tools/ViewerInput/ToolInputHandler.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include "Services/DocumentViewer/ViewerWindowServices.h"
#include "Services/MarkupLibrary/MarkupLibraryFixture.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace Kestrova::Services::AppLaunch {
namespace window_tool_rows_test {

namespace {

using namespace Shared::Services::DependencyInjection;
using Shared::Canvas::Tools::ToolBase;
using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using ToolRecord = std::shared_ptr<KvPdfTool>;

// Every argument but the type is fixed, so when two records lead to different tools, the type is
// what made the difference.
ToolRecord Record(KvPdfToolType type)
{
    return KvPdfTool::Create(type, Shared::Types::Numerics::ProportionF(0.5f), Shared::Types::Numerics::UFloat(2.0f),
                             Shared::Types::Color::ColorComponents(0xFF102030u), nullptr, KvPdfTool::LineEndStyle::None,
                             KvPdfTool::LineEndStyle::None, KvPdfTool::LinePatterns::None,
                             Shared::Types::Color::ColorComponents(), Shared::Types::Numerics::ProportionF(1.0f));
}

// Tries the two handler classes the factory's results are expected to have and returns the tool
// inside. A null handler fails both casts, so it gives null just as a handler of another class
// does.
std::shared_ptr<ToolBase> Unwrap(const std::shared_ptr<Shared::Canvas::KestrovaCanvas::IDocumentInputHandler>& handler)
{
    if (auto h = std::dynamic_pointer_cast<Shared::Canvas::Tools::ViewerInput::ToolInputHandler>(handler))
        return h->Tool();
    if (auto h = std::dynamic_pointer_cast<Controls::ShapeToolInputHandler>(handler))
        return h->Tool();
    return nullptr;
}

// Builds a real application container with one window scope for each test. Members are destroyed
// in reverse order: the window scope first, then the container, then the folder its file service
// was given.
class WindowToolRowsTest : public ::testing::Test
{
protected:
    // Test mode points QStandardPaths at separate test locations. It is switched on at suite level
    // because app is a member, so the container is already built when the fixture's constructor
    // body runs.
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    static void TearDownTestSuite() { QStandardPaths::setTestModeEnabled(false); }

    WindowToolRowsTest()
    {
        Shared::Diagnostics::UIThreadRegistry::Register();
        // What start-up registers before the window's tools are made.
        const auto& container = app.Container();
        // QCoreApplication::instance() is null when no application object exists, so this relies
        // on the test program having created one first.
        container->RegisterInstance<IUIThreadService>(std::make_shared<UIThreadService>(QCoreApplication::instance()));
        container->RegisterInstance<IFileSystemService>(std::make_shared<MarkupLibraryTests::Files>(dir.path()));
        container->RegisterInstance<Shared::Services::Threading::IThreadDispatcher>(
            std::make_shared<Threading::ThreadDispatcher>());
        // The scope is opened after the process-wide registrations. The keyboard provider goes
        // into this scope alone, so the extra window scopes opened later in the tests don't
        // receive it.
        window = container->OpenScope(ContainerScope::Window);
        window->RegisterInstance<Shared::Services::Keyboard::IKeyboardInputProvider>(
            std::make_shared<DocumentViewer::Testing::NoKeyboardInput>());
    }

    // The library reads its file on the pool; the test ends once it has, as
    // the service must outlive that read.
    void TearDown() override { Kestrova::Testing::WaitFor(window->Resolve<IMarkupLibraryService>()->InitializationTask()); }

    // Declared ahead of app so that the folder is removed only after the container member is gone.
    QTemporaryDir dir;
    const AppContainer app;
    std::shared_ptr<Scope> window;
};

// Runs the factory once per tool type and checks the class made, the type it reports and that a
// second call makes a separate tool. It then checks how long the services behind the rows live.
TEST_F(WindowToolRowsTest, EachNewRowMakesItsToolOverTheWindowsServices)
{
    const auto factory = window->Resolve<Shared::Canvas::KestrovaCanvas::IDocumentInputHandlerFactory>();
    ASSERT_NE(factory, nullptr);
    using Tool = const std::shared_ptr<ToolBase>&;
    struct Row
    {
        KvPdfToolType type;
        // When false, the tool is expected to report Signature instead of the row's own type. Only
        // the sound row does so.
        bool setsType;
        // Most of the lambdas return the result of a dynamic_cast, and a non-null pointer converts
        // to true. The record is passed in for the sound row, which compares it.
        std::function<bool(Tool, const ToolRecord&)> matches;
    };
    const std::vector<Row> rows{
        {KvPdfToolType::NoteInsert, true, [](Tool t, const ToolRecord&) { return dynamic_cast<Controls::NoteInsertTool*>(t.get()); }},
        {KvPdfToolType::SoundInsert, false,
         [](Tool t, const ToolRecord& r) {
             // The reported type can't identify this tool, so the row also requires it to hold the
             // very record given to the factory, compared by pointer.
             auto* sound = dynamic_cast<Controls::SoundTool*>(t.get());
             return sound && sound->Tool() == r;
         }},
        {KvPdfToolType::Bookmark, true, [](Tool t, const ToolRecord&) { return dynamic_cast<Controls::BookmarkTool*>(t.get()); }},
        {KvPdfToolType::MarkupLibrary, true,
         [](Tool t, const ToolRecord&) { return dynamic_cast<Controls::MarkupLibraryTool*>(t.get()); }},
        {KvPdfToolType::LassoSelect, true,
         [](Tool t, const ToolRecord&) { return dynamic_cast<Shared::Canvas::Tools::LassoSelectionTool*>(t.get()); }},
    };
    for (const auto& row : rows) {
        // Adds the numeric tool type to failure messages, since the same checks run for all five
        // rows.
        SCOPED_TRACE(static_cast<int>(row.type));
        const auto record = Record(row.type);
        const auto first = Unwrap(factory->Create(record));
        // A failed ASSERT leaves the whole test, so the rows after it are not tried.
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(row.matches(first, record));
        EXPECT_EQ(first->Type(), row.setsType ? row.type : KvPdfToolType::Signature);
        // The same record is used again to show that tools are not cached per record. Because
        // first is still held, its address can't be reused by the second tool.
        EXPECT_NE(Unwrap(factory->Create(record)), first);
    }

    // The services behind the rows are the application's own: one sound
    // service per window, one library for the process.
    const auto sound = window->Resolve<ISoundService>();
    EXPECT_NE(std::dynamic_pointer_cast<SoundService>(sound), nullptr);
    EXPECT_EQ(window->Resolve<ISoundService>(), sound);
    // A second window scope must give another sound service. Holding sound during the comparison
    // rules out a match or mismatch caused by a reused address.
    EXPECT_NE(app.Container()->OpenScope(ContainerScope::Window)->Resolve<ISoundService>(), sound);
    const auto library = window->Resolve<IMarkupLibraryService>();
    EXPECT_NE(std::dynamic_pointer_cast<MarkupLibraryService>(library), nullptr);
    // The library is the same object from either window, so waiting for one window's library in
    // TearDown covers this scope as well.
    EXPECT_EQ(app.Container()->OpenScope(ContainerScope::Window)->Resolve<IMarkupLibraryService>(), library);
}

TEST_F(WindowToolRowsTest, EachViewerSelectsThroughTheApplicationsSelectionService)
{
    const auto viewModel = window->Resolve<Shared::Canvas::KestrovaCanvas::DocumentViewerViewModel>();
    ASSERT_NE(viewModel, nullptr);
    Shared::Canvas::KestrovaCanvas::DocumentViewer viewer;
    viewer.SetViewModel(viewModel);
    // The first call fetches the factory from the view model and the second runs it for this
    // viewer.
    const auto selection = viewModel->SelectionServiceFactory()(viewer);
    ASSERT_NE(std::dynamic_pointer_cast<SelectionService>(selection), nullptr);
    EXPECT_FALSE(selection->HasSelection());
    // The service was made for viewer, so it is disposed while that local still exists.
    selection->Dispose();
}

TEST_F(WindowToolRowsTest, AViewersSelectingPressDrawsTheWindowsLasso)
{
    const auto viewModel = window->Resolve<Shared::Canvas::KestrovaCanvas::DocumentViewerViewModel>();
    // Checked before the factory is called below, so a view model without one fails here with a
    // plain assertion.
    ASSERT_TRUE(viewModel->LassoSelectionToolFactory());
    // This factory yields a LassoSelectionHandler, which is cast directly instead of going through
    // Unwrap.
    const auto lasso = std::dynamic_pointer_cast<Shared::Canvas::Tools::LassoSelectionHandler>(
        viewModel->LassoSelectionToolFactory()());
    ASSERT_NE(lasso, nullptr);
    EXPECT_EQ(lasso->Tool()->Type(), KvPdfToolType::LassoSelect);
}

} // namespace

} // namespace window_tool_rows_test
} // namespace Kestrova::Services::AppLaunch
