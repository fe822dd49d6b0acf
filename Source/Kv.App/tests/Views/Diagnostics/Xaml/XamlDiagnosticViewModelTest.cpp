#include "Kv.App/Views/Diagnostics/Xaml/VisualTreeDumper.h"
#include "Kv.App/Views/Diagnostics/Xaml/XamlDiagnosticViewModel.h"

#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"

#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardFacade.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "KvTesting/QuickWindow.h"

#include "DiagnosticsPageLoad.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <functional>

namespace xaml_diagnostic_view_model_test {

using namespace Kestrova;
using Kestrova::Testing::QuickWindow;
using Views::Diagnostics::Xaml::XamlDiagnosticViewModel;

// A window whose content the test gives.
class ContentWindowFacade final : public Services::WindowManagement::IApplicationWindowFacade
{
public:
    QQuickItem* Content() const override { return Root; }
    void SetContent(QQuickItem* content) override { Root = content; }
    // Finishes at once with nothing closed; the coroutine form is needed because the interface
    // returns a task.
    Shared::Types::Async::SharedTask<void> Close() override { co_return; }
    void RegisterCloseWindowHandler(CloseWindowHandler) override {}
    const Shared::Foundation::Observable<bool>& IsFullScreenMode() const override { return FullScreen; }
    // Reports that full screen was refused, in keeping with FullScreen, which stays false.
    Shared::Types::Async::SharedTask<bool> TryEnterFullScreenMode(int) override { co_return false; }
    void ExitFullScreenMode() override {}

    // Not owned: the item comes from the window that loaded it, and the pointer is good only as
    // long as that item lives.
    QQuickItem* Root = nullptr;
    Shared::Foundation::Observable<bool> FullScreen{false};
};

// A page of a document in a scrolled view, and a sign-in form below it.
constexpr auto Scene = R"(
import QtQuick
import QtQuick.Controls
Item {
    width: 400; height: 300
    ScrollView {
        objectName: "DocumentScroller"
        anchors.fill: parent
        anchors.margins: 4
        ScrollBar.vertical: ScrollBar { objectName: "VerticalScrollBar"; policy: ScrollBar.AlwaysOn }
        ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AlwaysOn }
        Flickable {
            objectName: "DocumentView"
            contentWidth: 800; contentHeight: 1200
            Rectangle { objectName: "Page1"; width: 600; height: 800; color: "white"
                Accessible.name: "Page 1" }
        }
    }
    Rectangle { objectName: "ScrollBarSeparator"; width: 2; height: 300
        Text { objectName: "Hidden"; text: "below the separator" } }
    Column {
        y: 200
        Text { objectName: "Title"; text: "Sign \"in\""; color: "#ff102030" }
        TextField { objectName: "Password"; echoMode: TextInput.Password; text: "hunter2" }
    }
})";

class XamlDiagnosticViewModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The cast gives null when loading fails or the root is no item. The fatal check below
        // then stops SetUp, and the test body is not run.
        scene = qobject_cast<QQuickItem*>(window.Load(Scene));
        ASSERT_NE(scene, nullptr);
        facade->Root = scene;
        QuickWindow::ProcessEvents();
    }
    std::shared_ptr<XamlDiagnosticViewModel> Make() { return std::make_shared<XamlDiagnosticViewModel>(facade, clipboard); }

    QuickWindow window{400, 300};
    QQuickItem* scene = nullptr;
    // Declared before the clipboard service, which takes a path inside it, so the folder is
    // removed after the fixture lets go of the service.
    QTemporaryDir folder;
    // Handed to the clipboard service and never raised in these tests.
    Shared::Types::Framework::Event<> activated;
    std::shared_ptr<Services::ClipboardService> clipboard = std::make_shared<Services::ClipboardService>(
        folder.filePath(QStringLiteral("clipboard")), activated, nullptr, std::make_shared<Services::ClipboardFacade>());
    std::shared_ptr<ContentWindowFacade> facade = std::make_shared<ContentWindowFacade>();
};

TEST_F(XamlDiagnosticViewModelTest, CopyBeforeADumpDoesNothing)
{
    // A known text on the clipboard makes an unwanted write visible, even a write of an empty
    // dump.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    const auto model = Make();
    model->CopyXamlCommand().Execute({});
    // Gives a copy that is still queued the chance to land before the clipboard is read.
    QuickWindow::ProcessEvents();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    EXPECT_TRUE(model->XamlDump().isEmpty());
}

TEST_F(XamlDiagnosticViewModelTest, TwoDumpsAreAlikeAndGoToTheClipboard)
{
    const auto model = Make();
    model->DumpXamlCommand().Execute({});
    // Read straight after the command, so the dump itself must be complete when Execute returns;
    // the clipboard may follow later.
    const QString first = model->XamlDump();
    ASSERT_FALSE(first.isEmpty());
    // The copy can arrive after the command has returned, so the test waits for the text instead
    // of reading once.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return QGuiApplication::clipboard()->text() == first; }, 15000));
    // Overwrites the first copy, or the last wait could pass on text left from the first dump.
    QGuiApplication::clipboard()->setText(QStringLiteral("other"));
    model->DumpXamlCommand().Execute({});
    // The same tree must give the same text, so nothing that changes from dump to dump, such as a
    // running number, may go in.
    EXPECT_EQ(model->XamlDump(), first);
    model->CopyXamlCommand().Execute({});
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return QGuiApplication::clipboard()->text() == first; }, 15000));

    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(first.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << qPrintable(error.errorString());
    // Looks at the raw text because parsing loses what is checked here: the type comes first and
    // the indent is two spaces.
    EXPECT_TRUE(first.startsWith(QStringLiteral("{\n  \"XamlType\": ")));
    // The scene's root is 400 by 300, written as an array of width and height.
    EXPECT_EQ(json.object().value("RenderSize").toArray(), (QJsonArray{400, 300}));
    EXPECT_EQ(json.object().value("Visibility").toString(), "Visible");
    EXPECT_FALSE(json.object().contains("Name")) << "an empty name is left out";
}

TEST_F(XamlDiagnosticViewModelTest, TheDocumentViewIsThereAndNoScrollBarPart)
{
    const QString dump = Views::Diagnostics::Xaml::VisualTreeDumper::Dump(scene);
    EXPECT_TRUE(dump.contains(QStringLiteral("\"Name\": \"DocumentView\"")));
    EXPECT_TRUE(dump.contains(QStringLiteral("\"Name\": \"Page1\"")));
    // Comes from Accessible.name, "Page 1" with a space, and not from the object name "Page1"
    // checked above.
    EXPECT_TRUE(dump.contains(QStringLiteral("\"AutomationId\": \"Page 1\"")));
    // Colours are written as alpha, red, green, blue, so the scene's "white" becomes ff for alpha
    // and ff for each channel.
    EXPECT_TRUE(dump.contains(QStringLiteral("\"Background\": \"#ffffffff\"")));
    // The scene sets one anchors.margins of 4, which is spelt out for all four sides.
    EXPECT_TRUE(dump.contains(QStringLiteral("\"Margin\": \"4,4,4,4\"")));
    EXPECT_TRUE(dump.contains(QStringLiteral("\"Text\": \"Sign \\\"in\\\"\""))) << "escaped";
    EXPECT_TRUE(dump.contains(QStringLiteral("\"Foreground\": \"#ff102030\"")));
    // The text inside the separator shows that a skipped element takes its children with it. The
    // class name catches the horizontal bar, which has no object name to look for.
    for (const char* gone : {"VerticalScrollBar", "ScrollBarSeparator", "below the separator", "QQuickScrollBar"})
        EXPECT_FALSE(dump.contains(QLatin1String(gone))) << gone;
}

TEST_F(XamlDiagnosticViewModelTest, APasswordFieldIsMasked)
{
    const QString dump = Views::Diagnostics::Xaml::VisualTreeDumper::Dump(scene);
    // Searches the whole dump, so the typed text may not slip out under another key either.
    EXPECT_FALSE(dump.contains(QStringLiteral("hunter2")));
    EXPECT_TRUE(dump.contains(QStringLiteral("\"Name\": \"Password\"")));
    // The element itself stays in the dump with its text replaced. There is no closing quote in
    // the pattern, so it checks how the value begins.
    EXPECT_TRUE(dump.contains(QStringLiteral("\"Text\": \"") + QString::fromUtf16(Views::Diagnostics::Xaml::VisualTreeDumper::MaskedText)));
}

// Borders, sizes, alignments and the flow direction of the elements that
// have them, mirroring inherited from an ancestor included.
TEST_F(XamlDiagnosticViewModelTest, BordersSizesAlignmentsAndTheFlowDirectionAreDumped)
{
    constexpr auto framed = R"(
import QtQuick
Item {
    width: 200; height: 100
    Rectangle { objectName: "Frame"; width: 120; height: 40; radius: 6; border.width: 2; border.color: "#ff00ff00"
        Text { objectName: "Caption"; text: "Hi"; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignBottom }
    }
    Item { objectName: "Mirrored"; LayoutMirroring.enabled: true; LayoutMirroring.childrenInherit: true
        Item { objectName: "Inner" } }
})";
    // A window of its own, because this test needs other elements than the fixture's scene offers.
    QuickWindow other{200, 100};
    auto* root = qobject_cast<QQuickItem*>(other.Load(framed));
    ASSERT_NE(root, nullptr);
    QuickWindow::ProcessEvents();
    QJsonParseError error;
    const QJsonDocument json =
        QJsonDocument::fromJson(Views::Diagnostics::Xaml::VisualTreeDumper::Dump(root).toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << qPrintable(error.errorString());
    // Depth first, the element before its children, returning the first match. It is a
    // std::function because a lambda held in an auto variable could not call itself by name here.
    std::function<QJsonObject(const QJsonObject&, const QString&)> find = [&](const QJsonObject& at, const QString& name) {
        if (at.value("Name").toString() == name)
            return at;
        for (const auto child : at.value("children").toArray())
            if (const QJsonObject found = find(child.toObject(), name); !found.isEmpty())
                return found;
        // An empty object means not found. That is unambiguous, as a match has at least its Name;
        // a missing element then fails the value checks instead of crashing.
        return QJsonObject();
    };
    const QJsonObject frame = find(json.object(), QStringLiteral("Frame"));
    EXPECT_EQ(frame.value("CornerRadius").toDouble(), 6);
    EXPECT_EQ(frame.value("BorderThickness").toDouble(), 2);
    EXPECT_EQ(frame.value("BorderBrush").toString(), "#ff00ff00");
    EXPECT_EQ(frame.value("Width").toDouble(), 120);
    EXPECT_EQ(frame.value("Height").toDouble(), 40);
    // Written although the scene sets no direction on the frame, unlike the alignment below, which
    // is left out where the element has none.
    EXPECT_EQ(frame.value("FlowDirection").toString(), "LeftToRight");
    EXPECT_FALSE(frame.contains("HorizontalAlignment"));
    const QJsonObject caption = find(json.object(), QStringLiteral("Caption"));
    EXPECT_EQ(caption.value("HorizontalAlignment").toString(), "Center");
    EXPECT_EQ(caption.value("VerticalAlignment").toString(), "Bottom");
    EXPECT_FALSE(caption.contains("BorderThickness"));
    EXPECT_EQ(find(json.object(), QStringLiteral("Mirrored")).value("FlowDirection").toString(), "RightToLeft");
    EXPECT_EQ(find(json.object(), QStringLiteral("Inner")).value("FlowDirection").toString(), "RightToLeft")
        << "inherited from its parent";
}

TEST_F(XamlDiagnosticViewModelTest, TheArgumentsAreRequiredInOrder)
{
    // Returns the name of the rejected parameter, or an empty string when nothing is thrown, which
    // matches neither expected name.
    auto named = [](const std::function<void()>& make) {
        try {
            make();
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            return e.ParamName();
        }
        return QString();
    };
    // Both are null here, so the answer fixes the order of the checks: the window facade is tested
    // before the clipboard service.
    EXPECT_EQ(named([&] { XamlDiagnosticViewModel(nullptr, nullptr); }), "applicationWindowFacade");
    EXPECT_EQ(named([&] { XamlDiagnosticViewModel(facade, nullptr); }), "clipboardService");
}

TEST_F(XamlDiagnosticViewModelTest, ThePageLoadsCleanly)
{
    const auto model = Make();
    // Dumps first, so that the page is loaded with a long text to show and not with an empty one.
    model->DumpXamlCommand().Execute({});
    EXPECT_EQ(Testing::Diagnostics::ShowPage(QStringLiteral("qrc:/Kestrova/App/Views/Diagnostics/Xaml/XamlDiagnosticView.qml"),
                                             model),
              QStringList());
}

} // namespace xaml_diagnostic_view_model_test
