// A signature field over a kit document: the form manager gives it a "SIGN"
// box, and a click, Space or Enter on the box asks for a signature and shows
// the one picked.
#include "FormsTestSupport.h"

#include "Kv.App/Controls/DocumentViewer/Features/FormManager.h"
#include "Kv.App/Controls/DocumentViewer/Forms/DocumentSignatureBox.h"
#include "Kv.App/Controls/DocumentViewer/Forms/IDocumentFormElement.h"

#include "Kv.Shared.Document/Annotations/IDocumentWidgetSignature.h"

#include <QTest>

namespace document_signature_box_test {

using namespace Kestrova::Controls;
using namespace Kestrova::Controls::FormsTesting;
using Kestrova::Controls::DocumentViewerFeatures::FormManager;
using Kestrova::Shared::Types::Async::SharedTask;

// A page with a text field "name", the signature field "sign" (150 x 60) and
// the signature field "blank" without a height.
std::string SignaturePdf()
{
    return kit_test::pdf_of_objects({
        "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R 5 0 R 6 0 R] "
        "/DR << /Font << /Helv 7 0 R >> >> /DA (/Helv 0 Tf 0 g) >> >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R 5 0 R 6 0 R] >>",
        "<< /Type /Annot /Subtype /Widget /P 3 0 R /FT /Tx /T (name) /Rect [72 700 300 724] /DA (/Helv 12 Tf 0 g) >>",
        "<< /Type /Annot /Subtype /Widget /P 3 0 R /FT /Sig /T (sign) /Rect [300 600 450 660] "
        "/MK << /BG [1 1 0.8] /BC [0 0 1] >> >>",
        "<< /Type /Annot /Subtype /Widget /P 3 0 R /FT /Sig /T (blank) /Rect [100 100 200 100] >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    });
}

class DocumentSignatureBoxTest : public FormViewerFixture
{
protected:
    // Counts the times it was asked and answers the next picture.
    DocumentSignatureBox::SignatureChooser Chooser()
    {
        return [this]() -> SharedTask<QQuickItem*> {
            ++asked;
            co_return std::exchange(nextPicture, nullptr);
        };
    }
    std::shared_ptr<DocumentSignatureBox> Box(const QString& name)
    {
        return DocumentSignatureBox::Create(engine, Widget<Annots::IDocumentWidgetSignature>(name), Chooser());
    }

    int asked = 0;
    QQuickItem* nextPicture = nullptr;
};

// Signature fields once had no record, so the page got no box for them.
TEST_F(DocumentSignatureBoxTest, TheFormsOfAPageIncludeASignBoxForEachSignatureField)
{
    ASSERT_NO_FATAL_FAILURE(OpenForm(SignaturePdf()));
    ASSERT_TRUE(Widget<Annots::IDocumentWidgetSignature>(QStringLiteral("sign")));
    auto manager = std::make_shared<FormManager>(
        [this](QQmlEngine& e, std::shared_ptr<Annots::IDocumentWidgetSignature> data) {
            return DocumentSignatureBox::Create(e, std::move(data), Chooser());
        },
        dispatcher, services.Display);
    manager->AttachViewer(viewer.get());
    viewer->WidgetTapped.Raise(viewer->GetPage(1), Widget<Annots::IDocumentWidget>(QStringLiteral("sign")));
    QuickWindow::ProcessEvents();
    const auto found = manager->PagesWithShownForms().find(1);
    ASSERT_NE(found, manager->PagesWithShownForms().end());
    std::vector<QQuickItem*> boxes;
    for (const auto& control : found->second.FormElements)
        if (control->Element()->objectName() == QStringLiteral("DocumentSignatureBox"))
            boxes.push_back(control->Element());
    ASSERT_EQ(boxes.size(), 1u);
    QQuickItem& sign = *boxes[0];
    EXPECT_EQ(sign.property("text").toString(), QStringLiteral("SIGN"));
    EXPECT_EQ(sign.property("fieldName").toString(), QStringLiteral("sign"));
    EXPECT_DOUBLE_EQ(sign.width(), 150);
    EXPECT_DOUBLE_EQ(sign.height(), 60);
    EXPECT_EQ(sign.property("font").value<QFont>().pixelSize(), 24);
    // Without a size: a plain button, still named after its field.
    const auto blank = Widget<Annots::IDocumentWidgetSignature>(QStringLiteral("blank"));
    ASSERT_TRUE(blank);
    {
        const auto plain = DocumentSignatureBox::Create(engine, blank, Chooser());
        EXPECT_EQ(plain->Element()->property("text").toString(), QString());
        EXPECT_EQ(plain->Element()->property("fieldName").toString(), QStringLiteral("blank"));
    }
    Shot(QStringLiteral("form-signature-box.png"));
    manager->DetachViewer();
}

TEST_F(DocumentSignatureBoxTest, AClickSpaceOrEnterAsksForASignatureAndThePickFillsTheBox)
{
    ASSERT_NO_FATAL_FAILURE(OpenForm(SignaturePdf()));
    const auto box = Box(QStringLiteral("sign"));
    ASSERT_TRUE(box && box->Element());
    QQuickItem& button = *box->Element();
    button.setParentItem(window.Root());
    QuickWindow::ProcessEvents();

    // Closed without a choice: the box stays as it was.
    const QPoint centre = button.mapToScene(QPointF(button.width() / 2, button.height() / 2)).toPoint();
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, centre);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return asked == 1; }, 5000));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(button.property("text").toString(), QStringLiteral("SIGN"));

    button.forceActiveFocus();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return button.hasActiveFocus(); }, 5000));
    QTest::keyClick(window.Window.get(), Qt::Key_Space);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return asked == 2; }, 5000));

    QPointer<QQuickItem> picture = new QQuickItem;
    nextPicture = picture;
    QTest::keyClick(window.Window.get(), Qt::Key_Return);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return asked == 3; }, 5000));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return picture && picture->parentItem() == &button; }, 5000));
    EXPECT_EQ(button.property("text").toString(), QString());
    EXPECT_EQ(picture->size(), button.size());
    QTest::keyClick(window.Window.get(), Qt::Key_Enter);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return asked == 4; }, 5000));
    // Nothing is written to the document.
    EXPECT_FALSE(context->DataEditor().CanUndo());
    button.setParentItem(nullptr);
}

} // namespace document_signature_box_test
