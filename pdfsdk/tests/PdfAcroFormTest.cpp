// The field tree: widgets put in and taken out of Fields, Kids, Parent and
// T, and the fields registered for them.
#include "PdfEngineTestSupport.h"
#include "PdfFormTestFiles.h"

#include "forms/pdf_acroform.h"
#include "forms/pdf_form_field.h"

#include <gtest/gtest.h>

namespace pdf_acro_form_test {

namespace {

using namespace kv_test;

// The test objects are numbered from 4, so with this catalog entry the first string of a list is
// the form dictionary and the second is object 5.
const std::string kForm = "/AcroForm 4 0 R";
// Objects 5, 6, 7: terminal text fields f0, f1 and x in Fields.
const std::vector<std::string> kThreeFields = {
    "<< /Fields [5 0 R 6 0 R 7 0 R] >>", widget("/FT /Tx /T (f0)"), widget("/FT /Tx /T (f1)"),
    widget("/FT /Tx /T (x)")};

// One row of the adding test. The expected string is a compact print of the tree: name#number is a
// field with its object number, parentheses hold the kids of a node, and a dash stands for a kid
// without a name of its own. So x(-#7 -#8) is a field x with the two unnamed widgets 7 and 8.
struct AddCase {
    const char* name;
    std::vector<std::string> objects;
    std::string catalog;
    int widget; // the object added
    std::string expected;
};

class PdfAcroFormAddTest : public ::testing::TestWithParam<AddCase> {};

// The widget is already an object of the document but is not yet linked from Fields or Kids;
// add_field has to link it. The printed tree shows the way down through Kids, and
// parents_consistent checks the way back up through Parent, which the print alone would not
// reveal.
TEST_P(PdfAcroFormAddTest, KeepsTheTreeInStep)
{
    const AddCase& c = GetParam();
    OpenedPdf pdf(form_pdf(c.objects, c.catalog));
    ASSERT_NE(pdf.doc(), nullptr);
    CPdfDoc& doc = engine_doc(pdf);
    doc.get_inter_form().add_field(object(doc, c.widget));
    EXPECT_EQ(describe_fields(doc), c.expected);
    EXPECT_TRUE(parents_consistent(doc));
}

// The list is taken by value, so the shared kThreeFields keeps its four entries. Those are objects
// 4 to 7, which makes the appended one object 8.
std::vector<std::string> with(std::vector<std::string> objects, const std::string& extra)
{
    objects.push_back(extra);
    return objects;
}

// A dotted name is split into nodes: a.b.c makes a and b, and widget 4 becomes c. When a terminal
// name is met again, as with x, object 7 can no longer be the field by itself, so a node x takes
// the name and both widgets become unnamed kids. With a..b the name stops at the empty segment,
// leaving a. In the last row a exists as a node with kid 6, so widget 7 joins it as a second kid.
INSTANTIATE_TEST_SUITE_P(
    Cases, PdfAcroFormAddTest,
    ::testing::Values(
        AddCase{"DottedNameIntoNoForm", {widget("/FT /Tx /T (a.b.c)")}, "", 4, "a(b(c#4))"},
        AddCase{"SecondOfATerminalName", with(kThreeFields, widget("/FT /Tx /T (x)")), kForm, 8,
                "f0#5 f1#6 x(-#7 -#8)"},
        AddCase{"EmptySegmentEndsTheName", {"<< /Fields [] >>", widget("/FT /Tx /T (a..b)")}, kForm, 5, "a#5"},
        AddCase{"NoNameStaysOutOfFields", {"<< /Fields [] >>", widget("/FT /Tx")}, kForm, 5, ""},
        // The same name stored as UTF-16 is the same field.
        AddCase{"Utf16NameMatches",
                {"<< /Fields [5 0 R] >>", widget("/FT /Tx /T <FEFF0078>"), widget("/FT /Tx /T (x)")}, kForm, 6,
                "x(-#5 -#6)"},
        AddCase{"IntoAnExistingNode",
                {"<< /Fields [5 0 R] >>", "<< /T (a) /FT /Tx /Kids [6 0 R] >>", widget("/Parent 5 0 R"),
                 widget("/T (a)")},
                kForm, 7, "a(-#6 -#7)"}),
    [](const auto& info) { return std::string(info.param.name); });

// No catalog here, unlike in AddCase, because each removal row runs with kForm.
struct RemoveCase {
    const char* name;
    std::vector<std::string> objects;
    int widget;
    std::string expected;
};

class PdfAcroFormRemoveTest : public ::testing::TestWithParam<RemoveCase> {};

// Taking a widget out may leave its parent with too few kids to be worth keeping, so the whole
// tree is compared afterwards and not just the removed entry.
TEST_P(PdfAcroFormRemoveTest, CollapsesWhatIsLeft)
{
    const RemoveCase& c = GetParam();
    OpenedPdf pdf(form_pdf(c.objects, kForm));
    ASSERT_NE(pdf.doc(), nullptr);
    CPdfDoc& doc = engine_doc(pdf);
    doc.get_inter_form().remove_field(object(doc, c.widget));
    EXPECT_EQ(describe_fields(doc), c.expected);
    EXPECT_TRUE(parents_consistent(doc));
}

// A node left with one kid is merged into it if the kid has no name, so p#7 keeps the full name p.
// A named kid v stays below p, since merging would change its full name p.v. A node left without
// kids goes too, and so on upwards: removing 7 empties b, then a, and z remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, PdfAcroFormRemoveTest,
    ::testing::Values(
        // p keeps one kid without a name: the kid takes p's name and place.
        RemoveCase{"SingleUnnamedKidTakesThePlace",
                   {"<< /Fields [5 0 R] >>", "<< /T (p) /Kids [6 0 R 7 0 R] >>",
                    widget("/FT /Tx /T (w) /Parent 5 0 R"), widget("/FT /Tx /Parent 5 0 R")},
                   6, "p#7"},
        RemoveCase{"NamedKidStaysUnder",
                   {"<< /Fields [5 0 R] >>", "<< /T (p) /Kids [6 0 R 7 0 R] >>",
                    widget("/FT /Tx /T (w) /Parent 5 0 R"), widget("/FT /Tx /T (v) /Parent 5 0 R")},
                   6, "p(v#7)"},
        RemoveCase{"SingleKidAncestorsGo",
                   {"<< /Fields [5 0 R 8 0 R] >>", "<< /T (a) /Kids [6 0 R] >>",
                    "<< /T (b) /Parent 5 0 R /Kids [7 0 R] >>", widget("/FT /Tx /T (c) /Parent 6 0 R"),
                    widget("/FT /Tx /T (z)")},
                   7, "z#8"},
        RemoveCase{"Utf16NameIsFound", {"<< /Fields [5 0 R 6 0 R] >>", widget("/FT /Tx /T <FEFF0078>"),
                                        widget("/FT /Tx /T (y)")},
                   5, "y#6"},
        RemoveCase{"OneOfTwoWidgets",
                   {"<< /Fields [5 0 R] >>", "<< /T (x) /FT /Tx /Kids [6 0 R 7 0 R] >>", widget("/Parent 5 0 R"),
                    widget("/Parent 5 0 R")},
                   6, "x#7"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two situations are kept apart: a form dictionary that lacks Fields makes the removal throw,
// while a document without a form lets it pass quietly.
TEST(PdfAcroFormTest, RemoveWithoutFieldsFailsWith600)
{
    OpenedPdf pdf(form_pdf({"<< >>", widget("/FT /Tx /T (x)")}, kForm));
    CPdfDoc& doc = engine_doc(pdf);
    try {
        doc.get_inter_form().remove_field(object(doc, 5));
        // Reached when remove_field returns normally. Without this line a missing exception would
        // go unnoticed, as the check of the code sits in the handler.
        FAIL() << "no error";
    } catch (const PdfException& e) {
        EXPECT_EQ(e.get_error_code(), kPdfErrorInvalidFormField);
    }
    // Without any form nothing happens.
    OpenedPdf bare(form_pdf({widget("/FT /Tx /T (x)")}));
    EXPECT_NO_THROW(engine_doc(bare).get_inter_form().remove_field(object(engine_doc(bare), 4)));
    // Adding is stricter than removing. Object 2 belongs to the frame that form_pdf builds around
    // the listed objects, which start at 4, so it is not the widget, and add_field has to refuse
    // it.
    EXPECT_THROW(engine_doc(bare).get_inter_form().add_field(object(engine_doc(bare), 2)), PdfException);
}

// A field may be shown by several widgets. Both the engine's look-ups and the C function must lead
// to the same field object, whichever widget or name they start from.
TEST(PdfAcroFormTest, RegistersWidgetsAsControlsOfOneField)
{
    OpenedPdf pdf(form_pdf(with(kThreeFields, widget("/FT /Tx /T (x)")), kForm));
    CPdfDoc& doc = engine_doc(pdf);
    CPdfAcroForm& form = doc.get_inter_form();
    EXPECT_EQ(form.field_count(), 3);
    // Widget 8 has the same name as 7, so the count of fields stays at 3 while x goes from one
    // control to two.
    form.add_field(object(doc, 8));
    EXPECT_EQ(form.field_count(), 3);
    CPdfFormField* x = form.field_by_full_name(u"x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->controls().size(), 2u);
    EXPECT_EQ(form.field_of_widget(object(doc, 8)), x);
    EXPECT_EQ(PdfDocGetFormFieldByName(pdf.doc(), u"x"), x->handle());
}

// Objects 5 and 6 name each other in Kids and in Parent, so a walk that did not notice a node it
// had already visited would not return. Both have kids and neither is a terminal field, hence the
// count of 0.
TEST(PdfAcroFormTest, ACycleInTheTreeEnds)
{
    OpenedPdf pdf(form_pdf({"<< /Fields [5 0 R] >>", "<< /T (a) /Kids [6 0 R] /Parent 6 0 R >>",
                            "<< /T (b) /Kids [5 0 R] /Parent 5 0 R >>"},
                           kForm));
    EXPECT_EQ(PdfDocGetNumFormFields(pdf.doc()), 0);
}

TEST(PdfAcroFormTest, PageWidgetsJoinAndLeaveTheForm)
{
    OpenedPdf pdf(form_pdf({}));
    ASSERT_NE(pdf.page(), nullptr);
    // The order is left, top, right, bottom, with y growing upwards, so this box is 100 wide and
    // 30 high.
    const PdfRect box{10, 40, 110, 10};
    PdfAnnot* annot = PdfPageCreateAnnot(pdf.page(), kAnnotWidget, &box);
    PdsDictionary* dict = PdfAnnotGetObject(annot);
    // FT and T are set before the annotation goes on the page, because joining the form reads them
    // at that moment; a widget without a name would stay out of Fields.
    PdsDictionaryPutName(dict, u"FT", u"Tx");
    PdsDictionaryPutString(dict, u"T", u"name.first");
    ASSERT_TRUE(PdfPageAddAnnot(pdf.page(), -1, annot));
    EXPECT_EQ(PdfDocGetNumFormFields(pdf.doc()), 1);
    PdfFormField* field = PdfWidgetAnnotGetFormField(reinterpret_cast<PdfWidgetAnnot*>(annot));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field_text(PdfFormFieldGetFullName, field), u"name.first");
    ASSERT_TRUE(PdfPageRemoveAnnot(pdf.page(), 0, 0));
    EXPECT_EQ(PdfDocGetNumFormFields(pdf.doc()), 0);
    // A count of 0 would also hold if the inner node made for the first half of name.first were
    // left behind. The empty print shows that the node went with its widget.
    EXPECT_EQ(describe_fields(engine_doc(pdf)), "");
}

// Three fields give the valid indexes 0 to 2, so 3 is the first one refused. Each error code is
// read straight after its call, since a later call replaces it.
TEST(PdfAcroFormTest, DocumentLookupsCheckTheirArguments)
{
    OpenedPdf pdf(form_pdf(kThreeFields, kForm + " "));
    EXPECT_EQ(PdfDocGetFormField(pdf.doc(), 3), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);
    EXPECT_EQ(PdfDocGetFormFieldByName(pdf.doc(), nullptr), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_NE(PdfDocGetFormField(pdf.doc(), 2), nullptr);
    EXPECT_EQ(PdfDocGetNumCalculatedFormFields(pdf.doc()), 0);
    EXPECT_EQ(PdfDocGetCalculatedFormField(pdf.doc(), 0), nullptr);
}

// The order comes from CO and not from Fields: CO begins with object 7, so index 0 is x although x
// is last in Fields. Two entries make index 2 the first one out of range.
TEST(PdfAcroFormTest, CalculationOrderNamesFields)
{
    // A copy is changed, because kThreeFields is shared by the other tests.
    std::vector<std::string> objects = kThreeFields;
    objects[0] = "<< /Fields [5 0 R 6 0 R 7 0 R] /CO [7 0 R 5 0 R] >>";
    OpenedPdf pdf(form_pdf(objects, kForm));
    EXPECT_EQ(PdfDocGetNumCalculatedFormFields(pdf.doc()), 2);
    EXPECT_EQ(field_text(PdfFormFieldGetFullName, PdfDocGetCalculatedFormField(pdf.doc(), 0)), u"x");
    EXPECT_EQ(PdfDocGetCalculatedFormField(pdf.doc(), 2), nullptr);
}

} // namespace

} // namespace pdf_acro_form_test
