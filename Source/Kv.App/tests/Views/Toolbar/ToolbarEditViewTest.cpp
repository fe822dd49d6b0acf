// The tool style panel on screen over a real panel view model for a
// rectangle tool: the header, the number, and the lock switch writing the
// tool's lock.
#include "Views/Toolbar/ToolbarTestFixture.h"

#include "Kv.App/Views/Toolbar/ToolbarEditView.h"

#include "KvTesting/QuickWindow.h"

#include <QDir>
#include <QImage>
#include <QMetaObject>

namespace Kestrova::Views::Toolbar::Testing {
namespace toolbar_edit_view_test {

QString ToolbarEditArtifact(const QString& name)
{
#ifdef KV_TEST_ARTIFACTS
    QDir().mkpath(QStringLiteral(KV_TEST_ARTIFACTS));
    return QDir(QStringLiteral(KV_TEST_ARTIFACTS)).filePath(name);
#else
    return QDir(QString::fromStdString(::testing::TempDir())).filePath(name);
#endif
}

class ToolbarEditViewTest : public ToolbarFixture
{
protected:
    QQuickItem* Find(const char* name) const { return view->Item()->findChild<QQuickItem*>(QString::fromLatin1(name)); }
    void TearDown() override
    {
        view.reset();
        ToolbarFixture::TearDown();
    }

    Kestrova::Testing::QuickWindow window{360, 260};
    std::unique_ptr<ToolbarEditView> view;
};

TEST_F(ToolbarEditViewTest, ShowsTheRectangleToolAndFlipsItsLock)
{
    auto rectangle = Favourite(KvPdfToolType::ShapeRectangle);
    ASSERT_TRUE(rectangle);
    rectangle->SetDisplayNumber(QStringLiteral("3"));
    rectangle->SetIsToolLocked(false);
    edit = MakeEdit();
    ui->SetCurrentTool(rectangle);
    DrainToolbarEvents();

    view = std::make_unique<ToolbarEditView>(window.Engine, window.Root());
    // Without a view model nothing is bound.
    EXPECT_EQ(Find("title")->property("text").toString(), QString());
    view->SetViewModel(edit);
    view->Item()->setSize({360, 260});
    window.ProcessEvents();

    EXPECT_EQ(Find("title")->property("text").toString(), edit->Title());
    EXPECT_FALSE(edit->Title().isEmpty());
    EXPECT_TRUE(Find("numberBorder")->isVisible());
    EXPECT_TRUE(Find("numberGrid")->isVisible());
    EXPECT_EQ(Find("number")->property("text").toString(), QStringLiteral("3"));
    EXPECT_EQ(Find("toolIcon")->property("tool").toInt(), static_cast<int>(KvPdfToolType::ShapeRectangle));

    auto* lock = Find("lockSwitch");
    EXPECT_FALSE(lock->property("checked").toBool());
    QMetaObject::invokeMethod(lock, "toggle");
    QMetaObject::invokeMethod(lock, "toggled");
    window.ProcessEvents();
    EXPECT_TRUE(rectangle->IsToolLocked());
    // The tool's own change reaches the switch.
    rectangle->SetIsToolLocked(false);
    window.ProcessEvents();
    EXPECT_FALSE(lock->property("checked").toBool());
    rectangle->SetIsToolLocked(true);
    window.ProcessEvents();
    EXPECT_TRUE(lock->property("checked").toBool());

    // No number: its grid goes, the border stays with the kind.
    rectangle->SetDisplayNumber(std::nullopt);
    window.ProcessEvents();
    EXPECT_FALSE(Find("numberGrid")->isVisible());

    rectangle->SetDisplayNumber(QStringLiteral("3"));
    window.ProcessEvents();
    const QImage shot = window.Window->grabWindow();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(ToolbarEditArtifact(QStringLiteral("toolbar-edit-panel.png"))));
}

} // namespace toolbar_edit_view_test
} // namespace Kestrova::Views::Toolbar::Testing
