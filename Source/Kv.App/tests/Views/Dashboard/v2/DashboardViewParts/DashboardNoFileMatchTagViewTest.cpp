/*
 * Tests the panel for a tag without files on its own in an offscreen window, over two small view
 * models defined here. A test sets the filter's type, the change reaches the QML through a
 * ViewModelBridge, and the panel for that type becomes visible. Clicks are real mouse events on
 * the buttons, which run the bound commands, and these count their runs. Events have to be
 * processed between a change and its check. Any QML warning raised on the way fails the test in
 * TearDown.
 */
#include "Kv.App/Views/BoundFace.h"
#include "Kv.App/Views/Dashboard/v2/Tags/TagType.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Foundation/RelayCommand.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/QuickWindow.h"

#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace dashboard_no_file_match_tag_view_test {

using namespace Kestrova;
using Kestrova::Testing::QuickWindow;
using Shared::Foundation::RelayCommand;
using Shared::Foundation::Qml::BindingTable;
using Shared::Foundation::Qml::ViewModelBridge;
using Views::Dashboard::v2::Tags::TagType;

// The home screen's eight commands the panel uses, each counting its runs.
class Commands final : public Shared::Foundation::NotifyBase2
{
public:
    // Keyed by the command's bound name. A command that hasn't run has no entry, and ++ starts a
    // missing one from 0, so comparing whole maps also reveals a run of the wrong command.
    QMap<QString, int> Runs;
    RelayCommand<> UploadNShareCloudFileCommand{[this] { ++Runs["UploadNShareCloudFileCommand"]; }};
    RelayCommand<> UploadCloudFileCommand{[this] { ++Runs["UploadCloudFileCommand"]; }};
    RelayCommand<> CreateAccountCommand{[this] { ++Runs["CreateAccountCommand"]; }};
    RelayCommand<> LoginCommand{[this] { ++Runs["LoginCommand"]; }};
    RelayCommand<> OpenLocalFileCommand{[this] { ++Runs["OpenLocalFileCommand"]; }};
    RelayCommand<> NewBlankDocumentCommand{[this] { ++Runs["NewBlankDocumentCommand"]; }};

    // The strings are the names by which the QML finds the commands, so one missing here can't be
    // reached from the panel. The table holds member pointers, not objects, and so one static copy
    // serves every instance.
    static const BindingTable<Commands>& Bindings()
    {
        static const auto table = BindingTable<Commands>()
                                      .Command("UploadNShareCloudFileCommand", &Commands::UploadNShareCloudFileCommand)
                                      .Command("UploadCloudFileCommand", &Commands::UploadCloudFileCommand)
                                      .Command("CreateAccountCommand", &Commands::CreateAccountCommand)
                                      .Command("LoginCommand", &Commands::LoginCommand)
                                      .Command("OpenLocalFileCommand", &Commands::OpenLocalFileCommand)
                                      .Command("NewBlankDocumentCommand", &Commands::NewBlankDocumentCommand);
        return table;
    }
};

// The filter tag as the panel reads it.
class Filter final : public Shared::Foundation::NotifyBase2
{
public:
    TagType Type() const { return _type; }
    // The name announced here has to match the property name in Bindings, or the QML wouldn't read
    // the type again after a change.
    void SetType(TagType type) { SetValue(_type, type, "Type"); }
    static const BindingTable<Filter>& Bindings()
    {
        static const auto table = BindingTable<Filter>().Property("Type", &Filter::Type);
        return table;
    }

private:
    TagType _type = TagType::All;
};

// Searches depth first, testing a child before its own children, and never tests the starting item
// itself. Hidden items are found too, so callers check isVisible separately. Gives null when no
// item has the name.
QQuickItem* Find(QQuickItem* under, const QString& name)
{
    for (auto* child : under->childItems()) {
        if (child->objectName() == name)
            return child;
        if (auto* found = Find(child, name))
            return found;
    }
    return nullptr;
}

// Object names in the QML. Their order is also the order in which Shown lists them.
const QStringList Panels{"DevicePanel", "CloudPanel", "SharedByMePanel", "SharedWithMePanel"};

class DashboardNoFileMatchTagViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Connected before the view is created, so that warnings raised while its QML loads are
        // collected too.
        QObject::connect(&window.Engine, &QQmlEngine::warnings, [this](const QList<QQmlError>& errors) {
            for (const auto& e : errors)
                warnings << e.toString();
        });
        view = Views::CreatePlacedFace(
            window.Engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Dashboard/v2/DashboardViewParts/DashboardNoFileMatchTagView.qml")),
            QStringLiteral("viewModel"), new ViewModelBridge(commands), window.Root(), QStringLiteral("no-match panel"));
        // No layout sizes the view in this window, so it gets the window's size by hand.
        view->setSize({640, 360});
        // Wrapped explicitly as a QObject pointer, the type under which QML can take the bridge as
        // an object.
        view->setProperty("tagFilter", QVariant::fromValue<QObject*>(new ViewModelBridge(filter, view)));
    }
    void TearDown() override { EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString(); }

    // isVisible also takes the parents into account, so a panel inside a hidden item isn't listed.
    // A panel that isn't found is left out without an error.
    QStringList Shown() const
    {
        QStringList shown;
        for (const QString& name : Panels)
            if (auto* panel = Find(view, name); panel && panel->isVisible())
                shown << name;
        return shown;
    }
    // A failed ASSERT leaves only this helper, not the test that called it. The test then stops at
    // its own wait for a run.
    void Click(const char* name)
    {
        auto* button = Find(view, QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isVisible()) << name;
        // Drawing a frame first brings the layout up to date, so the centre computed next is where
        // the button really is.
        window.Window->grabWindow();
        const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, centre.toPoint());
    }

    QuickWindow window{640, 360};
    std::shared_ptr<Commands> commands = std::make_shared<Commands>();
    std::shared_ptr<Filter> filter = std::make_shared<Filter>();
    QQuickItem* view = nullptr;
    QStringList warnings;
};

TEST_F(DashboardNoFileMatchTagViewTest, EachBuiltInKindShowsItsPanelOnlyAndAllOrCustomShowNone)
{
    // All rows run on the same view one after another. Device comes again at the end, after two
    // types without a panel, to show that a panel returns once all were hidden.
    const struct
    {
        TagType Type;
        QStringList Shown;
    } cases[] = {
        {TagType::Device, {"DevicePanel"}},
        {TagType::Cloud, {"CloudPanel"}},
        {TagType::SharedByMe, {"SharedByMePanel"}},
        {TagType::SharedWithMe, {"SharedWithMePanel"}},
        {TagType::All, {}},
        {TagType::Custom, {}},
        {TagType::Device, {"DevicePanel"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        filter->SetType(c.Type);
        QuickWindow::ProcessEvents();
        EXPECT_EQ(Shown(), c.Shown);
    }
}

TEST_F(DashboardNoFileMatchTagViewTest, EachButtonRunsItsCommandOnce)
{
    // Eight buttons share six commands: both uploads occur in two panels, so each button is listed
    // with the panel that must be showing before it can be clicked.
    const struct
    {
        TagType Panel;
        const char* Button;
        const char* Command;
    } cases[] = {
        {TagType::SharedByMe, "SharedByMeUploadNShareButton", "UploadNShareCloudFileCommand"},
        {TagType::Cloud, "CloudUploadButton", "UploadCloudFileCommand"},
        {TagType::SharedWithMe, "SharedWithMeUploadNShareButton", "UploadNShareCloudFileCommand"},
        {TagType::SharedWithMe, "SharedWithMeUploadButton", "UploadCloudFileCommand"},
        {TagType::Cloud, "CreateAccountButton", "CreateAccountCommand"},
        {TagType::Cloud, "LoginButton", "LoginCommand"},
        {TagType::Device, "OpenLocalFileButton", "OpenLocalFileCommand"},
        {TagType::Device, "NewBlankDocumentButton", "NewBlankDocumentCommand"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Button);
        filter->SetType(c.Panel);
        QuickWindow::ProcessEvents();
        // The counts run on through the rows, so each click is measured against this copy.
        // UploadCloudFileCommand, for example, stands at 1 before the fourth row and has to reach
        // 2.
        const QMap<QString, int> before = commands->Runs;
        Click(c.Button);
        // Waits for any change, not for the expected one, so a wrong command fails at the
        // comparison below instead of running into the timeout.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return commands->Runs != before; }, 15000));
        QMap<QString, int> expected = before;
        ++expected[QString::fromLatin1(c.Command)];
        EXPECT_EQ(commands->Runs, expected);
    }
}

TEST_F(DashboardNoFileMatchTagViewTest, TheCloudPanelAsSeen)
{
    filter->SetType(TagType::Cloud);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        window.Window->grabWindow();
        return Shown() == QStringList{"CloudPanel"};
    }, 15000));
    const QImage shot = window.Window->grabWindow();
    ASSERT_FALSE(shot.isNull());
    // The folder is deleted with this object at the end of the test, so the picture has to be
    // handed to KeepArtifact before that.
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString drawn = scratch.filePath(QStringLiteral("dashboard-empty-tag.png"));
    ASSERT_TRUE(shot.save(drawn));
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(drawn, QStringLiteral(KV_TEST_ARTIFACTS), QStringLiteral("dashboard-empty-tag.png")));
}

} // namespace dashboard_no_file_match_tag_view_test
