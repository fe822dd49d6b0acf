/*
 * Tests the tooltip that shows a note's author, text and date near the pointer, in two halves. The
 * handler half feeds hand-made pointer inputs over a fake page into the handler and reads back
 * what a recording overlay was told. The view half puts the view and its view model into a small
 * window, sends mouse moves to that window and calls the view model's show and hide directly. The
 * clock there is moved by hand, so a test steps through the show delay itself, and it processes
 * events after a change before it looks at the view.
 */
#include "Kv.App/Controls/DocumentViewer/Utilities/NoteAnnotationToolTip/NoteAnnotationToolTipHandler.h"
#include "Kv.App/Controls/DocumentViewer/Views/NoteAnnotationToolTipView.h"
#include "Kv.App/Controls/DocumentViewer/Views/NoteAnnotationToolTipViewModel.h"
#include "Kv.App/Controls/DocumentViewer/Views/TrackerTransform.h"
#include "Kv.App/Patterns/MouseTracker.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "KvTesting/AsyncTestSupport.h"
#include "KvTesting/Canvas/ViewerFakes.h"
#include "KvTesting/Document/MemoryKinds.h"

#include "PointerOverlayFakes.h"

#include <QLocale>
#include <QQuickItemGrabResult>

namespace note_annotation_tool_tip_test {

namespace {

using namespace Kestrova::Controls::DocViewer::Layers;
using namespace Kestrova::Controls::DocViewer::Layers::Testing;
using Kestrova::Controls::INotifyTooltipOverlay;
using Kestrova::Controls::NoteAnnotationToolTipHandler;
using Kestrova::Services::UIThreadService;
using Kestrova::Shared::Canvas::KestrovaCanvas::DocumentInputPtr;
using Kestrova::Shared::Canvas::KestrovaCanvas::DocumentViewerPage;
using Kestrova::Shared::Canvas::KestrovaCanvas::IDocumentInput;
using Kestrova::Shared::Diagnostics::ArgumentNullException;
using Kestrova::Shared::Document::Markup::IDocumentNote;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::Document::MemoryNote;
namespace ViewerTesting = Kestrova::Shared::Canvas::KestrovaCanvas::Testing;
namespace Geometry = Kestrova::Shared::Types::Geometry;

// The view does not start at the window's origin, so mixing up window and view coordinates changes
// the numbers a test sees: (100, 50) in the view is (110, 60) in the window.
constexpr QPointF kToolTipLayerOrigin{10, 10};

// The bounds contain (110, 110), the point every OverPageInput reports. An absent date is handed
// on as absent, which the test of the empty date line needs.
std::shared_ptr<MemoryNote> MakeNote(const QString& author, const QString& text, std::optional<QDateTime> modified)
{
    auto note = std::make_shared<MemoryNote>();
    note->SetAuthor(author);
    note->SetContents(text);
    note->SetDateModified(std::move(modified));
    note->SetBounds(Geometry::Rectangle2D(100, 100, 120, 120));
    return note;
}

// The offset is fixed at 3600 seconds, so this is 13:30 UTC on any machine, whatever its own time
// zone.
QDateTime FifthOfMarch2021()
{
    return QDateTime(QDate(2021, 3, 5), QTime(14, 30), Qt::OffsetFromUTC, 3600);
}

// What the handler told the overlay, in order.
class RecordingOverlay final : public INotifyTooltipOverlay
{
public:
    // The note's text becomes part of the entry, so a test can tell which note was shown: one with
    // the text "check" is recorded as "show check". The note must not be null.
    void ShowNoteAnnotationTooltip(const std::shared_ptr<IDocumentNote>& note) override
    {
        Calls.append(QStringLiteral("show ") + note->Contents());
    }
    void HideNoteAnnotationTooltip() override { Calls.append(QStringLiteral("hide")); }

    QStringList Calls;
};

// A pointer input over a viewer page, or over no page.
class OverPageInput final : public IDocumentInput
{
public:
    explicit OverPageInput(std::shared_ptr<DocumentViewerPage> page) : _page(std::move(page)) {}

    std::uint32_t PointerId() const override { return 1; }
    Kestrova::Shared::Canvas::KestrovaCanvas::PointerType Type() const override
    {
        return Kestrova::Shared::Canvas::KestrovaCanvas::PointerType::Mouse;
    }
    // This and PagePoint give the same constant place. Inputs differ in nothing but their page, so
    // a test changes the outcome through the page or its annotations.
    Point2D Point() const override { return {110, 110}; }
    Kestrova::Shared::Types::Numerics::ProportionF Pressure() const override { return {}; }
    bool IsEraser() const override { return false; }
    bool IsConstrained() const override { return false; }
    bool IsSelecting() const override { return false; }
    bool IsTouchEnabled() const override { return false; }
    Kestrova::Shared::Canvas::Model::Data::ContextDoc::IGatedDataEditor* DocEditor() const override { return nullptr; }
    Kestrova::Shared::Canvas::KestrovaCanvas::DocumentViewer* Viewer() const override { return nullptr; }
    std::shared_ptr<DocumentViewerPage> Page() const override { return _page; }
    Point2D PagePoint() const override { return {110, 110}; }
    Geometry::Circle2D PageRegion() const override { return {}; }
    Qt::KeyboardModifiers KeyModifiers() const override { return {}; }
    bool CanHandle(bool, bool) const override { return true; }
    // Captures are refused: drag and path captures come back null and Capture answers false, so no
    // test here can depend on a held pointer.
    std::shared_ptr<Kestrova::Shared::Canvas::Gestures::DragGesture> CaptureDrag(bool) override { return nullptr; }
    std::shared_ptr<Kestrova::Shared::Canvas::Gestures::PathCapture> CapturePath(bool) override { return nullptr; }
    bool Capture(bool) override { return false; }
    void Release() override {}
    std::shared_ptr<IDocumentInput> SnapInput(const IDocumentInput&, Kestrova::Shared::Types::Numerics::Angle,
                                              bool) const override
    {
        return nullptr;
    }

private:
    std::shared_ptr<DocumentViewerPage> _page;
};

// Joins a handler to a page with a replaceable list of annotations and to an overlay that records.
// The test framework builds a new fixture for each test, so recorded calls and search counts start
// from nothing.
class NoteAnnotationToolTipHandlerTest : public Kestrova::Shared::Types::Async::Testing::AsyncTest
{
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so the page is created and disposed of
        // within the base's own set-up.
        AsyncTest::SetUp();
        document = std::make_shared<ViewerTesting::FakePage>(Geometry::Rectangle2D(0, 0, 400, 500));
        page = DocumentViewerPage::Create(std::make_shared<ViewerTesting::InlineThreadDispatcher>(),
                                          std::make_shared<ViewerTesting::FakeInkCanvasProvider>(),
                                          std::make_shared<ViewerTesting::FakeHost>(), document, 0.25, 1.0, 400);
        // The fixture keeps its own reference to the overlay, which is how the tests read the
        // calls afterwards.
        handler.SetNotifyTooltipOverlay(overlay);
    }
    void TearDown() override
    {
        // The page is disposed of explicitly, while the document it was built on is still held by
        // the fixture.
        page->Dispose();
        AsyncTest::TearDown();
    }

    std::shared_ptr<ViewerTesting::FakePage> document;
    std::shared_ptr<DocumentViewerPage> page;
    std::shared_ptr<RecordingOverlay> overlay = std::make_shared<RecordingOverlay>();
    NoteAnnotationToolTipHandler handler;
};

TEST_F(NoteAnnotationToolTipHandlerTest, ShowsTheNoteUnderThePointerAndHidesOverEmptySpace)
{
    document->Annotations = {MakeNote(QStringLiteral("Ada"), QStringLiteral("check"), std::nullopt)};
    // The answer is false even when a note is found and shown: the handler watches the move
    // without claiming it.
    EXPECT_FALSE(handler.ProcessPointerMoved(std::make_shared<OverPageInput>(page)));
    document->Annotations.clear();
    EXPECT_FALSE(handler.ProcessPointerMoved(std::make_shared<OverPageInput>(page)));
    // Off the pages nobody is told.
    EXPECT_FALSE(handler.ProcessPointerMoved(std::make_shared<OverPageInput>(nullptr)));

    // Three moves leave two entries. The first finds the note, the second finds the emptied list
    // and hides, and the third has no page and adds nothing.
    EXPECT_EQ(overlay->Calls, (QStringList{QStringLiteral("show check"), QStringLiteral("hide")}));
    // The move without a page is also not searched for, so the count stays at two.
    EXPECT_EQ(document->Searches, 2);
}

TEST_F(NoteAnnotationToolTipHandlerTest, EveryOtherInputAnswersFalseAndDoesNothing)
{
    // A note lies under the pointer on purpose: if one of these inputs did search the page, it
    // would have something to show and the test would notice.
    document->Annotations = {MakeNote(QStringLiteral("Ada"), QStringLiteral("check"), std::nullopt)};
    const DocumentInputPtr input = std::make_shared<OverPageInput>(page);
    using Method = bool (NoteAnnotationToolTipHandler::*)(const DocumentInputPtr&);
    // The handlers share one signature, so a table of member pointers can run them all with the
    // same input. ProcessPointerMoved is absent because it is the one that acts.
    const std::pair<const char*, Method> methods[] = {
        {"pressed", &NoteAnnotationToolTipHandler::ProcessPointerPressed},
        {"released", &NoteAnnotationToolTipHandler::ProcessPointerReleased},
        {"entered", &NoteAnnotationToolTipHandler::ProcessPointerEntered},
        {"exited", &NoteAnnotationToolTipHandler::ProcessPointerExited},
        {"canceled", &NoteAnnotationToolTipHandler::ProcessPointerCanceled},
        {"capture lost", &NoteAnnotationToolTipHandler::ProcessPointerCaptureLost},
        {"tap", &NoteAnnotationToolTipHandler::ProcessTap},
        {"double tap", &NoteAnnotationToolTipHandler::ProcessDoubleTap},
    };
    for (const auto& [name, method] : methods)
        EXPECT_FALSE((handler.*method)(input)) << name;
    // Cancel returns nothing to check, so it is judged by the overlay and the search count below,
    // together with the calls of the loop.
    handler.Cancel();
    EXPECT_TRUE(overlay->Calls.isEmpty());
    EXPECT_EQ(document->Searches, 0);
    EXPECT_EQ(handler.InkProvider(), nullptr);
}

// Hosts the view in a window of 400 x 300. Tests speak in the view's coordinates, and the helpers
// add the view's origin when they send a move.
class NoteAnnotationToolTipTest : public Kestrova::Shared::Types::Async::Testing::AsyncTest
{
protected:
    void SetUp() override
    {
        AsyncTest::SetUp();
        // The date line is written in the default locale, so it is pinned to British English here
        // and given back to the system's locale in TearDown.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        view = new NoteAnnotationToolTipView(window.Root());
        view->setPosition(kToolTipLayerOrigin);
        // Together with the origin this leaves a margin of 10 at the window's right and bottom
        // edges. The placement test uses 380 and 280 as the limits for the box.
        view->setSize({380, 280});
        // Line() looks for its items below TemplateRoot, so the template is applied before any
        // test reads a text.
        view->ApplyTemplate();
        viewModel = std::make_shared<NoteAnnotationToolTipViewModel>(facade, uiThread);
        view->SetViewModel(viewModel);
        QuickWindow::ProcessEvents();
    }
    void TearDown() override
    {
        // The view is a raw pointer that the fixture deletes itself. It goes here, before the
        // window, facade and view model, which are members and outlive TearDown. This also covers
        // a test that has taken the view out of the window.
        delete view;
        QLocale::setDefault(QLocale::system());
        AsyncTest::TearDown();
    }

    void Move(QPointF point)
    {
        MovePointer(window.Window.get(), point + kToolTipLayerOrigin);
        QuickWindow::ProcessEvents();
    }

    // Shows the note with the pointer at point of the view and lets the
    // show delay pass.
    void ShowAt(QPointF point, const std::shared_ptr<MemoryNote>& note)
    {
        // The pointer has to be in place before the show, because the box is placed from where the
        // pointer is and is not placed again while it stays shown.
        Move(point);
        viewModel->ShowNoteAnnotationTooltip(note);
        // Lets the view take in the show before the clock moves. The second round, after the
        // delay, lets it finish what the delay's end set off.
        QuickWindow::ProcessEvents();
        Time->Advance(std::chrono::milliseconds(NoteAnnotationToolTipView::ShowDelayMs));
        QuickWindow::ProcessEvents();
    }

    // The box is moved by its transform, so its corner is read from the translation, in the view's
    // coordinates.
    QPointF Corner() const { return {view->Transform()->TranslateX(), view->Transform()->TranslateY()}; }
    // The name must be the object name of an item in the template, since the item found is used
    // directly.
    QString Line(const char* name) const
    {
        return view->TemplateRoot()->findChild<QQuickItem*>(QString::fromLatin1(name))->property("text").toString();
    }

    // The order of these members matters: uiThread is built from context and facade from the
    // window's root, so both must be declared ahead of their users.
    QuickWindow window{400, 300};
    QObject context;
    std::shared_ptr<UIThreadService> uiThread = std::make_shared<UIThreadService>(&context);
    std::shared_ptr<ContentFacade> facade = std::make_shared<ContentFacade>(window.Root());
    std::shared_ptr<NoteAnnotationToolTipViewModel> viewModel;
    NoteAnnotationToolTipView* view = nullptr;
};

TEST_F(NoteAnnotationToolTipTest, ShowsAuthorTextAndDate20MsLater12PxBelowThePointer)
{
    Move({100, 50});
    viewModel->ShowNoteAnnotationTooltip(MakeNote(QStringLiteral("Ada Brook"), QStringLiteral("Check the totals"),
                                                  FifthOfMarch2021()));
    QuickWindow::ProcessEvents();
    // During the delay the view already counts as visible but is fully transparent, so opacity is
    // what tells whether the user can see it.
    EXPECT_TRUE(view->isVisible());
    // One millisecond short of the delay, so that the single millisecond added below pins the
    // delay to exactly 20.
    Time->Advance(std::chrono::milliseconds(19));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(view->opacity(), 0.0);

    Time->Advance(std::chrono::milliseconds(1));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(view->opacity(), 1.0);
    // The left side is at the pointer's x, and the top is 12 below it: 50 + 12 = 62.
    EXPECT_EQ(Corner(), QPointF(100, 62));
    EXPECT_EQ(Line("author"), QStringLiteral("Ada Brook"));
    EXPECT_EQ(Line("noteContents"), QStringLiteral("Check the totals"));
    EXPECT_EQ(Line("lastUpdated"), QStringLiteral("05 March, 2021"));

    // Keeps a picture for a person to look at. The result of saving is not checked, so it has no
    // say in whether the test passes.
    window.Window->grabWindow().save(OverlayArtifactPath(QStringLiteral("note-tooltip.png")));
}

// The flags name the edge the box is held against, not the way it travels: with pushedRight its
// right side ends on the view's right edge, which moves it left of the pointer.
struct ToolTipPlacement
{
    const char* name;
    QPointF pointer;
    bool pushedRight;
    bool pushedDown;
};

TEST_F(NoteAnnotationToolTipTest, IsPushedInsideNearTheEdges)
{
    // Each case sets off a different limit. At (30, 275) the usual top would be 275 + 12 = 287,
    // past the height of 280, so the box is held at the bottom while x stays 30.
    const ToolTipPlacement cases[] = {
        {"near the right edge", {375, 40}, true, false},
        {"near the bottom edge", {30, 275}, false, true},
        {"near the corner", {379, 279}, true, true},
    };
    const auto note = MakeNote(QStringLiteral("Ada"), QStringLiteral("edge"), std::nullopt);
    for (const auto& c : cases) {
        ShowAt(c.pointer, note);
        // The box's size is read after the show, so the expected corner follows the size the text
        // really gave it.
        const QSizeF box = view->ToolTipTracker()->size();
        EXPECT_EQ(Corner().x(), c.pushedRight ? 380 - box.width() : c.pointer.x()) << c.name;
        EXPECT_EQ(Corner().y(), c.pushedDown ? 280 - box.height() : c.pointer.y() + 12) << c.name;
        // Without a hide between the cases the next show would keep the old place, as the box is
        // placed once per show.
        viewModel->HideNoteAnnotationTooltip();
        QuickWindow::ProcessEvents();
    }
}

TEST_F(NoteAnnotationToolTipTest, IsPlacedOncePerShow)
{
    const auto first = MakeNote(QStringLiteral("Ada"), QStringLiteral("one"), std::nullopt);
    ShowAt({50, 50}, first);
    Move({60, 70});
    // A second note arrives with no hide before it, which counts as the same showing: the text is
    // replaced and the place is kept.
    viewModel->ShowNoteAnnotationTooltip(MakeNote(QStringLiteral("Ben"), QStringLiteral("two"), std::nullopt));
    Time->Advance(std::chrono::milliseconds(50));
    QuickWindow::ProcessEvents();
    // This is still the corner for the first pointer position, (50, 50 + 12). Placing the box
    // again would have given (60, 82).
    EXPECT_EQ(Corner(), QPointF(50, 62));
    EXPECT_EQ(Line("noteContents"), QStringLiteral("two"));
}

TEST_F(NoteAnnotationToolTipTest, MovingOffHidesItAndKeepsTheTexts)
{
    ShowAt({50, 50}, MakeNote(QStringLiteral("Ada"), QStringLiteral("kept"), FifthOfMarch2021()));
    viewModel->HideNoteAnnotationTooltip();
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->opacity(), 0.0);
    // Hiding clears only what is seen; the view model still holds the last note's texts.
    EXPECT_EQ(viewModel->NoteContents(), QStringLiteral("kept"));
    EXPECT_EQ(viewModel->Author(), QStringLiteral("Ada"));
}

TEST_F(NoteAnnotationToolTipTest, HiddenBeforeTheDelayEndsStaysHidden)
{
    Move({50, 50});
    viewModel->ShowNoteAnnotationTooltip(MakeNote(QStringLiteral("Ada"), QStringLiteral("brief"), std::nullopt));
    QuickWindow::ProcessEvents();
    viewModel->HideNoteAnnotationTooltip();
    QuickWindow::ProcessEvents();
    // Goes well past the 20 ms delay, so a show that had survived the hide would have appeared by
    // now.
    Time->Advance(std::chrono::milliseconds(50));
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->opacity(), 0.0);
}

TEST_F(NoteAnnotationToolTipTest, NoDateGivesAnEmptyLine)
{
    // A missing date must end as an empty text, not as some formatted default date.
    ShowAt({50, 50}, MakeNote(QStringLiteral("Ada"), QStringLiteral("undated"), std::nullopt));
    EXPECT_TRUE(Line("lastUpdated").isEmpty());
}

TEST_F(NoteAnnotationToolTipTest, DateFollowsTheUsersLocale)
{
    // Replaces the locale from SetUp to show that FormatDate reads the default locale at the time
    // of the call. The month's name is translated while the pattern of day, month, comma and year
    // stays.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(NoteAnnotationToolTipView::FormatDate(FifthOfMarch2021()), QStringLiteral("05 März, 2021"));
    // Under LC_ALL=de_DE.UTF-8 the user's own locale is German.
    QLocale::setDefault(QLocale::system());
    // This half checks something only where the system's language is German; elsewhere it is
    // passed over.
    if (QLocale::system().language() == QLocale::German) {
        EXPECT_EQ(NoteAnnotationToolTipView::FormatDate(FifthOfMarch2021()), QStringLiteral("05 März, 2021"));
    }
}

TEST_F(NoteAnnotationToolTipTest, NoTrackerCallbackAfterUnloadOrViewModelChange)
{
    const auto* first = view->Tracker();
    ASSERT_NE(first, nullptr);
    auto other = std::make_shared<NoteAnnotationToolTipViewModel>(facade, uiThread);
    int stale = 0;
    // Listens to the tracker of the first view model, so any move that still reached it after the
    // swap would be counted.
    auto counter = view->Tracker()->PropertyChanged.Subscribe([&](const QString&) { ++stale; });
    view->SetViewModel(other);
    ASSERT_NE(view->Tracker(), nullptr);
    Move({70, 70});
    EXPECT_EQ(stale, 0);
    // The same move did arrive at the new tracker, already in the view's coordinates. Without this
    // check a move that was lost altogether would also leave the count at zero.
    EXPECT_EQ(view->Tracker()->ContainerCoordinate(), QPointF(70, 70));

    // The old view model's changes no longer reach the view.
    viewModel->ShowNoteAnnotationTooltip(MakeNote(QStringLiteral("Ada"), QStringLiteral("old"), std::nullopt));
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(view->isVisible());

    // Taking the view out of its window is the unload. The tracker is gone once events have been
    // processed.
    view->setParentItem(nullptr);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(view->Tracker(), nullptr);
}

TEST(NoteAnnotationToolTipViewModelTest, NullArgumentsFailNamingThem)
{
    QObject context;
    auto uiThread = std::make_shared<UIThreadService>(&context);
    // A facade without content is acceptable to the constructor: it is the missing facade itself
    // that is refused, not the missing content.
    auto facade = std::make_shared<ContentFacade>(nullptr);
    // Gives the name of the parameter the exception complains about, or an empty string when
    // nothing is thrown, so a missing exception fails the comparison. Other exceptions pass
    // through and fail the test.
    const auto paramOf = [](const std::function<void()>& act) {
        try {
            act();
        } catch (const ArgumentNullException& e) {
            return e.ParamName();
        }
        return QString();
    };
    EXPECT_EQ(paramOf([&] { NoteAnnotationToolTipViewModel(nullptr, uiThread); }),
              QStringLiteral("applicationWindowFacade"));
    EXPECT_EQ(paramOf([&] { NoteAnnotationToolTipViewModel(facade, nullptr); }), QStringLiteral("uiThreadService"));
    NoteAnnotationToolTipViewModel viewModel(facade, uiThread);
    EXPECT_EQ(paramOf([&] { viewModel.ShowNoteAnnotationTooltip(nullptr); }), QStringLiteral("note"));
    // The refused show must leave no trace: the view model still counts as hidden.
    EXPECT_FALSE(viewModel.Visible());
}

} // namespace

} // namespace note_annotation_tool_tip_test
