// Form data: export of fields and annotations into an FDF document, its
// FDF and XFDF text, loading FDF back and importing it into a document.
#include "PdfEngineTestSupport.h"
#include "PdfFormTestFiles.h"

#include "forms/pdf_form_data.h"

#include <gtest/gtest.h>

#include <string>

namespace pdf_form_data_test {

namespace {

using namespace kv_test;

// Two pages; page 2 (object 4) carries a text annotation (6) with its
// popup (7), a link (8) and the widget of a text field (9). Fields: name
// (9), a push button (13), a no-export field (14), an empty required
// field (15) and a check box (16). Objects 11 and 12 refer to each other;
// the text annotation also refers to a missing object 99.
std::string two_page_pdf(const std::string& page_annots)
{
    // These are the entries the widgets have in common, ending in a space so that each use can
    // append its own keys. The widgets share one rectangle, as no check here reads a widget's
    // position.
    const std::string w = "/Type /Annot /Subtype /Widget /Rect [10 100 110 130] ";
    // Objects take their numbers from their place in this list, so 9 0 R is the ninth string. A
    // new object belongs at the end: inserted earlier, it would shift the later numbers and break
    // both these references and the lists that callers pass in page_annots.
    return make_pdf(
        {"<< /Type /Catalog /Pages 2 0 R /AcroForm 5 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Annots [" + page_annots + "] >>",
         "<< /Fields [9 0 R 13 0 R 14 0 R 15 0 R 16 0 R] /DA (/Helv 0 Tf 0 g) >>",
         "<< /Type /Annot /Subtype /Text /Rect [10 10 30 30] /Contents (Note) /P 4 0 R /Popup 7 0 R "
         "/AP << /N 10 0 R >> /Cycle 11 0 R /Lost 99 0 R >>",
         "<< /Type /Annot /Subtype /Popup /Rect [40 40 140 90] /Parent 6 0 R /P 4 0 R >>",
         "<< /Type /Annot /Subtype /Link /Rect [0 0 5 5] /P 4 0 R >>",
         "<< " + w + "/FT /Tx /T (name) /V (Ann) /P 4 0 R >>",
         "<< /Type /XObject /Subtype /Form /BBox [0 0 20 20] /Length 8 >>\nstream\n0 0 m S\n\nendstream",
         "<< /Next 12 0 R >>", "<< /Next 11 0 R >>", "<< " + w + "/FT /Btn /Ff 65536 /T (push) >>",
         "<< " + w + "/FT /Tx /Ff 4 /T (hidden) /V (x) >>", "<< " + w + "/FT /Tx /Ff 2 /T (required) >>",
         "<< " + w + "/FT /Btn /T (agree) /AS /Yes /V /Yes /AP << /N << /Yes 10 0 R /Off 10 0 R >> >> >>"},
        "/ID [<01AB> <CDEF>]");
}

// The source page for exports lists all four annotations. Import targets are built with the widget
// alone, so whatever else shows up on their page 2 came from the import.
const std::string kFullPage = "6 0 R 7 0 R 8 0 R 9 0 R";

// The result of the cast is dereferenced at once, so callers assert that the handle is not null
// before they come here.
CPdfFormData& engine(PdfFormData* data)
{
    return *dynamic_cast<CPdfFormData*>(data);
}

// Saves into a memory stream and reads it back from offset 0, sized by what was written. A failed
// save is recorded as a failed expectation, yet the function still returns whatever the stream
// holds. The form data stays with the caller.
std::string saved(PdfFormData* data)
{
    PsMemoryStream* stream = PdfSDKCreateMemStream(GetPdfSDK());
    EXPECT_TRUE(PdfFormDataSaveToStream(data, stream));
    std::string bytes(static_cast<std::size_t>(PsStreamGetSize(stream)), '\0');
    PsStreamRead(stream, 0, reinterpret_cast<uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    PsStreamDestroy(stream);
    return bytes;
}

// Form data loaded from bytes; error, when given, receives the load's code.
PdfFormData* load(const std::string& bytes, PdfFormDataFormat format = kFormDataFormatFDF, int* error = nullptr)
{
    PsMemoryStream* stream = PdfSDKCreateMemStream(GetPdfSDK());
    PsStreamWrite(stream, 0, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    PdfFormData* data = PdfSDKLoadFormDataFromStream(GetPdfSDK(), stream, format);
    // The code is taken before the stream is destroyed, so it can only come from the load and not
    // from the clean-up call after it.
    if (error)
        *error = error_code();
    PsStreamDestroy(stream);
    return data;
}

// The path is walked from the root dictionary, one key per slash, and gives null where a key is
// absent. The object is borrowed: it must not be dropped and must not be used after the form data
// is destroyed.
pdf_obj* fdf_entry(CPdfFormData& data, const char* path)
{
    return pdf_dict_getp(CPsFzContext::base(), data.get_root(), path);
}

TEST(PdfFormDataTest, ExportCarriesFieldsAndExportableAnnotations)
{
    OpenedPdf pdf(two_page_pdf(kFullPage));
    ASSERT_NE(pdf.doc(), nullptr);
    PdfFormData* data = PdfDocExportFormData(pdf.doc(), nullptr, kFormDataFormatFDF);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(PdfFormDataGetFormat(data), kFormDataFormatFDF);
    fz_context* ctx = CPsFzContext::base();
    CPdfFormData& fdf = engine(data);

    pdf_obj* annots = fdf_entry(fdf, "FDF/Annots");
    // Four annotations are listed on the page and two remain, in page order: the link and the
    // widget are left out.
    ASSERT_EQ(pdf_array_len(ctx, annots), 2);
    pdf_obj* text = pdf_array_get(ctx, annots, 0);
    pdf_obj* popup = pdf_array_get(ctx, annots, 1);
    EXPECT_STREQ(pdf_to_name(ctx, pdf_dict_get(ctx, text, PDF_NAME(Subtype))), "Text");
    // Page counts from 0, so the second page is 1. This number stands in for the P reference,
    // which is gone from the copy.
    EXPECT_EQ(pdf_dict_get_int(ctx, text, PDF_NAME(Page)), 1);
    EXPECT_EQ(pdf_dict_get(ctx, text, PDF_NAME(P)), nullptr);
    // The popup is one object: the one listed and the one the text names.
    EXPECT_EQ(pdf_to_num(ctx, pdf_dict_get(ctx, text, PDF_NAME(Popup))), pdf_to_num(ctx, popup));
    EXPECT_EQ(pdf_to_num(ctx, pdf_dict_get(ctx, popup, PDF_NAME(Parent))), pdf_to_num(ctx, text));
    // Neither brings its page, nor so the page tree, along.
    EXPECT_EQ(pdf_dict_get(ctx, popup, PDF_NAME(P)), nullptr);
    // Looks for page objects anywhere in the FDF, not just behind the two annotations, since a
    // copied P or Parent would pull them in as separate objects. Number 0 is skipped because it
    // heads the free list.
    int pages = 0;
    for (int num = 1; num < pdf_xref_len(ctx, fdf.fdf()); ++num) {
        // Free entries have no object to load, so only entries in use are looked at.
        if (pdf_get_xref_entry_no_null(ctx, fdf.fdf(), num)->type != 'n')
            continue;
        // Loading hands over a reference of its own, which is why each round ends with a drop.
        pdf_obj* obj = pdf_load_object(ctx, fdf.fdf(), num);
        // The comparison gives 1 or 0 and so adds up directly; an object without a Type adds 0.
        pages += pdf_name_eq(ctx, pdf_dict_get(ctx, obj, PDF_NAME(Type)), PDF_NAME(Page));
        pdf_drop_obj(ctx, obj);
    }
    EXPECT_EQ(pages, 0);
    // A cycle is copied once and closes on itself; a missing object is null.
    pdf_obj* first = pdf_dict_gets(ctx, text, "Cycle");
    pdf_obj* second = pdf_dict_gets(ctx, first, "Next");
    // Cycle leads to the copy of 11, its Next to the copy of 12, and the Next of that back to the
    // first number. A copier that made a new object at each visit would never arrive at the same
    // number again.
    EXPECT_NE(pdf_to_num(ctx, first), pdf_to_num(ctx, second));
    EXPECT_EQ(pdf_to_num(ctx, pdf_dict_gets(ctx, second, "Next")), pdf_to_num(ctx, first));
    // This asks for a null object under the key, which differs from the key being absent.
    EXPECT_TRUE(pdf_is_null(ctx, pdf_dict_gets(ctx, text, "Lost")));
    // The appearance stream came with its data.
    pdf_obj* ap = pdf_dict_getp(ctx, text, "AP/N");
    EXPECT_TRUE(pdf_is_stream(ctx, ap));

    pdf_obj* fields = fdf_entry(fdf, "FDF/Fields");
    // Five fields become two. The push button, the field with flag 4 and the field without a value
    // stay out; being required does not bring an empty field in.
    ASSERT_EQ(pdf_array_len(ctx, fields), 2);
    EXPECT_STREQ(pdf_to_text_string(ctx, pdf_dict_get(ctx, pdf_array_get(ctx, fields, 0), PDF_NAME(T))), "name");
    EXPECT_STREQ(pdf_to_text_string(ctx, pdf_dict_get(ctx, pdf_array_get(ctx, fields, 0), PDF_NAME(V))), "Ann");
    EXPECT_STREQ(pdf_to_text_string(ctx, pdf_dict_get(ctx, pdf_array_get(ctx, fields, 1), PDF_NAME(T))), "agree");
    // The check box keeps its value as a name, whereas the text field above holds a string, hence
    // the different accessor.
    EXPECT_STREQ(pdf_to_name(ctx, pdf_dict_get(ctx, pdf_array_get(ctx, fields, 1), PDF_NAME(V))), "Yes");

    pdf_obj* id = fdf_entry(fdf, "FDF/ID");
    ASSERT_EQ(pdf_array_len(ctx, id), 2);
    // The identifier is raw bytes, not text, so the string is built with its length of 2 instead
    // of relying on a terminator.
    EXPECT_EQ(std::string(pdf_to_str_buf(ctx, pdf_array_get(ctx, id, 0)), 2), "\x01\xAB");
    PdfFormDataDestroy(data);
}

TEST(PdfFormDataTest, FdfTextHasItsFrameAndReopens)
{
    OpenedPdf pdf(two_page_pdf(kFullPage));
    // The path given here is looked up again at the end, after the text has been parsed.
    PdfFormData* data = PdfDocExportFormData(pdf.doc(), u"/tmp/source.pdf", kFormDataFormatFDF);
    ASSERT_NE(data, nullptr);
    const std::string text = saved(data);
    // Searching backwards from position 0 can match only at position 0, so this tests a prefix.
    EXPECT_EQ(text.rfind("%FDF-1.2\r\n", 0), 0u);
    // The header is 10 bytes long. The first character from there that is not a digit must be
    // where " 0 obj" begins, so the first object follows the header with nothing in between: for
    // object 1 both sides are 11.
    EXPECT_EQ(text.find(" 0 obj\r\n"), text.find_first_not_of("0123456789", 10));
    EXPECT_NE(text.find("\r\nendobj\r\n\r\n"), std::string::npos);
    const std::size_t trailer = text.rfind("trailer\r\n<</Root ");
    ASSERT_NE(trailer, std::string::npos);
    // The number of the root object is not fixed, so only the 15 bytes after it are compared: 8 up
    // to the first line end, then 7 for the end marker and its line end.
    EXPECT_EQ(text.compare(text.size() - 15, 15, " 0 R>>\r\n%%EOF\r\n"), 0) << text.substr(trailer);
    // A second save gives the same bytes, so saving must leave the form data as it was.
    EXPECT_EQ(saved(data), text);

    PdfFormData* again = load(text);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(PdfFormDataGetFormat(again), kFormDataFormatFDF);
    fz_context* ctx = CPsFzContext::base();
    EXPECT_EQ(pdf_array_len(ctx, fdf_entry(engine(again), "FDF/Annots")), 2);
    // The source path sits inside a file specification dictionary, so F is followed by a second F.
    EXPECT_STREQ(pdf_to_text_string(ctx, fdf_entry(engine(again), "FDF/F/F")), "/tmp/source.pdf");
    PdfFormDataDestroy(again);
    PdfFormDataDestroy(data);
}

TEST(PdfFormDataTest, ExportThenImportIntoACleanCopy)
{
    OpenedPdf source(two_page_pdf(kFullPage));
    // Both copies are built with the value Ann. Changing the source first makes sure that a Bob in
    // the target can only come from the import.
    ASSERT_TRUE(PdfFormFieldSetValue(PdfDocGetFormFieldByName(source.doc(), u"name"), u"Bob"));
    PdfFormData* exported = PdfDocExportFormData(source.doc(), nullptr, kFormDataFormatFDF);
    ASSERT_NE(exported, nullptr);
    // The import uses data parsed from saved text, not the exported object itself, so writer and
    // parser take part too.
    PdfFormData* data = load(saved(exported));
    ASSERT_NE(data, nullptr);

    OpenedPdf clean(two_page_pdf("9 0 R"));
    ASSERT_TRUE(PdfDocImportFormData(clean.doc(), data));
    EXPECT_EQ(field_text(PdfFormFieldGetValue, PdfDocGetFormFieldByName(clean.doc(), u"name")), u"Bob");
    PdfPage* page = PdfDocAcquirePage(clean.doc(), 1);
    // The widget stays at index 0 and the text and its popup are appended after it, giving 3.
    ASSERT_EQ(PdfPageGetNumAnnots(page), 3);
    PdfAnnot* text = PdfPageGetAnnot(page, 1);
    PdfAnnot* popup = PdfPageGetAnnot(page, 2);
    EXPECT_EQ(PdfAnnotGetSubtype(text), kAnnotText);
    EXPECT_EQ(PdfAnnotGetSubtype(popup), kAnnotPopup);
    PdsDictionary* text_dict = PdfAnnotGetObject(text);
    // Comparing pointers shows that Popup leads to the very annotation the page lists, not to a
    // second copy of it.
    EXPECT_EQ(PdsDictionaryGet(text_dict, u"Popup"), reinterpret_cast<PdsObject*>(PdfAnnotGetObject(popup)));
    // The import turns the FDF's page number back into a P reference and takes the Page key away
    // again.
    EXPECT_EQ(PdsDictionaryGet(text_dict, u"P"), reinterpret_cast<PdsObject*>(PdfPageGetObject(page)));
    EXPECT_FALSE(PdsDictionaryKnown(text_dict, u"Page"));
    PdfPageRelease(page);
    PdfPage* first = PdfDocAcquirePage(clean.doc(), 0);
    // Both annotations carried page index 1, so the first page must remain empty.
    EXPECT_EQ(PdfPageGetNumAnnots(first), 0);
    PdfPageRelease(first);

    TempDir dir;
    const std::string path = dir.file("imported.pdf");
    EXPECT_TRUE(PdfDocSave(clean.doc(), wide(path).c_str(), kSaveFull));
    EXPECT_TRUE(qpdf_check(path));
    PdfFormDataDestroy(data);
    PdfFormDataDestroy(exported);
}

// An FDF of a square without an appearance and a circle with its own,
// both for page 2.
const std::string kTwoShapesFdf =
    "%FDF-1.2\n"
    "1 0 obj\n<< /FDF << /Annots [2 0 R 3 0 R] >> >>\nendobj\n"
    "2 0 obj\n<< /Type /Annot /Subtype /Square /Rect [10 10 60 60] /C [1 0 0] /Page 1 >>\nendobj\n"
    "3 0 obj\n<< /Type /Annot /Subtype /Circle /Rect [70 10 120 60] /C [0 0 1] /Page 1 /AP << /N 4 0 R >> >>\nendobj\n"
    "4 0 obj\n<< /Type /XObject /Subtype /Form /BBox [0 0 50 50] /Length 12 >>\nstream\n0 0 50 50 re\nendstream\nendobj\n"
    "trailer\n<< /Root 1 0 R >>\n%%EOF\n";

TEST(PdfFormDataTest, ImportedAnnotationsAddUpAndOnlyTheOnesWithoutAppearanceGetOne)
{
    PdfFormData* data = load(kTwoShapesFdf);
    ASSERT_NE(data, nullptr);
    OpenedPdf clean(two_page_pdf("9 0 R"));
    ASSERT_TRUE(PdfDocImportFormData(clean.doc(), data));
    // The same data a second time adds its annotations again.
    ASSERT_TRUE(PdfDocImportFormData(clean.doc(), data));
    PdfPage* page = PdfDocAcquirePage(clean.doc(), 1);
    // One widget plus two shapes for each of two imports makes 5, each import appending after the
    // one before.
    ASSERT_EQ(PdfPageGetNumAnnots(page), 5);
    const PdfAnnotSubtype expected[] = {kAnnotWidget, kAnnotSquare, kAnnotCircle, kAnnotSquare, kAnnotCircle};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(PdfAnnotGetSubtype(PdfPageGetAnnot(page, i)), expected[i]) << i;
    // Two copies, not one annotation listed twice.
    EXPECT_NE(PdfPageGetAnnot(page, 1), PdfPageGetAnnot(page, 3));
    // Squares are at 1 and 3. The FDF gives them no appearance, so a stream with content must have
    // been made during the import.
    for (const int i : {1, 3}) {
        PdsStream* generated = PdfAnnotGetAppearanceXObject(PdfPageGetAnnot(page, i), kAppearanceNormal);
        ASSERT_NE(generated, nullptr) << i;
        EXPECT_GT(PdsStreamGetSize(generated), 0) << i;
    }
    // Circles are at 2 and 4. Their stream must still hold the 12 bytes from the FDF; a newly
    // drawn circle would replace them.
    for (const int i : {2, 4}) {
        PdsStream* kept = PdfAnnotGetAppearanceXObject(PdfPageGetAnnot(page, i), kAppearanceNormal);
        ASSERT_NE(kept, nullptr) << i;
        std::string bytes(static_cast<std::size_t>(PdsStreamGetSize(kept)), '\0');
        PdsStreamRead(kept, 0, reinterpret_cast<uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
        EXPECT_EQ(bytes, "0 0 50 50 re") << i;
    }
    PdfPageRelease(page);
    PdfFormDataDestroy(data);
}

TEST(PdfFormDataTest, XfdfTopLevelAndFields)
{
    OpenedPdf pdf(two_page_pdf(kFullPage));
    PdfFormData* data = PdfDocExportFormData(pdf.doc(), u"source.pdf", kFormDataFormatXFDF);
    ASSERT_NE(data, nullptr);
    // Saving takes no format argument, so the format chosen at export decides whether FDF or XFDF
    // text is written.
    EXPECT_EQ(PdfFormDataGetFormat(data), kFormDataFormatXFDF);
    const std::string text = saved(data);
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<xfdf xmlns=\"http://ns.adobe.com/xfdf/\" "
                         "xml:space=\"preserve\">\n",
                         0),
              0u)
        << text;
    // A Filespec dictionary has no text form: no f element.
    EXPECT_EQ(text.find("<f "), std::string::npos);
    // The two ID strings become upper-case hex digits, the first as original and the second as
    // modified.
    EXPECT_NE(text.find("  <ids original=\"01AB\" modified=\"CDEF\"/>\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  <fields>\n    <field name=\"name\">\n      <value>Ann</value>\n    </field>\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<value>Yes</value>"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 8), "</xfdf>\n");
    PdfFormDataDestroy(data);
}

TEST(PdfFormDataTest, XfdfOfFormDataWithoutFdfIsTheDeclaration)
{
    PdfFormData* data = load("%FDF-1.2\n1 0 obj\n<< /Other 1 >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n");
    ASSERT_NE(data, nullptr);
    CPdfXMLFormData xml(CPdfFormData::parse_fdf("%FDF-1.2\n1 0 obj\n<< /FDF << /Fields [<< /T (a.b) >> 2 0 R] "
                                                "/ID [<01>] /F (f.pdf) >> >>\nendobj\n2 0 obj\n<< /T (ref) >>\n"
                                                "endobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n"));
    // The direct field a.b has no value and gets an empty value element. The field given by
    // reference is not written, nor is an ID of one string instead of two. F is a plain string
    // here, so an f element does appear.
    EXPECT_EQ(xml.format_text(), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<xfdf xmlns=\"http://ns.adobe.com/xfdf/\" "
                                 "xml:space=\"preserve\">\n  <f href=\"f.pdf\"/>\n  <fields>\n    <field name=\"a.b\">\n"
                                 "      <value/>\n    </field>\n  </fields>\n</xfdf>\n");
    CPdfXMLFormData bare(CPdfFormData::parse_fdf("%FDF-1.2\n1 0 obj\n<< /Other 1 >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n"));
    // Without an FDF dictionary not even the xfdf root element is written.
    EXPECT_EQ(bare.format_text(), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
    PdfFormDataDestroy(data);
}

TEST(PdfFormDataTest, FailuresAndTheirCodes)
{
    OpenedPdf pdf(two_page_pdf(kFullPage));
    // Export treats the unknown format as bad input, while a number outside the known formats,
    // such as 3, counts as not implemented.
    EXPECT_EQ(PdfDocExportFormData(pdf.doc(), nullptr, kFormDataFormatUnknown), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_EQ(PdfDocExportFormData(pdf.doc(), nullptr, 3), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorNotImplemented);

    PdfDoc* made = PdfSDKCreateDoc(GetPdfSDK());
    // A newly created document with nothing added to it cannot be exported.
    EXPECT_EQ(PdfDocExportFormData(made, nullptr, kFormDataFormatFDF), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorInvalidObject);
    PdfDocClose(made);

    int error = 0;
    EXPECT_EQ(load("this is not form data", kFormDataFormatFDF, &error), nullptr);
    EXPECT_EQ(error, kPdfErrorDataFormat);
    // The format argument picks the reader: valid FDF bytes are not recognised when XFDF was asked
    // for.
    EXPECT_EQ(load("%FDF-1.2\n", kFormDataFormatXFDF, &error), nullptr);
    EXPECT_EQ(error, kPdfErrorDataFormat);
    // Loading answers both values with the same code, unlike the export above, which tells them
    // apart.
    for (const PdfFormDataFormat format : {PdfFormDataFormat(kFormDataFormatUnknown), PdfFormDataFormat(7)}) {
        EXPECT_EQ(load("%FDF-1.2\n", format, &error), nullptr);
        EXPECT_EQ(error, kPdfErrorNotImplemented) << format;
    }
    EXPECT_EQ(PdfSDKLoadFormDataFromStream(GetPdfSDK(), nullptr, kFormDataFormatFDF), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);

    PdfFormData* data = PdfDocExportFormData(pdf.doc(), nullptr, kFormDataFormatFDF);
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(PdfFormDataSaveToStream(data, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // A stream that takes fewer bytes than it is given has not saved them.
    PsCustomStream* refusing = PdfSDKCreateCustomStream(
        GetPdfSDK(), [](int, uint8_t*, int, void*) { return 0; }, nullptr);
    // Half of each write is accepted, so a write of 100 bytes reports 50, and the save must notice
    // the difference.
    PsCustomStreamSetWriteProc(refusing, [](int, const uint8_t*, int size, void*) { return size / 2; });
    PsCustomStreamSetGetSizeProc(refusing, [](void*) { return 0; });
    EXPECT_FALSE(PdfFormDataSaveToStream(data, refusing));
    EXPECT_EQ(error_code(), kPdfErrorWriteData);
    PsStreamDestroy(refusing);

    // The import needs an FDF dictionary.
    PdfFormData* empty = load("%FDF-1.2\n1 0 obj\n<< /Other 1 >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n");
    // Loading such a file succeeds; its lack of an FDF dictionary only matters once it is
    // imported.
    EXPECT_FALSE(PdfDocImportFormData(pdf.doc(), empty));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // An annotation for a page the document does not have.
    PdfFormData* far = load("%FDF-1.2\n1 0 obj\n<< /FDF << /Annots [2 0 R] >> >>\nendobj\n2 0 obj\n<< /Type /Annot "
                            "/Subtype /Text /Rect [0 0 1 1] /Page 7 >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n");
    ASSERT_NE(far, nullptr);
    // Page 7 means the eighth page, and this document has two.
    EXPECT_FALSE(PdfDocImportFormData(pdf.doc(), far));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PdfFormDataDestroy(far);
    PdfFormDataDestroy(empty);
    PdfFormDataDestroy(data);
}

TEST(PdfFormDataTest, OnlyTheListedSubtypesStayHome)
{
    for (int subtype = 0; subtype <= 27; ++subtype) {
        // The range relies on the numeric order of the subtype constants: a new one placed between
        // Sound and TrapNet would be expected to stay behind as well.
        const bool kept = subtype == kAnnotLink || (subtype >= kAnnotSound && subtype <= kAnnotTrapNet);
        EXPECT_EQ(is_exportable_annot_subtype(subtype), !kept) << subtype;
    }
}

} // namespace

} // namespace pdf_form_data_test
