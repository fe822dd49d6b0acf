// The field controls over a kit document's widgets: what each control is
// given, where it lands on a turned page, and the undoable commands its
// changes write.
#include "FormsTestSupport.h"

#include "Kv.App/Controls/DocumentViewer/Forms/DocumentCheckBox.h"
#include "Kv.App/Controls/DocumentViewer/Forms/DocumentComboBox.h"
#include "Kv.App/Controls/DocumentViewer/Forms/DocumentPasswordBox.h"
#include "Kv.App/Controls/DocumentViewer/Forms/DocumentRadioButton.h"
#include "Kv.App/Controls/DocumentViewer/Forms/DocumentTextBox.h"
#include "Kv.App/Controls/DocumentViewer/Forms/FormControlSupport.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/AffineTransform2D.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetCheckbox.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetComboBox.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetRadioButton.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetTextBox.h"

#include <QColor>
#include <QFont>
#include <QKeyEvent>
#include <QTest>

#include <cmath>

namespace document_form_fields_test {

using namespace Kestrova::Controls;
using namespace Kestrova::Controls::FormsTesting;
using Kestrova::Shared::Types::Geometry::Matrix2D;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;

// Stands for the viewer under a field: counts the keys that reach it.
class KeyCatcher : public QQuickItem
{
public:
    std::vector<int> keys;

protected:
    // The base handler would ignore the event and let it travel further up. Not calling it means
    // the key ends here and is recorded once.
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

class DocumentFormFieldsTest : public FormViewerFixture
{
protected:
    // Builds the control that fits the widget's interface. Password and plain text share one
    // interface, so the flag decides between them. The group matters to radio buttons alone, and a
    // widget of any other kind gives null, which callers must check or rule out.
    std::shared_ptr<DocumentFormElementBase> Make(const std::shared_ptr<Annots::IDocumentWidget>& widget,
                                                  std::shared_ptr<DocumentRadioGroup> group = nullptr)
    {
        if (auto text = std::dynamic_pointer_cast<Annots::IDocumentWidgetTextBox>(widget))
            return text->IsPassword()
                       ? std::shared_ptr<DocumentFormElementBase>(DocumentPasswordBox::Create(engine, dispatcher, Editor(), text))
                       : DocumentTextBox::Create(engine, dispatcher, Editor(), text);
        if (auto check = std::dynamic_pointer_cast<Annots::IDocumentWidgetCheckbox>(widget))
            return DocumentCheckBox::Create(engine, dispatcher, Editor(), check);
        if (auto radio = std::dynamic_pointer_cast<Annots::IDocumentWidgetRadioButton>(widget))
            return DocumentRadioButton::Create(engine, dispatcher, Editor(), radio, std::move(group));
        if (auto combo = std::dynamic_pointer_cast<Annots::IDocumentWidgetComboBox>(widget))
            return DocumentComboBox::Create(engine, dispatcher, Editor(), combo);
        return nullptr;
    }

    // The undo steps the editor holds, taken back one by one.
    int UndoSteps()
    {
        int steps = 0;
        // Counting uses the steps up: afterwards the document is back in its first state and a
        // second call returns 0. The limit of 50 ends the loop if CanUndo never turns false.
        while (context->DataEditor().CanUndo() && steps < 50) {
            context->DataEditor().Undo();
            ++steps;
        }
        return steps;
    }

    // The control's own box, mapped by its transform onto the page.
    static Rectangle2D Landing(QQuickItem& item)
    {
        const auto* transform = Kestrova::Shared::Canvas::KestrovaCanvas::AffineTransform2D::Of(&item);
        // Without a transform the result is an empty default rectangle, which then fails the
        // comparison with the widget's bounds.
        if (!transform)
            return {};
        const Matrix2D m = transform->Matrix();
        double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
        // All four corners are mapped because a turn changes which of them is the lowest. Take a
        // 40 by 10 box turned a quarter and moved to (100, 50): its corners land on (100, 50),
        // (100, 90), (90, 50) and (90, 90), so the rectangle runs from (90, 50) to (100, 90).
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {item.width(), 0.0}, {0.0, item.height()}, {item.width(), item.height()}}) {
            const double px = x * m.M11() + y * m.M21() + m.M31();
            const double py = x * m.M12() + y * m.M22() + m.M32();
            minX = std::min(minX, px), maxX = std::max(maxX, px), minY = std::min(minY, py), maxY = std::max(maxY, py);
        }
        return Rectangle2D(minX, minY, maxX, maxY);
    }
};

TEST_F(DocumentFormFieldsTest, EachKindGetsItsControlSizeColoursAndLandsOnItsWidgetAtEveryRotation)
{
    struct Case
    {
        QString name;
        const char* control;  // the Controls class
        double scale;         // the laid-out size over the widget's
    };
    // The plain text fields are laid out at twice their widget's size and shown at half; the
    // password field is a TextField too, but is laid out at 1.
    const std::vector<Case> cases = {
        {QStringLiteral("name"), "TextField", 2},  {QStringLiteral("agree"), "CheckBox", 1},
        {QStringLiteral("notes"), "TextArea", 2},  {QStringLiteral("secret"), "TextField", 1},
        {QStringLiteral("choice"), "RadioButton", 1}, {QStringLiteral("pick"), "ComboBox", 1},
        {QStringLiteral("colour"), "ComboBox", 1},
    };
    for (const int rotate : {0, 90, 180, 270}) {
        SCOPED_TRACE(rotate);
        // The viewer of the previous rotation is dropped before the next document is opened.
        viewer.reset();
        // A failed ASSERT inside OpenForm only leaves that helper; this wrapper makes the test
        // stop as well.
        ASSERT_NO_FATAL_FAILURE(OpenForm(FormPdf(rotate)));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name.toStdString());
            std::shared_ptr<Annots::IDocumentWidget> widget;
            // The three radio buttons share the name "choice", so the first match is kept and
            // later ones are passed over.
            for (const auto& w : Widgets())
                if (w->Name() == c.name && !widget)
                    widget = w;
            ASSERT_TRUE(widget);
            const auto control = Make(widget);
            ASSERT_TRUE(control && control->Element());
            QQuickItem& item = *control->Element();
            // Qt may add a suffix to the class name of a type written in QML, so the name is
            // searched for rather than compared.
            EXPECT_TRUE(QString::fromLatin1(item.metaObject()->className()).contains(QLatin1String(c.control)))
                << item.metaObject()->className();
            // Laid out at scale × the widget, shown at its place and size.
            const auto place = FormControlSupport::Place(*widget);
            EXPECT_NEAR(item.width(), c.scale * place.Width, 0.01);
            EXPECT_NEAR(item.height(), c.scale * place.Height, 0.01);
            // The item's own size and its place on the page are checked apart. A text field for a
            // widget 100 wide is 200 wide itself, and its transform must bring it back to 100 at
            // the widget's position, whatever the page's rotation.
            const Rectangle2D landed = Landing(item);
            const Rectangle2D bounds = widget->Bounds();
            EXPECT_NEAR(landed.MinX(), bounds.MinX(), 0.01);
            EXPECT_NEAR(landed.MinY(), bounds.MinY(), 0.01);
            EXPECT_NEAR(landed.MaxX(), bounds.MaxX(), 0.01);
            EXPECT_NEAR(landed.MaxY(), bounds.MaxY(), 0.01);
            EXPECT_EQ(item.property("fieldColor").value<QColor>(), FormControlSupport::ToColor(widget->Background()));
            EXPECT_EQ(item.property("borderColor").value<QColor>(), FormControlSupport::ToColor(widget->Stroke()));
            // The border is drawn in the item's own units, so it is scaled along with the size: a
            // line of 1 is laid out as 2 in a text field and shown as 1 again.
            EXPECT_NEAR(item.property("borderWidth").toDouble(), c.scale * widget->StrokeThickness(), 0.001);
        }
    }
}

TEST_F(DocumentFormFieldsTest, TextFieldsTakeTheirRecordsTextAlignmentLimitAndReadOnly)
{
    struct Case
    {
        int maxLength;
        std::string flags;
        int expectedLimit;
        bool readOnly;
    };
    // A length of 0 stands for no limit in the record, and the control then shows 32767 instead of
    // refusing all text. In PDF, bit 1 of /Ff marks a field as read-only.
    for (const Case& c : std::vector<Case>{{0, "", 32767, false}, {5, "", 5, false}, {0, " /Ff 1", 32767, true}}) {
        SCOPED_TRACE(c.maxLength);
        viewer.reset();
        ASSERT_NO_FATAL_FAILURE(OpenForm(FormPdf(0, c.maxLength, c.flags)));
        const auto name = Widget<Annots::IDocumentWidgetTextBox>(QStringLiteral("name"));
        ASSERT_TRUE(name);
        const auto box = Make(name);
        QQuickItem& item = *box->Element();
        EXPECT_EQ(item.property("text").toString(), QStringLiteral("Ada"));
        EXPECT_EQ(item.property("maximumLength").toInt(), c.expectedLimit);
        EXPECT_EQ(item.property("readOnly").toBool(), c.readOnly);
        // Twice the record's font size, shown at half.
        EXPECT_EQ(item.property("font").value<QFont>().pixelSize(), qRound(2 * name->FontSize()));
    }
    // The multi-line field wraps, starts at the top and keeps its alignment.
    const auto notes = Widget<Annots::IDocumentWidgetTextBox>(QStringLiteral("notes"));
    // The loop leaves its last document open, so the checks from here on use the form with the
    // read-only name field.
    ASSERT_TRUE(notes && notes->IsMultline());
    const auto area = Make(notes);
    // 0 is Qt Quick's value for no wrapping, so anything else means that long lines are broken.
    EXPECT_NE(area->Element()->property("wrapMode").toInt(), 0);
    EXPECT_EQ(area->Element()->property("horizontalAlignment").toInt(), int(Qt::AlignRight));
    // The list's chosen option shows; the combo without one shows none.
    const auto colour = Make(Widget<Annots::IDocumentWidgetComboBox>(QStringLiteral("colour")));
    // Index 1 is Green in this list. The value -1 below is how a Qt Quick combo says that nothing
    // is chosen.
    EXPECT_EQ(colour->Element()->property("currentIndex").toInt(), 1);
    const auto pick = Make(Widget<Annots::IDocumentWidgetComboBox>(QStringLiteral("pick")));
    EXPECT_EQ(pick->Element()->property("currentIndex").toInt(), -1);
}

// The style's margins and arrow once left a field's value cut to its first
// letters; every control is named after its field for screen readers.
TEST_F(DocumentFormFieldsTest, ChoiceFieldsShowTheirValueWholeAndEveryControlIsNamedAfterItsField)
{
    ASSERT_NO_FATAL_FAILURE(OpenForm(FormPdf()));
    // Holds the controls until the test ends, so they all exist together as they would on a page.
    std::vector<std::shared_ptr<DocumentFormElementBase>> boxes;
    for (const auto& widget : Widgets()) {
        auto box = Make(widget);
        // Make gives null for a widget kind it has no control for, and such a widget is left out
        // of the count.
        if (!box)
            continue;
        SCOPED_TRACE(widget->Name().toStdString());
        EXPECT_EQ(box->Element()->property("fieldName").toString(), widget->Name());
        boxes.push_back(std::move(box));
    }
    // Six fields with one widget each, plus the three radio buttons named "choice".
    EXPECT_EQ(boxes.size(), 9u);
    const auto colour = Make(Widget<Annots::IDocumentWidgetComboBox>(QStringLiteral("colour")));
    QQuickItem& item = *colour->Element();
    // The item needs a window to be laid out in; without one the widths compared below would not
    // be settled.
    item.setParentItem(window.Root());
    // The texts differ in length, so a width that fits Red could still cut Green.
    for (const int index : {0, 1, 2}) {
        item.setProperty("currentIndex", index);
        QuickWindow::ProcessEvents();
        auto* value = qvariant_cast<QQuickItem*>(item.property("contentItem"));
        ASSERT_NE(value, nullptr);
        const QString expected = QStringList{"Red", "Green", "Blue"}.at(index);
        SCOPED_TRACE(expected.toStdString());
        EXPECT_EQ(value->property("text").toString(), expected);
        // The implicit width is what the whole text needs, and the width is what the control gives
        // it. The second check adds the text's start: a value at 4 that needs 30 ends at 34, and
        // the arrow may begin no earlier.
        EXPECT_LE(value->implicitWidth(), value->width()) << "the value is cut";
        auto* arrow = qvariant_cast<QQuickItem*>(item.property("indicator"));
        ASSERT_NE(arrow, nullptr);
        EXPECT_LE(value->x() + value->implicitWidth(), arrow->x()) << "the arrow covers the value";
    }
    Shot(QStringLiteral("FormChoiceWhole.png"));
    item.setParentItem(nullptr);
}

// Left at the start or Home and End once there were ignored by the field and
// went on to scroll the viewer.
TEST_F(DocumentFormFieldsTest, MovingKeysInAFocusedTextFieldNeverReachTheViewer)
{
    ASSERT_NO_FATAL_FAILURE(OpenForm(FormPdf()));
    KeyCatcher catcher;
    catcher.setParentItem(window.Root());
    const auto box = Make(Widget<Annots::IDocumentWidgetTextBox>(QStringLiteral("name")));
    QQuickItem& item = *box->Element();
    // A key the field ignores goes on to its parent item, so the catcher has to be the parent to
    // see what gets out.
    item.setParentItem(&catcher);
    item.forceActiveFocus();
    // Focus arrives only once the window is active, and keys sent before that would miss the
    // field.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return item.hasActiveFocus(); }, 5000));
    struct Case
    {
        Qt::Key key;
        int cursor; // where the field's cursor is afterwards, in "Ada"
    };
    // The rows build on each other, since the cursor stays where the last key left it. Home puts
    // it at 0, so Left and Up have nowhere to go; Right moves it to 1, End to 3, and the rest find
    // it already at the end of "Ada".
    for (const Case& c : std::vector<Case>{{Qt::Key_Home, 0},
                                           {Qt::Key_Left, 0},
                                           {Qt::Key_Up, 0},
                                           {Qt::Key_Right, 1},
                                           {Qt::Key_End, 3},
                                           {Qt::Key_Right, 3},
                                           {Qt::Key_Down, 3},
                                           {Qt::Key_PageUp, 3},
                                           {Qt::Key_PageDown, 3}}) {
        SCOPED_TRACE(c.key);
        QTest::keyClick(window.Window.get(), c.key);
        EXPECT_EQ(item.property("cursorPosition").toInt(), c.cursor);
    }
    EXPECT_TRUE(catcher.keys.empty());
    // Other keys still go their usual way.
    QTest::keyClick(window.Window.get(), Qt::Key_F5);
    // Also proves that the catcher does receive what the field lets through; without this, the
    // empty list above could just mean that it never hears anything.
    EXPECT_EQ(catcher.keys, std::vector<int>{Qt::Key_F5});
    item.setParentItem(nullptr);
}

TEST_F(DocumentFormFieldsTest, EachCommittedChangeIsOneCommandAndUndoShowsTheOldValue)
{
    ASSERT_NO_FATAL_FAILURE(OpenForm(FormPdf()));
    const auto record = Widget<Annots::IDocumentWidgetTextBox>(QStringLiteral("name"));
    const auto text = Make(record);
    // Unchanged: nothing is written.
    Kestrova::Testing::WaitFor(text->SaveData());
    EXPECT_FALSE(context->DataEditor().CanUndo());
    text->Element()->setProperty("text", QStringLiteral("Bob"));
    // Saved twice on purpose: the second call finds the record already at "Bob" and must not add a
    // step, or the count below would be 4.
    Kestrova::Testing::WaitFor(text->SaveData());
    Kestrova::Testing::WaitFor(text->SaveData());
    EXPECT_EQ(record->Text(), QStringLiteral("Bob"));

    const auto checkRecord = Widget<Annots::IDocumentWidgetCheckbox>(QStringLiteral("agree"));
    const auto check = Make(checkRecord);
    check->Element()->setProperty("checked", true);
    // The check box writes its change by itself, with no SaveData call, and the write may finish
    // later, hence the wait.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return checkRecord->IsChecked(); }, 5000));

    const auto comboRecord = Widget<Annots::IDocumentWidgetComboBox>(QStringLiteral("pick"));
    const auto combo = Make(comboRecord);
    combo->Element()->setProperty("currentIndex", 1);
    Kestrova::Testing::WaitFor(combo->SaveData());
    EXPECT_EQ(comboRecord->Selected(), QStringList{QStringLiteral("Beta")});

    // Three changes, three steps; undoing them shows the old values again.
    EXPECT_EQ(UndoSteps(), 3);
    EXPECT_EQ(record->Text(), QStringLiteral("Ada"));
    EXPECT_FALSE(checkRecord->IsChecked());
    // The records are back as soon as Undo returns, but the controls may follow a little later, so
    // these two are waited for.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return text->Element()->property("text").toString() == QStringLiteral("Ada"); }, 5000));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !check->Element()->property("checked").toBool(); }, 5000));
}

TEST_F(DocumentFormFieldsTest, ARadioClickIsOneStepSoOneUndoRestoresTheWholeGroup)
{
    ASSERT_NO_FATAL_FAILURE(OpenForm(FormPdf()));
    // One group object is shared by the three buttons, since it is the group that handles a click
    // and has to know which button to turn off.
    auto group = std::make_shared<DocumentRadioGroup>(QStringLiteral("choice"));
    std::vector<std::shared_ptr<DocumentRadioButton>> radios;
    for (int i = 0; i < 3; ++i) {
        auto record = Widget<Annots::IDocumentWidgetRadioButton>(QStringLiteral("choice"), i);
        ASSERT_TRUE(record);
        radios.push_back(DocumentRadioButton::Create(engine, dispatcher, Editor(), record, group));
    }
    // Reads the records and not the controls, so it shows what was written to the document. The
    // controls are checked apart through IsControlChecked.
    const auto selected = [&] {
        std::vector<bool> states;
        for (const auto& r : radios)
            states.push_back(r->Data()->IsSelected());
        return states;
    };
    group->OnClicked(*radios[0]);
    // Waits for the first click to be written before the second is made, so that each becomes its
    // own step and the undo below has a known state to return to.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return selected() == std::vector<bool>{true, false, false}; }, 5000));
    // The second button on, the first off: two buttons, one step.
    group->OnClicked(*radios[1]);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return selected() == std::vector<bool>{false, true, false}; }, 5000))
        << selected()[0] << selected()[1] << selected()[2] << " controls " << radios[0]->IsControlChecked()
        << radios[1]->IsControlChecked() << radios[2]->IsControlChecked();
    EXPECT_FALSE(radios[0]->IsControlChecked());
    context->DataEditor().Undo();
    // Had the second click been two commands, one Undo would have taken back just half of it and
    // left no button or two buttons selected.
    EXPECT_EQ(selected(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return radios[0]->IsControlChecked() && !radios[1]->IsControlChecked(); }, 5000));
    // What remains is the first click alone. Undoing it leaves no button selected, as in the form
    // when it was opened.
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_EQ(selected(), (std::vector<bool>{false, false, false}));
}

} // namespace document_form_fields_test
