// XFDF: annotations written from an FDF document, read back into one, and
// round trips through documents.
#include "PdfCorpus.h"
#include "PdfEngineTestSupport.h"
#include "PdfFormTestFiles.h"
#include "PdfMuPdfRender.h"

#include "forms/pdf_form_data.h"
#include "pc_xfdf.h"
#include "sdk/ps_fz_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace pdf_form_data_xfdf_test {

namespace {

using namespace kv_test;

// Builds a minimal FDF in which the strings become objects 1, 2, 3 and so on, with object 1 always
// the root. There is no cross-reference table, so objects may be of any length without offsets to
// keep up to date.
std::string fdf_file(const std::vector<std::string>& objects)
{
    std::string text = "%FDF-1.2\n";
    for (std::size_t i = 0; i < objects.size(); ++i)
        text += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    return text + "trailer\n<< /Root 1 0 R >>\n%%EOF\n";
}

// The XFDF text of one annotation (object 2) and the objects after it.
std::string exported(const std::string& annot, const std::vector<std::string>& more = {})
{
    // The annotation is object 2, so the first string in more is object 3, the second object 4. An
    // annotation text that says 3 0 R therefore means the first extra object.
    std::vector<std::string> objects{"<< /FDF << /Annots [2 0 R] >> >>", "<< /Type /Annot " + annot + " >>"};
    objects.insert(objects.end(), more.begin(), more.end());
    // The writer is used directly, without a stream or the public calls, so an exception from it
    // reaches the test instead of becoming an error code.
    CPdfXMLFormData data(CPdfFormData::parse_fdf(fdf_file(objects)));
    return data.format_text();
}

// The size is asked for only after the save, since that is what fills the stream. A failed save
// fails the test but still returns the bytes written so far.
std::string saved(PdfFormData* data)
{
    PsMemoryStream* stream = PdfSDKCreateMemStream(GetPdfSDK());
    EXPECT_TRUE(PdfFormDataSaveToStream(data, stream));
    std::string bytes(static_cast<std::size_t>(PsStreamGetSize(stream)), '\0');
    PsStreamRead(stream, 0, reinterpret_cast<uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    PsStreamDestroy(stream);
    return bytes;
}

// Returns null when the load fails, with the reason in error if one was passed. Otherwise the
// caller owns the form data and destroys it.
PdfFormData* load_xfdf(const std::string& bytes, int* error = nullptr)
{
    PsMemoryStream* stream = PdfSDKCreateMemStream(GetPdfSDK());
    PsStreamWrite(stream, 0, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    PdfFormData* data = PdfSDKLoadFormDataFromStream(GetPdfSDK(), stream, kFormDataFormatXFDF);
    // Reading the code before destroying the stream ties it to the load.
    if (error)
        *error = error_code();
    PsStreamDestroy(stream);
    return data;
}

// Turns an object into text for comparison. A missing object becomes a marker of its own, so an
// absent key is not confused with a null object, which prints as null.
std::string printed(pdf_obj* obj)
{
    fz_context* ctx = CPsFzContext::base();
    if (!obj)
        return "<none>";
    std::size_t len = 0;
    // With no buffer given, the function allocates one, which is freed below after the copy. The
    // two flags ask for tight output, hence [/OpenArrow/None] without a space, and for ASCII only,
    // so other bytes show up as hex strings.
    char* text = pdf_sprint_obj(ctx, nullptr, 0, &len, obj, 1, 1);
    std::string out(text, len);
    fz_free(ctx, text);
    return out;
}

// Wraps annotation elements in a complete file. The text in rest goes in front of annots as its
// siblings, the place for f, ids and fields.
std::string xfdf(const std::string& annots, const std::string& rest = "")
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<xfdf xmlns=\"http://ns.adobe.com/xfdf/\">" + rest +
           "<annots>" + annots + "</annots></xfdf>";
}

// Annotation index of the FDF's Annots read from XFDF text.
pdf_obj* fdf_annot(pdf_document* fdf, int index)
{
    fz_context* ctx = CPsFzContext::base();
    pdf_obj* root = pdf_dict_get(ctx, pdf_trailer(ctx, fdf), PDF_NAME(Root));
    // The reference is resolved, so callers get the dictionary itself and can compare pointers. It
    // is borrowed from the document and lasts only as long as that does.
    return pdf_resolve_indirect(ctx, pdf_array_get(ctx, pdf_dict_getp(ctx, root, "FDF/Annots"), index));
}

std::string fdf_entry(const std::string& annots, const char* key, int index = 0)
{
    // The document lives only inside this function, so the value is handed back as text, not as an
    // object that would outlive its owner.
    PdfDocumentPtr fdf = xfdf_to_fdf(xfdf(annots));
    fz_context* ctx = CPsFzContext::base();
    // Resolving first prints the content of an indirect value; otherwise the text would be just
    // its object number.
    return printed(pdf_resolve_indirect(ctx, pdf_dict_gets(ctx, fdf_annot(fdf.get(), index), key)));
}

// One row of the writer table: the entries of an annotation after its Type. Both expectations may
// be set, and a null one is not checked.
struct ExportCase {
    const char* annot;
    const char* present; // expected in the text, or null
    const char* absent;  // must not be in the text, or null
};

// Rows with several attributes also pin their order. Numbers have six significant digits and no
// trailing zeros: 1234.5678 becomes 1234.57 and 612.0 becomes 612. Colours depend on the component
// count: one is grey, where 0.5 times 255 rounds to 128 or hex 80, three are RGB, and four are
// CMYK, where full black gives #000000.
TEST(PdfFormDataXfdfTest, WriterTable)
{
    // Flag values add up, so 6 is 2 for hidden plus 4 for print. Zero leaves the attribute out,
    // while 512, which has no name in the output, leaves it empty. Values of the wrong shape are
    // dropped: a colour that is no array, an empty rectangle, an offset with one number, a line
    // ending array with one name. An odd vertex count keeps its last number alone, and an unknown
    // justification falls back to left.
    const ExportCase cases[] = {
        {"/Subtype /Square /F 4", "flags=\"print\"", nullptr},
        {"/Subtype /Square /F 6", "flags=\"hidden,print\"", nullptr},
        {"/Subtype /Square /F 0", nullptr, "flags"},
        {"/Subtype /Square /F 512", "flags=\"\"", nullptr},
        {"/Subtype /Square /C [1 0 0]", "color=\"#FF0000\"", nullptr},
        {"/Subtype /Square /C [0.5]", "color=\"#808080\"", nullptr},
        {"/Subtype /Square /C [0 0 0 1]", "color=\"#000000\"", nullptr},
        {"/Subtype /Square /C 3", nullptr, "color"},
        {"/Subtype /Square /Rect [10 20.5 100 200]", "rect=\"10,20.5,100,200\"", nullptr},
        {"/Subtype /Square /Rect [1234.5678 0.1234567 612.0 -3]", "rect=\"1234.57,0.123457,612,-3\"", nullptr},
        {"/Subtype /Square /Rect []", nullptr, "rect"},
        {"/Subtype /Polygon /Vertices [1 2 3 4 5 6]", "<vertices>1,2;3,4;5,6</vertices>", nullptr},
        {"/Subtype /Polygon /Vertices [1 2 3]", "<vertices>1,2;3</vertices>", nullptr},
        {"/Subtype /Ink /InkList [[1 2 3 4] [5 6]]",
         "<inklist>\n        <gesture>1,2;3,4</gesture>\n        <gesture>5,6</gesture>\n      </inklist>", nullptr},
        {"/Subtype /Ink /InkList []", "<inklist/>", nullptr},
        {"/Subtype /Square /BE << /S /C /I 1 >>", "intensity=\"1\" style=\"cloudy\"", nullptr},
        {"/Subtype /Square /BE << /S /C /I 1 >> /BS << /S /D /W 2 /D [3 1] >>",
         "intensity=\"1\" style=\"dash\" width=\"2\" dashes=\"3,1\"", nullptr},
        {"/Subtype /Line /LE [/OpenArrow /None]", "head=\"OpenArrow\" tail=\"None\"", nullptr},
        {"/Subtype /Line /LE /Square", "head=\"Square\"", "tail"},
        {"/Subtype /Line /LE [/Square]", nullptr, "head"},
        {"/Subtype /Line /L [1 2 3 4] /LL 12 /Cap true /CO [3 4]",
         "caption-offset-h=\"3\" caption-offset-v=\"4\" caption=\"yes\" start=\"1,2\" end=\"3,4\" leaderLength=\"12\"",
         nullptr},
        {"/Subtype /Line /CO [3]", nullptr, "caption-offset"},
        {"/Subtype /FreeText /Q 1", "<freetext justification=\"centered\"", nullptr},
        {"/Subtype /FreeText /Q 7", "justification=\"left\"", nullptr},
        {"/Subtype /Highlight /H /N", "<highlight Highlight=\"None\"", nullptr},
        {"/Subtype /Text /RT /R", "replyType=\"reply\"", nullptr},
        {"/Subtype /Text /RT /Group", "replyType=\"group\"", nullptr},
        {"/Subtype /Text /IRT 3 0 R", nullptr, "inreplyto"},
        {"/Subtype /Text /RC (<body xmlns=\"http://www.w3.org/1999/xhtml\"><p>one <span>two</span></p></body>)",
         "<contents-richtext>\n        <body xmlns=\"http://www.w3.org/1999/xhtml\">\n          <p>\n            one \n"
         "            <span>two</span>\n          </p>\n        </body>\n      </contents-richtext>",
         nullptr},
        {"/Subtype /Text /RC (plain <text)", "<contents-richtext>plain &lt;text</contents-richtext>", nullptr},
        {"/Subtype /Text /Contents (line one\\rline two)", "<contents>line one\rline two</contents>", nullptr},
        {"/Subtype /Text /Contents <FEFF00E965E5672C>", "<contents>\xC3\xA9\xE6\x97\xA5\xE6\x9C\xAC</contents>", nullptr},
        {"/Subtype /Square /C [1 0 0] /CA 0.5 /F 4 /M (D:2024) /NM (n1) /Page 0 /Rect [0 0 1 1] /T (me)",
         "<square color=\"#FF0000\" opacity=\"0.5\" flags=\"print\" date=\"D:2024\" name=\"n1\" page=\"0\" "
         "rect=\"0,0,1,1\" title=\"me\"/>",
         nullptr},
    };
    for (const ExportCase& c : cases) {
        // Names the row in a failure message, as the loop would otherwise report the same place
        // for each row.
        SCOPED_TRACE(c.annot);
        // Each row gets the same object 3, a text annotation without a name. That is why a reply
        // to it has no inreplyto: there is nothing to refer to it by.
        const std::string text = exported(c.annot, {"<< /Subtype /Text >>"});
        if (c.present) {
            EXPECT_NE(text.find(c.present), std::string::npos) << text;
        }
        if (c.absent) {
            EXPECT_EQ(text.find(c.absent), std::string::npos) << text;
        }
    }
    // The same reply with a named target does get the attribute, so it was the missing name that
    // left it out above.
    EXPECT_NE(exported("/Subtype /Text /IRT 3 0 R", {"<< /NM (A1) >>"}).find("inreplyto=\"A1\""), std::string::npos);
}

TEST(PdfFormDataXfdfTest, SoundFailsTheSaveAndWritesNothing)
{
    CPdfXMLFormData data(CPdfFormData::parse_fdf(
        fdf_file({"<< /FDF << /Annots [2 0 R] >> >>", "<< /Type /Annot /Subtype /Sound /Sound 3 0 R >>", "<< >>"})));
    // The writer reports the sound entry by exception. Reaching the FAIL line means that nothing
    // was thrown.
    try {
        data.format_text();
        FAIL() << "a sound entry was written";
    } catch (const PdfException& error) {
        EXPECT_EQ(error.get_error_code(), kPdfErrorNotImplemented);
    }
    PsMemoryStream* stream = PdfSDKCreateMemStream(GetPdfSDK());
    // Through the public call the same failure arrives as false and an error code. The form data
    // is a local object here, so it is passed by address and not destroyed through the public
    // call.
    EXPECT_FALSE(PdfFormDataSaveToStream(&data, stream));
    EXPECT_EQ(error_code(), kPdfErrorNotImplemented);
    // An empty stream shows that the text is completed before the first byte is written, so a
    // failure leaves no partial file.
    EXPECT_EQ(PsStreamGetSize(stream), 0);
    PsStreamDestroy(stream);
}

TEST(PdfFormDataXfdfTest, PopupsInsideTheirParentAndCyclesWrittenOnce)
{
    // The Annots array mixes in a plain number and a reference to a missing object, both of which
    // are skipped. The popup is listed by itself and also named by the text annotation, and object
    // 5 refers to itself from its resources.
    CPdfXMLFormData data(CPdfFormData::parse_fdf(fdf_file({
        "<< /FDF << /Annots [5 2 0 R 3 0 R 99 0 R 4 0 R] >> >>",
        "<< /Type /Annot /Subtype /Text /NM (a1) /Popup 3 0 R /AP << /N 5 0 R >> >>",
        // A popup whose Popup leads back to its parent.
        "<< /Type /Annot /Subtype /Popup /Open true /Popup 2 0 R >>",
        "<< /Type /Annot /Subtype /Text /IRT 2 0 R >>",
        "<< /Subtype /Form /Resources << /Self 5 0 R >> /Length 3 >>\nstream\n0 g\nendstream",
    })));
    const std::string text = data.format_text();
    EXPECT_NE(text.find("  <annots>\n    <text name=\"a1\">\n      <appearance>"), std::string::npos) << text;
    // The popup appears once, inside its parent and not again at the level of annots, and its link
    // back to the parent does not start the parent over.
    EXPECT_NE(text.find("      <popup open=\"yes\"/>\n    </text>\n    <text inreplyto=\"a1\"/>\n  </annots>"),
              std::string::npos)
        << text;
    // The tag is 12 characters long, so start is the first character of the encoded appearance.
    const std::size_t start = text.find("<appearance>") + 12;
    const std::string xml = pc_base64_decode(text.substr(start, text.find("</appearance>") - start));
    // Self is left out because its stream is already being written, so Resources ends up empty.
    // Length is not written either, and DATA holds the three stream bytes in base64.
    EXPECT_EQ(xml, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<DICT KEY=\"AP\">\n  <STREAM KEY=\"N\">\n"
                   "    <DICT KEY=\"Resources\"/>\n    <NAME KEY=\"Subtype\" VAL=\"Form\"/>\n"
                   "    <DATA MODE=\"FILTERED\" ENCODING=\"BASE64\">MCBn</DATA>\n  </STREAM>\n</DICT>\n");
}

TEST(PdfFormDataXfdfTest, AppearanceDataIsWrittenDecodedWithoutItsFilter)
{
    // The stream is stored as hex digits and decodes to the same three bytes as in the previous
    // test. The contents carry a control character, code 1, written as an octal escape in the PDF
    // string.
    const std::string text = exported("/Subtype /Square /Contents (a\\001b) /AP << /N 3 0 R >>",
                                      {"<< /Filter /ASCIIHexDecode /Bin <00FF41> /Length 7 >>\nstream\n302067>\nendstream"});
    // XML 1.0 has no way to hold the character with code 1, so it is dropped and the letters
    // around it join up.
    EXPECT_NE(text.find("<contents>ab</contents>"), std::string::npos) << text;
    const std::size_t start = text.find("<appearance>") + 12;
    const std::string xml = pc_base64_decode(text.substr(start, text.find("</appearance>") - start));
    // The data is written decoded, so the DATA text matches the previous test's and the Filter key
    // has to go with the encoding it described. Bin holds bytes that are not text and is marked as
    // hex.
    EXPECT_EQ(xml, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<DICT KEY=\"AP\">\n  <STREAM KEY=\"N\">\n"
                   "    <STRING KEY=\"Bin\" VAL=\"00FF41\" ENCODING=\"HEX\"/>\n"
                   "    <DATA MODE=\"FILTERED\" ENCODING=\"BASE64\">MCBn</DATA>\n  </STREAM>\n</DICT>\n");
    // Binary strings come back as their bytes.
    PdfDocumentPtr fdf = xfdf_to_fdf(text);
    fz_context* ctx = CPsFzContext::base();
    pdf_obj* bin = pdf_dict_getp(ctx, fdf_annot(fdf.get(), 0), "AP/N/Bin");
    // The length of 3 is explicit because the first byte is zero. The literal is split so that the
    // A is not taken as another digit of the hex escape.
    EXPECT_EQ(std::string(pdf_to_str_buf(ctx, bin), pdf_to_str_len(ctx, bin)), std::string("\0\xFF" "A", 3));
}

TEST(PdfFormDataXfdfTest, WhatTheWriterNestsTheReaderTakes)
{
    // A chain of 40 popups and rich text nested 120 deep.
    std::string deep;
    // The loops open and close 120 elements, giving rich text that is well formed but very deep.
    for (int i = 0; i < 120; ++i)
        deep += "<b>";
    for (int i = 0; i < 120; ++i)
        deep += "</b>";
    std::vector<std::string> objects{"<< /FDF << /Annots [2 0 R] >> >>",
                                     "<< /Type /Annot /Subtype /Text /RC (" + deep + ") /Popup 3 0 R >>"};
    // The popup made in round i is object i + 3 and points to i + 4, so the first is object 3 and
    // leads to 4. The last, object 42, names an object 43 that does not exist, which ends the
    // chain.
    for (int i = 0; i < 40; ++i)
        objects.push_back("<< /Type /Annot /Subtype /Popup /Popup " + std::to_string(i + 4) + " 0 R >>");
    CPdfXMLFormData data(CPdfFormData::parse_fdf(fdf_file(objects)));
    const std::string text = data.format_text();
    // At this depth the rich text is written as escaped characters instead of nested elements.
    EXPECT_NE(text.find("<contents-richtext>&lt;b&gt;"), std::string::npos);
    int error = 0;
    // The point of the test is that the reader accepts its own writer's output; the error code is
    // printed if it does not.
    PdfFormData* back = load_xfdf(text, &error);
    EXPECT_NE(back, nullptr) << error;
    if (back)
        PdfFormDataDestroy(back);
}

TEST(PdfFormDataXfdfTest, ReaderTable)
{
    // One row of the reader table: annotation elements, a key of the first resulting annotation,
    // and its value in the compact form of printed, where a missing key has its own marker.
    struct Case {
        const char* annots;
        const char* key;
        const char* value;
    };
    // Known flags add up: print is 4 and norotate 16, so 20, and unknown words add 0. A colour
    // needs six digits; hex 80 is 128, and 128 / 255 gives .5019608. Lists are split at commas, so
    // a rectangle separated by spaces yields its first number only, and a trailing comma discards
    // the list. Half of a pair is filled with zeros: an end of 5,6 alone gives [0 0 5 6].
    const Case cases[] = {
        {"<square flags=\"print,norotate\"/>", "F", "20"},
        {"<square flags=\"nothing\"/>", "F", "0"},
        {"<square color=\"#ff8000\"/>", "C", "[1 .5019608 0]"},
        {"<square color=\"#F80\"/>", "C", "<none>"},
        {"<square rect=\"10,20,30,40\"/>", "Rect", "[10 20 30 40]"},
        {"<square rect=\"10 20 30 40\"/>", "Rect", "[10]"},
        {"<square rect=\"10,20,30,40,\"/>", "Rect", "<none>"},
        {"<square rect=\"\" page=\"0\"/>", "Page", "0"},
        {"<highlight Highlight=\"Invert\"/>", "H", "/I"},
        {"<highlight Highlight=\"invert\"/>", "H", "/N"},
        {"<line end=\"5,6\"/>", "L", "[0 0 5 6]"},
        {"<line head=\"OpenArrow\"/>", "LE", "[/OpenArrow/None]"},
        {"<freetext head=\"OpenArrow\"/>", "LE", "(OpenArrow)"},
        {"<line caption=\"yes\"/>", "Cap", "true"},
        {"<line caption=\"no\"/>", "Cap", "false"},
        {"<line leaderLength=\"12.5\"/>", "LL", "<none>"},
        {"<line leaderLength=\" 12 \"/>", "LL", "12"},
        {"<line caption-offset-v=\"4\"/>", "CO", "[0 4]"},
        {"<square style=\"cloudy\" intensity=\"2\"/>", "BE", "<</S/C/I 2>>"},
        {"<square style=\"d\"/>", "BE", "<none>"},
        {"<square width=\"2\" dashes=\"3,1\"/>", "BS", "<</W 2/D[3 1]>>"},
        {"<freetext justification=\"right\"/>", "Q", "2"},
        {"<text replyType=\"group\" icon=\"Note\"/>", "RT", "/Group"},
        {"<text symbol=\"paragraph\"/>", "Sy", "/P"},
        {"<text><vertices>1,2;3,4</vertices></text>", "Vertices", "[1 2 3 4]"},
        {"<ink><inklist><gesture>1,2;3,4</gesture><gesture>5,6</gesture></inklist></ink>", "InkList", "[[1 2 3 4][5 6]]"},
        {"<text><contents>one\ntwo&#13;three</contents></text>", "Contents", "(one\\ntwo\\rthree)"},
        {"<text title=\"\xC3\xA9\"/>", "T", "<E9>"},
        {"<text title=\"\xE6\x97\xA5\"/>", "T", "<FEFF65E5>"},
        {"<myannot/>", "Subtype", "/Myannot"},
        {"<Highlight/>", "Subtype", "/Highlight"},
        {"<text><contents-richtext><body><p><span>hi</span></p></body></contents-richtext></text>", "Contents", "(hi)"},
        {"<text><contents>kept</contents><contents-richtext><body><p><span>hi</span></p></body></contents-richtext>"
         "</text>",
         "Contents", "(kept)"},
    };
    // Names are matched with their case, so invert falls back to N while Invert gives I. An
    // unknown element becomes a subtype with its first letter raised. Text that fits one byte per
    // character is stored so, giving E9, and other text becomes UTF-16 behind the mark FEFF. Rich
    // text fills Contents only if no contents element did so.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.annots);
        EXPECT_EQ(fdf_entry(c.annots, c.key), c.value);
    }
    // RC keeps the rich text as XML again, with a declaration and fresh indentation, but the line
    // break inside the paragraph's text stays.
    EXPECT_EQ(fdf_entry("<text><contents-richtext><body><p>a\nb</p></body></contents-richtext></text>", "RC"),
              "(<?xml version=\"1.0\" encoding=\"utf-8\"?>\\n<body>\\n  <p>a\\nb</p>\\n</body>\\n)");
}

TEST(PdfFormDataXfdfTest, RepliesPopupsAndTheTopLevel)
{
    fz_context* ctx = CPsFzContext::base();
    // The first annotation replies to a name that only appears at the end; the third replies to
    // one already read. The fields include a comment, one without a value and one name used twice.
    PdfDocumentPtr fdf = xfdf_to_fdf(xfdf("<text inreplyto=\"later\"/><!-- a note --><text name=\"first\" page=\"1\">"
                                          "<popup rect=\"1,2,3,4\"/></text><text inreplyto=\"first\"/><text name=\"later\"/>",
                                          "<f href=\"a.pdf\"/><ids original=\"01ab\" modified=\"CDE\"/><fields>"
                                          "<field name=\"a\"><value>x</value></field><!-- c --><field name=\"b\"/>"
                                          "<field name=\"a\"><value>y</value></field></fields>"));
    pdf_obj* root = pdf_dict_get(ctx, pdf_trailer(ctx, fdf.get()), PDF_NAME(Root));
    EXPECT_EQ(printed(pdf_dict_getp(ctx, root, "FDF/F")), "(a.pdf)");
    // ids with an odd number of digits are left out.
    EXPECT_EQ(printed(pdf_dict_getp(ctx, root, "FDF/ID")), "<none>");
    // Both fields called a are kept in file order instead of being merged, and b is left out since
    // it has no value.
    EXPECT_EQ(printed(pdf_dict_getp(ctx, root, "FDF/Fields")), "[<</T(a)/V(x)>><</T(a)/V(y)>>]");
    // Four text elements give five entries, because the nested popup gets one of its own right
    // after its parent.
    ASSERT_EQ(pdf_array_len(ctx, pdf_dict_getp(ctx, root, "FDF/Annots")), 5);
    // A reply is tied only to an annotation read before it, so this forward reference leaves no
    // IRT.
    EXPECT_EQ(printed(pdf_dict_gets(ctx, fdf_annot(fdf.get(), 0), "IRT")), "<none>");
    pdf_obj* first = fdf_annot(fdf.get(), 1);
    pdf_obj* popup = fdf_annot(fdf.get(), 2);
    EXPECT_EQ(printed(pdf_dict_gets(ctx, popup, "Subtype")), "/Popup");
    // The popup element names no page and takes over that of its parent.
    EXPECT_EQ(printed(pdf_dict_gets(ctx, popup, "Page")), "1");
    // Popup and the Annots entry are the same reference, so the popup was created once and is not
    // a copy.
    EXPECT_TRUE(pdf_objcmp(ctx, pdf_dict_gets(ctx, first, "Popup"), pdf_array_get(ctx, pdf_dict_getp(ctx, root, "FDF/Annots"), 2)) == 0);
    EXPECT_TRUE(pdf_dict_gets(ctx, popup, "Parent") != nullptr);
    // Both sides are resolved, so equal pointers mean the reply leads to the very annotation named
    // first.
    EXPECT_EQ(pdf_resolve_indirect(ctx, pdf_dict_gets(ctx, fdf_annot(fdf.get(), 3), "IRT")), first);

    // The root element's name is matched with its case: an upper-case one is no error, but its
    // content is ignored and the FDF dictionary stays empty.
    PdfDocumentPtr other = xfdf_to_fdf("<XFDF><annots><text/></annots></XFDF>");
    pdf_obj* other_root = pdf_dict_get(ctx, pdf_trailer(ctx, other.get()), PDF_NAME(Root));
    EXPECT_EQ(printed(pdf_dict_gets(ctx, other_root, "FDF")), "<<>>");
}

TEST(PdfFormDataXfdfTest, AppearanceDataIsReadByteForByte)
{
    fz_context* ctx = CPsFzContext::base();
    // The doubled spaces, the line feed, the zero byte and the FF byte are what a text-based path
    // would alter. The length of 17 is given because the zero byte would otherwise end the string.
    const std::string binary("q  (a  b) Tj\n\0\xFF Q", 17);
    // The N stream claims a Flate filter although its data is plain. D has data without an
    // encoding, and R has no data at all.
    const std::string object_xml = "<DICT KEY=\"AP\"><STREAM KEY=\"N\"><NAME KEY=\"Filter\" VAL=\"FlateDecode\"/>"
                                   "<ARRAY KEY=\"BBox\"><INT VAL=\"0\"/><FIXED VAL=\"1.5\"/></ARRAY>"
                                   "<DATA MODE=\"FILTERED\" ENCODING=\"BASE64\">" +
                                   pc_base64_encode(binary) + "</DATA></STREAM><STREAM KEY=\"D\"><DATA>  0 g  </DATA></STREAM>"
                                   "<STREAM KEY=\"R\"/></DICT>";
    // The object XML is itself base64 inside the appearance element. The line break put in after
    // 20 characters must be ignored, as such text is often wrapped.
    std::string wrapped = pc_base64_encode(object_xml);
    wrapped.insert(20, "\n");
    PdfDocumentPtr fdf = xfdf_to_fdf(xfdf("<square><appearance>" + wrapped + "</appearance></square>"));
    pdf_obj* ap = pdf_dict_gets(ctx, fdf_annot(fdf.get(), 0), "AP");
    ASSERT_TRUE(pdf_is_indirect(ctx, ap));
    pdf_obj* n = pdf_dict_gets(ctx, ap, "N");
    // A lower number shows that the stream was created before the dictionary that refers to it.
    EXPECT_LT(pdf_to_num(ctx, n), pdf_to_num(ctx, ap));
    EXPECT_EQ(pdf_dict_get_int(ctx, n, PDF_NAME(Length)), 17);
    // The data is stored unpacked, so a Filter left in place would make the load below try to
    // inflate plain bytes.
    EXPECT_EQ(pdf_dict_get(ctx, n, PDF_NAME(Filter)), nullptr);
    fz_buffer* data = pdf_load_stream(ctx, n);
    unsigned char* bytes = nullptr;
    // The pointer belongs to the buffer, so the bytes are copied into a string for the comparison
    // before the buffer is dropped.
    const std::size_t size = fz_buffer_storage(ctx, data, &bytes);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), size), binary);
    fz_drop_buffer(ctx, data);
    fz_buffer* plain = pdf_load_stream(ctx, pdf_dict_gets(ctx, ap, "D"));
    // Without an encoding the text is taken as it stands, including two spaces on each side of the
    // three characters: 2 + 3 + 2 = 7.
    EXPECT_EQ(fz_buffer_storage(ctx, plain, &bytes), 7u);
    fz_drop_buffer(ctx, plain);
    // A stream element with no data leaves its key out altogether.
    EXPECT_EQ(printed(pdf_dict_gets(ctx, ap, "R")), "<none>");
    EXPECT_EQ(printed(pdf_resolve_indirect(ctx, pdf_dict_getp(ctx, fdf_annot(fdf.get(), 0), "AP/N/BBox"))), "[0 1.5]");
    // An empty appearance adds nothing.
    PdfDocumentPtr empty = xfdf_to_fdf(xfdf("<square><appearance/></square>"));
    EXPECT_EQ(printed(pdf_dict_gets(ctx, fdf_annot(empty.get(), 0), "AP")), "<none>");
}

struct RefusedCase {
    std::string text;
    int code;
};

TEST(PdfFormDataXfdfTest, UnreadableInputIsRefused)
{
    // Input that cannot be read as XFDF gives the data format code, including a document type with
    // an external entity, which is refused as a whole instead of being expanded. A sound entry is
    // recognised but not supported and gets the same code as on writing.
    const RefusedCase cases[] = {
        {"this is not XML", kPdfErrorDataFormat},
        {"%FDF-1.2\n", kPdfErrorDataFormat},
        {"<!DOCTYPE xfdf [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><xfdf><fields><field name=\"a\"><value>&e;"
         "</value></field></fields></xfdf>",
         kPdfErrorDataFormat},
        {"\xFF\xFE<\0x\0f\0d\0f\0/\0>\0", kPdfErrorDataFormat},
        {xfdf("<square><appearance>PERJQ1Q+</appearance></square>"), kPdfErrorDataFormat},
        {xfdf("<square sound=\"x\"/>"), kPdfErrorNotImplemented},
    };
    for (const RefusedCase& c : cases) {
        // Only the first 30 characters label the row, to keep failure messages short.
        SCOPED_TRACE(c.text.substr(0, 30));
        int error = 0;
        EXPECT_EQ(load_xfdf(c.text, &error), nullptr);
        EXPECT_EQ(error, c.code);
    }
    // Oversized input is refused from its size, before a byte is read.
    PsCustomStream* huge = PdfSDKCreateCustomStream(
        GetPdfSDK(), [](int, uint8_t*, int, void*) { std::abort(); return 0; }, nullptr);
    // The reported size is one byte above the limit. The read callback aborts the program, so a
    // single read attempt would end the test run.
    PsCustomStreamSetGetSizeProc(huge, [](void*) { return static_cast<int>(pc_xfdf_max_input_bytes) + 1; });
    EXPECT_EQ(PdfSDKLoadFormDataFromStream(GetPdfSDK(), huge, kFormDataFormatXFDF), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorDataFormat);
    PsStreamDestroy(huge);
}

// A page with a square whose appearance holds doubled spaces and an inline
// image of binary bytes, a text annotation with a popup and a reply, and
// non-ASCII contents and authors.
std::string markup_pdf(bool with_annots)
{
    // The image is 2 by 2 with 8 bits of grey per pixel, hence 4 bytes. They are added with an
    // explicit length because the first is zero and would otherwise end the string.
    const std::string content = std::string("q 1 0 0 RG 2 w 5 5 50 50 re S Q\nBT /F1 9 Tf 8 30 Td (a  b) Tj ET\n"
                                            "q 20 0 0 20 10 10 cm BI /W 2 /H 2 /BPC 8 /CS /G ID ") +
                                std::string("\x00\xFF\x80\x10", 4) + " EI Q\n";
    // Taken from the finished content, so the stream's Length stays right when the drawing above
    // is edited.
    const std::string length = std::to_string(content.size());
    // The flag only decides whether the page lists the annotations. Their objects are in the file
    // either way, so object numbers agree between the two variants and an import has to add its
    // annotations to an empty page.
    return make_pdf(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         std::string("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] ") +
             (with_annots ? "/Annots [4 0 R 5 0 R 6 0 R 7 0 R] " : "") + ">>",
         "<< /Type /Annot /Subtype /Square /Rect [20 20 80 80] /C [1 0 0] /F 4 /NM (sq1) /M (D:20240101000000Z) "
         "/Contents (a  square) /AP << /N 8 0 R >> /P 3 0 R >>",
         "<< /Type /Annot /Subtype /Text /Rect [100 100 120 120] /NM (t1) /T <FEFF00E965E5672C> "
         "/Contents <FEFF00E965E5672C> /Popup 6 0 R "
         "/AP << /N 10 0 R >> /P 3 0 R >>",
         "<< /Type /Annot /Subtype /Popup /Rect [120 100 190 150] /Parent 5 0 R /Open false /F 28 /P 3 0 R >>",
         "<< /Type /Annot /Subtype /Text /Rect [130 20 150 40] /NM (r1) /IRT 5 0 R /RT /R /Contents (first\\rsecond) "
         "/AP << /N 10 0 R >> /P 3 0 R >>",
         "<< /Type /XObject /Subtype /Form /BBox [0 0 60 60] /Resources << /Font << /F1 9 0 R >> >> /Length " + length +
             " >>\nstream\n" + content + "\nendstream",
         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
         "<< /Type /XObject /Subtype /Form /BBox [0 0 20 20] /Length 23 >>\nstream\n0 0 1 rg 0 0 20 20 re f\n\nendstream"},
        "/ID [<01AB> <CDEF>]");
}

std::string exported_xfdf(PdfDoc* doc)
{
    // An export failure is recorded and gives an empty text, so the caller continues and fails on
    // the content.
    PdfFormData* data = PdfDocExportFormData(doc, nullptr, kFormDataFormatXFDF);
    EXPECT_NE(data, nullptr);
    const std::string text = data ? saved(data) : "";
    if (data)
        PdfFormDataDestroy(data);
    return text;
}

bool well_formed(const TempDir& dir, const std::string& name, const std::string& text)
{
    const std::string path = dir.file(name);
    write_file(path, text);
    // Relies on the xmllint tool being installed: without it the command returns a nonzero status
    // and the text counts as badly formed.
    return std::system(("xmllint --noout '" + path + "' 2>/dev/null").c_str()) == 0;
}

// Reads a text property in two calls: the first passes no buffer and returns the length, the
// second fills a string of exactly that size. The annotation must be a text annotation, because
// the cast does not check it.
std::u16string markup_text(int (*get)(PdfMarkupAnnot*, char16_t*, int), PdfAnnot* annot)
{
    auto* markup = static_cast<PdfTextAnnot*>(annot);
    std::u16string text(static_cast<std::size_t>(get(markup, nullptr, 0)), u'\0');
    get(markup, text.data(), static_cast<int>(text.size()));
    return text;
}

TEST(PdfFormDataXfdfTest, RoundTripThroughACleanCopy)
{
    OpenedPdf source(markup_pdf(true));
    ASSERT_NE(source.doc(), nullptr);
    const std::string first = exported_xfdf(source.doc());
    EXPECT_NE(first.find("<text name=\"t1\""), std::string::npos) << first;
    // The author is UTF-16 in the source and must appear in the XFDF as UTF-8.
    EXPECT_NE(first.find("title=\"\xC3\xA9\xE6\x97\xA5\xE6\x9C\xAC\""), std::string::npos) << first;

    OpenedPdf clean(markup_pdf(false));
    PdfFormData* data = load_xfdf(first);
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(PdfDocImportFormData(clean.doc(), data));
    // Destroyed before the checks, so the imported annotations must stand on their own without the
    // form data.
    PdfFormDataDestroy(data);
    // The order is square, text, popup, reply. The popup was nested in its parent in the XFDF and
    // comes back as a page entry right behind it.
    ASSERT_EQ(PdfPageGetNumAnnots(clean.page()), 4);
    PdfAnnot* note = PdfPageGetAnnot(clean.page(), 1);
    ASSERT_EQ(PdfAnnotGetSubtype(note), kAnnotText);
    EXPECT_EQ(markup_text(PdfMarkupAnnotGetContents, note), u"é日本");
    EXPECT_EQ(markup_text(PdfMarkupAnnotGetAuthor, note), u"é日本");
    ASSERT_EQ(PdfAnnotGetSubtype(PdfPageGetAnnot(clean.page(), 3)), kAnnotText);
    // XML parsing normally turns a bare carriage return into a line feed, so this one has to be
    // preserved on purpose.
    EXPECT_EQ(markup_text(PdfMarkupAnnotGetContents, PdfPageGetAnnot(clean.page(), 3)), u"first\rsecond");
    EXPECT_EQ(PdfAnnotGetSubtype(PdfPageGetAnnot(clean.page(), 2)), kAnnotPopup);

    const std::string second = exported_xfdf(clean.doc());
    // Byte equality covers in one check what the reads above sample: names, dates, flags, order
    // and the appearance data all have to survive.
    EXPECT_EQ(second, first);
    TempDir dir;
    EXPECT_TRUE(well_formed(dir, "first.xfdf", first));
    EXPECT_TRUE(well_formed(dir, "second.xfdf", second));

    const std::string path = dir.file("imported.pdf");
    ASSERT_TRUE(PdfDocSave(clean.doc(), wide(path).c_str(), kSaveFull));
    EXPECT_TRUE(qpdf_check(path));
    const std::string source_path = dir.file("source.pdf");
    // The source is saved through the same call as the import, so a difference in the pictures
    // cannot be put down to only one of them having been saved.
    ASSERT_TRUE(PdfDocSave(source.doc(), wide(source_path).c_str(), kSaveFull));
    const auto before = mupdf_render(read_file(source_path));
    const auto after = mupdf_render(read_file(path));
    // Both renderings must exist before their pixels are compared.
    ASSERT_TRUE(before && after);
    EXPECT_EQ(before->rgb, after->rgb);
}

TEST(PdfFormDataXfdfCorpusTest, AnnotationsSurviveExportAndImport)
{
    const std::filesystem::path folder = corpus_dir() / "annots";
    // The sample files are optional: without the folder the test is skipped, not failed.
    if (!std::filesystem::exists(folder))
        GTEST_SKIP() << "no corpus";
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().extension() != ".pdf")
            continue;
        SCOPED_TRACE(file.path().filename().string());
        const std::string bytes = read_file(file.path().string());
        OpenedPdf source(bytes);
        // A sample that does not open is passed over, since this test is about annotations and not
        // about opening files.
        if (!source.doc())
            continue;
        // The FDF export is the reference: it goes through no XFDF text, so a difference from it
        // points to the writer or the reader.
        PdfFormData* fdf = PdfDocExportFormData(source.doc(), nullptr, kFormDataFormatFDF);
        ASSERT_NE(fdf, nullptr);
        const std::string text = exported_xfdf(source.doc());
        PdfFormData* data = load_xfdf(text);
        ASSERT_NE(data, nullptr);
        // The same annotations: count, subtypes and pages.
        auto listed = [](PdfFormData* form) {
            fz_context* ctx = CPsFzContext::base();
            std::vector<std::string> out;
            pdf_obj* annots = pdf_dict_getp(ctx, dynamic_cast<CPdfFormData*>(form)->get_root(), "FDF/Annots");
            for (int i = 0; i < pdf_array_len(ctx, annots); ++i) {
                pdf_obj* annot = pdf_array_get(ctx, annots, i);
                // Gives entries such as /Text@1, and a missing page shows up as the marker for no
                // object.
                out.push_back(printed(pdf_dict_gets(ctx, annot, "Subtype")) + "@" + printed(pdf_dict_gets(ctx, annot, "Page")));
            }
            // Sorted because nesting popups in their parents can change the order; only the set of
            // subtype and page pairs, with repeats, has to agree.
            std::sort(out.begin(), out.end());
            return out;
        };
        EXPECT_EQ(listed(data), listed(fdf));
        PdfFormDataDestroy(data);
        PdfFormDataDestroy(fdf);
    }
}

} // namespace

} // namespace pdf_form_data_xfdf_test
