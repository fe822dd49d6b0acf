/*
 * Checks what the document diagnostics page shows for the active tab: its pages, its annotations
 * and its id. The fixture opens a small PDF and keeps a list of tabs paired with documents; the
 * model asks that list, through a callback, for the document of whatever host the display holds.
 * Annotations are counted in a pass that finishes later than the page list, so a test checks the
 * pages at once but waits before it reads the totals. Passes can also be held in a queue and run
 * by hand, which makes the order of overlapping ones a matter of choice.
 */
#include "Kv.App/Views/Diagnostics/DiagnosticPageView.h"
#include "Kv.App/Views/Diagnostics/Document/DocumentDiagnosticsViewModel.h"

#include "DiagnosticsFakes.h"
#include "DiagnosticsThemeFakes.h"

#include "Kv.App/Services/UIThreadService.h"

#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardFacade.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/OnlineDocument.h"
#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QTest>

#include <deque>

namespace document_diagnostics_view_model_test {

using namespace Kestrova;
using Kestrova::Testing::QuickWindow;
using Views::Diagnostics::DocumentDiagnosticsViewModel;
using DocumentPtr = DocumentDiagnosticsViewModel::DocumentPtr;

// Two pages: two squares on the first, one on the second.
std::string TwoAnnotatedPages()
{
    // Objects are numbered by their place in this list, starting at 1: the pages are 3 and 4, the
    // squares 5 to 7. An entry put in the middle would shift each reference after it. The last
    // square has fractional corners so that the bounds text has decimals to show.
    return kit_test::pdf_of_objects({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [5 0 R 6 0 R] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [7 0 R] >>",
        "<< /Type /Annot /Subtype /Square /Rect [20 20 80 80] /C [0 0 1] /P 3 0 R >>",
        "<< /Type /Annot /Subtype /Square /Rect [100 100 150 160] /C [1 0 0] /P 3 0 R >>",
        "<< /Type /Annot /Subtype /Square /Rect [10.5 30.25 60.125 90] /C [0 1 0] /P 4 0 R >>",
    });
}

// Members are built in the order they are declared, and several use earlier ones, so the order
// below is part of the setup.
class DocumentDiagnosticsViewModelTest : public ::testing::Test
{
protected:
    // A failed assertion here makes gtest skip the test body, so the tests can use kit without
    // checking it again. TearDown still runs and undoes the registration.
    void SetUp() override
    {
        Shared::Diagnostics::UIThreadRegistry::Register();
        const auto path = scratch.file("two.pdf");
        kit_test::write_file(path, TwoAnnotatedPages());
        auto file = std::make_shared<Shared::Services::Storage::FileWrapper>(
            QString::fromStdString(path.string()), Shared::Services::Storage::StorageType::LocalState);
        kit = Kestrova::Testing::WaitFor(Shared::Document::PdfTron::PdfTronDocument::Open(file, false, false));
        ASSERT_TRUE(kit);
        ASSERT_EQ(kit->PageCount(), 2u);
    }
    void TearDown() override { Shared::Diagnostics::UIThreadRegistry::Unregister(); }

    // Passes run when the test says, in the order it chooses.
    std::shared_ptr<DocumentDiagnosticsViewModel> Make(bool heldPasses = false)
    {
        // Left empty, the runner leaves the model to run its passes itself. With heldPasses each
        // pass goes into the queue, and nothing is counted until the test calls it.
        DocumentDiagnosticsViewModel::PassRunner runner;
        if (heldPasses)
            runner = [this](std::function<void()> pass) { passes.push_back(std::move(pass)); };
        auto model = std::make_shared<DocumentDiagnosticsViewModel>(
            clipboard, ui, display,
            [this](const std::shared_ptr<AppData::UI::IDocumentHost>& host) -> DocumentPtr {
                // Tabs are matched by pointer, not by name. The list is read at each call, so a
                // tab added after Make is found too, and a tab that was never added yields null.
                for (const auto& [tab, document] : documents) {
                    if (tab == host)
                        return document;
                }
                return nullptr;
            },
            runner);
        // A tab shown before Make is picked up here: its pages can be read as soon as Make
        // returns.
        model->Start();
        return model;
    }
    // Pairs the tab with its document but does not make it active; that takes a call to Show.
    std::shared_ptr<AppData::UI::IDocumentHost> Tab(const QString& name, DocumentPtr document)
    {
        auto tab = Testing::Diagnostics::MakeTab(name);
        documents.emplace_back(tab, std::move(document));
        return tab;
    }
    void Show(const std::shared_ptr<AppData::UI::IDocumentHost>& tab) { display->SetDocumentHost(tab); }
    static bool Counted(const DocumentDiagnosticsViewModel& model)
    {
        // -1 means not counted yet, while 0 is a real result for a document without annotations,
        // so the wait must test for -1 and not for a positive total.
        return QuickWindow::WaitUntil([&] { return model.TotalAnnotations() != -1; }, 20000);
    }

    kit_test::ScratchDir scratch;
    std::shared_ptr<Shared::Document::PdfTron::PdfTronDocument> kit;
    std::vector<std::pair<std::shared_ptr<AppData::UI::IDocumentHost>, DocumentPtr>> documents;
    // Passes stay in the queue after they have run, so an index keeps naming the same pass and the
    // size tells how many were started.
    std::deque<std::function<void()>> passes;
    // Declared before ui, which is given its address: it is built first and destroyed last.
    QObject context;
    std::shared_ptr<Services::IUIThreadService> ui = std::make_shared<Services::UIThreadService>(&context);
    std::shared_ptr<AppData::UI::DocumentHostDisplay> display = std::make_shared<AppData::UI::DocumentHostDisplay>();
    // Both folder and activated must precede clipboard, whose initialiser uses them.
    QTemporaryDir folder;
    Shared::Types::Framework::Event<> activated;
    std::shared_ptr<Services::ClipboardService> clipboard = std::make_shared<Services::ClipboardService>(
        folder.filePath(QStringLiteral("clipboard")), activated, nullptr, std::make_shared<Services::ClipboardFacade>());
};

TEST_F(DocumentDiagnosticsViewModelTest, ALocalDocumentShowsItsPagesAndCopiesLocalDocument)
{
    Show(Tab(QStringLiteral("two"), kit));
    const auto model = Make();
    EXPECT_EQ(model->PageCount(), 2);
    EXPECT_EQ(model->PageNumbers(), (QStringList{"1", "2"}));
    EXPECT_EQ(model->SelectedPageIndex(), 0);
    EXPECT_EQ(model->CloudId(), "Local Document");
    EXPECT_FALSE(model->IsOnline());
    ASSERT_TRUE(Counted(*model));
    // Two squares on the first page and one on the second. The total covers the document, while
    // Annotations holds the selected page's list.
    EXPECT_EQ(model->TotalAnnotations(), 3);
    ASSERT_NE(model->Annotations(), nullptr);
    EXPECT_EQ(model->Annotations()->size(), 2);

    // The counts are already known, so the list changes at once, without another wait.
    model->SetSelectedPageIndex(1);
    ASSERT_EQ(model->Annotations()->size(), 1);
    model->SetSelectedAnnotationIndex(0);
    EXPECT_EQ(model->BoundsText(), model->SelectedAnnotation()->Bounds().ToString(3));
    // Three decimals, in the rectangle's own (locale's) number form.
    EXPECT_TRUE(model->BoundsText().contains(QLocale().toString(10.5, 'f', 3))) << qPrintable(model->BoundsText());
    // A square read from a plain file carries no DTO, and the page then shows an empty text.
    EXPECT_EQ(model->SelectedAnnotation()->AnnotationDto(), std::nullopt);
    EXPECT_EQ(model->AnnotationDtoText(), "");

    model->CopyIdCommand().Execute({});
    // The text reaches the clipboard some time after the command returns, hence the polling.
    EXPECT_TRUE(QuickWindow::WaitUntil([] { return QGuiApplication::clipboard()->text() == "Local Document"; }, 15000));
}

TEST_F(DocumentDiagnosticsViewModelTest, ACloudDocumentsIdHasNoHyphens)
{
    const QUuid id = QUuid::fromString(QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}"));
    // Wraps the same PDF under a cloud id, so the total below is still three.
    Show(Tab(QStringLiteral("cloud"), Testing::Document::OnlineDocument::Wrap(kit, id)));
    const auto model = Make();
    // The 32 hex digits remain, in lower case, without braces or hyphens.
    EXPECT_EQ(model->CloudId(), "0f8fad5bd9cb469fa16570867728950e");
    ASSERT_TRUE(Counted(*model));
    EXPECT_EQ(model->TotalAnnotations(), 3);
}

TEST_F(DocumentDiagnosticsViewModelTest, APageSelectedBeforeThePassKeepsTheListUntilItCompletes)
{
    Show(Tab(QStringLiteral("two"), kit));
    const auto model = Make(true);
    // Start has queued one pass, and it stays unrun until the call below.
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(model->TotalAnnotations(), -1);
    model->SetSelectedPageIndex(1);
    EXPECT_EQ(model->Annotations(), nullptr) << "nothing known yet";
    // The pass does its counting right here on the test's thread, but its result is handed over
    // through the event loop, which does not turn until Counted waits.
    passes.front()();
    EXPECT_EQ(model->Annotations(), nullptr) << "published on the UI thread only";
    ASSERT_TRUE(Counted(*model));
    ASSERT_NE(model->Annotations(), nullptr);
    // The page selected at the time of publishing decides the list: one square for index 1, where
    // the first page would give two.
    EXPECT_EQ(model->Annotations()->size(), 1) << "the selected page's list";
}

TEST_F(DocumentDiagnosticsViewModelTest, APassForAReplacedDocumentPublishesNothing)
{
    // One page without annotations, so its total of 0 cannot be mistaken for the PDF's 3.
    const auto other = Testing::Document::MemoryDocument::Create({Shared::Types::Geometry::Rectangle2D(0, 0, 100, 100)});
    const auto first = Tab(QStringLiteral("two"), kit);
    const auto second = Tab(QStringLiteral("memory"), other);
    Show(first);
    const auto model = Make(true);
    // Switching tabs starts a second pass while the first is still held: passes[0] belongs to the
    // PDF, passes[1] to the memory document.
    Show(second);
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(model->Document(), other);
    EXPECT_EQ(model->PageCount(), 1);
    passes[1]();
    ASSERT_TRUE(Counted(*model));
    EXPECT_EQ(model->TotalAnnotations(), 0);
    // The overtaken pass runs last, the order in which a late result could overwrite a newer one.
    passes[0]();
    // The condition is never true, so this simply turns the event loop for 300 ms and gives a
    // wrong result time to arrive.
    QuickWindow::WaitUntil([] { return false; }, 300);
    EXPECT_EQ(model->TotalAnnotations(), 0) << "the replaced document's three stay out";
    ASSERT_NE(model->Annotations(), nullptr);
    EXPECT_TRUE(model->Annotations()->isEmpty());

    // Back to the first: its page 1 shows none of the other's list meanwhile.
    Show(first);
    // Showing the first tab again queues a third pass that is never run, so the model stays in its
    // uncounted state.
    EXPECT_EQ(model->Annotations(), nullptr);
    EXPECT_EQ(model->TotalAnnotations(), -1);
}

TEST_F(DocumentDiagnosticsViewModelTest, ADocumentWithoutPagesShowsEmptyAndNoDocumentKeepsThePage)
{
    const auto empty = Testing::Document::MemoryDocument::Create({});
    Show(Tab(QStringLiteral("two"), kit));
    const auto model = Make();
    ASSERT_TRUE(Counted(*model));
    // Made without Tab, so the callback finds no document for it.
    Show(Testing::Diagnostics::MakeTab(QStringLiteral("no document")));
    EXPECT_EQ(model->PageCount(), 2) << "a tab without a document leaves what was shown";
    EXPECT_EQ(model->TotalAnnotations(), 3);

    Show(Tab(QStringLiteral("empty"), empty));
    EXPECT_EQ(model->PageCount(), 0);
    EXPECT_TRUE(model->Pages().isEmpty());
    EXPECT_EQ(model->SelectedPage(), nullptr);
    // A document without pages still gets its pass, which ends with 0 and not with -1.
    ASSERT_TRUE(Counted(*model));
    EXPECT_EQ(model->TotalAnnotations(), 0);
}

TEST_F(DocumentDiagnosticsViewModelTest, TheDarkPageCollapsesItsOnlinePanels)
{
    // The QML engine has to know the theme types before markup that uses them is loaded.
    Themes::RegisterThemeTypes();
    Show(Tab(QStringLiteral("two"), kit));
    QuickWindow window(760, 560);
    Themes::KvTheme::For(window.Root())->SetRequestedTheme(Themes::Rebrand::ThemeSystem::Services::UI::ElementTheme::Dark);
    auto view = std::make_unique<Views::Diagnostics::DiagnosticPage<DocumentDiagnosticsViewModel>>(
        window.Engine, QStringLiteral("qrc:/Kestrova/App/Views/Diagnostics/Document/DocumentDiagnosticsView.qml"), Make());
    view->Item()->setParentItem(window.Root());
    view->Item()->setSize(QSizeF(760, 560));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.Window.get()));
    ASSERT_TRUE(Counted(*view->ViewModel()));
    // The second of the first page's two squares, so the Bounds field has a text to show.
    view->ViewModel()->SetSelectedAnnotationIndex(1);
    QuickWindow::ProcessEvents();
    const auto item = [&](const char* name) { return view->Item()->findChild<QQuickItem*>(QLatin1String(name)); };
    // The panels must exist and be invisible: the null check keeps a renamed item from passing as
    // a hidden one.
    for (const char* hidden : {"AnnotationDto", "PagePanel", "CloudPanel"}) {
        ASSERT_NE(item(hidden), nullptr) << hidden;
        EXPECT_FALSE(item(hidden)->isVisible()) << hidden;
    }
    EXPECT_EQ(item("CloudId")->property("text").toString(), "Local Document");
    EXPECT_EQ(item("TotalAnnotations")->property("text").toString(), "3");
    EXPECT_EQ(item("Bounds")->property("text").toString(), view->ViewModel()->BoundsText());
    QuickWindow::WaitUntil([] { return false; }, 300);
    EXPECT_TRUE(Testing::Diagnostics::KeepShot(window.Window->grabWindow(), QStringLiteral("diagnostics-document-dark.png")));
    // Drops the page while the window and its engine are still alive.
    view.reset();
}

TEST_F(DocumentDiagnosticsViewModelTest, TheServicesAreRequiredInOrder)
{
    // Gives the parameter name carried by the exception, or an empty string when nothing was
    // thrown, so a missing check fails the comparison.
    auto named = [](const std::function<void()>& make) {
        try {
            make();
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            return e.ParamName();
        }
        return QString();
    };
    // One service is null in each call, so the name can come from that one alone. The display is
    // reported as "main".
    EXPECT_EQ(named([&] { DocumentDiagnosticsViewModel(nullptr, ui, display); }), "clipboardService");
    EXPECT_EQ(named([&] { DocumentDiagnosticsViewModel(clipboard, nullptr, display); }), "uiThreadService");
    EXPECT_EQ(named([&] { DocumentDiagnosticsViewModel(clipboard, ui, nullptr); }), "main");
}

} // namespace document_diagnostics_view_model_test
