// The dialogs and forms shown over the workspace, in the light and the dark
// theme: every visible text, typed ones too, stands out from the pixels
// behind it.
#include "Kv.App/Themes/KvTheme.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/ThemeApplicatorService.h"
#include "Kv.App/Themes/ThemeTypes.h"
#include "Kv.App/Views/Modals/AdvancedOptionsViewModels.h"
#include "Kv.App/Views/Modals/AdvancedOptionsViews.h"

#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QHash>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

namespace dialog_forms_theme_test {

using namespace Kestrova;
using Kestrova::Testing::QuickWindow;

// WCAG relative luminance: the sRGB channels are made linear, then weighted by how bright the eye
// finds them. The weights add up to 1, so black gives 0 and white gives 1. Alpha is not read.
double FormLuminance(QColor colour)
{
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// WCAG contrast ratio. The lighter colour always goes on top, so the order of the arguments does
// not matter. White with black gives 1.05 / 0.05 = 21, and two equal colours give 1.
double FormContrast(QColor a, QColor b)
{
    const double la = FormLuminance(a);
    const double lb = FormLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The commonest colour of the rectangle: the text's strokes are the few.
QColor FormBehind(const QImage& shot, QRect rect)
{
    QHash<QRgb, int> counts;
    // QImage::pixel needs coordinates inside the picture, so the rectangle is clipped before the
    // loops. If nothing is left of it, no colour is counted and the result is opaque black.
    rect = rect.intersected(shot.rect());
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            ++counts[shot.pixel(x, y)];
    QRgb best = 0;
    // Starting below zero lets the first entry win whatever its count. With 70 pixels of
    // background, 20 of ink and 10 of blended edges, the background is returned. On a tie the hash
    // order decides, which is not fixed.
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor::fromRgb(best);
}

// Opacity is not handed down to a child's own property, so the ancestors are walked up to the
// root: an item at opacity 1 inside a parent at 0 is hidden. Partial opacity still counts as
// shown.
bool FormShown(const QQuickItem* item)
{
    for (const QQuickItem* at = item; at; at = at->parentItem()) {
        if (!at->isVisible() || at->opacity() <= 0.0)
            return false;
    }
    return true;
}

// The legacy text form over a form object with a typed text.
constexpr char LegacyTextFormQml[] = R"qml(
import QtQuick
Item {
    width: 480; height: 360
    QtObject {
        id: form
        property string title: "Add note"
        property string text: "Typed text"
        property bool autoSelect: false
        property bool canDelete: true
        property string submitLabel: ""
        property string deleteLabel: ""
        property string cancelLabel: ""
        property bool hasPage: true
        property int page: 3
        function submit() {}
        function remove() {}
        function cancel() {}
        function setCurrentPage() {}
    }
    Loader {
        Component.onCompleted: setSource("qrc:/Kestrova/App/Views/Workspace/LegacyTextForm.qml", { form: form })
    }
}
)qml";

// The closable modal frame around content with a typed text; the frame is
// dark unless the content asks for light.
constexpr char ClosableFrameQml[] = R"qml(
import QtQuick
import QtQuick.Controls
Item {
    width: 480; height: 360
    QtObject {
        id: host
        property Item content: field
        property int requestedTheme: 0
        property bool canGoBack: true
        property string backText: "Back"
        property bool closeEnabled: true
        property bool closeShown: true
        function goBack() {}
        function close() {}
    }
    // A text area draws no box of its own: the frame is behind its text.
    TextArea { id: field; text: "Typed text" }
    Loader {
        anchors.fill: parent
        Component.onCompleted: setSource("qrc:/Kestrova/App/Services/Modal/ClosableModalView.qml", { host: host })
    }
}
)qml";

// The dialog view over a plain object that carries the properties and functions the view is given
// as its viewModel. The theme cases and the markup test both load it; the latter finds the object
// again through the view and changes its texts.
constexpr char ManagedDialogQml[] = R"qml(
import QtQuick
import QtQuick.Controls
Item {
    width: 480; height: 360
    QtObject {
        id: dialog
        property string title: "Replace the file?"
        property string message: "A file of that name exists."
        property string checkboxLabel: "Do not ask again"
        property bool checkboxValue: false
        property string button1Label: "Replace"
        property string button2Label: "Cancel"
        property string button3Label: ""
        property bool isAvailableButton2: true
        property bool isAvailableButton3: false
        property int theme: 0
        property real maxWidthContentColumn: 400
        property Item extraContent: null
        function press(button) {}
        function dismiss() {}
    }
    Loader {
        anchors.fill: parent
        Component.onCompleted: setSource("qrc:/Kestrova/App/Views/ManagedDialog/ManagedDialogView.qml",
                                         { viewModel: dialog })
    }
}
)qml";

// One form to check. The name goes into the failure trace and, with its spaces turned to hyphens,
// into the picture's file name.
struct FormCase
{
    const char* Name;
    // The form's QML, or none for the options forms made from their model.
    const char* Qml;
    // Read only when Qml is null: true makes the save options, false the print options.
    bool SaveOptions;
};

// The parameter is the desktop's mode, true for dark. The theme state it sets is shared by the
// process, so it has to be put back after the test.
class DialogFormsThemeTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        Themes::RegisterThemeTypes();
        // No applicator: a root follows the desktop's mode.
        Themes::Rebrand::ThemeSystem::Services::UI::ThemeApplicatorService::SetCurrent(nullptr);
        Themes::KvThemeState::Instance().SetDesktopDark(GetParam());
    }
    // Later tests in this process would otherwise start with a dark desktop.
    void TearDown() override { Themes::KvThemeState::Instance().SetDesktopDark(false); }
};

TEST_P(DialogFormsThemeTest, EveryVisibleTextOfEveryFormIsReadable)
{
    const bool dark = GetParam();
    const FormCase cases[] = {
        {"save options", nullptr, true},
        {"print options", nullptr, false},
        {"legacy text form", LegacyTextFormQml, false},
        {"closable frame", ClosableFrameQml, false},
        {"managed dialog", ManagedDialogQml, false},
    };
    // Each form gets a window of its own, so no text of an earlier form is measured again. A
    // failed ASSERT ends the whole test and skips the remaining forms, while a failed EXPECT lets
    // the walk go on.
    for (const FormCase& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + (dark ? ", dark" : ", light"));
        QuickWindow window(480, 360);
        QQuickItem* form = nullptr;
        std::shared_ptr<Services::IDialogOperation> model;
        if (c.Qml) {
            form = qobject_cast<QQuickItem*>(window.Load(c.Qml));
        } else {
            if (c.SaveOptions)
                model = std::make_shared<Views::Modals::SaveAdvancedViewModel>();
            else
                model = std::make_shared<Views::Modals::PrintAdvancedViewModel>();
            form = Views::Modals::CreateAdvancedOptionsView(window.Engine, model, window.Root());
        }
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.Window.get()));
        // Events run before the update so that pending loads and bindings can settle, and again
        // after it so that the new frame can be drawn before the grab.
        QuickWindow::ProcessEvents();
        window.Window->update();
        QuickWindow::ProcessEvents();
        const QImage shot = window.Window->grabWindow();
        ASSERT_FALSE(shot.isNull());
        // The picture is saved before any contrast is measured, so a failing form can be looked
        // at. The legacy text form in the dark run becomes form-legacy-text-form-dark.png.
        const QString folder = QString::fromLatin1(KV_TEST_ARTIFACTS);
        QDir().mkpath(folder);
        shot.save(QDir(folder).filePath(QStringLiteral("form-%1-%2.png")
                                            .arg(QString::fromLatin1(c.Name).replace(u' ', u'-'),
                                                 dark ? QStringLiteral("dark") : QStringLiteral("light"))));

        int checked = 0;
        bool typed = false;
        // The grab is in device pixels and the items are in logical units. A shot 960 wide of a
        // window 480 wide gives 2, so an item starting at 10 is read from pixel 20. The lower
        // bound of 1 keeps a width of zero out of the division.
        const qreal scale = shot.width() / std::max(1.0, static_cast<double>(window.Window->width()));
        std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
            // Asked by class name, which needs none of Qt Quick's private headers. Derived types
            // match too, so a Label counts as a text and a TextArea as a text edit.
            const bool isText = item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
            const QString text = item->property("text").toString().trimmed();
            if (isText && FormShown(item) && !text.isEmpty()) {
                const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
                // Both corners of a QRect lie inside it, hence the minus one: an item from 10 to
                // 30 at scale 1 covers pixels 10 to 29, a width of 20.
                const QRect pixels(QPoint(int(scene.left() * scale), int(scene.top() * scale)),
                                   QPoint(int(scene.right() * scale) - 1, int(scene.bottom() * scale) - 1));
                // Slivers of up to two pixels and texts outside the picture are passed over and
                // not counted.
                if (pixels.width() > 2 && pixels.height() > 2 && shot.rect().intersects(pixels)) {
                    const QColor behind = FormBehind(shot, pixels);
                    const QColor colour = item->property("color").value<QColor>();
                    ++checked;
                    typed = typed || text == QStringLiteral("Typed text");
                    // 4.5 is the WCAG AA minimum for text of normal size. On white, #767676 just
                    // passes with about 4.54 and #777777 just fails with about 4.48.
                    EXPECT_GE(FormContrast(colour, behind), 4.5)
                        << text.toStdString() << " " << colour.name().toStdString() << " over " << behind.name().toStdString();
                }
            }
            // The visual children are visited even when the item itself was no text or was hidden,
            // which is how the walk gets through plain containers and loaders.
            for (QQuickItem* child : item->childItems())
                visit(child);
        };
        visit(window.Root());
        // Without this floor a form that came up blank would pass, as no contrast would have been
        // measured.
        EXPECT_GE(checked, 3);
        // This compares addresses, not contents; it works because the table above points at these
        // same arrays.
        if (c.Qml == LegacyTextFormQml || c.Qml == ClosableFrameQml) {
            EXPECT_TRUE(typed) << "the typed text was checked";
        }
        // The options form came from the factory, not from the window's Load. It is deleted while
        // the model and the window are both still there; as locals they go in reverse order, the
        // model first.
        if (!c.Qml)
            delete form;
    }
}

// A message carries names and addresses the user typed: markup in them is
// shown as typed, never drawn.
TEST(ManagedDialogTextTest, MarkupInTheTitleAndTheMessageIsShownAsTyped)
{
    Themes::RegisterThemeTypes();
    Themes::Rebrand::ThemeSystem::Services::UI::ThemeApplicatorService::SetCurrent(nullptr);
    QuickWindow window(480, 360);
    auto* root = qobject_cast<QQuickItem*>(window.Load(ManagedDialogQml));
    ASSERT_NE(root, nullptr);
    QQuickItem* message = nullptr;
    // The view comes in through a Loader, so its message may not exist yet. The condition stores
    // what it finds, which leaves message set once the wait succeeds.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return (message = root->findChild<QQuickItem*>(QStringLiteral("ManagedDialogMessage"))) != nullptr; }, 30000));
    QQuickItem* view = message;
    // An item without a viewModel property yields a null object, so the climb ends at the nearest
    // ancestor that holds one, or at null when there is none.
    while (view && !view->property("viewModel").value<QObject*>())
        view = view->parentItem();
    ASSERT_NE(view, nullptr);
    const QString typed = QStringLiteral("<b>ann</b>@example.com");
    auto* dialog = view->property("viewModel").value<QObject*>();
    dialog->setProperty("message", typed);
    dialog->setProperty("title", typed);
    QuickWindow::ProcessEvents();

    // Drawn as rich text the tags would vanish: the line would be narrower
    // than the same characters set plainly in the same font.
    int labels = 0;
    // The list is taken once before the loop starts, so the plain labels loaded inside it are not
    // compared with themselves.
    for (auto* label : root->findChildren<QQuickItem*>()) {
        if (label->property("text").toString() != typed)
            continue;
        ++labels;
        auto* plain = qobject_cast<QQuickItem*>(window.Load(R"qml(
import QtQuick
import QtQuick.Controls
Label { text: "<b>ann</b>@example.com"; textFormat: Text.PlainText }
)qml"));
        ASSERT_NE(plain, nullptr);
        // With the whole font copied, the treatment of the markup is what can still make the
        // widths differ. Drawn as rich text, 15 of the 22 typed characters would be left.
        plain->setProperty("font", label->property("font"));
        QuickWindow::ProcessEvents();
        EXPECT_NEAR(label->property("contentWidth").toDouble(), plain->property("contentWidth").toDouble(), 1.0)
            << label->objectName().toStdString();
    }
    // Also catches a loop that matched nothing and so compared nothing.
    EXPECT_EQ(labels, 2) << "the title and the message";
}

// The generator turns false and true into Light and Dark, so a failing run names its theme instead
// of an index.
INSTANTIATE_TEST_SUITE_P(Themes, DialogFormsThemeTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

} // namespace dialog_forms_theme_test
