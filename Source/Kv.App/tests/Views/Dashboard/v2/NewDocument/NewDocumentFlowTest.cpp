// The whole application in this process: a new document made from the
// new-tab key through the new-document menu and the blank dialog, saved,
// and template pages inserted into an open PDF through the page manager.
#include "Views/Workspace/WholeAppRoad.h"

#include "Kv.App/Services/Modal/ClosableModalView.h"
#include "Kv.App/Services/Modal/ClosableModalViewModel.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFilePickerFacade.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.App/Services/CustomTemplate/IDocumentTemplateService.h"
#include "Kv.App/Services/Modal/ModalService.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/BlankDocumentViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/BlankDocumentViews.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/InsertTemplateViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplatePageViews.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplatePickerViewModel.h"
#include "Kv.App/Views/Dashboard/v2/NewDocument/NewDocumentView.h"
#include "Kv.App/Views/Parts/MainMenu/Pages/PageManagerViewModel.h"
#include "Kv.Shared.Document/Geometry/Graphics/RuledPaper.h"
#include "Kv.Shared.Document/PageOptionsStatics.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "KvTesting/Artifacts.h"

#include <QDirIterator>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>

namespace Kestrova::App {
namespace new_document_flow_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;
using Shared::Document::Enumerations::PageOverlayMode;
using Views::Dashboard::v2::BlankDocument::BlankDocumentView;
using Views::Dashboard::v2::BlankDocument::InsertTemplateView;
using Views::Dashboard::v2::BlankDocument::PageColorPickerView;
using Views::Dashboard::v2::NewDocument::NewDocumentView;

// Answers every save picker with one chosen path.
class SavePicker final : public Services::IFilePickerFacade
{
public:
    explicit SavePicker(QString path) : Path(std::move(path)) {}
    Shared::Types::Async::SharedTask<QString> PickOpenFile(QStringList, QString) override { co_return QString(); }
    Shared::Types::Async::SharedTask<QStringList> PickOpenFiles(QStringList, QString) override { co_return QStringList(); }
    // The offered file types and suggested name are ignored, so a test that saves finds its file
    // at Path whatever the title was. The other pickers answer with nothing chosen.
    Shared::Types::Async::SharedTask<QString> PickSaveFile(FileTypeChoices, QString, QString) override { co_return Path; }
    Shared::Types::Async::SharedTask<QString> PickFolder(QString) override { co_return QString(); }
    QString Path;
};

// Starts the real application with only the file picker replaced, then offers helpers to wait for
// a modal page, reach the page on show and find items in it.
class NewDocumentFlow : public whole_app_road::WholeAppRoad
{
protected:
    // The ASSERT macros return from this function only, so tests call it inside
    // ASSERT_NO_FATAL_FAILURE; otherwise they would carry on with an application that did not
    // start.
    void StartWithThePicker()
    {
        engine = std::make_unique<QQmlEngine>();
        app = std::make_unique<App>(*engine);
        // Registered after the App has built its container and before the launch, so what is
        // resolved from then on gets this picker and no native dialog blocks the test.
        app->Container()->RegisterInstance<Services::IFilePickerFacade>(Picker);
        // The path is given as a command-line argument, so every test begins with a PDF already
        // open in a tab.
        WaitFor(app->DoLaunch(Services::AppLaunch::CommandLineActivation::Classify({DocumentPath()}, root.path())));
        ASSERT_TRUE(app->IsLaunched());
        app->MainWindow()->resize(1100, 800);
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Workspace().IsDocumentReady(); }, 20000));
    }
    // Resolved from the main window's scope, so it can be used only after launch. The callers use
    // the result unchecked and rely on the registered service being a ModalService.
    std::shared_ptr<Services::Modal::ModalService> Modals() const
    {
        return std::dynamic_pointer_cast<Services::Modal::ModalService>(
            app->MainWindowScope()->Resolve<Services::Modal::IModalService>());
    }
    template <typename T>
    bool WaitForPage()
    {
        // Pages appear asynchronously, hence polling for up to 15 seconds. On a timeout it just
        // returns false, and the caller's ASSERT supplies the message.
        return QuickWindow::WaitUntil([this] { return Modals()->IsViewActive<T>(); }, 15000);
    }
    QQuickItem* InPage(const std::shared_ptr<Services::Modal::IModalContent>& page, const QString& name)
    {
        return Shown(page ? page->Item() : nullptr, name);
    }
    std::shared_ptr<Services::Modal::IModalContent> Visible() const
    {
        // The screen's active modal is a container, and the dialog page is the control active
        // inside it. Going from the menu to the blank dialog can therefore change the answer here,
        // so tests fetch the page again after each step. The result is null when no such container
        // is open.
        const auto container = std::dynamic_pointer_cast<Services::Modal::ClosableModalView>(
            app->MainWindowScope()->Resolve<AppData::UI::ActiveScreenState>()->ActiveModalView());
        return container ? container->ViewModel()->ActiveControl() : nullptr;
    }
    // Page 1 of a PDF as a picture at 72 dots per inch: a pixel is a point.
    static QImage PageOne(const QString& pdf, const QString& png)
    {
        // Needs mutool on the path. If it cannot run or writes nothing, the image is null and the
        // caller's size check fails.
        QProcess draw;
        draw.start(QStringLiteral("mutool"), {QStringLiteral("draw"), QStringLiteral("-r"), QStringLiteral("72"),
                                              QStringLiteral("-o"), png, pdf, QStringLiteral("1")});
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(draw.waitForFinished(60000));
        return QImage(png).convertToFormat(QImage::Format_RGB32);
    }

    // The initializer reads root, which works because base-class members are constructed before
    // this one.
    std::shared_ptr<SavePicker> Picker =
        std::make_shared<SavePicker>(root.filePath(QStringLiteral("new-notebook-a4-landscape.pdf")));
};

TEST_F(NewDocumentFlow, TheNewTabKeyMakesANotebookOnBeigeThatSavesAsTheDialogShowedIt)
{
    ASSERT_NO_FATAL_FAILURE(StartWithThePicker());
    // Kept so that the wait after Create can tell the new tab from the starting one, which is also
    // a ready document.
    const auto before = Workspace().DocumentHost();

    // The new-tab key opens the menu; Blank opens the dialog in its place.
    QTest::keyClick(app->MainWindow(), Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(WaitForPage<NewDocumentView>()) << "the new-document menu";
    Click(InPage(Visible(), QStringLiteral("BlankDocumentButton")));
    ASSERT_TRUE(WaitForPage<BlankDocumentView>()) << "the blank-document dialog";
    auto page = std::dynamic_pointer_cast<BlankDocumentView>(Visible());
    auto dialog = page->ViewModel();
    // The settings below are made only once the dialog has finished loading.
    WaitFor(dialog->Initialization());

    // A4 landscape, three pages, the notebook ruling on beige.
    dialog->SetSelectedPageSize(Shared::Document::PaperSize::A4());
    Click(InPage(page, QStringLiteral("LandscapeButton")));
    // The click goes through the event loop, so the orientation is confirmed before the other
    // settings follow.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return dialog->IsLandscape(); }, 5000));
    dialog->SetPageCount(3);
    // Picks the holder out of the dialog's own list, so the selection is an object the dialog
    // offers. With no match nothing is set and the earlier pattern stays.
    for (const auto& category : dialog->BackgroundPatterns())
        for (const auto& holder : category->Overlays)
            if (holder->OverlayMode() == PageOverlayMode::Notebook)
                dialog->SetSelectedBackgroundPattern(holder);
    // One named list is searched because both iterators must come from the same container, and it
    // has to stay alive while beige is used.
    const auto& colours = Data::PageOptionsStatics::ColorOptions();
    const auto beige = std::find_if(colours.cbegin(), colours.cend(), [](const auto& o) { return o.Key() == u"Beige"; });
    // Stops the test here when the key is absent; the end iterator must not be dereferenced below.
    ASSERT_NE(beige, colours.cend());
    dialog->SetSelectedColorOption(*beige);
    dialog->SetTitle(QStringLiteral("new-notebook-a4-landscape"));
    QuickWindow::ProcessEvents();
    Shot(QStringLiteral("new-document-flow-dialog.png"));

    Click(InPage(page, QStringLiteral("CreateButton")));
    // All three conditions are needed: IsDocumentReady is already true for the starting tab, and a
    // changed host alone does not mean that the document has loaded or that the dialog has gone.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return Workspace().DocumentHost() != before && Workspace().IsDocumentReady() && !Modals()->IsViewActive<BlankDocumentView>(); },
        20000))
        << "a new tab";
    // The count was set to 3 above, so 1 shows that the dialog went back to its starting value and
    // did not keep the last choice.
    EXPECT_EQ(dialog->PageCount(), 1) << "the dialog resets";
    auto document = Workspace().ActiveContextDoc()->Document();
    ASSERT_EQ(document->PageCount(), 3u);

    // Saved with the keys; the picker answers with the artifact's path.
    QTest::keyClick(app->MainWindow(), Qt::Key_S, Qt::ControlModifier);
    QFileInfo saved(Picker->Path);
    // QFileInfo caches what it read, so each poll must refresh it. The size is checked as well
    // because a file can exist before its content has been written.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { saved.refresh(); return saved.exists() && saved.size() > 0 ; }, 30000));
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(Picker->Path, QString::fromLatin1(KV_TEST_ARTIFACTS),
                                                QStringLiteral("new-notebook-a4-landscape.pdf")));

    // Page 1 drawn from the file against a page drawn here from the
    // ruling's own numbers: pitch, blank rules at the top, margin, colours.
    const QImage drawn = PageOne(Picker->Path, root.filePath(QStringLiteral("page1.png")));
    // A4 landscape is 842 by 595 points, and at 72 dots per inch the same in pixels. This must be
    // fatal, since the loops below read both images at the same coordinates.
    ASSERT_EQ(drawn.size(), QSize(842, 595));
    using Shared::Document::Geometry::Graphics::RuledPaper;
    using Shared::Document::Geometry::Graphics::RuledPaperType;
    // The Notebook overlay is expected to come out as the College ruling. The numbers are taken
    // from RuledPaper, so a change there moves the expected picture as well, except for the fixed
    // count of 26 rules checked below.
    const auto ruling = RuledPaper::CreateForPage(RuledPaperType::College, Shared::Types::Geometry::Rectangle2D(0, 0, 842, 595));
    const QColor paperColour(0xF5, 0xF5, 0xDC);
    const auto toColour = [](Shared::Types::Color::ColorComponents c) { return QColor(c.Red(), c.Green(), c.Blue()); };
    QImage expected(drawn.size(), QImage::Format_RGB32);
    expected.fill(paperColour);
    QList<double> rules;
    // The first SkipCount rules are left blank, so drawing starts one spacing after them. With a
    // spacing of 20 and a skip count of 2, the first rule would be at 60 and the next at 80.
    for (double y = (ruling.SkipCount() + 1) * ruling.Spacing(); y < 595; y += ruling.Spacing())
        rules.append(y);
    {
        // The enclosing block ends the painter before the image is saved and read.
        QPainter painter(&expected);
        // Rules can fall between pixel rows; antialiasing spreads their ink over the neighbouring
        // rows, closer to what a PDF renderer draws.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(toColour(ruling.RuleColor()), ruling.Thickness().Value()));
        for (const double y : rules)
            painter.drawLine(QPointF(0, y), QPointF(842, y));
        painter.setPen(QPen(toColour(ruling.MarginColor()), ruling.Thickness().Value()));
        painter.drawLine(QPointF(ruling.Margin(), 0), QPointF(ruling.Margin(), 595));
    }
    EXPECT_TRUE(Kestrova::Testing::KeepImage(expected, QString::fromLatin1(KV_TEST_ARTIFACTS),
                                             QStringLiteral("new-notebook-a4-landscape-expected.png")));
    // Compares the pixel's centre with the line. Row 100 has its centre at 100.5, so a line at
    // 102.9 is near (2.4 away) and one at 103.1 is not (2.6).
    const auto near = [](double at, double line) { return std::abs(at + 0.5 - line) <= 2.5; };
    int paper = 0;
    int paperWrong = 0;
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        const bool onRule = std::any_of(rules.cbegin(), rules.cend(), [&](double r) { return near(y, r); });
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor got = drawn.pixelColor(x, y);
            const QColor want = expected.pixelColor(x, y);
            // The wide margin of 48 per channel absorbs differences in how two renderers soften a
            // line's edge; a missing or displaced line still exceeds it if its ink is strong
            // enough.
            if (std::abs(got.red() - want.red()) > 48 || std::abs(got.green() - want.green()) > 48 ||
                std::abs(got.blue() - want.blue()) > 48)
                ++differing;
            // Placed after the comparison above, so pixels on lines count towards differing but
            // are kept out of the strict paper check.
            if (onRule || near(x, ruling.Margin()))
                continue;
            ++paper;
            // Bare paper has no edges to soften, so only 2 levels of rounding are allowed per
            // channel.
            if (std::abs(got.red() - 0xF5) > 2 || std::abs(got.green() - 0xF5) > 2 || std::abs(got.blue() - 0xDC) > 2)
                ++paperWrong;
        }
    }
    EXPECT_EQ(rules.size(), 26);
    // Keeps the next check from passing on too few pixels: of 500990, more than 375742 must have
    // been judged as paper.
    EXPECT_GT(paper, 842 * 595 * 3 / 4);
    EXPECT_EQ(paperWrong, 0) << "paper away from the lines is the page colour";
    // The limit works out at 1001 pixels, about 0.2 percent of the page.
    EXPECT_LT(differing, 842 * 595 / 500) << "the page matches the drawn ruling";
    // Each rule itself shows: a row near it has less red than the paper.
    int rulesSeen = 0;
    for (const double r : rules) {
        bool seen = false;
        // Looks at the rule's row and one on either side, in a single column. A rule at 100.7 is
        // searched for in rows 99, 100 and 101.
        for (int y = static_cast<int>(r) - 1; y <= static_cast<int>(r) + 1; ++y) {
            // The clamp is for a rule close to the bottom edge: at 594.2 the third row would be
            // 595, one past the last.
            const QColor c = drawn.pixelColor(600, std::clamp(y, 0, drawn.height() - 1));
            // Beige has red 245 and blue 220. Requiring red below 233 and blue at least equal to
            // red finds bluish ink, which neither bare paper nor a reddish line would satisfy.
            seen = seen || (c.red() < 0xF5 - 12 && c.blue() >= c.red());
        }
        rulesSeen += seen ? 1 : 0;
    }
    EXPECT_EQ(rulesSeen, rules.size());
}

TEST_F(NewDocumentFlow, TwoGridPagesInsertedAfterPageOneOfATwoPagePdf)
{
    ASSERT_NO_FATAL_FAILURE(StartWithThePicker());
    ASSERT_TRUE(WaitForFirstRender());
    Workspace().CommandShowPageManager.Execute(QVariant());
    std::shared_ptr<Views::Parts::Menus::Pages::PageManagerViewModel> manager;
    // The manager is assigned inside the condition because it may not exist yet when polling
    // starts; the count of 2 shows that the starting PDF's pages are listed.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (manager = Workspace().PageManagerVM()) && manager->Pages()->Count() == 2; }, 15000));

    // The argument makes page 1 the anchor, and the two expectations below confirm that the pages
    // go after it, not before.
    manager->CommandInsertPagesV2->Execute(1u);
    ASSERT_TRUE(WaitForPage<InsertTemplateView>()) << "the insert dialog";
    auto page = std::dynamic_pointer_cast<InsertTemplateView>(Visible());
    auto dialog = page->ViewModel();
    EXPECT_EQ(dialog->SelectedPage().PageNumber(), 1);
    EXPECT_FALSE(dialog->IsBeforeAtPage());
    // Size and orientation are set explicitly because the rendered pages are checked against 595
    // by 842 further down.
    dialog->SetSelectedPageSize(Shared::Document::PaperSize::A4());
    dialog->SetIsLandscape(false);
    dialog->SetPageCount(2);
    for (const auto& category : dialog->BackgroundPatterns())
        for (const auto& holder : category->Overlays)
            if (holder->OverlayMode() == PageOverlayMode::GridLightBlueOneCentimeter)
                dialog->SetSelectedBackgroundPattern(holder);
    QuickWindow::ProcessEvents();
    Click(InPage(page, QStringLiteral("InsertButton")));

    auto document = Workspace().ActiveContextDoc()->Document();
    // The pages go into the document that is already open, so the same object grows from 2 pages
    // to 4. The dialog must be gone too before the file is written.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return document->PageCount() == 4 && !Modals()->IsViewActive<InsertTemplateView>(); }, 20000));

    QTemporaryDir saved;
    ASSERT_TRUE(saved.isValid());
    const QString target = saved.filePath(QStringLiteral("inserted-grid-pages.pdf"));
    auto file = std::make_shared<Shared::Services::Storage::FileWrapper>(target, Shared::Services::Storage::StorageType::External);
    // Writes a copy straight to target, so neither the save key nor the picker takes part in this
    // test.
    WaitFor(Workspace().ActiveContextDoc()->SaveScratchAndCopyTo(file));
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(target, QString::fromLatin1(KV_TEST_ARTIFACTS),
                                                QStringLiteral("inserted-grid-pages.pdf")));

    // The grid on the new pages 2 and 3, the old pages keep their text.
    QProcess text;
    // The dash sends the text to standard output, where pdftotext ends each page with a form feed.
    text.start(QStringLiteral("pdftotext"), {target, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'));
    // Four pages with a form feed after each split into five pieces, the last one empty, hence at
    // least 4. It is fatal because index 3 is read below.
    ASSERT_GE(pages.size(), 4);
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("Page 1")));
    // The old second page now comes fourth, so its text is at index 3.
    EXPECT_TRUE(pages.at(3).contains(QStringLiteral("Page 2")));
    for (const int pageNumber : {2, 3}) {
        QProcess draw;
        const QString png = saved.filePath(QStringLiteral("grid%1.png").arg(pageNumber));
        draw.start(QStringLiteral("mutool"), {QStringLiteral("draw"), QStringLiteral("-r"), QStringLiteral("72"),
                                              QStringLiteral("-o"), png, target, QString::number(pageNumber)});
        ASSERT_TRUE(draw.waitForFinished(60000));
        const QImage picture = QImage(png).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(picture.size(), QSize(595, 842)) << "page " << pageNumber;
        // A 1 cm grid crosses a middle row about every 28 points.
        int lines = 0;
        bool inLine = false;
        for (int x = 0; x < picture.width(); ++x) {
            // Samples row 428 of 842. A row running along a horizontal grid line would be one
            // unbroken stretch of ink and count as a single line.
            const QColor c = picture.pixelColor(x, picture.height() / 2 + 7);
            // White and grey have equal red and blue, so only a bluish pixel passes as ink.
            const bool ink = c.blue() > c.red() + 8;
            // Counts the start of each run, so a line two or three pixels wide is counted once.
            if (ink && !inLine)
                ++lines;
            inLine = ink;
        }
        // 595 points at about 28.3 per centimetre gives about 21 lines; 15 to 25 leaves room for
        // faint lines and for the page edges.
        EXPECT_GE(lines, 15) << "page " << pageNumber;
        EXPECT_LE(lines, 25) << "page " << pageNumber;
    }
}

TEST_F(NewDocumentFlow, ATemplateChosenFirstOpensTheBlankDialogWithItLocked)
{
    ASSERT_NO_FATAL_FAILURE(StartWithThePicker());
    using Views::Dashboard::v2::BlankDocument::OverlayHolder;
    using Views::Dashboard::v2::BlankDocument::PageTemplatePicker::TemplatePickerView;
    // Not waited for, because the test has to go on and work the modal while it is open.
    Shared::Types::Async::FireAndForget(Modals()->ShowNewDocumentWithTemplateModal());
    ASSERT_TRUE(WaitForPage<TemplatePickerView>()) << "the picker as its own modal";
    auto picker = std::dynamic_pointer_cast<TemplatePickerView>(Visible())->ViewModel();
    const auto grid = OverlayHolder::Standard(PageOverlayMode::GridLightBlueOneCentimeter);
    // Runs the action the picker holds for a chosen pattern directly, without clicking a tile.
    picker->SetBackgroundPatternAction()(grid);
    ASSERT_TRUE(WaitForPage<BlankDocumentView>()) << "the blank dialog pushed onto the same modal";
    auto dialog = std::dynamic_pointer_cast<BlankDocumentView>(Visible())->ViewModel();
    WaitFor(dialog->Initialization());
    // The dialog must hold the very holder that was passed in, not merely one with the same
    // overlay mode.
    EXPECT_EQ(dialog->SelectedBackgroundPattern(), grid);
    EXPECT_TRUE(dialog->LockSelectedTemplate());
    // The lock also has to disable the command that would open the template choice again.
    EXPECT_FALSE(dialog->SelectPageTemplateCommand().CanExecute({}));
    // Closed by the test, since nothing is created here to close it; the page's disappearance is
    // then polled for like its arrival.
    Modals()->Close();
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !Modals()->IsViewActive<BlankDocumentView>(); }, 10000));
}

// A colour mixed in the Custom section's colour control becomes a tile after
// the others, is kept by the window's template service in its colours file,
// and, picked, is the blank dialog's page colour.
TEST_F(NewDocumentFlow, ACustomColourMixedInThePickerIsAddedKeptAndChosen)
{
    ASSERT_NO_FATAL_FAILURE(StartWithThePicker());
    const auto service = app->MainWindowScope()->Resolve<Services::CustomTemplate::IDocumentTemplateService>();
    ASSERT_NE(service, nullptr);
    WaitFor(service->WaitForInitialization());
    // The counts and tile numbers below are relative to this, so the test does not depend on how
    // many custom colours exist at the start.
    const auto before = service->CustomColorOptions().size();
    ASSERT_GT(before, 0);
    // Alpha first: FF, then red 1E, green 90 and blue FF. The six digits typed later carry no
    // alpha, so the stored value also shows that the colour is taken as opaque.
    constexpr std::uint32_t mixed = 0xFF1E90FFu;

    QTest::keyClick(app->MainWindow(), Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(WaitForPage<NewDocumentView>()) << "the new-document menu";
    Click(InPage(Visible(), QStringLiteral("BlankDocumentButton")));
    ASSERT_TRUE(WaitForPage<BlankDocumentView>()) << "the blank-document dialog";
    auto dialog = std::dynamic_pointer_cast<BlankDocumentView>(Visible())->ViewModel();
    WaitFor(dialog->Initialization());
    Click(InPage(Visible(), QStringLiteral("ColourButton")));
    ASSERT_TRUE(WaitForPage<PageColorPickerView>()) << "the page colour picker";
    const auto picker = std::dynamic_pointer_cast<PageColorPickerView>(Visible());
    Click(InPage(picker, QStringLiteral("SectionTab1")));
    QQuickItem* add = nullptr;
    // SectionItem can still be null while the section loads, so it is tested before the search
    // inside it.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return picker->SectionItem() && (add = Shown(picker->SectionItem(), QStringLiteral("AddColourTile"))); }, 15000))
        << "the Custom section";
    const auto tile = [&](qsizetype index) { return Shown(picker->SectionItem(), QStringLiteral("CustomColour%1").arg(index)); };
    // The last existing tile carries the number before: with 5 stored colours, CustomColour5 is
    // shown and CustomColour6 is not. The new tile must therefore be before + 1.
    ASSERT_NE(tile(before), nullptr);
    ASSERT_EQ(tile(before + 1), nullptr);

    // The add tile opens the colour control in its flyout; the picker stays.
    Click(add);
    QQuickItem* hex = nullptr;
    // Searched from the window's content and not from the picker page, because the colour control
    // opens in a flyout.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (hex = Shown(Content(), QStringLiteral("HexInput"))) != nullptr; }, 15000))
        << "the colour control";
    EXPECT_TRUE(Modals()->IsViewActive<PageColorPickerView>());
    Click(hex);
    // Keys go to whichever item has focus, so typing earlier could land elsewhere.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return hex->hasActiveFocus(); }, 5000));
    // Selects the old value so that the typed digits replace it instead of joining it.
    QTest::keyClick(app->MainWindow(), Qt::Key_A, Qt::ControlModifier);
    Type(QStringLiteral("1E90FF"));
    QTest::keyClick(app->MainWindow(), Qt::Key_Return);
    QuickWindow::ProcessEvents();
    Shot(QStringLiteral("custom-page-colour-mixed.png"));
    QQuickItem* addButton = Shown(Content(), QStringLiteral("AddColourButton"));
    ASSERT_NE(addButton, nullptr);
    // The button becomes enabled only after the typed colour has been taken over; an earlier click
    // would have no effect.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return addButton->isEnabled(); }, 5000)) << "a mixed colour may be added";
    Click(addButton);

    QQuickItem* added = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (added = tile(before + 1)) != nullptr; }, 15000)) << "a tile after the others";
    EXPECT_EQ(Shown(Content(), QStringLiteral("HexInput")), nullptr) << "the flyout closed";
    EXPECT_EQ(added->property("color").value<QColor>(), QColor(0x1E, 0x90, 0xFF));
    ASSERT_NE(Shown(picker->SectionItem(), QStringLiteral("AddColourTile")), nullptr);
    // The tile and the service's list are waited for separately, so the test does not assume which
    // of them changes first.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return service->CustomColorOptions().size() == before + 1; }, 15000));
    EXPECT_EQ(service->CustomColorOptions().last().Color().Value(), mixed);
    EXPECT_TRUE(service->CustomColorOptions().last().IsColor());
    // Declared outside the lambda so that a timeout can print what the file last held.
    QByteArray kept;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            // The search is repeated on each poll because the file may not have been written yet,
            // and it covers all of root so the test need not know the folder.
            QDirIterator files(root.path(), {QStringLiteral("CustomOverlayColors.json")}, QDir::Files, QDirIterator::Subdirectories);
            if (!files.hasNext())
                return false;
            QFile file(files.next());
            kept = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            // The match is case-sensitive: eight upper-case digits with the alpha in front.
            return kept.contains("FF1E90FF");
        },
        15000))
        << "the colours file holds " << kept.toStdString();
    Shot(QStringLiteral("custom-page-colour-added.png"));

    Click(added);
    ASSERT_TRUE(WaitForPage<BlankDocumentView>()) << "back in the blank dialog";
    // Checked first and fatally, because the next line dereferences the optional.
    ASSERT_TRUE(dialog->SelectedColorOption().has_value());
    EXPECT_EQ(dialog->SelectedColorOption()->Color().Value(), mixed);
}

} // namespace
} // namespace new_document_flow_test
} // namespace Kestrova::App
