/*
 * Drives the whole application with synthetic mouse and key events and checks what links in a PDF
 * do: following them, the prompt before a web address, the context menu, and making or retargeting
 * links. The fixture writes a small hand-built PDF, starts the application on it on the pan tool,
 * and registers a recorder as the desktop's URL handler, so a test reads what would have been
 * opened. Taps and drags are given in points of page 1 and turned into window positions. The
 * window reacts over several turns of the event loop, so the tests poll for a state before they go
 * on.
 */
#include "Views/Workspace/WholeAppRoad.h"

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/HyperLinkSelectionService.h"
#include "Kv.App/Controls/HyperLinks/HyperLinkContextMenuViewModel.h"
#include "Kv.App/Controls/HyperLinks/HyperLinkPanelViewModel.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/AppData/UI/SelectionState.h"

#include "Kv.Shared.Document/Annotations/IDocumentLink.h"

#include <QDesktopServices>
#include <QProcess>
#include <QQuickWindow>

#include <filesystem>


namespace Kestrova::App::hyper_links_end_to_end_test {

using ::Kestrova::Testing::QuickWindow;
using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;
namespace Keys = AppData::Settings::Keys;

// Takes the addresses the desktop would have opened.
class FakeLauncher final : public QObject
{
    Q_OBJECT

public:
    // Grows by one for each request, repeats included, so two openings of the same address show as
    // a size of 2.
    QStringList opened;

public Q_SLOTS:
    // Qt calls this by the name "Open" given in SetUp, so it has to stay a slot that takes one
    // QUrl; a rename here without one there would compile and record nothing.
    void Open(const QUrl& url) { opened << url.toString(); }
};

// The text starts at x 350 on the baseline y 500, to the right of the document's own links, which
// end at x 250. F1 must match the font name in the page's resources.
const std::string kWords = "BT /F1 24 Tf 350 500 Td (Linked words) Tj ET";

// Two pages; on the first, links to page 2, to a web address, to a file
// and to an area of page 2, and two words to link.
std::string LinkPdf()
{
    // An object's number is its index plus one, so the order here fixes the references: 3 and 4
    // are the pages, 5 to 8 the links, 9 the words and 10 the font. An object put in the middle
    // would shift all the numbers after it.
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [5 0 R 6 0 R 7 0 R 8 0 R] /Contents 9 0 R "
        "/Resources << /Font << /F1 10 0 R >> >> >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
        "<< /Type /Annot /Subtype /Link /Rect [100 600 250 630] /Border [0 0 1] /A << /S /GoTo /D [4 0 R /Fit] >> >>",
        "<< /Type /Annot /Subtype /Link /Rect [100 500 250 530] /Border [0 0 1] /A << /S /URI /URI "
        "(https://example.org/linked) >> >>",
        "<< /Type /Annot /Subtype /Link /Rect [100 400 250 430] /Border [0 0 1] /A << /S /URI /URI "
        "(file:///etc/passwd) >> >>",
        "<< /Type /Annot /Subtype /Link /Rect [100 300 250 330] /Border [0 0 1] /A << /S /GoTo /D [4 0 R /FitR 50 50 200 200] >> >>",
        "<< /Length " + std::to_string(kWords.size()) + " >>\nstream\n" + kWords + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    std::string pdf = "%PDF-1.7\n";
    std::vector<std::size_t> offsets;
    // Each offset is taken before its object is appended, because the table must point at the
    // first byte of "N 0 obj". The first one is 9, the length of the header line with its line
    // end.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // The table has one entry more than there are objects, since entry 0 is the head of the free
    // list: ten objects give "0 11".
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        // An entry must be exactly 20 bytes long, as readers find entry N by multiplying: ten
        // digits, a space, five digits, a space, the n, and a space with a newline as the two-byte
        // line end. The 21st byte holds the terminating zero.
        char line[21];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    // The size counts entry 0 too, so it is again the number of objects plus one. A reader starts
    // from the end of the file and uses the number after startxref to find the table.
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

// Holds the start, input and lookup helpers the tests share. Lookups give null for what is not
// shown, so the same call can be polled for something to appear and for it to go.
class HyperLinksEndToEnd : public whole_app_road::WholeAppRoad
{
protected:
    // The document is written here but the application is not started: a test may still replace
    // the file before it calls StartOnPan, as the corpus test does.
    void SetUp() override
    {
        WholeAppRoad::SetUp();
        Write(DocumentPath(), LinkPdf());
        // Handlers are set per scheme for the whole process. The schemes that a test expects to be
        // refused are taken as well, so that a wrong opening is recorded instead of reaching the
        // desktop.
        for (const char* scheme : {"https", "http", "file", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &launcher, "Open");
    }
    void TearDown() override
    {
        // Must name the same schemes as SetUp, or a handler set there would outlast the test that
        // set it.
        for (const char* scheme : {"https", "http", "file", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        WholeAppRoad::TearDown();
    }

    // Starts the application, waits until page 1 can take input, then sets following on a plain
    // click and the pan tool. A failed ASSERT only leaves this method, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE or ask for the failure afterwards.
    void StartOnPan()
    {
        ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
        // A page object may exist before it is drawn, so both are asked. The 15 seconds are only a
        // ceiling; the wait ends as soon as the page is ready.
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [this] {
                const auto page = Viewer()->GetPage(1);
                return page && page->IsDrawReady();
            },
            15000));
        // Set on each start, so a test that wants the context menu on a plain tap has to turn it
        // off after StartOnPan, not before.
        app->MainWindowScope()->Resolve<AppData::Settings::AppSettings>()->Set(Keys::IsFollowLinkOnClick, true);
        app->MainWindowScope()->Resolve<AppData::UI::AppModelUI>()->SetCurrentTool(KvPdfTool::Create(
            KvPdfToolType::Pan, Shared::Types::Numerics::ProportionF(1.0f), Shared::Types::Numerics::UFloat(1.0f),
            Shared::Types::Color::ColorComponents(0xFF000000u), {}, KvPdfTool::LineEndStyle::None,
            KvPdfTool::LineEndStyle::None, KvPdfTool::LinePatterns::None, Shared::Types::Color::ColorComponents(0u),
            Shared::Types::Numerics::ProportionF(1.0f)));
        QuickWindow::ProcessEvents();
    }
    // Sets the tool on the shared model, not through the toolbar, with the same plain values as
    // StartOnPan. The events are run before it returns, so that the change has been taken up when
    // the next press arrives.
    void SetTool(KvPdfToolType type)
    {
        app->MainWindowScope()->Resolve<AppData::UI::AppModelUI>()->SetCurrentTool(KvPdfTool::Create(
            type, Shared::Types::Numerics::ProportionF(1.0f), Shared::Types::Numerics::UFloat(1.0f),
            Shared::Types::Color::ColorComponents(0xFF000000u), {}, KvPdfTool::LineEndStyle::None,
            KvPdfTool::LineEndStyle::None, KvPdfTool::LinePatterns::None, Shared::Types::Color::ColorComponents(0u),
            Shared::Types::Numerics::ProportionF(1.0f)));
        QuickWindow::ProcessEvents();
    }
    std::shared_ptr<AppData::UI::DocumentHostDisplay> Display() const
    {
        return app->MainWindowScope()->Resolve<AppData::UI::DocumentHostDisplay>();
    }
    // Back on page 1, drawn, for the next tap on it.
    void BackToTheFirstPage()
    {
        // The active page number can change before the page is drawn, and a tap needs both, so the
        // wait below asks for both.
        Display()->SetActivePageNumber(1);
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [this] {
                const auto page = Viewer()->GetPage(1);
                return Display()->ActivePageNumber() == 1 && page && page->IsDrawReady();
            },
            10000));
        QuickWindow::ProcessEvents();
    }
    // The buttons argument is the set held down after the event, so a release passes none, while
    // the button that changed is given as the left one throughout. The event is delivered at once;
    // running the event loop afterwards lets queued reactions happen before the next one.
    void Mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, at, app->MainWindow()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier,
                          QPointingDevice::primaryPointingDevice());
        QCoreApplication::sendEvent(app->MainWindow(), &event);
        QuickWindow::ProcessEvents();
    }
    // A press at one point of page 1, a move in steps and a release at another.
    void Drag(Shared::Types::Geometry::Point2D from, Shared::Types::Geometry::Point2D to)
    {
        // Both ends are converted once, before the press, so the path stays fixed in the window
        // even if the page should move under it.
        const QPointF a = WindowAt(from.X(), from.Y());
        const QPointF b = WindowAt(to.X(), to.Y());
        Mouse(QEvent::MouseButtonPress, a, Qt::LeftButton);
        // Step 4 lies halfway and step 8 exactly on the end point, so the release comes where the
        // last move left the pointer.
        for (int step = 1; step <= 8; ++step)
            Mouse(QEvent::MouseMove, a + (b - a) * (step / 8.0), Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, b, Qt::NoButton);
    }
    // Runs the event loop until the window has drawn its next frame, or a
    // second has gone.
    // A panel that has just shown may still be laid out or moving in: a
    // click waits until its target stands still from one frame to the next,
    // or it may land beside it.
    bool StandsStill(QQuickItem* item)
    {
        // Starts at a place no item has, so the first pass cannot count as still and at least two
        // frames are compared.
        QPointF last(-1.0e9, -1.0e9);
        return QuickWindow::WaitUntil(
            [&] {
                QuickWindow::Settle(*app->MainWindow(), 1000);
                const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
                // A disabled item or one without a size is not ready either, even if its centre
                // has stopped moving; a click on it would do nothing.
                const bool still = at == last && item->isEnabled() && item->width() > 0 && item->height() > 0;
                last = at;
                return still;
            },
            5000);
    }
    // The shown item anywhere in the window with that text (a pop-up's
    // entries are not under the content).
    QQuickItem* ShownText(const QString& text) const
    {
        // Searches depth first. A hidden item ends the search of its whole branch, because its
        // children are not on screen whatever their own flags say.
        std::function<QQuickItem*(QQuickItem*)> find = [&](QQuickItem* item) -> QQuickItem* {
            if (!item || !item->isVisible())
                return nullptr;
            // Entries of lists and menus have a "highlighted" property and plain labels do not, so
            // a caption with the same words is passed over.
            if (item->property("text").toString() == text && item->property("highlighted").isValid())
                return item;
            for (auto* child : item->childItems())
                if (auto* found = find(child))
                    return found;
            return nullptr;
        };
        return find(Root());
    }
    // Finds a link made by a test, not one of the document's own: those start at x 100, so only
    // links that start beyond x 300 count. Without that limit the link to page 2 already in the
    // file would match at once. Gives null while no document is open, so it can be polled.
    std::shared_ptr<Shared::Document::Annotations::IDocumentLink> LinkTo(std::int32_t page) const
    {
        auto doc = Workspace().ActiveContextDoc();
        if (!doc || !doc->Document())
            return nullptr;
        for (const auto& a : doc->Document()->GetPage(1)->GetAllAnnotations())
            if (auto link = std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentLink>(a);
                link && link->Bounds().MinX() > 300 && link->TargetPageNumber() == page)
                return link;
        return nullptr;
    }
    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened reads as empty bytes and does not fail the test by itself.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A corpus file opened in place of the test's own, on the pan tool;
    // false when the corpus lacks it.
    bool StartOnTheCorpusFile(const char* name)
    {
        const auto corpus = kit_test::corpus_dir();
        // With no corpus directory the path stays empty, so that case and a missing file both end
        // in the same false below.
        const auto source = corpus.empty() ? corpus : corpus / "outlines-links" / name;
        if (source.empty() || !std::filesystem::exists(source))
            return false;
        // The content is copied over the test's own document, so the application works on the copy
        // and the corpus file stays as it is.
        Write(DocumentPath(), Bytes(QString::fromStdString(source.string())));
        StartOnPan();
        // Asks about the whole test so far, which also covers an ASSERT that failed inside
        // StartOnPan and merely returned from there.
        return !::testing::Test::HasFatalFailure();
    }
    // Presses and releases at one spot. The tests aim at the middle of a link: (175, 515) is the
    // centre of the web link's rectangle, 100 to 250 across and 500 to 530 up.
    void Tap(double x, double y, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPointF at = WindowAt(x, y);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, at, at, app->MainWindow()->mapToGlobal(at), Qt::LeftButton, buttons, modifiers,
                              QPointingDevice::primaryPointingDevice());
            QCoreApplication::sendEvent(app->MainWindow(), &event);
            QuickWindow::ProcessEvents();
        }
    }
    // Climbs from the content to the top of the scene, because the prompt, the modals and the
    // pop-ups are looked up from there.
    QQuickItem* Root() const
    {
        QQuickItem* root = Content();
        while (root->parentItem())
            root = root->parentItem();
        return root;
    }
    // Looked up afresh on each call, so a prompt that has closed is seen as null and no old
    // pointer is used.
    QQuickItem* Prompt() const { return Shown(Root(), QStringLiteral("SecurityWarningPrompt")); }

    // Part of the fixture, which is built anew for each test, so the record starts empty.
    FakeLauncher launcher;
};

// The record is read once while the prompt is up and again after the click on accept; together the
// two show that the click, and not the tap on the link, opens the address.
TEST_F(HyperLinksEndToEnd, AWebLinkOpensOnlyAfterTheUserAccepts)
{
    ASSERT_NO_FATAL_FAILURE(StartOnPan());
    Tap(175, 515);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Prompt() != nullptr; }, 5000)) << "the prompt asks first";
    EXPECT_TRUE(launcher.opened.isEmpty());
    Click(Shown(Prompt(), QStringLiteral("AcceptButton")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !launcher.opened.isEmpty(); }, 5000));
    EXPECT_EQ(launcher.opened, QStringList{QStringLiteral("https://example.org/linked")});
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Prompt() == nullptr; }, 5000));

}

// "Don't ask again" ticked with the mouse in the prompt: the next web link
// opens without asking.
TEST_F(HyperLinksEndToEnd, ATickedDontAskAgainLetsTheNextWebLinkOpenAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(StartOnPan());
    Tap(175, 515);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Prompt() != nullptr; }, 5000)) << "the prompt asks first";
    auto* tick = Shown(Prompt(), QStringLiteral("DismissCheckBox"));
    ASSERT_NE(tick, nullptr);
    Click(tick);
    // The tick has to have arrived before accept is clicked, since accepting is what stores the
    // choice.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return tick->property("checked").toBool(); }, 5000));
    Click(Shown(Prompt(), QStringLiteral("AcceptButton")));
    // The prompt must also be gone before the next tap; otherwise the final check could meet this
    // prompt and not a new one.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return launcher.opened.size() == 1 && Prompt() == nullptr; }, 5000));
    EXPECT_TRUE(app->MainWindowScope()->Resolve<AppData::Settings::AppSettings>()->Get(Keys::HasAcceptedExternalLinkRedirection));

    Tap(175, 515);
    // Both openings have the same address, so only the count tells the second from the first.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return launcher.opened.size() == 2; }, 5000)) << "opened without asking";
    EXPECT_EQ(Prompt(), nullptr);
}

// The stored consent is set directly, so a web link would open without asking. The test passes
// with a prompt that refuses or with none at all; what it insists on is that nothing is opened.
TEST_F(HyperLinksEndToEnd, ADocumentsFileAddressIsNeverOpened)
{
    ASSERT_NO_FATAL_FAILURE(StartOnPan());
    app->MainWindowScope()->Resolve<AppData::Settings::AppSettings>()->Set(Keys::HasAcceptedExternalLinkRedirection,
                                                                            true);
    Tap(175, 415);
    // Asked even though web addresses no longer are; the prompt refuses it.
    if (QuickWindow::WaitUntil([&] { return Prompt() != nullptr; }, 3000)) {
        EXPECT_NE(Shown(Prompt(), QStringLiteral("RefusedText")), nullptr);
        auto* accept = Shown(Prompt(), QStringLiteral("AcceptButton"));
        ASSERT_NE(accept, nullptr);
        EXPECT_FALSE(accept->isEnabled());
        // Clicks the disabled button on purpose, to show that a press on it opens nothing; the
        // block button then closes the prompt.
        Click(accept);
        Click(Shown(Prompt(), QStringLiteral("BlockButton")));
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Prompt() == nullptr; }, 5000));
    }
    // The condition is never true, so this simply runs the event loop for 300 ms. It gives a late
    // opening time to be recorded before the check that there was none.
    QuickWindow::WaitUntil([] { return false; }, 300);
    EXPECT_TRUE(launcher.opened.isEmpty()) << launcher.opened.join(QLatin1Char(' ')).toStdString();
}

TEST_F(HyperLinksEndToEnd, TheMenuOpensBesideTheLinkAndShowsItsEditRow)
{
    ASSERT_NO_FATAL_FAILURE(StartOnPan());
    // With following left to Ctrl+tap, a plain tap opens the menu (the
    // offscreen platform has no keyboard state for the Control key).
    app->MainWindowScope()->Resolve<AppData::Settings::AppSettings>()->Set(Keys::IsFollowLinkOnClick, false);
    Tap(175, 515);
    QQuickItem* menu = nullptr;
    // The condition assigns as it tests, so the item found by the last poll is at hand after the
    // wait. The other waits that fill a pointer work the same way.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return (menu = Shown(Content(), QStringLiteral("_HyperlinkContextMenu"))) != nullptr; }, 5000))
        << "the menu opens; prompt shown instead: " << (Prompt() != nullptr);
    EXPECT_TRUE(launcher.opened.isEmpty()) << "opening the menu does not follow";
    EXPECT_EQ(Prompt(), nullptr);
    // Beside the link: the menu's top left is within a menu's width of it.
    const QPointF corner = menu->mapToScene(QPointF(0, 0));
    // The lower left corner of the web link's rectangle, in window coordinates like the menu's
    // corner it is compared with.
    const QPointF link = WindowAt(100, 500);
    EXPECT_LT(std::abs(corner.x() - link.x()), 400) << corner.x() << " " << link.x();
    EXPECT_LT(std::abs(corner.y() - link.y()), 400) << corner.y() << " " << link.y();

    auto service = app->MainWindowScope()->Resolve<Controls::HyperLinkSelectionService>();
    ASSERT_TRUE(service->IsMenuOpen());
    auto viewModel = service->MenuViewModel();
    ASSERT_TRUE(viewModel);
    EXPECT_EQ(viewModel->LinkDestination(), QStringLiteral("https://example.org/linked"));
    Click(Shown(menu, QStringLiteral("EditButton")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(menu, QStringLiteral("AppearanceButton")) != nullptr; }, 5000));
    Click(Shown(menu, QStringLiteral("AppearanceButton")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return viewModel->IsStylePopupVisible(); }, 5000));
    // The thickness view is chosen through the view model, not by clicks; the wait that follows
    // then shows that the menu on screen follows the model.
    viewModel->SwitchView(QStringLiteral("ThicknessStyle"));
    viewModel->SetIsStyleOptionPopupVisible(true);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(menu, QStringLiteral("ThicknessPanel")) != nullptr; }, 5000));
    // The page's paper is drawn around the link before the picture is taken.
    QuickWindow::WaitUntil(
        [&] {
            const QImage now = app->MainWindow()->grabWindow();
            // A point of page 1 that is clear of the links and the words, so once the page is
            // drawn it is bare paper.
            const QPoint paper = WindowAt(300, 700).toPoint();
            // The point is checked against the picture first, as reading a pixel outside it is
            // invalid. A grey value over 250 of 255 means nearly white. The wait's result is not
            // asserted, so the picture is taken in either case.
            return now.rect().contains(paper) && qGray(now.pixel(paper)) > 250;
        },
        10000);
    Shot(QStringLiteral("hyperlink-menu.png"));
}

// The two links reach page 2 in different ways, one by fitting the whole page and one by fitting
// an area. The area link comes last, so that its view is still there for the check of the target.
TEST_F(HyperLinksEndToEnd, ATapOnAPageOrAreaLinkShowsItsPage)
{
    ASSERT_NO_FATAL_FAILURE(StartOnPan());
    struct Case
    {
        const char* what;
        double x, y;
    } const cases[] = {{"page link", 175, 615}, {"area link", 175, 315}};
    for (const auto& c : cases) {
        // The first case leaves page 2 active. Without going back, the second wait would pass at
        // once and prove nothing.
        ASSERT_NO_FATAL_FAILURE(BackToTheFirstPage());
        Tap(c.x, c.y);
        EXPECT_TRUE(QuickWindow::WaitUntil([this] { return Display()->ActivePageNumber() == 2; }, 5000))
            << c.what << " leads to page 2, shown: " << Display()->ActivePageNumber();
        EXPECT_EQ(Shown(Root(), QStringLiteral("ManagedDialog")), nullptr) << c.what << " shows no message";
    }
    // The area link's target area is in view.
    QuickWindow::WaitUntil([] { return false; }, 300);
    auto* viewer = Viewer();
    // The link's target runs from 50 to 200 in both directions, so its centre is (50 + 200) / 2 =
    // 125. That point has to fall inside the viewer's own rectangle.
    const auto centre = viewer->TransformPagePointToDocViewPoint(Shared::Types::Geometry::Point2D(125, 125), 2);
    EXPECT_TRUE(QRectF(0, 0, viewer->width(), viewer->height()).contains(QPointF(centre.X(), centre.Y())))
        << centre.X() << " " << centre.Y();
    EXPECT_TRUE(launcher.opened.isEmpty());
}

// Links of other makers, from the corpus when it is there (never copied
// into the tree): a named-page destination with an XYZ fit, and a file
// address that must never be launched.
TEST_F(HyperLinksEndToEnd, CorpusLinksLeadToTheirPageOrNowhereOutside)
{
    if (!StartOnTheCorpusFile("qpdf__link-annots.pdf"))
        GTEST_SKIP() << "no corpus";
    // The third link of page 1 goes to page 3.
    Tap(77, 601);
    EXPECT_TRUE(QuickWindow::WaitUntil([this] { return Display()->ActivePageNumber() == 3; }, 5000))
        << "shown: " << Display()->ActivePageNumber();
    // The running application is stopped first, so that the second file can take the place of the
    // first and be read by a new start.
    Stop();
    // The first part has been checked by now, so a missing second file ends the test without
    // marking it as skipped.
    if (!StartOnTheCorpusFile("pdfjs__file_url_link.pdf"))
        return;
    Tap(90, 25);
    if (QuickWindow::WaitUntil([&] { return Prompt() != nullptr; }, 3000)) {
        auto* accept = Shown(Prompt(), QStringLiteral("AcceptButton"));
        ASSERT_NE(accept, nullptr);
        EXPECT_FALSE(accept->isEnabled()) << "a file address is refused";
        Click(Shown(Prompt(), QStringLiteral("BlockButton")));
    }
    QuickWindow::WaitUntil([] { return false; }, 300);
    EXPECT_TRUE(launcher.opened.isEmpty()) << launcher.opened.join(QLatin1Char(' ')).toStdString();
}

// Takes one link through its whole life: drawn, pointed at page 2, saved, checked with qpdf, read
// back by a new start and followed. The drag covers x 350 to 500, where LinkTo looks and none of
// the document's own links lie.
TEST_F(HyperLinksEndToEnd, APageLinkDrawnWithTheLinkToolIsSavedAndLeadsToItsPage)
{
    using Shared::Types::Geometry::Point2D;
    ASSERT_NO_FATAL_FAILURE(StartOnPan());
    SetTool(KvPdfToolType::Link);
    Drag(Point2D(350, 700), Point2D(500, 740));
    QQuickItem* panel = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return (panel = Shown(Root(), QStringLiteral("HyperLinkModal"))) != nullptr; }, 5000))
        << "the drag opens the link panel in its modal";
    auto* viewModel = panel->property("viewModel").value<QObject*>();
    ASSERT_NE(viewModel, nullptr);
    // The text of the entry is taken from the view model, so the test does not depend on its
    // wording. Index 1 is the page type; value() gives an empty string if the list is shorter.
    const QString pageType = viewModel->property("LinkTypes").toStringList().value(1);
    auto* linkType = Shown(panel, QStringLiteral("LinkTypeCbx"));
    ASSERT_NE(linkType, nullptr);
    ASSERT_TRUE(StandsStill(linkType));
    Click(linkType);
    QQuickItem* choice = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (choice = ShownText(pageType)) != nullptr; }, 5000));
    Click(choice);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(panel, QStringLiteral("_NumberBox")) != nullptr; }, 5000));
    Click(Shown(panel, QStringLiteral("ArrowDown")));
    // One click on the arrow has to leave page 2 selected, the page LinkTo asks for after saving.
    ASSERT_EQ(viewModel->property("SelectedPage").toInt(), 2);
    auto* save = Shown(panel, QStringLiteral("SaveButton"));
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return save->isEnabled(); }, 5000));
    Click(save);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return LinkTo(2) != nullptr; }, 10000)) << "the link is on page 1";
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Root(), QStringLiteral("HyperLinkModal")) == nullptr; }, 5000))
        << "the modal closes";

    // Read after the link was made and before Ctrl+S, so that a difference can only be put down to
    // the saving.
    const QByteArray before = Bytes(DocumentPath());
    QTest::keyClick(app->MainWindow(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Bytes(DocumentPath()) != before; }, 15000)) << "Ctrl+S writes the file";
    // The application keeps the last key's modifiers: Control is let go, so
    // that the next tap is no Ctrl+tap.
    QTest::keyRelease(app->MainWindow(), Qt::Key_Control, Qt::NoModifier);
    // Checked only where qpdf is installed. Exit code 0 rules out warnings too, which qpdf reports
    // with 3.
    if (kit_test::have_qpdf()) {
        QProcess qpdf;
        qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), DocumentPath()});
        ASSERT_TRUE(qpdf.waitForFinished(30000));
        EXPECT_EQ(qpdf.exitCode(), 0) << qpdf.readAllStandardOutput().toStdString()
                                      << qpdf.readAllStandardError().toStdString();
    }

    // The next start reads it back, and a tap on it follows it.
    Stop();
    ASSERT_NO_FATAL_FAILURE(StartOnPan());
    ASSERT_NE(LinkTo(2), nullptr) << "the saved file has the link";
    // The centre of the rectangle drawn above: (350 + 500) / 2 = 425 and (700 + 740) / 2 = 720.
    Tap(425, 720);
    EXPECT_TRUE(QuickWindow::WaitUntil([this] { return Display()->ActivePageNumber() == 2; }, 5000))
        << "shown: " << Display()->ActivePageNumber();
}

TEST_F(HyperLinksEndToEnd, SelectedTextIsLinkedFromTheSelectionMenu)
{
    using Shared::Types::Geometry::Point2D;
    ASSERT_NO_FATAL_FAILURE(StartOnPan());
    auto canvas = app->MainWindowScope()->Resolve<AppData::UI::AppModelUI>();
    SetTool(KvPdfToolType::TextSelect);
    // Drags along y 508, a little above the baseline at 500 and so through the 24 point letters,
    // starting just inside the first one.
    Drag(Point2D(352, 508), Point2D(470, 508));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return canvas->SelectedText().Count() > 0; }, 5000)) << "the words are selected";
    QQuickItem* link = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return (link = Shown(Root(), QStringLiteral("HyperlinkTextButton"))) != nullptr; }, 5000))
        << "the selection menu offers a link";
    Click(link);
    QQuickItem* modal = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return (modal = Shown(Root(), QStringLiteral("HyperLinkModal"))) != nullptr; }, 5000))
        << "the link panel opens over the text";
    auto* viewModel = modal->property("viewModel").value<QObject*>();
    ASSERT_NE(viewModel, nullptr);
    EXPECT_TRUE(viewModel->property("IsApperanceSectionVisible").toBool()) << "in create mode";
    // Up and left of the window's centre, clear of the text it links.
    auto* frame = FindItem(Root(), QStringLiteral("modalContainer"));
    ASSERT_NE(frame, nullptr);
    // Before it is laid out the frame has no width, and a centre computed from it would mean
    // nothing.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return frame->width() > 0; }, 5000));
    const QPointF centre = frame->mapToScene(QPointF(frame->width() / 2, frame->height() / 2));
    const QSizeF window = Root()->size();
    // The centre has to lie 300 left of the window's centre, give or take 1: in a window 1000 wide
    // that is x 200.
    EXPECT_NEAR(centre.x() - window.width() / 2, -300, 1) << "a 1000-wide window has room";
    EXPECT_LT(centre.y() - window.height() / 2, -1);
    EXPECT_GE(frame->mapToScene(QPointF(0, 0)).y(), 0) << "and the panel stays in the window";

    Click(Shown(modal, QStringLiteral("_WebAddressTextBox")));
    Type(QStringLiteral("www.example.org"));
    auto* save = Shown(modal, QStringLiteral("SaveButton"));
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return save->isEnabled(); }, 5000));
    Click(save);
    std::shared_ptr<Shared::Document::Annotations::IDocumentLink> made;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            auto doc = Workspace().ActiveContextDoc();
            for (const auto& a : doc->Document()->GetPage(1)->GetAllAnnotations())
                if (auto l = std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentLink>(a);
                    l && l->Uri().toString() == QStringLiteral("http://www.example.org"))
                    made = l;
            return made != nullptr;
        },
        10000))
        << "the link is on page 1";
    // Over the words it links.
    EXPECT_GE(made->Bounds().MinX(), 345);
    // The range from y 505 to 510 has to lie within the link's height. The drag ran through it at
    // 508, so a link set on another line of the page would fail.
    EXPECT_LE(made->Bounds().MinY(), 505);
    EXPECT_GE(made->Bounds().MaxY(), 510);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Root(), QStringLiteral("HyperLinkModal")) == nullptr; }, 5000));
}

// The menu's panel picks an area with a tool of its own and gives the tool
// back: the menu stays through both; another tool closes it, and so does
// deleting the link.
TEST_F(HyperLinksEndToEnd, TheMenuStaysWhileItsPanelPicksAnAreaAndClosesForAnotherTool)
{
    using Shared::Types::Geometry::Point2D;
    ASSERT_NO_FATAL_FAILURE(StartOnPan());
    // With following off, a tap on the page link opens its menu and does not lead to page 2.
    app->MainWindowScope()->Resolve<AppData::Settings::AppSettings>()->Set(Keys::IsFollowLinkOnClick, false);
    auto canvas = app->MainWindowScope()->Resolve<AppData::UI::AppModelUI>();
    auto service = app->MainWindowScope()->Resolve<Controls::HyperLinkSelectionService>();
    // Having no current tool counts as the pan tool, so the comparisons below need no null check.
    const auto toolType = [&] { return canvas->CurrentTool() ? canvas->CurrentTool()->Type() : KvPdfToolType::Pan; };
    Tap(175, 615);
    QQuickItem* menu = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return (menu = Shown(Content(), QStringLiteral("_HyperlinkContextMenu"))) != nullptr; }, 5000));
    // Kept from before the edit, so that the new target is read from the very link that was tapped
    // and not from a replacement.
    const auto link = service->MenuViewModel()->GetLink();
    Click(Shown(menu, QStringLiteral("EditButton")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(menu, QStringLiteral("_EditLinkBtn")) != nullptr; }, 5000));
    Click(Shown(menu, QStringLiteral("_EditLinkBtn")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return service->MenuViewModel()->IsHyperLinkPanelVisible(); }, 5000));
    const auto panel = service->MenuViewModel()->GetHyperLinkPanelViewModel();
    ASSERT_TRUE(panel);
    panel->SetSelectedLinkType(Controls::HyperLinks::HyperLinkPanelViewModel::LinkTypes().value(2));
    panel->CommandSelectArea.Execute();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return toolType() == KvPdfToolType::AreaSelection; }, 5000));
    EXPECT_TRUE(service->IsMenuOpen()) << "picking the area keeps the menu";

    // The area to pick, x 300 to 450 and y 100 to 200, on page 1 itself. The link's destination is
    // compared with these numbers after saving.
    Drag(Point2D(300, 100), Point2D(450, 200));
    QQuickItem* saveLink = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return (saveLink = Shown(Root(), QStringLiteral("SaveLinkButton"))) != nullptr; }, 5000));
    Click(saveLink);
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return link->LinkType() == Shared::Document::Enumerations::LinkType::AreaInDocument; }, 10000))
        << "the picked area is the link's target";
    // The area goes from page points to window positions and back, so up to 2 points of rounding
    // are allowed.
    EXPECT_NEAR(link->DestinationArea().MinX(), 300, 2);
    EXPECT_NEAR(link->DestinationArea().MaxY(), 200, 2);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return toolType() == KvPdfToolType::Pan; }, 5000));
    // Runs what the returned tool may have queued, so that a menu closing a moment late would
    // still be noticed by the next check.
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(service->IsMenuOpen()) << "the tool given back keeps the menu";

    SetTool(KvPdfToolType::Pen1);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !service->IsMenuOpen(); }, 5000)) << "another tool closes it";
    // The service's state and the item on screen are checked separately, since the one can change
    // before the other.
    EXPECT_TRUE(QuickWindow::WaitUntil(
        [&] { return Shown(Content(), QStringLiteral("_HyperlinkContextMenu")) == nullptr; }, 5000));

    // Deleting the link from its menu closes the menu with it.
    SetTool(KvPdfToolType::Pan);
    // Uses the web link this time; the page link tapped before now points to an area.
    Tap(175, 515);
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return (menu = Shown(Content(), QStringLiteral("_HyperlinkContextMenu"))) != nullptr; }, 5000));
    Click(Shown(menu, QStringLiteral("EditButton")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(menu, QStringLiteral("DeleteButton")) != nullptr; }, 5000));
    Click(Shown(menu, QStringLiteral("DeleteButton")));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !service->IsMenuOpen(); }, 5000)) << "the removed link's menu goes";
    EXPECT_TRUE(QuickWindow::WaitUntil(
        [&] { return Shown(Content(), QStringLiteral("_HyperlinkContextMenu")) == nullptr; }, 5000));
}

// The area tip shows when a link's panel picks an area; a press on the
// page closes it, and the next area pick shows it again: the pick that
// ends clears the window's tip, so the next one is not taken as still open.
TEST_F(HyperLinksEndToEnd, AreaLinkTipComesBackAfterAPress)
{
    using Shared::Types::Geometry::Point2D;
    ASSERT_NO_FATAL_FAILURE(StartOnPan());
    app->MainWindowScope()->Resolve<AppData::Settings::AppSettings>()->Set(Keys::IsFollowLinkOnClick, false);
    auto canvas = app->MainWindowScope()->Resolve<AppData::UI::AppModelUI>();
    auto screen = app->MainWindowScope()->Resolve<AppData::UI::ActiveScreenState>();
    const auto toolType = [&] { return canvas->CurrentTool() ? canvas->CurrentTool()->Type() : KvPdfToolType::Pan; };
    const auto tip = [&] { return Shown(Root(), QStringLiteral("HyperlinkAreaView")); };
    // Counts all links on page 1, the document's own included, so results are compared with a
    // count taken at the start and not with a fixed number.
    const auto linksOnPageOne = [&] {
        int count = 0;
        auto doc = Workspace().ActiveContextDoc();
        for (const auto& a : doc->Document()->GetPage(1)->GetAllAnnotations())
            count += std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentLink>(a) ? 1 : 0;
        return count;
    };
    const int before = linksOnPageOne();

    // A link drawn with the link tool, its panel asked to pick an area.
    const auto pickAnArea = [&](double top) {
        // The ASSERTs in here leave only this lambda, which is why its callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        SetTool(KvPdfToolType::Link);
        // The argument is the lower edge, as y grows upwards: 700 gives a link from y 700 to 730
        // and 650 one from 650 to 680, so the second does not touch the first.
        Drag(Point2D(350, top), Point2D(500, top + 30));
        QQuickItem* panel = nullptr;
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [&] { return (panel = Shown(Root(), QStringLiteral("HyperLinkModal"))) != nullptr; }, 5000))
            << "the drag opens the link panel";
        auto* viewModel = panel->property("viewModel").value<QObject*>();
        ASSERT_NE(viewModel, nullptr);
        const QString areaType = viewModel->property("LinkTypes").toStringList().value(2);
        auto* linkType = Shown(panel, QStringLiteral("LinkTypeCbx"));
        ASSERT_NE(linkType, nullptr);
        ASSERT_TRUE(StandsStill(linkType));
        Click(linkType);
        QQuickItem* choice = nullptr;
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (choice = ShownText(areaType)) != nullptr; }, 5000));
        Click(choice);
        QQuickItem* selectArea = nullptr;
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [&] { return (selectArea = Shown(panel, QStringLiteral("SelectAreaButton"))) != nullptr; }, 5000));
        ASSERT_TRUE(StandsStill(selectArea));
        Click(selectArea);
        // The tool and the modal are both waited for. A modal still on screen could take the press
        // meant for the page, and the area would not be drawn.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return toolType() == KvPdfToolType::AreaSelection; }, 5000))
            << "the panel hands the page to the area pick";
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Root(), QStringLiteral("ModalViewContainer")) == nullptr; }, 5000))
            << "the panel's modal leaves the page free";
    };

    ASSERT_NO_FATAL_FAILURE(pickAnArea(700));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return tip() != nullptr; }, 5000)) << "the area tip shows at the first pick";

    // The press that starts the area closes the tip.
    Drag(Point2D(300, 100), Point2D(450, 200));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return tip() == nullptr; }, 5000)) << "a press on the page closes the tip";
    QQuickItem* saveLink = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return (saveLink = Shown(Root(), QStringLiteral("SaveLinkButton"))) != nullptr; }, 5000));
    Click(saveLink);
    // The link is counted only now, after the save button: drawing its rectangle and picking the
    // area come before it exists.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return linksOnPageOne() == before + 1; }, 10000))
        << "the link to the picked area is made";
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return toolType() != KvPdfToolType::AreaSelection; }, 5000));
    // The last part depends on this: the shared state has to be back at none before a second pick
    // can show the tip as new.
    EXPECT_TRUE(QuickWindow::WaitUntil(
        [&] { return screen->ActiveContextTip() == AppData::UI::ContextTipType::None; }, 5000))
        << "the pick that ended clears the window's tip";

    ASSERT_NO_FATAL_FAILURE(pickAnArea(650));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return tip() != nullptr; }, 5000)) << "the tip shows again at the next pick";
}

} // namespace Kestrova::App::hyper_links_end_to_end_test

#include "HyperLinksEndToEndTest.moc"
