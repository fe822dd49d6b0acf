// The fakes first: the page fakes name Services::Threading from inside the
// canvas namespace.
#include "KestrovaCanvas/DocumentViewerFakes.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/TextInput.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "KvTesting/QuickWindow.h"

#include <QDir>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Testing {
namespace text_input_test {

namespace {

using Helpers::TextInput;
using Types::Geometry::Rectangle2D;

// Catches the keys that leave the box.
class KeyCatcher final : public QQuickItem
{
public:
    std::vector<int> Keys;

protected:
    // Accepting the event ends its way up through the parent items here. The recorded key shows
    // that the item with the focus did not take it.
    void keyPressEvent(QKeyEvent* event) override
    {
        Keys.push_back(event->key());
        event->accept();
    }
};

// Builds a page inside a real window and joins the text input to fakes of its container, mode
// model and settings. The tests begin an input with Start, type by setting the box's text
// property, end it by a key or a change of mode, and read Finished and Finalized.
class TextInputTest : public ::testing::Test
{
protected:
    TextInputTest()
    {
        Catcher = std::make_unique<KeyCatcher>();
        Catcher->setParentItem(Window.Root());
        Catcher->setSize(QSizeF(400, 300));
        Page = DocumentViewerPage::Create(std::make_shared<InlineThreadDispatcher>(),
                                          std::make_shared<FakeInkCanvasProvider>(), nullptr,
                                          std::make_shared<FakePage>(Rectangle2D(0, 0, 612, 792)), 0.1, 1.0, 512);
        // The page hangs below the catcher, since Qt Quick passes a key that an item leaves
        // unaccepted on to its parent. Without this nesting an empty Keys would prove nothing.
        Page->Container()->setParentItem(Catcher.get());
        Input = std::make_unique<TextInput>(Container, ModelUI, Settings);
        Input->FontSize = 12;
        // Keeps only the latest result, as emplace replaces an earlier one. A test that expects
        // two results has to reset it in between.
        Input->TextInputFinished = [this](const QString& text, const Rectangle2D& rect) { Finished.emplace(text, rect); };
        Input->TextInputFinalized = [this] { ++Finalized; };
    }
    ~TextInputTest() override
    {
        // The input goes first, while the page it may still have a box on exists; the page is
        // disposed before the catcher that is its visual parent.
        Input.reset();
        Page->Dispose();
        Page.reset();
        Catcher.reset();
    }

    // Sends the key to the window and not to the box, so that the focus decides who gets it, as
    // with a real keyboard.
    void Key(int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(Window.Window.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(Window.Window.get(), &release);
    }
    // The rectangle is taken by value, and StartTextInput may change the one it is given, so
    // callers of this helper do not see the change. Returns the container's current box, null if
    // there is none.
    QQuickItem* Start(Rectangle2D bounds, Document::PageRotation rotation = Document::PageRotation::None)
    {
        Input->StartTextInput(bounds, rotation, Page);
        Window.ProcessEvents();
        return Container->TextInputEditTextBox();
    }

    // Declared first and therefore destroyed last, after the items that were placed in it.
    Kestrova::Testing::QuickWindow Window{400, 300};
    std::unique_ptr<KeyCatcher> Catcher;
    std::shared_ptr<DocumentViewerPage> Page;
    std::shared_ptr<FakeTextContainer> Container = std::make_shared<FakeTextContainer>();
    std::shared_ptr<FakeModelUI> ModelUI = std::make_shared<FakeModelUI>();
    std::shared_ptr<FakeViewerSettings> Settings = std::make_shared<FakeViewerSettings>();
    std::unique_ptr<TextInput> Input;
    std::optional<std::pair<QString, Rectangle2D>> Finished;
    int Finalized = 0;
};

TEST_F(TextInputTest, ConstructionNamesTheMissingArgument)
{
    // FAIL returns only from this lambda, so one missing exception does not keep the other
    // arguments from being checked.
    auto expectName = [](auto make, const char* name) {
        try {
            make();
            FAIL() << name;
        } catch (const Diagnostics::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), QString::fromLatin1(name));
        }
    };
    expectName([&] { TextInput(nullptr, ModelUI, Settings); }, "uiContainer");
    expectName([&] { TextInput(Container, nullptr, Settings); }, "canvasModelUI");
    expectName([&] { TextInput(Container, ModelUI, nullptr); }, "canvasSettings");
}

TEST_F(TextInputTest, EscapeDiscardsTheTextWhenSetTo)
{
    auto* box = Start(Rectangle2D(100, 100, 200, 150));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parentItem(), Page->Overlay());
    EXPECT_EQ(ModelUI->ActiveEditMode(), EditMode::TextAnnotationOnPage);
    box->setProperty("text", QStringLiteral("typed"));
    // The picture is saved for people to look at; no check depends on it.
    const QImage grab = Window.Window->grabWindow();
    grab.save(QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("text-input.png")));
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Finished);
    // Finalized is raised for a discarded text too, whereas Finished is not, so code that tidies
    // up has to rely on the former.
    EXPECT_EQ(Finalized, 1);
    EXPECT_EQ(Container->TextInputEditTextBox(), nullptr);
    // Discarding leaves the edit mode as it was. The next test shows the contrast: a reported text
    // ends in the mode None.
    EXPECT_EQ(ModelUI->ActiveEditMode(), EditMode::TextAnnotationOnPage);
    EXPECT_TRUE(Catcher->Keys.empty());
}

TEST_F(TextInputTest, EscapeReportsTheTextWhenItDoesNotClear)
{
    Input->EscapeClearsText = false;
    auto* box = Start(Rectangle2D(100, 100, 200, 150));
    box->setProperty("text", QStringLiteral("kept"));
    Key(Qt::Key_Escape);
    ASSERT_TRUE(Finished);
    EXPECT_EQ(Finished->first, QStringLiteral("kept"));
    EXPECT_EQ(ModelUI->ActiveEditMode(), EditMode::None);
    EXPECT_EQ(Finalized, 1);
    // Ending with a kept text also hands the box's width to the settings.
    EXPECT_GT(Settings->LastWidth, 0);
}

TEST_F(TextInputTest, AZeroWidthRectangleGetsAnAutomaticWidthOfAtLeastTwoFontSizes)
{
    // Both x values are 100, which asks for an automatic width. The fixture's font size of 12
    // gives the minimum of 2 * 12 = 24, and a fixed width of -1 stands for none.
    auto* box = Start(Rectangle2D(100, 100, 100, 150));
    EXPECT_DOUBLE_EQ(box->property("fixedWidth").toDouble(), -1.0);
    EXPECT_DOUBLE_EQ(box->property("minimumWidth").toDouble(), 24.0);
    EXPECT_GE(box->width(), 24.0);
}

TEST_F(TextInputTest, PaddingShrinksTheStartAndGrowsTheResult)
{
    Input->Padding = 4;
    Rectangle2D bounds(100, 100, 200, 150);
    // Called directly and not through Start, because the check below needs the caller's own
    // rectangle as the call changed it.
    Input->StartTextInput(bounds, Document::PageRotation::None, Page);
    // Half the padding of 4 comes off each side: 100 becomes 102, and 200 becomes 198. The result
    // adds it back, so its left edge is 100 again.
    EXPECT_EQ(bounds, Rectangle2D(102, 102, 198, 148));
    Container->TextInputEditTextBox()->setProperty("text", QStringLiteral("x"));
    ModelUI->SetActiveEditMode(EditMode::PageSelection);
    ASSERT_TRUE(Finished);
    EXPECT_DOUBLE_EQ(Finished->second.MinX(), 100);
}

TEST_F(TextInputTest, OnAQuarterTurnedPageTheResultIsTurnedBack)
{
    // The rectangle is 60 wide and 100 high on the page. The quarter turn swaps these to 100 by
    // 60, and the box measures two units for each page unit, hence 200 by 120.
    auto* box = Start(Rectangle2D(100, 100, 160, 200), Document::PageRotation::Clockwise90);
    ASSERT_NE(box, nullptr);
    // The box lies along the turned rectangle: 100 wide, 60 high on screen.
    EXPECT_DOUBLE_EQ(box->property("minimumWidth").toDouble(), 200.0);
    EXPECT_DOUBLE_EQ(box->property("minimumHeight").toDouble(), 120.0);
    box->setProperty("text", QStringLiteral("turned"));
    ModelUI->SetActiveEditMode(EditMode::None);
    ModelUI->SetActiveEditMode(EditMode::PageSelection);
    // Checked after both mode changes, so this does not tell which of the two reported the text.
    ASSERT_TRUE(Finished);
    // Back in page orientation: taller than wide, as the start rectangle.
    EXPECT_NEAR(static_cast<double>(Finished->second.Width()), box->height() / 2, 1e-6);
    // The sides swap back and the factor of two is divided out: the box's width becomes the page
    // height, and its height the page width.
    EXPECT_NEAR(static_cast<double>(Finished->second.Height()), box->width() / 2, 1e-6);
}

TEST_F(TextInputTest, ChangingTheEditModeReportsWhatWasTyped)
{
    auto* box = Start(Rectangle2D(100, 100, 200, 150));
    box->setProperty("text", QStringLiteral("hello"));
    // Leaving the text mode counts as accepting the text, so no key is needed to report it.
    ModelUI->SetActiveEditMode(EditMode::PageSelection);
    ASSERT_TRUE(Finished);
    EXPECT_EQ(Finished->first, QStringLiteral("hello"));
    EXPECT_DOUBLE_EQ(Finished->second.MinX(), 100);
    EXPECT_EQ(Finalized, 1);
}

TEST_F(TextInputTest, NavigationKeysStayInTheBox)
{
    auto* box = Start(Rectangle2D(100, 100, 200, 150));
    // The keys go wherever the focus is, so without it in the box the empty list below would say
    // nothing about the box.
    ASSERT_TRUE(box->hasActiveFocus());
    for (int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown,
                    Qt::Key_Home, Qt::Key_End})
        Key(key);
    EXPECT_TRUE(Catcher->Keys.empty());
}

TEST_F(TextInputTest, ASecondStartFinishesTheFirstAndDropsItsHandlers)
{
    auto* first = Start(Rectangle2D(100, 100, 200, 150));
    first->setProperty("text", QStringLiteral("one"));
    // No mode change or key ends the first input; starting again has to report it before the new
    // box takes its place.
    auto* second = Start(Rectangle2D(300, 300, 400, 350));
    ASSERT_TRUE(Finished);
    EXPECT_EQ(Finished->first, QStringLiteral("one"));
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(Container->TextInputEditTextBox(), second);
    // Finishing the first input must not leave the mode at None, as that would end the second one
    // at once.
    EXPECT_EQ(ModelUI->ActiveEditMode(), EditMode::TextAnnotationOnPage);
    // Cleared so that the next assertion can be met only by a new report and not by the one for
    // the first text.
    Finished.reset();
    second->setProperty("text", QStringLiteral("two"));
    ModelUI->SetActiveEditMode(EditMode::PageSelection);
    ASSERT_TRUE(Finished);
    EXPECT_EQ(Finished->first, QStringLiteral("two"));
}

} // namespace

} // namespace text_input_test
} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Testing
