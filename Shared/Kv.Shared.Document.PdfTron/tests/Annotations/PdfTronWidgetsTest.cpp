// Form field widgets: what each wrapper reads, and values written through
// the field calls, checked in the saved file and its rendering.
#include "../PdfTronTestSupport.h"

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronWidgets.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "Kv.Shared.Document/Elements/ElementChangeArgs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>

namespace pdf_tron_widgets_test {

namespace {

using namespace PdfTronTest;
using Kestrova::Shared::Document::Annotations::IDocumentWidgetCheckbox;
using Kestrova::Shared::Document::Annotations::IDocumentWidgetComboBox;
using Kestrova::Shared::Document::Annotations::IDocumentWidgetRadioButton;
using Kestrova::Shared::Document::Annotations::IDocumentWidgetSignature;
using Kestrova::Shared::Document::Annotations::IDocumentWidgetTextBox;
using Kestrova::Shared::Document::PdfTron::PdfTronPage;
using Kestrova::Shared::Document::PdfTron::PdfTronWidgetBase;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Shared::Types::Geometry::Enumerations::CharacterAlignment;

// Objects: 4 text, 5 combo box, 6 check box, 7 radio group with kids 8
// (on state A) and 9 (B, selected), 10 signature.
std::string FormPdf(int rotate)
{
    // The on state fills its 20 by 20 box with blue and the off state draws nothing. Check box and
    // radio buttons share the two streams, as objects 11 and 12.
    const std::string on = kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 20 20]", "0 0 1 rg 0 0 20 20 re f");
    const std::string off = kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 20 20]", "");
    // The order of this list fixes the object numbers that the references, and the calls to
    // SavedObject, rely on. A new object belongs at the end, or all of them have to be renumbered.
    return kit_test::pdf_of_objects({
        "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R 5 0 R 6 0 R 7 0 R 10 0 R] "
        "/DR << /Font << /Helv 13 0 R >> >> /DA (/Helv 0 Tf 0 g) >> >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Rotate " + std::to_string(rotate) +
            " /Annots [4 0 R 5 0 R 6 0 R 8 0 R 9 0 R 10 0 R] >>",
        "<< /Type /Annot /Subtype /Widget /P 3 0 R /FT /Tx /T (name) /Rect [50 700 250 730] "
        "/DA (/Helv 0 Tf 0 0 1 rg 2 w 1.7 Tc) /Ff 4194304 /V (old) /Q 1 /MaxLen 20 >>",
        "<< /Type /Annot /Subtype /Widget /P 3 0 R /FT /Ch /Ff 131072 /T (choice) /Rect [50 600 250 625] "
        "/DA (/Helv 0 Tf 0 g) /Opt [(One) [(b) (Two)]] /V (One) >>",
        "<< /Type /Annot /Subtype /Widget /P 3 0 R /FT /Btn /T (agree) /Rect [50 500 70 520] /V /Off /AS /Off "
        "/AP << /N << /Yes 11 0 R /Off 12 0 R >> >> >>",
        "<< /FT /Btn /Ff 49152 /T (pick) /Kids [8 0 R 9 0 R] /V /B >>",
        "<< /Type /Annot /Subtype /Widget /P 3 0 R /Parent 7 0 R /Rect [50 400 70 420] /AS /Off "
        "/AP << /N << /A 11 0 R /Off 12 0 R >> >> >>",
        "<< /Type /Annot /Subtype /Widget /P 3 0 R /Parent 7 0 R /Rect [100 400 120 420] /AS /B "
        "/AP << /N << /B 11 0 R /Off 12 0 R >> >> >>",
        "<< /Type /Annot /Subtype /Widget /P 3 0 R /FT /Sig /T (sign) /Rect [300 400 400 450] >>",
        on,
        off,
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    });
}

// The opened form with its widgets sorted by kind. A pointer stays null when the page has no such
// widget, so tests check it before use. The document is held here too, so that it lives as long as
// the widgets.
struct Form {
    std::shared_ptr<PdfTronDocument> document;
    std::shared_ptr<PdfTronPage> page;
    std::shared_ptr<IDocumentWidgetTextBox> text;
    std::shared_ptr<IDocumentWidgetComboBox> combo;
    std::shared_ptr<IDocumentWidgetCheckbox> check;
    std::vector<std::shared_ptr<IDocumentWidgetRadioButton>> radios;
    std::shared_ptr<IDocumentWidgetSignature> signature;
    int widgets = 0;
};

// Opens the form and sorts the page's annotations by the interface they implement. The rotation,
// in degrees, goes into the page's /Rotate entry.
Form Open(int rotate = 0)
{
    Form form;
    form.document = std::make_shared<PdfTronDocument>(kit::Document::open_bytes(kit_test::to_bytes(FormPdf(rotate))));
    form.page = std::dynamic_pointer_cast<PdfTronPage>(form.document->GetPage(1));
    for (const auto& annotation : form.page->GetAllAnnotations()) {
        // Counted by the common base class, apart from the casts below, so a widget that fits none
        // of the interfaces would still be counted.
        if (std::dynamic_pointer_cast<PdfTronWidgetBase>(annotation))
            ++form.widgets;
        if (auto text = std::dynamic_pointer_cast<IDocumentWidgetTextBox>(annotation))
            form.text = text;
        if (auto combo = std::dynamic_pointer_cast<IDocumentWidgetComboBox>(annotation))
            form.combo = combo;
        if (auto check = std::dynamic_pointer_cast<IDocumentWidgetCheckbox>(annotation))
            form.check = check;
        // Kept in the order the page lists them, so radios[0] is object 8 with state A and
        // radios[1] is object 9 with state B.
        if (auto radio = std::dynamic_pointer_cast<IDocumentWidgetRadioButton>(annotation))
            form.radios.push_back(radio);
        if (auto signature = std::dynamic_pointer_cast<IDocumentWidgetSignature>(annotation))
            form.signature = signature;
    }
    return form;
}

// qpdf's reading of an object of the saved file (numbers are kept).
QJsonObject SavedObject(PdfTronDocument& document, const QString& path, int number)
{
    // Every call saves the document again, so the result shows its state at that moment, and
    // callers pass a new file name each time.
    document.TronDocument()->save_full(path.toStdString());
    std::string json;
    // When qpdf fails, the empty object makes the callers' comparisons fail, as every value then
    // reads as an empty string.
    if (kit_test::run_qpdf("--json --json-key=qpdf '" + path.toStdString() + "'", &json) != 0)
        return {};
    const QJsonArray qpdf = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object().value("qpdf").toArray();
    // The array holds a header first and the map of objects second, with keys such as "obj:6 0 R".
    // A dictionary object has its entries under "value"; a stream has no such key and would come
    // back empty.
    return qpdf.at(1).toObject().value(QStringLiteral("obj:%1 0 R").arg(number)).toObject().value("value").toObject();
}

TEST(PdfTronWidgetsTest, WrappersReadTheirFields)
{
    const Form form = Open();
    // The two radio buttons count one by one, while their group, object 7, is not on the page and
    // has no widget: text, combo, check, two radios and signature make 6.
    EXPECT_EQ(form.widgets, 6);
    ASSERT_TRUE(form.text && form.combo && form.check);
    ASSERT_EQ(form.radios.size(), 2u);

    EXPECT_EQ(form.text->Name(), "name");
    EXPECT_EQ(form.text->Text(), "old");
    // The field's /DA gives the font size as 0, which in PDF means automatic; a text box reads it
    // as 12.
    EXPECT_DOUBLE_EQ(form.text->FontSize(), 12);
    EXPECT_FALSE(form.text->IsSpellChecked());
    EXPECT_FALSE(form.text->IsReadonly());
    EXPECT_EQ(form.text->TextAlignment(), CharacterAlignment::Center);
    EXPECT_EQ(form.text->MaxLength(), 20u);
    // The file says 1.7 Tc, and the spacing reads as the whole number 1, cut off and not rounded.
    EXPECT_EQ(form.text->CharacterSpacing(), 1);
    // From "0 0 1 rg" in the /DA string; the stroke thickness of 2 comes from "2 w" in the same
    // string.
    EXPECT_EQ(form.text->Foreground(), ColorComponents(0, 0, 255, 255));
    EXPECT_DOUBLE_EQ(form.text->StrokeThickness(), 2);
    // The field has no /MK entry with a background of its own, so this is the default colour.
    EXPECT_EQ(form.text->Background(), ColorComponents(222, 228, 255, 255));

    // The same automatic size of 0 reads as 10 in a combo box, not as 12.
    EXPECT_DOUBLE_EQ(form.combo->FontSize(), 10);
    // An option can be a plain string or a pair of export value and shown text. For the pair (b)
    // (Two) the list gives the shown text.
    EXPECT_EQ(form.combo->Options(), (QStringList{"One", "Two"}));
    EXPECT_EQ(form.combo->Selected(), (QStringList{"One"}));
    EXPECT_FALSE(form.combo->IsMultiSelect());

    EXPECT_FALSE(form.check->IsChecked());
    // The button has no /T of its own; the name comes from its parent, the group.
    EXPECT_EQ(form.radios[0]->Name(), "pick");
    EXPECT_FALSE(form.radios[0]->IsSelected());
    EXPECT_TRUE(form.radios[1]->IsSelected());

}

// Without a record of its own a signature field had no box in the viewer.
TEST(PdfTronWidgetsTest, ASignatureFieldGetsARecordWithItsNameAndPlace)
{
    const Form form = Open();
    ASSERT_TRUE(form.signature);
    EXPECT_EQ(form.signature->Type(), Kestrova::Shared::Document::Annotations::AnnotationType::WidgetSignature);
    EXPECT_EQ(form.signature->Name(), "sign");
    EXPECT_EQ(form.signature->Background(), ColorComponents(222, 228, 255, 255));
    const auto bounds = form.signature->Bounds();
    // From the /Rect 300 400 400 450: 400 - 300 = 100 wide and 450 - 400 = 50 high.
    EXPECT_DOUBLE_EQ(bounds.Width(), 100);
    EXPECT_DOUBLE_EQ(bounds.Height(), 50);

    // Held to the end of the test because the next lines reach the PDF objects directly and not
    // through a wrapper.
    auto scope = form.document->GetReadLock();
    // The wrapper factory is also called on the raw object. Object 10 stands at place 5, counted
    // from 0, in the page's /Annots.
    EXPECT_TRUE(std::dynamic_pointer_cast<IDocumentWidgetSignature>(
        PdfTronWidgetBase::CreateFrom(form.document->TronDocument()->object(10), form.page, 5)));
}

TEST(PdfTronWidgetsTest, CheckingACheckBoxWritesItsOnStateAndNotifiesOnce)
{
    Form form = Open();
    int pageChanges = 0;
    int modified = 0;
    // The handler checks what a listener may rely on: one changed element, the same wrapper that
    // the page handed out before, and a write lock already released, so that it can read the
    // document itself.
    auto onPage = form.page->AnnotationsChanged.Subscribe([&](const auto&, const auto& args) {
        ++pageChanges;
        ASSERT_EQ(args.Elements().size(), 1);
        EXPECT_EQ(std::dynamic_pointer_cast<IDocumentWidgetCheckbox>(args.Elements().front()), form.check);
        EXPECT_FALSE(form.document->IsWriteLockTaken());
    });
    auto onModified = form.document->DocModified.Subscribe([&] { ++modified; });
    form.document->Update(form.check, true);
    EXPECT_EQ(pageChanges, 1);
    EXPECT_EQ(modified, 1);
    EXPECT_TRUE(form.check->IsChecked());
    if (!kit_test::have_qpdf())
        return;
    QTemporaryDir dir;
    // /Yes is the check box's own on state, named in its /AP dictionary. Both /V, the field's
    // value, and /AS, the state drawn, must carry it, or viewers could show something other than
    // the stored value.
    QJsonObject saved = SavedObject(*form.document, dir.filePath("on.pdf"), 6);
    EXPECT_EQ(saved.value("/V").toString(), "/Yes");
    EXPECT_EQ(saved.value("/AS").toString(), "/Yes");
    form.document->Update(form.check, false);
    EXPECT_FALSE(form.check->IsChecked());
    saved = SavedObject(*form.document, dir.filePath("off.pdf"), 6);
    EXPECT_EQ(saved.value("/V").toString(), "/Off");
    EXPECT_EQ(saved.value("/AS").toString(), "/Off");
}

TEST(PdfTronWidgetsTest, SelectingARadioButtonWritesItsExportName)
{
    Form form = Open();
    // Button A is chosen while B is selected in the file, so the update has to turn one on and the
    // other off.
    form.document->Update(form.radios[0], true);
    EXPECT_TRUE(form.radios[0]->IsSelected());
    if (!kit_test::have_qpdf())
        return;
    QTemporaryDir dir;
    // The group's value sits on the parent, object 7, and the drawn state on each kid, 8 and 9.
    // The three checks together show that they agree.
    EXPECT_EQ(SavedObject(*form.document, dir.filePath("a.pdf"), 7).value("/V").toString(), "/A");
    EXPECT_EQ(SavedObject(*form.document, dir.filePath("b.pdf"), 8).value("/AS").toString(), "/A");
    EXPECT_EQ(SavedObject(*form.document, dir.filePath("c.pdf"), 9).value("/AS").toString(), "/Off");
}

// An undo of a group's first choice: a field that a click may not turn off
// is still turned off when asked outright.
TEST(PdfTronWidgetsTest, TheChosenButtonOfAGroupThatMayNotBeTurnedOffIsTurnedOffWhenAsked)
{
    Form form = Open();
    ASSERT_TRUE(form.radios[1]->IsSelected());
    // Turns off the chosen button without choosing another, which leaves the group with no
    // selection at all.
    form.document->Update(form.radios[1], false);
    EXPECT_FALSE(form.radios[1]->IsSelected());
    EXPECT_FALSE(form.radios[0]->IsSelected());
    // Choosing a button after the group was emptied must work as usual; the next update empties it
    // again, this time from button A.
    form.document->Update(form.radios[0], true);
    EXPECT_TRUE(form.radios[0]->IsSelected());
    EXPECT_FALSE(form.radios[1]->IsSelected());
    form.document->Update(form.radios[0], false);
    if (!kit_test::have_qpdf())
        return;
    QTemporaryDir dir;
    EXPECT_EQ(SavedObject(*form.document, dir.filePath("a.pdf"), 7).value("/V").toString(), "/Off");
    // Kept in a variable because the appearance entry is checked below as well as the state.
    const QJsonObject first = SavedObject(*form.document, dir.filePath("b.pdf"), 8);
    EXPECT_EQ(first.value("/AS").toString(), "/Off");
    EXPECT_EQ(SavedObject(*form.document, dir.filePath("c.pdf"), 9).value("/AS").toString(), "/Off");
    EXPECT_EQ(first.value("/AP").toObject().value("/N").toObject().value("/A").toString(), "11 0 R")
        << "the file's own appearance is kept";
}

TEST(PdfTronWidgetsTest, ChoiceValueIsWritten)
{
    Form form = Open();
    // Chosen by the shown text of the second option, and the saved /V is expected to hold that
    // text, not the pair's other string, b.
    form.document->Update(form.combo, QStringLiteral("Two"));
    EXPECT_EQ(form.combo->Selected(), (QStringList{"Two"}));
    if (!kit_test::have_qpdf())
        return;
    QTemporaryDir dir;
    EXPECT_EQ(SavedObject(*form.document, dir.filePath("c.pdf"), 5).value("/V").toString(), "u:Two");
}

// A rendered page as rows of pixels from the top, three bytes each for red, green and blue. Pixel
// x, y starts at byte (y * width + x) * 3.
struct Drawn {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> bytes;
    int DarkIn(int x1, int y1, int x2, int y2) const // device pixels, y down
    {
        // Tests the red byte alone. The field's blue text, 0 0 255, has no red and counts as dark,
        // while the pale default background with red 222 does not. The right and lower limits are
        // left out, and the caller must keep the area inside the image.
        int dark = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                if (bytes[static_cast<std::size_t>((y * width + x) * 3)] < 128)
                    ++dark;
        return dark;
    }
};

// Reads a binary PPM file: a text header with magic, width, height and highest value, then the raw
// pixels. It expects a header without comment lines and one byte per colour.
Drawn ReadPpm(const std::string& path)
{
    Drawn drawn;
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int max = 0;
    in >> magic >> drawn.width >> drawn.height >> max;
    // Exactly one whitespace byte separates the header from the pixels. Left unread, it would
    // shift every colour by one byte.
    in.get();
    drawn.bytes.resize(static_cast<std::size_t>(drawn.width * drawn.height * 3));
    in.read(reinterpret_cast<char*>(drawn.bytes.data()), static_cast<std::streamsize>(drawn.bytes.size()));
    return drawn;
}

TEST(PdfTronWidgetsTest, TextValueOnARotatedPageKeepsTheRotationAndDraws)
{
    Form form = Open(90);
    form.document->Update(form.text, QStringLiteral("HELLO WORLD"));
    EXPECT_EQ(form.text->Text(), "HELLO WORLD");
    {
        // The lock covers just the direct read of the page and is released before the document is
        // saved.
        auto scope = form.document->GetReadLock();
        EXPECT_EQ(form.page->TronPage()->rotation(), 90);
    }
    // The value and the rotation are already checked by now; the skip concerns the saved file and
    // its rendering.
    if (!kit_test::have_qpdf() || std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "qpdf or pdftoppm missing";
    QTemporaryDir dir;
    const QJsonObject saved = SavedObject(*form.document, dir.filePath("text.pdf"), 4);
    EXPECT_EQ(saved.value("/V").toString(), "u:HELLO WORLD");
    EXPECT_TRUE(saved.contains("/AP"));
    // Given without an extension, since pdftoppm adds .ppm itself.
    const std::string pop = dir.filePath("pop").toStdString();
    // At 72 dpi one pixel is one point, so page coordinates can be used as pixel positions.
    ASSERT_EQ(std::system(("pdftoppm -r 72 -singlefile '" + dir.filePath("text.pdf").toStdString() + "' '" + pop + "'")
                              .c_str()),
              0);
    const Drawn drawn = ReadPpm(pop + ".ppm");
    // Turned 90° clockwise: the field over x 50..250, y 700..730 lies at
    // device x 700..730, y 50..250.
    ASSERT_EQ(drawn.width, 792);
    // More than a handful of dark pixels shows that text was drawn; the exact shapes depend on the
    // renderer and its fonts.
    EXPECT_GT(drawn.DarkIn(700, 50, 730, 250), 20);
    // This area matches x 300 to 600 and y 100 to 380 on the unturned page, where no field lies,
    // so it must stay blank.
    EXPECT_EQ(drawn.DarkIn(100, 300, 380, 600), 0);
}

TEST(PdfTronWidgetsTest, AListBoxMarksTheChosenRowAndNamesItsIndex)
{
    // A choice field without the /Ff entry that the combo box in FormPdf has, which makes it a
    // list box. Its background is white, so the mark on the chosen row stands out.
    auto document = std::make_shared<PdfTronDocument>(kit::Document::open_bytes(kit_test::to_bytes(kit_test::pdf_of_objects({
        "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] /DR << /Font << /Helv 5 0 R >> >> >> >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R] >>",
        "<< /Type /Annot /Subtype /Widget /P 3 0 R /FT /Ch /T (list) /Rect [50 500 250 560] "
        "/DA (/Helv 12 Tf 0 g) /MK << /BG [1 1 1] >> /Opt [(One) [(b) (Two)] (Three)] /V (One) >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    }))));
    auto page = std::dynamic_pointer_cast<PdfTronPage>(document->GetPage(1));
    std::shared_ptr<IDocumentWidgetComboBox> list;
    // List boxes come through the same interface as combo boxes.
    for (const auto& annotation : page->GetAllAnnotations())
        if (auto choice = std::dynamic_pointer_cast<IDocumentWidgetComboBox>(annotation))
            list = choice;
    ASSERT_TRUE(list);
    document->Update(list, QStringLiteral("Two"));
    EXPECT_EQ(list->Selected(), (QStringList{"Two"}));
    if (!kit_test::have_qpdf() || std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "qpdf or pdftoppm missing";
    QTemporaryDir dir;
    const QJsonObject saved = SavedObject(*document, dir.filePath("list.pdf"), 4);
    // /I holds the places of the chosen options counted from 0, so "Two", the second of three,
    // gives 1.
    EXPECT_EQ(saved.value("/I").toArray(), (QJsonArray{1}));
    const std::string pop = dir.filePath("pop").toStdString();
    ASSERT_EQ(std::system(("pdftoppm -r 72 -singlefile '" + dir.filePath("list.pdf").toStdString() + "' '" + pop + "'")
                              .c_str()),
              0);
    const Drawn drawn = ReadPpm(pop + ".ppm");
    // Counts pixels within 12 steps of 153, 191, 217 in all three colours, to allow for small
    // differences in rendering. The x range 60 to 240 stays 10 pixels inside the field's edges at
    // 50 and 250.
    auto marked = [&drawn](int y1, int y2) { // the highlight's blue-grey, device pixels
        int count = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = 60; x < 240; ++x) {
                const unsigned char* p = &drawn.bytes[static_cast<std::size_t>((y * drawn.width + x) * 3)];
                if (std::abs(p[0] - 153) < 12 && std::abs(p[1] - 191) < 12 && std::abs(p[2] - 217) < 12)
                    ++count;
            }
        return count;
    };
    // Rows of 13.4 points below the top line at y 558.
    EXPECT_GT(marked(249, 260), 500) << "the second row is not marked";
    // The top line at y = 558 is pixel row 792 - 558 = 234. The first row covers about 234 to 247
    // and the second 247 to 261, so both bands keep clear of the line between them.
    EXPECT_EQ(marked(236, 246), 0) << "the first row is marked";
}

} // namespace

} // namespace pdf_tron_widgets_test
