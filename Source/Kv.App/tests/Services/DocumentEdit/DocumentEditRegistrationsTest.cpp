/*
 * Checks that the document editing services work once they are registered in the application
 * container. The fixture builds a fresh container for a test, puts in the services the
 * registrations lean on, then calls RegisterDocumentEditServices. The tests resolve what they
 * need, mostly from a window scope, and look at the result from the outside: shared or separate
 * instances, a real copy, paste and undo, flags in the settings store, a focus event, a hidden
 * flyout and the exceptions for null arguments. Work that finishes in the event loop has to be
 * pumped by the test itself, since the test's thread is also the UI thread.
 */
#include "Kv.App/Services/DocumentEdit/DocumentEditRegistrations.h"

#include "Services/MarkupLibrary/MarkupLibraryFixture.h"
#include "Views/Parts/Document/DocumentEditFakes.h"
#include "KvTesting/FixedOperatingSystemInfo.h"

#include "Kv.App/Services/AppLaunch/AppContainer.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Services/Contracts/IFlyoutManager.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/Services/PagePatterns/PageRuledLinePatternCache.h"
#include "Kv.App/Views/Parts/Document/ApplicationDocumentClipboard.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardService.h"

#include "Kv.Shared.Canvas.Model/UI/Pointer/ICanvasPointerState.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/TextStyle.h"

#include "KvTesting/SharedTaskWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <vector>

#include <gtest/gtest.h>

namespace Kestrova::Services::DocumentEdit {
namespace document_edit_registrations_test {

namespace {

using namespace ::Kestrova::Shared::Services::DependencyInjection;
using ::Kestrova::Testing::WaitFor;
using ::Kestrova::Views::Parts::Document::IDocumentClipboard;
using ::Kestrova::Views::Parts::Document::IDocumentEditSettings;
using ::Kestrova::Views::Parts::Document::Testing::MemoryContext;
using ::Kestrova::Shared::Canvas::Model::UI::State::ICanvasModelUI;

class DocumentEditRegistrationsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Test mode sends the standard writable locations to test folders, so settings written
        // here do not land among the user's own.
        QStandardPaths::setTestModeEnabled(true);
        // The test's thread is the window's UI thread, as start-up makes it.
        static const bool registered = [] {
            ::Kestrova::Shared::Diagnostics::UIThreadRegistry::Register();
            // The value means nothing by itself. It lets a function-local static run the
            // registration once in the process, even if the suite is set up again by a repeated
            // run.
            return true;
        }();
        (void)registered;
    }
    // Test mode is process-wide, so it is turned off again for suites that run later in the same
    // program. The UI thread registration is left in place.
    static void TearDownTestSuite() { QStandardPaths::setTestModeEnabled(false); }

    DocumentEditRegistrationsTest()
    {
        // GoogleTest constructs the fixture anew for each test, so these instances and whatever
        // the container creates from them are not carried from one test to the next.
        App.Container()->RegisterInstance<IUIThreadService>(std::make_shared<UIThreadService>(nullptr));
        // The window's banner stack follows the cloud state, which asks the system.
        App.Container()->RegisterInstance<IOperatingSystemInfo>(std::make_shared<::Kestrova::Testing::FixedOperatingSystemInfo>());
        // Start-up has opened the data folders the clipboard keeps its files in.
        App.Container()->RegisterInstance<IFileSystemService>(std::make_shared<MarkupLibraryTests::Files>(Folder.path()));
        RegisterDocumentEditServices(*App.Container());
    }

    // Declared before App so that it is destroyed after it. QTemporaryDir deletes its directory
    // when it goes, and the container's file service works in that directory.
    QTemporaryDir Folder;
    AppLaunch::AppContainer App;
};

TEST_F(DocumentEditRegistrationsTest, EachWindowHasItsOwnCommandsOverTheOneClipboardService)
{
    const auto first = App.Container()->OpenScope(ContainerScope::Window);
    const auto second = App.Container()->OpenScope(ContainerScope::Window);
    // Resolving twice in one scope must give the same pointer, and the second scope a different
    // one. A singleton registration would fail the second check, a transient one the first.
    const auto factory = first->Resolve<DocumentEditActionsFactory>();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(first->Resolve<DocumentEditActionsFactory>(), factory);
    EXPECT_NE(second->Resolve<DocumentEditActionsFactory>(), factory);

    // Over the window's own canvas state and clipboard, with its dialogs and settings.
    const auto& services = factory->Services();
    EXPECT_EQ(services.CanvasModelUI, first->Resolve<ICanvasModelUI>());
    EXPECT_EQ(services.Clipboard, first->Resolve<IDocumentClipboard>());
    EXPECT_NE(second->Resolve<IDocumentClipboard>(), services.Clipboard);
    // The interface alone would not show which clipboard was registered, so the cast checks for
    // the concrete type that works over the application clipboard.
    EXPECT_NE(std::dynamic_pointer_cast<::Kestrova::Views::Parts::Document::ApplicationDocumentClipboard>(services.Clipboard),
              nullptr);
    EXPECT_NE(services.Settings, nullptr);
    EXPECT_NE(services.Dialogs, nullptr);
    // The counterpart to the checks above: the clipboard wrapper belongs to a window, but the
    // service beneath it is one object for both, which is what lets a copy in one window reach
    // another.
    EXPECT_EQ(first->Resolve<ClipboardService>(), second->Resolve<ClipboardService>());
}

TEST_F(DocumentEditRegistrationsTest, ACopyAndPasteInAWindowGoesThroughTheApplicationClipboard)
{
    // As the running app has them: a text on the clipboard would paste as a text box.
    ::Kestrova::Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Liberation Sans"),
                                                                  QStringLiteral("Helvetica"));
    const auto window = App.Container()->OpenScope(ContainerScope::Window);
    const auto factory = window->Resolve<DocumentEditActionsFactory>();
    // One page of 600 by 800, addressed as page 1 in the calls below. The paste point (300, 300)
    // lies inside it.
    const auto context = std::make_shared<MemoryContext>(QList<::Kestrova::Shared::Types::Geometry::Rectangle2D>{{0, 0, 600, 800}});
    const auto original = context->AddRectangle(1, {100, 100, 150, 150});
    const auto edit = factory->CreateEditActions(context);
    // This is the window's own selection, taken by reference. The edit commands work over the same
    // canvas state, so filling it here decides what CopySelectedElements copies.
    auto& selection = window->Resolve<ICanvasModelUI>()->SelectedAnnotations();
    selection.Clear();
    selection.AddRange(QList<std::shared_ptr<::Kestrova::Shared::Document::Elements::IDocumentElement>>{original});

    // The service does its work from the event loop and tells when it is done.
    const auto clipboard = window->Resolve<ClipboardService>();
    int changes = 0;
    auto connection = clipboard->ClipboardContentsChanged.Subscribe([&changes](ClipboardService*) { ++changes; });
    // The count is a total since the subscription, not a number of further changes: the copy waits
    // for 1 and the paste for 2. After ten seconds without enough changes it returns false, so the
    // assertion fails instead of the test hanging.
    const auto waitForChanges = [&changes](int count) {
        QDeadlineTimer deadline(10000);
        // The loop has to process events itself, as blocking this thread would also block the work
        // it waits for. The 20 is a limit in milliseconds for one round, after which the count and
        // the deadline are looked at again.
        while (changes < count && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return changes >= count;
    };
    edit->CopySelectedElements();
    ASSERT_TRUE(waitForChanges(1));
    // An assertion rather than an expectation, because the next line dereferences the list.
    ASSERT_TRUE(clipboard->GetElementList());
    ASSERT_EQ(clipboard->GetElementList()->CopyElements().size(), 1);

    // The returned task covers the paste itself. The clipboard refresh that follows is waited for
    // separately, through the change count.
    WaitFor(edit->PasteClipboardContents(::Kestrova::Shared::Types::Geometry::Point2D(300, 300), context->GetPage(1)));
    // The paste refreshes the clipboard with what it pasted.
    ASSERT_TRUE(waitForChanges(2));
    const auto annotations = context->Annotations(1);
    ASSERT_EQ(annotations.size(), 2);
    // The pasted copy is the selection, and one undo step takes it away.
    ASSERT_EQ(selection.Count(), 1);
    // Comparing pointers shows that the selection moved on to the new element. The count checked
    // just before makes reading index 0 valid.
    EXPECT_NE(selection[0], original);
    // A single undo must take the page from two annotations back to one. If the paste were
    // recorded as several steps, one call might leave the copy behind.
    context->Real.Undo();
    EXPECT_EQ(context->Annotations(1).size(), 1);
    selection.Clear();
}

TEST_F(DocumentEditRegistrationsTest, TheWarningsDontShowAgainAreKeptInTheSettingsStore)
{
    // Both are resolved from the application container and not from a window scope. The test then
    // goes both ways: the cut flag is written through the settings and read from the store, the
    // delete flag written to the store and read through the settings.
    const auto settings = App.Container()->Resolve<IDocumentEditSettings>();
    const auto store = App.Container()->Resolve<::Kestrova::AppData::Settings::AppSettings>();
    namespace Keys = ::Kestrova::AppData::Settings::Keys;
    settings->SetIsCutPdfContentWarningDontShowAgain(true);
    EXPECT_TRUE(store->Get(Keys::IsCutPdfContentWarningDontShowAgain));
    EXPECT_FALSE(settings->IsDeletePdfContentWarningDontShowAgain());
    store->Set(Keys::IsDeletePdfContentWarningDontShowAgain, true);
    EXPECT_TRUE(settings->IsDeletePdfContentWarningDontShowAgain());
    // Both flags go back to false. The check above expects the delete flag to start out false, and
    // a true value kept in the store could break it on a later run.
    settings->SetIsCutPdfContentWarningDontShowAgain(false);
    store->Set(Keys::IsDeletePdfContentWarningDontShowAgain, false);
}

// The page menu's adds, ruling and questions act on the window: before, the
// window never gave them, so an added page was not shown, its neighbour's
// ruled lines were never matched and open flyouts stayed over a question.
TEST_F(DocumentEditRegistrationsTest, PageEditsMoveTheWindowsViewMatchRulingAndHideItsFlyouts)
{
    const auto window = App.Container()->OpenScope(ContainerScope::Window);
    // The window scope is held for the whole test, since the factory that carries these services
    // is resolved from it.
    const auto& services = window->Resolve<DocumentEditActionsFactory>()->Services();

    ASSERT_TRUE(services.FocusOnPageNumber);
    std::vector<std::int32_t> focused;
    auto display = window->Resolve<::Kestrova::AppData::UI::DocumentHostDisplay>();
    auto focus = display->FocusPageNumberChanged.Subscribe([&focused](std::int32_t page) { focused.push_back(page); });
    services.FocusOnPageNumber(3);
    // Comparing the whole list catches a missing event, a wrong page and a second event for the
    // same call.
    EXPECT_EQ(focused, std::vector<std::int32_t>{3});

    ASSERT_TRUE(services.RuledLinePatterns);
    EXPECT_EQ(services.RuledLinePatterns->FindPatternByMiniLanguage({}, {}, 0.1).first,
              ::Kestrova::Shared::Document::Enumerations::PageOverlayMode::None);

    ASSERT_TRUE(services.HideFlyout);
    // A plain QObject is enough to act as the flyout, because setProperty creates a dynamic
    // "visible" property that can be read back. No QML item has to be loaded.
    QObject flyout;
    flyout.setProperty("visible", true);
    // The flyout is made known to the window's manager as open. HideFlyout is given no flyout, so
    // it can clear the property only by reaching this same manager.
    window->Resolve<IFlyoutManager>()->DoFlyoutOpenClose(&flyout, true, FlyoutLocation::Other, true);
    services.HideFlyout();
    EXPECT_FALSE(flyout.property("visible").toBool());
}

TEST_F(DocumentEditRegistrationsTest, TheFactoryNamesWhatIsMissing)
{
    const auto window = App.Container()->OpenScope(ContainerScope::Window);
    // Taken as a copy, unlike in the test above, so that clearing the clipboard further down does
    // not touch the services of the window's own factory.
    auto services = window->Resolve<DocumentEditActionsFactory>()->Services();
    const auto factory = DocumentEditActionsFactory(services);
    EXPECT_THROW(factory.CreateEditActions(nullptr), ::Kestrova::Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(factory.CreatePageActions(nullptr), ::Kestrova::Shared::Diagnostics::ArgumentNullException);
    services.Clipboard = nullptr;
    // A null service is refused when the factory is constructed, whereas a null context is refused
    // when actions are asked for, as the two checks before this show.
    EXPECT_THROW(DocumentEditActionsFactory{services}, ::Kestrova::Shared::Diagnostics::ArgumentNullException);
}

} // namespace

} // namespace document_edit_registrations_test
} // namespace Kestrova::Services::DocumentEdit
