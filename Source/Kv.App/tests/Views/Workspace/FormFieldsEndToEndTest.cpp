// A form filled in through the running application: the pan tool from the
// radial menu, a tap into the text field, typing, Tab, Space, a radio
// button and a combo choice, then Ctrl+S. The saved file is checked by
// other readers and by the next start; it and a screenshot are kept in
// build/test-artifacts.
#include "Views/Workspace/WholeAppRoad.h"

#include "Controls/DocumentViewer/Forms/FormPdf.h"

#include "Kv.App/Controls/RadialMenu/KvPdfRadialMenu.h"
#include "Kv.App/Views/Workspace/RadialMenuHost.h"
#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetCheckbox.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetComboBox.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetRadioButton.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetTextBox.h"
#include "KvTesting/Artifacts.h"

#include <QProcess>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace Kestrova::App {
namespace form_fields_end_to_end_test {

using ::Kestrova::Testing::QuickWindow;
using Controls::RadialMenu::KvPdfRadialMenu;
using Shared::Canvas::Tools::Model::KvPdfToolType;
namespace Annots = Shared::Document::Annotations;

// This one value is compared with the control, the record, qpdf's output, pdftotext's output and
// the second start, so it can be followed from the key presses to the file and back.
const QString kTyped = QStringLiteral("Kestrova fills forms");

// The tests start the application themselves, because what lies at DocumentPath() is read at the
// start. Settle, Segment, Centre and ClickAt go through the menu pointer, so
// PickPanFromTheRadialMenu has to have set it before they are called.
class FormFieldsEndToEnd : public whole_app_road::WholeAppRoad
{
protected:
    // The base set-up comes first and the form is written afterwards, so it is the form that
    // StartWithTheDocument opens unless a test writes another file over it.
    void SetUp() override
    {
        WholeAppRoad::SetUp();
        Write(DocumentPath(), Controls::FormsTesting::FormPdf());
    }

    // Waits until the menu has no storyboard or a stopped one, then lets pending events run, so
    // the next click does not meet a menu in motion. A timeout is recorded as a failure, but the
    // test goes on.
    void Settle() const
    {
        EXPECT_TRUE(QuickWindow::WaitUntil([this] {
            auto* storyboard = menu->AnimationStoryboard();
            return !storyboard || storyboard->state() == QAbstractAnimation::Stopped;
        }));
        QuickWindow::ProcessEvents();
    }
    // Turns an angle in degrees, clockwise from the top, into a window point on a circle of radius
    // 67 around the menu's own (150, 150). Angle 0 gives (150, 83) and 45 gives about (197.4,
    // 102.6), each then mapped to the scene and rounded to whole pixels.
    QPoint Segment(int angle) const
    {
        const double a = angle * M_PI / 180;
        return menu->mapToScene(QPointF(150 + 67 * std::sin(a), 150 - 67 * std::cos(a))).toPoint();
    }
    QPoint Centre() const { return menu->mapToScene(QPointF(150, 150)).toPoint(); }
    // Takes window coordinates, as Segment and Centre return them, and comes back once the menu is
    // at rest, so clicks can follow one another directly.
    void ClickAt(QPoint at) const
    {
        QTest::mouseClick(app->MainWindow(), Qt::LeftButton, Qt::NoModifier, at);
        Settle();
    }
    // A missing tool also reads as Pan. A Pan result therefore says something about a click only
    // after another tool has been seen.
    KvPdfToolType Current() const
    {
        const auto tool = Workspace().CanvasModel()->CurrentTool();
        return tool ? tool->Type() : KvPdfToolType::Pan;
    }

    // The pan tool from the radial menu (the pen first: the window starts on pan).
    void PickPanFromTheRadialMenu()
    {
        Workspace().UIState()->SetActiveToolSelector(Enumerations::ToolSelectorType::RadialMenuAndToolbar);
        // Changing the selector does not show the menu at once, so the holder must be visible
        // before the menu is fetched from it.
        ASSERT_TRUE(QuickWindow::WaitUntil([this] {
            auto* holder = FindItem(Content(), QStringLiteral("RadialMenuHolder"));
            return holder && holder->isVisible();
        }));
        menu = app->Workspace()->RadialMenu()->Menu();
        // A fatal assertion leaves just this method, not the test. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE, or they would carry on with a null or half-prepared menu.
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return menu->ViewModel() != nullptr; }));
        // The centre is clicked just when the menu is closed, so the segment clicks below start
        // from an open menu in either case.
        if (!menu->IsRadialOpenValue())
            ClickAt(Centre());
        ASSERT_TRUE(menu->IsRadialOpenValue());
        ClickAt(Segment(45));
        // Seeing Pen1 proves that a segment click reaches the tool; the Pan checked next is then
        // the result of a click and not the fallback of Current().
        ASSERT_EQ(Current(), KvPdfToolType::Pen1);
        ClickAt(Segment(0));
        ASSERT_EQ(Current(), KvPdfToolType::Pan);
        // The menu is closed and at rest before the tests go on to click on the page by
        // coordinates.
        menu->Close(0);
        Settle();
    }

    // Looks the annotation up in the active document again at each call, so a polling caller sees
    // the present state even if the record was replaced. Gives null when there is no document, or
    // when page 1 has too few matches of that type and name.
    template <typename T>
    std::shared_ptr<T> Record(const QString& name, int nth = 0) const
    {
        auto doc = Workspace().ActiveContextDoc();
        if (!doc || !doc->Document())
            return nullptr;
        // The count goes down on matches alone, because && stops before nth-- when the type or
        // name differs. With nth 1, the first match compares 1 with 0 and leaves 0, and the second
        // match is returned.
        for (const auto& a : doc->Document()->GetPage(1)->GetAllAnnotations())
            if (auto w = std::dynamic_pointer_cast<T>(a); w && w->Name() == name && nth-- == 0)
                return w;
        return nullptr;
    }
    // The buttons of the group share the name "choice" and are told apart by their order on the
    // page. The second one selected gives {false, true, false}; a button that is not found counts
    // as false.
    std::vector<bool> Radios() const
    {
        std::vector<bool> states;
        for (int i = 0; i < 3; ++i) {
            const auto r = Record<Annots::IDocumentWidgetRadioButton>(QStringLiteral("choice"), i);
            states.push_back(r && r->IsSelected());
        }
        return states;
    }
    // The shown control of that kind whose record has that name.
    QQuickItem* Control(const QString& objectName, int nth = 0) const
    {
        // Matches are gathered by objectName, parents before children and siblings in childItems
        // order, and nth picks from that list. The record's name plays no part here, so a caller
        // relies on the order of the controls.
        std::vector<QQuickItem*> found;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (item->objectName() == objectName && item->isVisible())
                found.push_back(item);
            for (auto* child : item->childItems())
                walk(child);
        };
        walk(Content());
        return nth < static_cast<int>(found.size()) ? found[static_cast<std::size_t>(nth)] : nullptr;
    }
    // The whole content is read so that a save can be detected by comparison. A file that cannot
    // be opened gives an empty array.
    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Returns standard output alone. The code is the program's exit code, or -1 when it did not
    // start, did not finish within 30 seconds or crashed; after a crash the output so far is still
    // returned.
    static std::string Run(const QString& program, const QStringList& arguments, int* code = nullptr)
    {
        QProcess process;
        process.start(program, arguments);
        // waitForFinished is also false when the program could not be started, so a tool that is
        // not installed ends here with -1, which lets the caller leave out its check.
        if (!process.waitForFinished(30000)) {
            if (code)
                *code = -1;
            return {};
        }
        if (code)
            *code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return process.readAllStandardOutput().toStdString();
    }

    // Points into the running application and does not own the menu. It holds until Stop(), and
    // after a new start PickPanFromTheRadialMenu has to set it again.
    KvPdfRadialMenu* menu = nullptr;
};

// The order of the edits matters: text, check box, radio, combo. The undo steps near the end take
// back the last two and expect the first two to stay.
TEST_F(FormFieldsEndToEnd, AFormFilledOnThePageIsSavedForOtherReadersAndTheNextStart)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    ASSERT_NO_FATAL_FAILURE(PickPanFromTheRadialMenu());
    // The pan tool works with forms: the page's fields are controls now.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Control(QStringLiteral("DocumentTextBox")) != nullptr; }, 10000));

    // A tap into the text field, the typing, Tab to the check box, Space.
    QTest::mouseClick(app->MainWindow(), Qt::LeftButton, Qt::NoModifier, WindowAt(186, 712).toPoint());
    QQuickItem* text = Control(QStringLiteral("DocumentTextBox"));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return text->hasActiveFocus(); }, 5000));
    // Ctrl+A selects what the field already holds, so the typing replaces it instead of adding to
    // it.
    QTest::keyClick(app->MainWindow(), Qt::Key_A, Qt::ControlModifier);
    Type(kTyped);
    // This looks at the control alone; the record is checked after Tab has moved the focus away.
    EXPECT_EQ(text->property("text").toString(), kTyped);
    QTest::keyClick(app->MainWindow(), Qt::Key_Tab);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] {
        const auto r = Record<Annots::IDocumentWidgetTextBox>(QStringLiteral("name"));
        return r && r->Text() == kTyped;
    }, 10000)) << "leaving the field writes it";
    QQuickItem* check = Control(QStringLiteral("DocumentCheckBox"));
    // The Space key goes to whatever has the focus, so Tab must have landed on the check box, or
    // the key would act elsewhere.
    ASSERT_TRUE(check && check->hasActiveFocus());
    QTest::keyClick(app->MainWindow(), Qt::Key_Space);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] {
        const auto r = Record<Annots::IDocumentWidgetCheckbox>(QStringLiteral("agree"));
        return r && r->IsChecked();
    }, 10000));

    // Radio 2.
    QTest::mouseClick(app->MainWindow(), Qt::LeftButton, Qt::NoModifier, WindowAt(122, 510).toPoint());
    // Comparing all three states shows that the second button went on and that its neighbours are
    // off.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Radios() == std::vector<bool>{false, true, false}; }, 10000));

    // The combo: open it and choose "Beta".
    QQuickItem* combo = Control(QStringLiteral("DocumentComboBox"));
    ASSERT_NE(combo, nullptr);
    QTest::mouseClick(app->MainWindow(), Qt::LeftButton, Qt::NoModifier, WindowAt(186, 452).toPoint());
    QQuickItem* beta = nullptr;
    QuickWindow::WaitUntil([&] {
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            // Being a visible delegate is part of the match, so an entry of a list that is not
            // open, or another item with the same text, is not clicked. The first match is kept.
            if (!beta && item->isVisible() && item->inherits("QQuickItemDelegate") &&
                item->property("text").toString() == QStringLiteral("Beta"))
                beta = item;
            for (auto* child : item->childItems())
                walk(child);
        };
        // The search starts one level above the window's content item if it has a parent, so items
        // lying beside the content are reached too; otherwise it starts at Content().
        walk(app->MainWindow()->contentItem()->parentItem() ? app->MainWindow()->contentItem()->parentItem() : Content());
        return beta != nullptr;
    }, 5000);
    ASSERT_NE(beta, nullptr) << "the combo's list opens";
    Click(beta);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] {
        const auto r = Record<Annots::IDocumentWidgetComboBox>(QStringLiteral("pick"));
        return r && r->Selected() == QStringList{QStringLiteral("Beta")};
    }, 10000));
    // The condition cannot come true, so this waits out its full time and gives the window a
    // chance to repaint before the screenshot.
    QuickWindow::WaitUntil([] { return false; }, 500);
    Shot(QStringLiteral("form-fields.png"));

    // Ctrl+S writes the file.
    const QByteArray before = Bytes(DocumentPath());
    QTest::keyClick(app->MainWindow(), Qt::Key_S, Qt::ControlModifier);
    // The save is observed from outside, as a difference from the bytes read just before the key
    // press.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Bytes(DocumentPath()) != before; }, 15000)) << "Ctrl+S writes the file";
    // The locale runs of this road share the artifacts folder, so the copy
    // the next start reads is held here and the kept one is renamed in whole.
    const QByteArray kept = Bytes(DocumentPath());
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(DocumentPath(), QString::fromLatin1(KV_TEST_ARTIFACTS),
                                                QStringLiteral("forms-filled.pdf")));

    // Other readers see every value.
    if (kit_test::have_qpdf()) {
        int code = 0;
        Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), DocumentPath()}, &code);
        // qpdf exits with 0 when it has neither errors nor warnings, so a file it merely warns
        // about fails here as well.
        EXPECT_EQ(code, 0) << "qpdf --check";
        const QString form = QString::fromStdString(
            Run(QStringLiteral("qpdf"), {QStringLiteral("--json"), QStringLiteral("--json-key=acroform"), DocumentPath()}));
        // The radio and check box values are PDF names and carry a slash; the text and the combo
        // choice are strings and do not.
        for (const QString& value : {kTyped, QStringLiteral("Beta"), QStringLiteral("/Two"), QStringLiteral("/Yes")})
            EXPECT_TRUE(form.contains(value)) << value.toStdString() << "\n" << form.toStdString();
    }
    int code = 0;
    const QString shown = QString::fromStdString(
        Run(QStringLiteral("pdftotext"), {DocumentPath(), QStringLiteral("-")}, &code));
    // pdftotext reads what the page draws, while the qpdf check above reads the form data, so this
    // covers the field's appearance. A nonzero code, as when the tool is absent, leaves the check
    // out.
    if (code == 0) {
        EXPECT_TRUE(shown.contains(kTyped)) << shown.toStdString();
    }

    // One undo past the combo restores the whole radio group.
    QTest::keyClick(app->MainWindow(), Qt::Key_Z, Qt::ControlModifier);
    // The first undo must have taken effect before the second key press, so that each step can be
    // told apart.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] {
        const auto r = Record<Annots::IDocumentWidgetComboBox>(QStringLiteral("pick"));
        return r && r->Selected() != QStringList{QStringLiteral("Beta")};
    }, 10000));
    QTest::keyClick(app->MainWindow(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(QuickWindow::WaitUntil([this] { return Radios() == std::vector<bool>{false, false, false}; }, 10000));
    // Two undos took back the combo and the radio choice; the check box was set before both and
    // must still be on.
    EXPECT_TRUE(Record<Annots::IDocumentWidgetCheckbox>(QStringLiteral("agree"))->IsChecked()) << "one step only";

    // The next start shows the saved values.
    Stop();
    // Written between Stop() and the new start, so the application opens the bytes that Ctrl+S
    // produced, whatever has happened at that path since.
    Write(DocumentPath(), kept);
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    // These four checks read the records from the opened document, before any control has been
    // asked for.
    EXPECT_EQ(Record<Annots::IDocumentWidgetTextBox>(QStringLiteral("name"))->Text(), kTyped);
    EXPECT_EQ(Radios(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(Record<Annots::IDocumentWidgetCheckbox>(QStringLiteral("agree"))->IsChecked());
    EXPECT_EQ(Record<Annots::IDocumentWidgetComboBox>(QStringLiteral("pick"))->Selected(), QStringList{QStringLiteral("Beta")});
    ASSERT_TRUE(WaitForFirstRender());
    // No tool is picked from the menu after this start; the tap itself has to bring up the
    // controls.
    QTest::mouseClick(app->MainWindow(), Qt::LeftButton, Qt::NoModifier, WindowAt(186, 712).toPoint());
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Control(QStringLiteral("DocumentTextBox")) != nullptr; }, 10000))
        << "a tap on a field shows the page's controls";
    EXPECT_EQ(Control(QStringLiteral("DocumentTextBox"))->property("text").toString(), kTyped);
    // Index 1 is the second radio button, the one that was clicked before the save.
    EXPECT_TRUE(Control(QStringLiteral("DocumentRadioButton"), 1)->property("checked").toBool());
}

// Forms of other makers, from the corpus when it is there (never copied
// into the tree): each field's control shows its record's value, and the
// radio buttons of a filled form change and save.
TEST_F(FormFieldsEndToEnd, CorpusFormsShowTheirValuesAndTheirRadiosChangeAndSave)
{
    const auto corpus = kit_test::corpus_dir();
    if (corpus.empty() || !std::filesystem::is_directory(corpus / "forms"))
        GTEST_SKIP() << "no corpus";
    for (const char* name :
         {"pdfjs__annotation-choice-widget.pdf", "pdfjs__prefilled_f1040.pdf", "qpdf__form-filled-by-acrobat.pdf"}) {
        SCOPED_TRACE(name);
        const auto source = corpus / "forms" / name;
        // A corpus may hold just some of these files, so an absent one is passed over.
        if (!std::filesystem::exists(source))
            continue;
        // The previous round's application is ended before its document is replaced. In the first
        // round this test has started none yet, so Stop() has to bear that.
        Stop();
        Write(DocumentPath(), Bytes(QString::fromStdString(source.string())));
        ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
        ASSERT_TRUE(WaitForFirstRender());
        ASSERT_NO_FATAL_FAILURE(PickPanFromTheRadialMenu());
        const QStringList kinds = {QStringLiteral("DocumentTextBox"), QStringLiteral("DocumentComboBox"),
                                   QStringLiteral("DocumentCheckBox"), QStringLiteral("DocumentRadioButton")};
        // The files hold different kinds of fields, so a control of any one kind is enough to go
        // on.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] {
            for (const auto& kind : kinds)
                if (Control(kind))
                    return true;
            return false;
        }, 10000)) << "the first page's fields are controls";
        // Each record's value is what its control shows.
        auto doc = Workspace().ActiveContextDoc();
        int mismatches = 0;
        int texts = 0, combos = 0;
        for (const auto& a : doc->Document()->GetPage(1)->GetAllAnnotations()) {
            // Records and controls are paired by position: the third text record is compared with
            // the third text control. Password fields are left out without using up an index, so
            // the pairing needs them to have no control of this name.
            if (auto t = std::dynamic_pointer_cast<Annots::IDocumentWidgetTextBox>(a); t && !t->IsPassword()) {
                auto* c = Control(QStringLiteral("DocumentTextBox"), texts++);
                mismatches += c && c->property("text").toString() == t->Text() ? 0 : 1;
            }
            if (auto c = std::dynamic_pointer_cast<Annots::IDocumentWidgetComboBox>(a)) {
                auto* item = Control(QStringLiteral("DocumentComboBox"), combos++);
                ASSERT_NE(item, nullptr);
                const QStringList options = item->property("model").toStringList();
                const int index = item->property("currentIndex").toInt();
                // An index outside the options, such as -1 for no choice, becomes an empty string,
                // which equals a record without a selection. With options A and B, index 1 gives
                // B, compared with the record's first selected value.
                const QString value = index >= 0 && index < options.size() ? options.at(index) : QString();
                mismatches += value == (c->Selected().isEmpty() ? QString() : c->Selected().first()) ? 0 : 1;
            }
        }
        EXPECT_EQ(mismatches, 0) << "every control shows its record's value";
        // Without at least one compared field, zero mismatches would prove nothing.
        EXPECT_GT(texts + combos, 0);

        if (QString::fromLatin1(name).startsWith(QLatin1String("qpdf__"))) {
            // A radio button that is off, clicked on, and saved.
            QQuickItem* off = nullptr;
            // Control returns null past the last radio button, which ends the loop; the first
            // button that is off is kept.
            for (int i = 0; auto* radio = Control(QStringLiteral("DocumentRadioButton"), i); ++i)
                if (!radio->property("checked").toBool() && !off)
                    off = radio;
            ASSERT_NE(off, nullptr);
            Click(off);
            // The control's own state may change at the click alone, so CanUndo is awaited too, as
            // the sign that the document has taken an edit that can be saved.
            ASSERT_TRUE(QuickWindow::WaitUntil([&] { return off->property("checked").toBool() && Workspace().CanUndo(); }, 10000));
            const QByteArray before = Bytes(DocumentPath());
            QTest::keyClick(app->MainWindow(), Qt::Key_S, Qt::ControlModifier);
            ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Bytes(DocumentPath()) != before; }, 15000));
            if (kit_test::have_qpdf()) {
                int code = 0;
                Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), DocumentPath()}, &code);
                EXPECT_EQ(code, 0);
            }
        }
    }
}

} // namespace form_fields_end_to_end_test
} // namespace Kestrova::App
