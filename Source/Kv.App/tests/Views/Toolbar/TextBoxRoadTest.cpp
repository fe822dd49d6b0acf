// The whole application over a PDF, met as a user does with the text tool
// left unlocked: a box dragged out or tapped on the page stays open while
// the tool goes back to Pan, takes the typing, and a click elsewhere (or
// Escape) puts the text on the page; Ctrl+S writes it into the file.
#include "ToolbarRoadFixture.h"

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/FreeTextInput.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeText.h"
#include "KvTesting/Artifacts.h"

#include <QProcess>

namespace Kestrova::App {
namespace text_box_road_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Shared::Canvas::Tools::Model::KvPdfToolType;

class TextBoxRoad : public whole_app_road::ToolbarWholeAppRoad
{
protected:
    void SetUp() override
    {
        ToolbarWholeAppRoad::SetUp();
        Write(DocumentPath(), kit_test::text_pdf(2));
    }

    std::shared_ptr<Shared::Document::Markup::IDocumentFreeText> FirstFreeText() const
    {
        auto doc = Workspace().ActiveContextDoc();
        if (!doc || !doc->Document())
            return nullptr;
        for (const auto& annotation : doc->Document()->GetPage(1)->GetAllAnnotations()) {
            if (auto text = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentFreeText>(annotation))
                return text;
        }
        return nullptr;
    }
    // The open text box on the page: the one editor with a placeholder and
    // an outline.
    QQuickItem* OpenBox() const
    {
        QQuickItem* found = nullptr;
        std::function<void(QQuickItem*)> find = [&](QQuickItem* item) {
            if (!found && item->isVisible() && item->property("placeholderText").isValid()
                && item->property("outlineBorder").isValid())
                found = item;
            for (auto* child : item->childItems())
                find(child);
        };
        find(Content());
        return found;
    }
    Shared::Canvas::Model::UI::State::EditMode ActiveMode() const
    {
        return app->MainWindowScope()->Resolve<AppData::UI::AppModelUI>()->ActiveEditMode();
    }
    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QString Run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(30000))
            return {};
        return QString::fromUtf8(process.readAllStandardOutput()) + QString::fromUtf8(process.readAllStandardError());
    }

    // The text tool from the toolbar, as it comes: not kept selected.
    void PickTheTextTool()
    {
        ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
        ASSERT_TRUE(WaitForFirstRender());
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Strip() != nullptr && Slot(KvPdfToolType::TextInsert); }, 10000))
            << "the text tool is a favourite";
        ASSERT_NO_FATAL_FAILURE(Click(Slot(KvPdfToolType::TextInsert)));
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [this] { return CurrentTool() && CurrentTool()->Type() == KvPdfToolType::TextInsert; }, 5000));
        ASSERT_FALSE(CurrentTool()->IsToolLocked());
    }

    // With the box open: the tool goes back to Pan and the box stays; the
    // typing goes in, a click elsewhere puts it on the page and Ctrl+S
    // into the file.
    void TypeClickElsewhereAndSave(const QString& artifact, bool escape = false)
    {
        using Shared::Canvas::Model::UI::State::EditMode;
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return ActiveMode() == EditMode::TextAnnotationOnPage && OpenBox(); }, 5000))
            << "the text box opens";
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return CurrentTool()->Type() == KvPdfToolType::Pan; }, 5000))
            << "the unlocked tool goes back to Pan";
        QuickWindow::ProcessEvents();
        auto* box = OpenBox();
        ASSERT_TRUE(box) << "the box stays open after the tool went";
        EXPECT_EQ(ActiveMode(), EditMode::TextAnnotationOnPage);
        if (!box->hasActiveFocus()) {
            ASSERT_NO_FATAL_FAILURE(Click(box));
        }
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return box->hasActiveFocus(); }, 3000));
        Type(QStringLiteral("Typed in a new box"));
        Shot(artifact + QStringLiteral(".png"));
        ASSERT_EQ(FirstFreeText(), nullptr) << "nothing is placed while typing";

        // A click elsewhere on the page (or Escape) ends the editing.
        if (escape)
            QTest::keyClick(app->MainWindow(), Qt::Key_Escape);
        else
            QTest::mouseClick(app->MainWindow(), Qt::LeftButton, Qt::NoModifier, WindowAt(450, 150).toPoint());
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return FirstFreeText() != nullptr; }, 10000))
            << "the typed text becomes a text box";
        EXPECT_EQ(FirstFreeText()->Contents(), QStringLiteral("Typed in a new box"));
        EXPECT_EQ(OpenBox(), nullptr);
        EXPECT_EQ(ActiveMode(), EditMode::None);

        // Ctrl+S at once: the save waits for the box still being added.
        const QByteArray before = Bytes(DocumentPath());
        QTest::keyClick(app->MainWindow(), Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Bytes(DocumentPath()) != before; }, 10000)) << "Ctrl+S";
        QuickWindow::WaitUntil([] { return false; }, 300);
        EXPECT_TRUE(Kestrova::Testing::KeepArtifact(DocumentPath(), QString::fromLatin1(KV_TEST_ARTIFACTS),
                                                    artifact + QStringLiteral(".pdf")));
        const QString objects = Run(QStringLiteral("mutool"), {QStringLiteral("show"), DocumentPath(), QStringLiteral("grep")});
        QStringList freeTexts;
        for (const auto& line : objects.split(u'\n')) {
            if (line.contains(QLatin1String("/Subtype/FreeText")))
                freeTexts.append(line);
        }
        ASSERT_EQ(freeTexts.size(), 1) << objects.left(2000).toStdString();
        EXPECT_TRUE(freeTexts[0].contains(QLatin1String("/Contents(Typed in a new box)"))) << freeTexts[0].toStdString();
        EXPECT_EQ(CurrentTool()->Type(), KvPdfToolType::Pan);
    }
};

TEST_F(TextBoxRoad, ABoxDraggedOutWithTheUnlockedTextToolTakesTheTypingIntoTheFile)
{
    ASSERT_NO_FATAL_FAILURE(PickTheTextTool());
    Drag(WindowAt(150, 500), WindowAt(320, 460));
    ASSERT_NO_FATAL_FAILURE(TypeClickElsewhereAndSave(QStringLiteral("text-box-dragged")));
}

TEST_F(TextBoxRoad, EscapeKeepsWhatWasTypedInANewBox)
{
    ASSERT_NO_FATAL_FAILURE(PickTheTextTool());
    Drag(WindowAt(150, 500), WindowAt(320, 460));
    ASSERT_NO_FATAL_FAILURE(TypeClickElsewhereAndSave(QStringLiteral("text-box-escaped"), true));
}

TEST_F(TextBoxRoad, ATapWithTheUnlockedTextToolOpensABoxThatTakesTheTypingIntoTheFile)
{
    ASSERT_NO_FATAL_FAILURE(PickTheTextTool());
    QTest::mouseClick(app->MainWindow(), Qt::LeftButton, Qt::NoModifier, WindowAt(150, 500).toPoint());
    ASSERT_NO_FATAL_FAILURE(TypeClickElsewhereAndSave(QStringLiteral("text-box-tapped")));
    // A tapped box has the default width for its font size, without the
    // editor's padding.
    const auto placed = FirstFreeText();
    ASSERT_TRUE(placed);
    const double size = placed->FontSize().Value();
    EXPECT_NEAR(placed->Bounds().Width(),
                Controls::FreeTextInput::GetDefaultWidth(size) - Controls::FreeTextInput::HorizontalPadding, 1.0)
        << "font size " << size;
}

} // namespace
} // namespace text_box_road_test
} // namespace Kestrova::App
