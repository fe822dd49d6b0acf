/*
 * Drives the on-page free-text editor with key presses and checks the text, box and state it
 * leaves, then does the same through the factory that reopens an existing text. The first group
 * starts an input on a bench page and records its two callbacks, one delivering text and box, one
 * saying that the edit is over. The second group works on the document's own editor, where
 * starting an edit takes the old annotation off the page and finishing puts the new one back, both
 * in one undo step. Part of that work completes later on the event loop, so these tests wait for a
 * condition before they count annotations.
 */
#include "TextToolFakes.h"

#include "Kv.Shared.Document/Data/DataFreeText.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeText.h"

#include "KvTesting/Document/MemoryMarkupKinds.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QKeyEvent>
#include <QQuickWindow>

namespace Kestrova::Controls::Testing {
namespace free_text_input_test {

namespace {

using Shared::Canvas::Model::UI::State::EditMode;
using Shared::Document::PageRotation;
namespace GeoEnum = Shared::Types::Geometry::Enumerations;

// What the two callbacks reported. The counters differ when an edit ends without delivering its
// text: finished stays 0 while finalized becomes 1. The text and box are those of the last
// delivery and keep their defaults until there is one.
struct Finished
{
    int finished = 0;
    int finalized = 0;
    QString text;
    Rectangle2D box;
};

// Both callbacks hold a reference to out, so out has to be alive whenever the input ends an edit.
void Watch(FreeTextInput& input, Finished& out)
{
    input.TextInputFinished = [&out](const QString& text, const Rectangle2D& box) {
        ++out.finished;
        out.text = text;
        out.box = box;
    };
    input.TextInputFinalized = [&out] { ++out.finalized; };
}

struct EditorFixture
{
    // The rotation here belongs to the page. Start takes the rotation of the text as a separate
    // argument, so a test on a turned page sets both.
    explicit EditorFixture(PageRotation rotation = PageRotation::None) : p({BenchPageSize{612, 792, rotation}})
    {
        input = s.factory->Create();
        input->FontSize = 12;
        Watch(*input, result);
    }
    std::shared_ptr<Shared::Canvas::Tools::IToolPage> Page() { return p.Input(Point2D(0, 0)).Page(); }
    // A tap is passed as a box without size, such as (100, 400, 100, 400), and the input then
    // chooses the width. A box with a size, such as (100, 400, 160, 420), sets the width itself.
    void Start(Rectangle2D box, double rotation = 0) { input->StartTextInput(box, rotation, Page()); }

    PlacingBench p;
    TextServices s;
    std::shared_ptr<FreeTextInput> input;
    Finished result;
};

TEST(FreeTextInputTest, TheFinalBoxKeepsTheTappedLineAsItsTopEdge)
{
    EditorFixture f;
    f.Start(Rectangle2D(100, 400, 100, 400));
    ASSERT_TRUE(f.input->IsOpen());
    EXPECT_EQ(f.s.canvas->ActiveEditMode(), EditMode::TextAnnotationOnPage);
    Type(f.input->TextBox(), QStringLiteral("Hi"));
    f.p.bench.Screenshot(QStringLiteral("free-text-editing"));
    // The height depends on the font, so it is read from the live box instead of being written
    // down. It has to be read before the commit, which closes the box.
    const double height = f.input->TextBox()->height();
    Key(f.input->TextBox(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(f.result.finished, 1);
    EXPECT_EQ(f.result.text, QStringLiteral("Hi"));
    // Page y runs upwards, so the tapped y is the box's upper edge and the text extends below it.
    EXPECT_DOUBLE_EQ(f.result.box.MaxY(), 400);
    EXPECT_DOUBLE_EQ(f.result.box.MinX(), 100);
    // The editor is 10 x 12 = 120 page units wide, and the final box is that less 5 of padding.
    // The height is in item units, two to a page unit, so it is halved before its padding of 1
    // comes off.
    EXPECT_DOUBLE_EQ(f.result.box.Width(), 115);
    EXPECT_DOUBLE_EQ(f.result.box.Height(), height / 2 - 1);
    EXPECT_EQ(f.result.finalized, 1);
    EXPECT_EQ(f.s.canvas->ActiveEditMode(), EditMode::None);
    // The settings remember the size with the padding still in it: 120, not 115.
    EXPECT_DOUBLE_EQ(f.s.settings->lastWidth, 120);
    EXPECT_DOUBLE_EQ(f.s.settings->lastHeight, height / 2);
    EXPECT_EQ(f.s.container->box, nullptr);
}

TEST(FreeTextInputTest, OnAQuarterTurnThePaddingSwapsAndTheBoxRunsUpThePage)
{
    EditorFixture f(PageRotation::Clockwise90);
    // The pair is the horizontal and the vertical padding in page axes. At 90 and 270 the text
    // line runs along the page's y axis, so the 5 moves to the second place; at 180 it is still
    // along x.
    EXPECT_EQ(FreeTextInput::GetInflation(90), std::make_pair(1.0, 5.0));
    EXPECT_EQ(FreeTextInput::GetInflation(270), std::make_pair(1.0, 5.0));
    EXPECT_EQ(FreeTextInput::GetInflation(180), std::make_pair(5.0, 1.0));
    f.Start(Rectangle2D(100, 400, 100, 400), 90);
    Type(f.input->TextBox(), QStringLiteral("Hi"));
    const double height = f.input->TextBox()->height();
    Key(f.input->TextBox(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(f.result.finished, 1);
    // The tapped point is now the lower left corner. The 115 that was the width becomes the
    // height, so the box reaches from y = 400 to 515. The tolerance allows for rounding in the
    // turn.
    EXPECT_NEAR(f.result.box.MinX(), 100, 1e-9);
    EXPECT_NEAR(f.result.box.MinY(), 400, 1e-9);
    EXPECT_NEAR(f.result.box.Height(), 115, 1e-9);
    EXPECT_NEAR(f.result.box.Width(), height / 2 - 1, 1e-9);
}

TEST(FreeTextInputTest, ANewBoxIsTenFontSizesWideButStopsAtTheCropBox)
{
    struct Case
    {
        Rectangle2D box;
        double expectedWidth;
    };
    // Widths are in item units, two to a page unit. A tap at x = 100 has room for 120 units,
    // giving 240. At x = 550 just 62 units remain before the page's edge at 612, which is 124, and
    // 5 more are expected. The third box is 60 wide and gets the padding of 5 added: 65 x 2 = 130.
    for (const Case& c : {Case{Rectangle2D(100, 400, 100, 400), 240}, Case{Rectangle2D(550, 400, 550, 400), 129},
                          Case{Rectangle2D(100, 400, 160, 420), 130}}) {
        EditorFixture f;
        f.Start(c.box);
        ASSERT_TRUE(f.input->IsOpen());
        EXPECT_DOUBLE_EQ(f.input->TextBox()->width(), c.expectedWidth);
        f.input->FinalizeTextInput();
    }
}

TEST(FreeTextInputTest, EscapeClearsOnlyWhenAsked)
{
    for (const bool clears : {true, false}) {
        SCOPED_TRACE(clears);
        EditorFixture f;
        f.input->EscapeClearsText = clears;
        f.Start(Rectangle2D(100, 400, 100, 400));
        Type(f.input->TextBox(), QStringLiteral("Hi"));
        Key(f.input->TextBox(), Qt::Key_Escape);
        EXPECT_FALSE(f.input->IsOpen());
        // Discarding skips the delivery but not the end of the edit, so code waiting for the edit
        // to be over relies on the finalized callback in both cases.
        EXPECT_EQ(f.result.finished, clears ? 0 : 1);
        EXPECT_EQ(f.result.finalized, 1);
    }
}

TEST(FreeTextInputTest, EnterBreaksTheLineAndControlEnterCommits)
{
    EditorFixture f;
    f.Start(Rectangle2D(100, 400, 100, 400));
    Type(f.input->TextBox(), QStringLiteral("a"));
    // The carriage return is the text the key event carries. The result holds a line feed for it,
    // so the delivered text is "a\nb".
    Key(f.input->TextBox(), Qt::Key_Return, {}, QStringLiteral("\r"));
    Type(f.input->TextBox(), QStringLiteral("b"));
    EXPECT_TRUE(f.input->IsOpen());
    Key(f.input->TextBox(), Qt::Key_Enter, Qt::ControlModifier);
    EXPECT_FALSE(f.input->IsOpen());
    EXPECT_EQ(f.result.text, QStringLiteral("a\nb"));
}

// Stands for the viewer around a page: it pages and scrolls on keys.
class KeyRecorder final : public QQuickItem
{
public:
    using QQuickItem::QQuickItem;
    QList<int> Keys;

protected:
    // Accepting the event ends its way up the item tree, so the list holds exactly the presses
    // that the items below left unaccepted.
    void keyPressEvent(QKeyEvent* event) override
    {
        Keys << event->key();
        event->accept();
    }
};

TEST(FreeTextInputTest, NavigationKeysTheBoxCannotUseDoNotReachTheViewer)
{
    EditorFixture f;
    QQuickWindow window;
    window.resize(400, 400);
    window.show();
    window.requestActivate();
    ASSERT_TRUE(f.p.bench.RunUntil([&] { return window.isActive(); }));
    KeyRecorder viewer(window.contentItem());
    // Qt Quick offers an unaccepted key press to the parent items in turn. With the overlay under
    // the recorder, whatever the text box leaves arrives there.
    f.p.Overlay()->setParentItem(&viewer);
    f.Start(Rectangle2D(100, 400, 100, 400));
    ASSERT_TRUE(f.input->IsOpen());
    // Key events sent to a window go to its active focus item. Without this check an empty list
    // could simply mean that the box never had the focus.
    ASSERT_EQ(window.activeFocusItem(), f.input->TextBox());

    // An empty box has nowhere to move the caret to.
    for (const int key : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_Left, Qt::Key_Up,
                          Qt::Key_Right, Qt::Key_Down}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &press);
    }
    EXPECT_TRUE(viewer.Keys.isEmpty()) << viewer.Keys.size();
    // Other keys the box leaves still reach it.
    QKeyEvent other(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &other);
    EXPECT_EQ(viewer.Keys, (QList<int>{Qt::Key_F5}));
    EXPECT_TRUE(f.input->IsOpen());
    f.input->FinalizeTextInput();
    // The recorder is declared after the fixture and is destroyed before it, so the overlay is
    // taken out of it first.
    f.p.Overlay()->setParentItem(nullptr);
}

TEST(FreeTextInputTest, TheBorderIsGreyWhileEmptyAndBlueWithText)
{
    EditorFixture f;
    f.Start(Rectangle2D(100, 400, 100, 400));
    QQuickItem* box = f.input->TextBox();
    EXPECT_EQ(box->property("outlineBorder").value<QColor>(), QColor::fromRgba(FreeTextInput::EmptyBorder));
    // One character is enough to switch the colour; the edit is still open at this point.
    Type(box, QStringLiteral("x"));
    EXPECT_EQ(box->property("outlineBorder").value<QColor>(), QColor::fromRgba(FreeTextInput::TextBorder));
    f.input->FinalizeTextInput();
}

TEST(FreeTextInputTest, AnEditModeChangeOrAGoneOverlayFinishesTheEdit)
{
    {
        EditorFixture f;
        f.Start(Rectangle2D(100, 400, 100, 400));
        Type(f.input->TextBox(), QStringLiteral("Hi"));
        // No key is pressed here: leaving the edit mode alone commits the text, so a caller that
        // switches modes does not lose it.
        f.s.canvas->SetActiveEditMode(EditMode::None);
        EXPECT_EQ(f.result.finished, 1);
    }
    {
        EditorFixture f;
        f.Start(Rectangle2D(100, 400, 100, 400));
        Type(f.input->TextBox(), QStringLiteral("Hi"));
        // The viewer closes: its page overlay goes.
        f.p.world.overlays[0].reset();
        // The text is delivered even though its overlay no longer exists, and the finalized count
        // of 1 shows that the end is reported once.
        EXPECT_EQ(f.result.finished, 1);
        EXPECT_EQ(f.result.finalized, 1);
        EXPECT_FALSE(f.input->IsOpen());
    }
}

// An existing text on the bench's document, added through its editor.
std::shared_ptr<Shared::Document::Markup::IDocumentFreeText> AddText(PlacingBench& p, const QString& text,
                                                                     Rectangle2D box)
{
    auto record = Shared::Document::Data::DataFreeText::CreateNew(
        p.bench.Page()->DocumentPage(), text, box, QStringLiteral("Liberation Sans"), Shared::Types::Numerics::UFloat(12),
        ColorComponents(0xFF000000u), ColorComponents(0u), GeoEnum::VerticalAlignment::Top,
        GeoEnum::HorizontalAlignment::Left, GeoEnum::FontWeight::Normal, GeoEnum::FontStyle::Normal,
        GeoEnum::TextDecoration::None);
    auto markup = p.bench.Editor().AddAnnotation(record);
    // The result is null if the editor returned another kind of markup, so the first editing test
    // checks it before use.
    return std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentFreeText>(markup);
}

struct EditFixture
{
    EditFixture()
    {
        // Deletions and brackets reach the document's own editor.
        p.world.useRealEditor = true;
        text = AddText(p, QStringLiteral("Old"), Rectangle2D(100, 380, 200, 400));
        page = p.Input(Point2D(0, 0)).Page();
    }
    // Returns what the factory's task yields, after running the event loop until it has done so.
    // If the wait ends early, the result is still false.
    bool StartEdit()
    {
        auto started = s.factory->StartEditFreeText(text, page);
        bool result = false;
        bool done = false;
        // The pointers are parameters because a coroutine keeps copies of its parameters in its
        // own frame. The task object is held in a local until the wait is over.
        auto waiter = [](Shared::Types::Async::SharedTask<bool> task, bool* result,
                         bool* done) -> Shared::Types::Async::SharedTask<void> {
            *result = co_await std::move(task);
            *done = true;
        };
        auto waiting = waiter(std::move(started), &result, &done);
        p.bench.RunUntil([&] { return done; });
        return result;
    }

    PlacingBench p;
    TextServices s;
    std::shared_ptr<Shared::Document::Markup::IDocumentFreeText> text;
    std::shared_ptr<Shared::Canvas::Tools::IToolPage> page;
};

TEST(FreeTextInputFactoryTest, EditingReplacesTheTextInOneUndoStep)
{
    EditFixture f;
    ASSERT_TRUE(f.text);
    ASSERT_TRUE(f.StartEdit());
    // The original leaves the page as soon as the edit opens, so it is not shown beneath the
    // editor.
    EXPECT_EQ(f.p.bench.Annotations().size(), 0);
    ASSERT_TRUE(f.s.lastInput && f.s.lastInput->IsOpen());
    QQuickItem* box = f.s.lastInput->TextBox();
    EXPECT_EQ(box->property("text").toString(), QStringLiteral("Old"));
    // The editor opens with the old text in it. Without emptying it first, the typed characters
    // would join "Old".
    box->setProperty("text", QString());
    Type(box, QStringLiteral("New"));
    Key(box, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(f.p.bench.RunUntil([&] { return f.p.bench.Annotations().size() == 1; }));
    EXPECT_EQ(f.p.bench.Annotations()[0]->Contents(), QStringLiteral("New"));
    // The annotation can appear before the factory has finished the edit. Undo has to wait until
    // no edit is open, or it could meet a step that is not closed yet.
    f.p.bench.RunUntil([&] { return f.s.factory->OpenEdits() == 0; });
    f.p.bench.RunEvents(20);
    // Deleting "Old" and adding "New" are one step: a single undo brings back "Old", with no stop
    // at an empty page between them.
    f.p.bench.Undo();
    ASSERT_EQ(f.p.bench.Annotations().size(), 1);
    EXPECT_EQ(f.p.bench.Annotations()[0]->Contents(), QStringLiteral("Old"));
    f.p.bench.Redo();
    ASSERT_EQ(f.p.bench.Annotations().size(), 1);
    EXPECT_EQ(f.p.bench.Annotations()[0]->Contents(), QStringLiteral("New"));
}

TEST(FreeTextInputFactoryTest, ClearingTheTextDeletesItInOneUndoStep)
{
    EditFixture f;
    ASSERT_TRUE(f.StartEdit());
    QQuickItem* box = f.s.lastInput->TextBox();
    box->setProperty("text", QString());
    // The factory's editors keep the text on Escape: here it is empty.
    Key(box, Qt::Key_Escape);
    f.p.bench.RunUntil([&] { return f.s.factory->OpenEdits() == 0; });
    f.p.bench.RunEvents(20);
    // An edit that ends with empty text adds no annotation, so what is left of the step is the
    // deletion, and one undo restores the text.
    EXPECT_EQ(f.p.bench.Annotations().size(), 0);
    f.p.bench.Undo();
    EXPECT_EQ(f.p.bench.Annotations().size(), 1);
}

TEST(FreeTextInputFactoryTest, AStyleThatCannotBeEditedDeletesNothing)
{
    PlacingBench p;
    TextServices s;
    auto odd = std::make_shared<Kestrova::Testing::Document::MemoryFreeText>();
    odd->SetLayout(GeoEnum::VerticalAlignment::Top, GeoEnum::HorizontalAlignment::Left,
                   static_cast<GeoEnum::FontWeight>(7), GeoEnum::FontStyle::Normal, GeoEnum::TextDecoration::None);
    // The text is placed directly on the page, not through the editor, so the undo history starts
    // empty and the check on it below means something.
    Place(*std::dynamic_pointer_cast<Kestrova::Testing::Document::MemoryPage>(p.bench.Page()->DocumentPage()), odd,
          Rectangle2D(100, 100, 200, 120), QStringLiteral("odd"));
    p.world.useRealEditor = true;
    // Starts as true so that the check for false passes only if the task really delivered false.
    bool result = true;
    bool done = false;
    auto waiter = [](Shared::Types::Async::SharedTask<bool> task, bool* result,
                     bool* done) -> Shared::Types::Async::SharedTask<void> {
        *result = co_await std::move(task);
        *done = true;
    };
    auto waiting = waiter(s.factory->StartEditFreeText(odd, p.Input(Point2D(0, 0)).Page()), &result, &done);
    p.bench.RunUntil([&] { return done; });
    EXPECT_FALSE(result);
    // The refusal has to come before the deletion. The count of 1 and the empty history show that
    // the text was not removed and then put back either.
    EXPECT_EQ(p.bench.Annotations().size(), 1);
    EXPECT_FALSE(p.bench.CanUndo());
    EXPECT_EQ(s.factory->OpenEdits(), 0);
}

TEST(FreeTextInputFactoryTest, ClosingTheViewerMidEditClosesTheStep)
{
    EditFixture f;
    ASSERT_TRUE(f.StartEdit());
    f.p.world.overlays[0].reset();
    f.p.bench.RunUntil([&] { return f.s.factory->OpenEdits() == 0; });
    f.p.bench.RunEvents(20);
    // The text typed so far stays, and the step is closed: one undo brings
    // back the original, and a later edit is a step of its own.
    ASSERT_TRUE(f.p.bench.RunUntil([&] { return f.p.bench.Annotations().size() == 1; }));
    AddText(f.p, QStringLiteral("Later"), Rectangle2D(100, 100, 200, 120));
    EXPECT_EQ(f.p.bench.Annotations().size(), 2);
    // Had the step stayed open, "Later" would have joined it and this undo would have taken back
    // more than that one text.
    f.p.bench.Undo();
    EXPECT_EQ(f.p.bench.Annotations().size(), 1);
}

TEST(FreeTextInputFactoryTest, ATapOnATextEditsItAndElsewhereDoesNot)
{
    EditFixture f;
    EXPECT_FALSE(f.s.factory->TryStartTextInputAtPoint(Point2D(400, 100), f.page));
    // The text covers x 100 to 200 and y 380 to 400, so (150, 390) hits it and (400, 100) does
    // not. The answer comes at once, while the editor opens later, hence the wait below.
    EXPECT_TRUE(f.s.factory->TryStartTextInputAtPoint(Point2D(150, 390), f.page));
    ASSERT_TRUE(f.p.bench.RunUntil([&] { return f.s.lastInput && f.s.lastInput->IsOpen(); }));
    f.s.lastInput->FinalizeTextInput();
    f.p.bench.RunUntil([&] { return f.s.factory->OpenEdits() == 0; });
    f.p.bench.RunEvents(20);
}

} // namespace

} // namespace free_text_input_test
} // namespace Kestrova::Controls::Testing
