/*
 * Builds small PDFs from hand-written objects and checks how form fields found by name report and
 * change their state. A test opens a document, fetches the field as an optional, asserts that it
 * is there, and only then calls through it. Values travel both ways: first the entries written in
 * the object strings are read back, then a new value or flag is set and read again. The remaining
 * tests follow the same field data into widgets on the page, exported form data and change events.
 */
#include "BindingFixture.h"

#include <utility>
#include <vector>

#include "Kestrova.PDF.SDK.UWP/InvalidObjectException.h"

namespace Kestrova::Sdk::Testing {
namespace pdf_form_field_test {


namespace {

class PdfFormFieldTest : public BindingTest
{
protected:
    // A page with a check box (object 6) and a text field (object 7, under
    // the parent "address", object 5); the catalogue's AcroForm is object 4.
    PdfDoc OpenForm()
    {
        // The position in this list sets the object number: with one page the first entry is
        // object 4 and the closing stream is object 8, which both states of the check box use as
        // their appearance. An entry inserted in the middle would shift the later numbers and
        // break the references in the strings.
        std::vector<std::string> objects = {
            "<< /Fields [5 0 R 6 0 R] >>",
            "<< /T (address) /Kids [7 0 R] >>",
            "<< /FT /Btn /T (agree) /V /Off /Ff 0 /Type /Annot /Subtype /Widget /Rect [0 40 10 50] "
            "/AP << /N << /Yes 8 0 R /Off 8 0 R >> >> /AS /Off >>",
            "<< /FT /Tx /T (city) /Parent 5 0 R /V (Bern) /DV (Basel) /TU (Your city) /MaxLen 12 /Ff 4096 "
            "/Type /Annot /Subtype /Widget /Rect [0 0 100 20] >>",
            StreamObject("")};
        return OpenPages({"/MediaBox [0 0 600 800] /Annots [6 0 R 7 0 R]"}, objects, "/AcroForm 4 0 R");
    }

    std::optional<PdfFormField> Field(const PdfDoc& doc, const QString& name)
    {
        return doc.GetFormFieldByName(name);
    }
};

} // namespace

TEST_F(PdfFormFieldTest, TextFieldReportsNamesValuesAndLimits)
{
    PdfDoc doc = OpenForm();
    auto root = doc.GetRootObject();
    ASSERT_TRUE(root->Put(QStringLiteral("AcroForm"), doc.GetObjectById(4).get())) << LastError();
    // The full name joins the partial names from parent to child with a dot: /T (address) on
    // object 5 and /T (city) on object 7.
    auto field = Field(doc, QStringLiteral("address.city"));
    ASSERT_TRUE(field) << LastError();
    EXPECT_EQ(field->GetType_(), kFieldText);
    EXPECT_EQ(field->GetFullName(), QStringLiteral("address.city"));
    EXPECT_EQ(field->GetValue(), QStringLiteral("Bern"));
    EXPECT_EQ(field->GetDefaultValue(), QStringLiteral("Basel"));
    EXPECT_EQ(field->GetTooltip(), QStringLiteral("Your city"));
    EXPECT_EQ(field->GetMaxLength(), 12);
    // A text field has no option list, so the count is 0 and not an error value; likewise, without
    // an action entry, GetAction comes back empty.
    EXPECT_EQ(field->GetNumOptions(), 0);
    EXPECT_FALSE(field->GetAction());
    EXPECT_TRUE(field->GetObject());
    // The umlaut makes this a round trip of text beyond ASCII, through both the setter and the
    // getter.
    ASSERT_TRUE(field->SetValue(QStringLiteral("Zürich"))) << LastError();
    EXPECT_EQ(field->GetValue(), QStringLiteral("Zürich"));
    EXPECT_EQ(field->GetFlags(), 4096);
    // Setting the flags to the value they already have still counts as success.
    EXPECT_TRUE(field->SetFlags(4096));
    ASSERT_TRUE(field->SetFlags(4096 | 2)) << LastError();
    EXPECT_EQ(field->GetFlags(), 4096 | 2);
}

TEST_F(PdfFormFieldTest, ExportValueOutsideTheListIsEmptyText)
{
    PdfDoc doc = OpenForm();
    auto root = doc.GetRootObject();
    root->Put(QStringLiteral("AcroForm"), doc.GetObjectById(4).get());
    auto field = Field(doc, QStringLiteral("agree"));
    ASSERT_TRUE(field) << LastError();
    const int count = field->GetNumExportValues();
    // Valid indexes run from 0 to count - 1, so these are one below the range, the first one past
    // it and one well past it. The result has to be empty but not null, which QString keeps apart.
    for (const int index : {-1, count, count + 5}) {
        const QString value = field->GetExportValue(index);
        EXPECT_FALSE(value.isNull()) << index;
        EXPECT_TRUE(value.isEmpty()) << index;
    }
}

TEST_F(PdfFormFieldTest, CheckBoxTakesItsOnStateName)
{
    PdfDoc doc = OpenForm();
    doc.GetRootObject()->Put(QStringLiteral("AcroForm"), doc.GetObjectById(4).get());
    auto field = Field(doc, QStringLiteral("agree"));
    ASSERT_TRUE(field) << LastError();
    EXPECT_EQ(field->GetType_(), kFieldCheck);
    // The value must be the name of the box's on state, here the /Yes key in its /AP /N
    // dictionary.
    ASSERT_TRUE(field->SetValue(QStringLiteral("Yes"))) << LastError();
    EXPECT_EQ(field->GetValue(), QStringLiteral("Yes"));
    auto page = doc.AcquirePage(0);
    // Index 0 follows the page's /Annots order, [6 0 R 7 0 R], so this is the widget of "agree"
    // and not that of the text field.
    auto widget = page->GetAnnot(0);
    EXPECT_EQ(field->GetWidgetExportValue(widget.get()), QStringLiteral("Yes"));
    field->NotifyWillChange(QStringLiteral("V"));
    field->NotifyDidChange(QStringLiteral("V"), 0);
}

TEST_F(PdfFormFieldTest, ExportedFormDataKeepsItsFormatAndSaves)
{
    PdfDoc doc = OpenForm();
    doc.GetRootObject()->Put(QStringLiteral("AcroForm"), doc.GetObjectById(4).get());
    auto data = doc.ExportFormData(QStringLiteral("form.pdf"), kFormDataFormatXFDF);
    ASSERT_TRUE(data) << LastError();
    EXPECT_EQ(data->GetFormat(), kFormDataFormatXFDF);
    auto stream = sdk.CreateMemStream();
    ASSERT_TRUE(stream);
    EXPECT_TRUE(data->SaveToStream(&*stream)) << LastError();
    // A null stream is refused with false and no exception, while the data object stays usable for
    // the Destroy call that follows.
    EXPECT_FALSE(data->SaveToStream(nullptr));
    data->Destroy();
    // After Destroy the wrapper has no object behind it, and a getter throws instead of returning
    // a default.
    EXPECT_THROW(data->GetFormat(), InvalidObjectException);
}

TEST_F(PdfFormFieldTest, AChoiceFieldListsItsOptionsByValueAndCaption)
{
    // This document has its own numbering: the page is object 3, the form object 4, and the choice
    // field object 5 is also its own widget.
    PdfDoc doc = OpenPages({"/MediaBox [0 0 600 800] /Annots [5 0 R]"},
                           {"<< /Fields [5 0 R] >>",
                            "<< /FT /Ch /T (size) /Ff 131072 /Opt [[(s) (Small)] [(m) (Medium)] (Large)] /V (m) "
                            "/Type /Annot /Subtype /Widget /Rect [0 0 100 20] >>"},
                           "/AcroForm 4 0 R");
    auto field = Field(doc, QStringLiteral("size"));
    ASSERT_TRUE(field.has_value()) << LastError();
    ASSERT_EQ(field->GetNumOptions(), 3);
    // An entry written as a pair holds the value first and the caption second, so [(s) (Small)]
    // gives "s" and "Small".
    EXPECT_EQ(field->GetOptionValue(0), QStringLiteral("s"));
    EXPECT_EQ(field->GetOptionCaption(0), QStringLiteral("Small"));
    EXPECT_EQ(field->GetOptionValue(1), QStringLiteral("m"));
    EXPECT_EQ(field->GetOptionCaption(1), QStringLiteral("Medium"));
    // A plain text entry is its own value and caption.
    EXPECT_EQ(field->GetOptionValue(2), QStringLiteral("Large"));
    EXPECT_EQ(field->GetOptionCaption(2), QStringLiteral("Large"));
    // With three options the last index is 2, so 3 is the first one outside. As with export
    // values, the answer is empty text and not a null string.
    const QString outside = field->GetOptionCaption(3);
    EXPECT_TRUE(outside.isEmpty());
    EXPECT_FALSE(outside.isNull());
    EXPECT_TRUE(field->GetOptionValue(-1).isEmpty());
}

TEST_F(PdfFormFieldTest, ACheckedBoxIsAnnouncedBeforeAndAfterTheChange)
{
    PdfDoc doc = OpenForm();
    doc.GetRootObject()->Put(QStringLiteral("AcroForm"), doc.GetObjectById(4).get());
    auto field = Field(doc, QStringLiteral("agree"));
    ASSERT_TRUE(field) << LastError();
    std::vector<std::pair<int, QString>> heard;
    // Both handlers read the field at the moment they are called, so the recorded text shows
    // whether the new value was already in place. They hold field and heard by reference; the two
    // handles are declared later and so are destroyed first.
    auto will = sdk.RegisterEvent(kEventFormFieldWillChange, [&] { heard.emplace_back(kEventFormFieldWillChange, field->GetValue()); });
    auto did = sdk.RegisterEvent(kEventFormFieldDidChange, [&] { heard.emplace_back(kEventFormFieldDidChange, field->GetValue()); });
    ASSERT_TRUE(field->SetValue(QStringLiteral("Yes"))) << LastError();
    // Exactly one event of each kind is expected. The assertion also ends the test before heard[0]
    // or heard[1] could be read from a shorter vector.
    ASSERT_EQ(heard.size(), 2U);
    EXPECT_EQ(heard[0], std::make_pair(static_cast<int>(kEventFormFieldWillChange), QStringLiteral("Off")));
    EXPECT_EQ(heard[1], std::make_pair(static_cast<int>(kEventFormFieldDidChange), QStringLiteral("Yes")));
}

TEST_F(PdfFormFieldTest, EachRadioOfAGroupExportsItsOwnValueInOrder)
{
    // A /Btn field with these flags is reported as kFieldRadio, whereas the box with /Ff 0 in
    // OpenForm is a kFieldCheck.
    std::vector<std::string> objects = {"<< /Fields [5 0 R] >>", "<< /FT /Btn /Ff 49152 /T (size) /V /Off /Kids [6 0 R 7 0 R 8 0 R] >>"};
    const char* states[] = {"small", "medium", "large"};
    // Produces objects 6 to 8, one widget for each state. For i = 1 the rectangle is [0 20 10 30]
    // and the on state is /medium. The shared appearance stream has to be pushed after the loop to
    // become object 9.
    for (int i = 0; i < 3; ++i)
        objects.push_back(std::string("<< /Type /Annot /Subtype /Widget /Parent 5 0 R /Rect [0 ") + std::to_string(i * 20) +
                          " 10 " + std::to_string(i * 20 + 10) + "] /AP << /N << /" + states[i] + " 9 0 R /Off 9 0 R >> >> /AS /Off >>");
    objects.push_back(StreamObject(""));
    PdfDoc doc = OpenPages({"/MediaBox [0 0 600 800] /Annots [6 0 R 7 0 R 8 0 R]"}, objects, "/AcroForm 4 0 R");
    auto field = Field(doc, QStringLiteral("size"));
    ASSERT_TRUE(field) << LastError();
    EXPECT_EQ(field->GetType_(), kFieldRadio);
    ASSERT_EQ(field->GetNumExportValues(), 3);
    auto page = doc.AcquirePage(0);
    ASSERT_TRUE(page.has_value());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The same index is used for the field's list and for the page's annotations, which works
        // because /Kids and /Annots name the widgets in the same order.
        EXPECT_EQ(field->GetExportValue(i), QString::fromLatin1(states[i]));
        EXPECT_EQ(field->GetWidgetExportValue(page->GetAnnot(i).get()), QString::fromLatin1(states[i]));
    }
}

} // namespace pdf_form_field_test
} // namespace Kestrova::Sdk::Testing
