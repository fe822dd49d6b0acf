// The question before saving a document that holds redaction previews, in
// the whole application: Ctrl+S asks, no answer keeps the file as it was,
// saving without applying writes it.
#include "Views/Workspace/WholeAppRoad.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"
#include "Kv.Shared.Document/Data/DataRedactionPreview.h"

#include <QCryptographicHash>

namespace Kestrova::App::whole_app_road {
namespace redaction_save_road_test {

namespace {

// SHA-256 of the file's whole content, so a save shows up as a change of bytes and not of time
// stamps. A file that cannot be opened gives an empty array, while an empty but readable file
// still gives a 32-byte digest.
QByteArray Digest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class RedactionSaveRoad : public WholeAppRoad
{
};

TEST_F(RedactionSaveRoad, ASaveOfADocumentWithPreviewsAsksFirst)
{
    // A fatal assertion inside the helper returns from the helper alone; this wrapper makes it end
    // the test too.
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    const auto& doc = Workspace().ActiveContextDoc();
    ASSERT_TRUE(doc && doc->Document());
    auto preview = Shared::Document::Data::DataRedactionPreview::CreateNew(
        doc->Document()->GetPage(1), Shared::Types::Geometry::Rectangle2D(100, 600, 300, 650),
        Shared::Types::Numerics::UFloat(1.0f), Shared::Types::Color::ColorComponents(0xFFFF0000u),
        Shared::Types::Color::ColorComponents(0x40FF0000u), {}, Shared::Types::Geometry::Enumerations::BorderStyle::None);
    ASSERT_EQ(doc->DataEditor().AddElements({std::static_pointer_cast<Shared::Document::Data::DataPageElementBase>(preview)}).size(), 1);
    QuickWindow::ProcessEvents();
    // Taken after the preview was added and before the first Ctrl+S, so both answers below are
    // measured against the same untouched file.
    const QByteArray before = Digest(DocumentPath());

    // Closed without an answer: nothing is written.
    QTest::keyClick(app->MainWindow(), Qt::Key_S, Qt::ControlModifier);
    QQuickItem* headline = nullptr;
    // The lambda stores the item it finds, so the headline can be read below without a second
    // search.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (headline = Shown(Content(), QStringLiteral("Headline"))) != nullptr; }, 10000));
    EXPECT_EQ(headline->property("text").toString(), QStringLiteral("You have 1 redactions not yet applied"));
    app->MainWindowScope()->Resolve<Services::Modal::IModalService>()->Close();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("Headline")) == nullptr; }, 10000));
    // The condition cannot come true, so this is a plain wait of 500 ms that gives a late write
    // time to reach the file before it is compared.
    QuickWindow::WaitUntil([] { return false; }, 500);
    EXPECT_EQ(Digest(DocumentPath()), before);

    // Saved as it is: the file is written, the preview kept.
    QTest::keyClick(app->MainWindow(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("SaveOnlyButton")) != nullptr; }, 10000));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("ModalViewContainer")) != nullptr; }, 1000));
    Click(Shown(Content(), QStringLiteral("SaveOnlyButton")));
    // Writing goes on after the click returns, so the digest is polled for up to 15 seconds.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Digest(DocumentPath()) != before; }, 15000)) << "saved";
}

} // namespace

} // namespace redaction_save_road_test
} // namespace Kestrova::App::whole_app_road
