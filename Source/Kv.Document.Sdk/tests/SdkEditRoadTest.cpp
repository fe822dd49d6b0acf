// The road of an edit on a real file: an ink record added through the data
// editor over a document from the file service becomes an annotation, undo
// takes it off, redo puts it back, and the saved file shows it.
#include "SdkAnnotationFixtures.h"

#include "Kv.Document.Sdk/SdkServices/SdkFileService.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/DataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditorDelegate.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include <QFile>
#include <QImage>
#include <QProcess>

namespace sdk_edit_road_test {

namespace {

using namespace SdkTest;
namespace Doc = Kestrova::Shared::Document;
namespace ContextDoc = Kestrova::Shared::Canvas::Model::Data::ContextDoc;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Shared::Types::Geometry::PathGeometry2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;

// The editor is constructed with a settings object, so this stub supplies the one value the test
// fixes, a constant author name.
class Settings final : public Kestrova::Shared::Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    QString CurrentAuthor() const override { return QStringLiteral("Ada"); }
};

// Stands in for the editor's host. It hands the document out through GetPdf, ignores the repaint,
// structure and data notifications, and counts failed commands so that the test can demand none.
class Delegate final : public ContextDoc::IDataEditorDelegate
{
public:
    explicit Delegate(std::shared_ptr<Doc::IDocument> document) : document(std::move(document)) {}
    std::shared_ptr<Doc::IDocument> GetPdf() override { return document; }
    void InvalidatePageAppearance(const QList<std::uint32_t>&) override {}
    void InvalidateDocStructure(const Doc::StructureChangedArgs&) override {}
    void DocumentDataChanged(bool) override {}
    void DataEditorCommandFailed() override { ++failures; }
    // A shared reference, so this object also keeps the document alive; the test resets it before
    // the saved file is opened again.
    std::shared_ptr<Doc::IDocument> document;
    int failures = 0;
};

class SdkEditRoad : public SdkAnnotationTest
{
};

TEST_F(SdkEditRoad, InkAddedThroughTheDataEditorIsUndoneRedoneAndSaved)
{
    const auto corpus = kit_test::corpus_dir();
    const auto source = corpus / "basic" / "pdfium__hello_world_2_pages.pdf";
    // An empty corpus path would leave the source relative to the working directory, so it is
    // tested as well as the file itself.
    if (corpus.empty() || !std::filesystem::exists(source))
        GTEST_SKIP() << "no corpus";
    Kestrova::Shared::Diagnostics::UIThreadRegistry::Register();
    const QString path = PathOf("road.pdf");
    // The save at the end writes to this path, so the test works on a copy and the corpus file
    // stays as it was.
    ASSERT_TRUE(QFile::copy(QString::fromStdString(source.string()), path));
    // QFile::copy carries the permissions of the source over. A read-only corpus file would give a
    // read-only copy, and saving needs to write to it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    Kestrova::Services::Sdk::SdkFileService service;
    auto document = Wait(service.Open(FileAt(path), false));
    ASSERT_TRUE(document);
    document->Initialize();
    Settings settings;
    Delegate delegate(document);
    // The delegate and the settings are declared before the editor and are therefore destroyed
    // after it.
    ContextDoc::DataEditor editor(delegate, false, settings);

    const auto page = document->GetPage(1);
    const Rectangle2D bounds(100, 100, 200, 200);
    auto ink = std::make_shared<Doc::Data::DataPath>();
    ink->SetPage(page);
    ink->SetIndex(-1);
    ink->SetBounds(bounds);
    ink->SetInkPaths(std::make_shared<PathGeometry2D>(QStringLiteral("M 100 100 L 200 200")));
    ink->SetStrokeColor(ColorComponents(0, 0, 255, 255));
    // The appearance is a filled square over the whole bounds, 100 to 200 both ways, not the thin
    // diagonal of the ink path. The pixel check below can then sample the middle without depending
    // on a stroke width.
    auto box = std::make_shared<Doc::Geometry::Elements::Path2D>();
    box->SetData(std::make_shared<PathGeometry2D>(QStringLiteral("M 100 100 L 200 100 L 200 200 L 100 200 Z")));
    box->SetFill(ColorComponents(0, 0, 255, 255));
    ink->SetAppearance(std::make_shared<Doc::Data::DataAppearance>(bounds, box));

    const auto added = editor.AddElements({ink});
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(page->GetAllAnnotations().size(), 1);
    EXPECT_TRUE(editor.IsModified());
    editor.Undo();
    EXPECT_EQ(page->GetAllAnnotations().size(), 0);
    editor.Redo();
    // An assertion that stops the test, because the saved file is only worth checking if the redo
    // left the one annotation in place.
    ASSERT_EQ(page->GetAllAnnotations().size(), 1);
    // Read after the redo, so the count covers the add, the undo and the redo together.
    EXPECT_EQ(delegate.failures, 0);

    Wait(document->Save(Doc::SaveOptions::None, false, {}));
    // The document is saved, then disposed, and the delegate's reference is dropped before the
    // file is checked and opened a second time.
    document->Dispose();
    delegate.document.reset();
    ExpectQpdfClean(path);
    auto reopened = OpenFile(path, true);
    ASSERT_TRUE(reopened);
    const auto again = reopened->GetPage(1)->GetAllAnnotations();
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(again.at(0)->Type(), Doc::Annotations::AnnotationType::Path);
    reopened->Dispose();

    // The shell returns non-zero when the tool is not found. The checks above have run by then;
    // the drawing is the part that is skipped.
    if (QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("command -v mutool >/dev/null")}) != 0)
        GTEST_SKIP() << "mutool missing";
    const QString png = PathOf("road.png");
    // At 72 dots per inch one point of the page becomes one pixel, so page coordinates can be used
    // on the image without scaling.
    ASSERT_EQ(QProcess::execute(QStringLiteral("mutool"),
                                {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-r"), QStringLiteral("72"),
                                 QStringLiteral("-o"), png, path, QStringLiteral("1")}),
              0);
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    // Page y counts from the bottom and image rows from the top, hence the subtraction. The point
    // (150, 150) is the centre of the box; on an image 200 pixels high it would be row 50.
    const QRgb inside = image.pixel(150, image.height() - 150);
    EXPECT_GT(qBlue(inside), 150);
    EXPECT_LT(qRed(inside), 100);
}

} // namespace

} // namespace sdk_edit_road_test
