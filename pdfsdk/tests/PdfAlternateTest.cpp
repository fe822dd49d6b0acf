// Alternate presentations and the /Filespec files they write, the
// conversion base through a small conversion of its own, and the
// document's caches and look-ups over the objects they hand out.
#include "PdfContentTestFiles.h"
#include "PdfDocTestSupport.h"

#include "annots/pdf_annot_classes.h"
#include "convert/pdf_conversion.h"
#include "document/pdf_doc.h"
#include "streams/ps_stream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace pdf_alternate_test {

namespace {

using namespace kv_test;

const std::string kPage = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>";

// compressBound gives the largest size the result can need. compress then sets size to the bytes
// really written, and the string is cut to that; otherwise padding zeros would end up in the PDF
// stream. The output has the zlib wrapper that FlateDecode expects.
std::string deflated(const std::string& data)
{
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
             static_cast<uLong>(data.size()));
    out.resize(size);
    return out;
}

// Catalog (1) with entries, pages (2), one page (3), then more from 4 on.
std::string catalog_pdf(const std::string& catalog, const std::vector<std::string>& more = {})
{
    // The numbers written into these strings depend on this order: kPage names object 2 as its
    // parent, and the pages object names 3 as its kid.
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R " + catalog + " >>",
                                        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", kPage};
    objects.insert(objects.end(), more.begin(), more.end());
    return make_pdf(objects);
}

// An HTML alternate (4) whose content is Flate-compressed and whose one
// resource names a path leading up; a PDF alternate (5); resource names
// ".." and "a/" (6, 7).
std::string alternates_pdf()
{
    // Indexes 0 to 3 are the objects 4, 5, 10 and 11. Object 4 takes its content from file
    // specification 6 and stream 8. The name tree in 12 leads logo.png to specification 7 with
    // stream 9, and leads bad to a plain number, which is no file at all. Objects 10 and 11 carry
    // their file specifications inline and share stream 9.
    return catalog_pdf("/Alternates << /Kids [4 0 R 5 0 R 10 0 R 11 0 R] >>",
                       {
                           "<< /Subtype /HTML /Name (Summary) /Description /Notes /EmbeddedFile 6 0 R "
                           "/AltParams << /Resources << /Kids [12 0 R] >> >> >>",
                           "<< /Subtype /PDF >>",
                           "<< /Type /Filespec /F (dir\\\\index.html) /EF << /F 8 0 R >> >>",
                           "<< /Type /Filespec /F (../../x) /EF << /F 9 0 R >> >>",
                           stream_object("/Filter /FlateDecode", deflated("<html>hello</html>")),
                           stream_object("", "resource bytes"),
                           "<< /Subtype /HTML /EmbeddedFile << /F (..) /EF << /F 9 0 R >> >> >>",
                           "<< /Subtype /HTML /EmbeddedFile << /F (a/) /EF << /F 9 0 R >> >> >>",
                           "<< /Names [(logo.png) 7 0 R (bad) 5] >>",
                       });
}

std::u16string name_of(int (*get)(PdfAlternate*, char16_t*, int), PdfAlternate* alternate)
{
    // The buffer starts out as zeros, so a name shorter than 64 characters is terminated whatever
    // the getter does about the end.
    char16_t buffer[64] = {};
    get(alternate, buffer, 64);
    return buffer;
}

std::vector<std::string> files_in(const std::filesystem::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        names.push_back(std::filesystem::relative(entry.path(), dir).string());
    // Directory iteration has no fixed order, so the names are sorted to be comparable.
    // Directories are listed as well as files.
    std::sort(names.begin(), names.end());
    return names;
}

// The names inside the PDF may contain folders, but saving uses just the last part. So
// dir\index.html is reported in full and written as index.html, and ../../x is written as x in the
// chosen folder.
TEST(PdfAlternateTest, HtmlAlternateReportsAndWritesItsFiles)
{
    PdfDoc* doc = open_bytes(alternates_pdf());
    ASSERT_NE(doc, nullptr);
    PdfAlternate* alternate = PdfDocAcquireAlternate(doc, 0);
    ASSERT_NE(alternate, nullptr);
    EXPECT_EQ(PdfAlternateGetSubtype(alternate), kAlternateHtml);
    EXPECT_EQ(PdfAlternateGetName(alternate, nullptr, 0), 7);
    char16_t three[3] = {};
    // A buffer that is too short is filled to its end without a terminator, which is why the
    // string below is built with an explicit length.
    EXPECT_EQ(PdfAlternateGetName(alternate, three, 3), 3);
    EXPECT_EQ(std::u16string(three, 3), u"Sum");
    // Description is stored as a PDF name and not as a string, and is still read as text.
    EXPECT_EQ(name_of(PdfAlternateGetDescription, alternate), u"Notes");
    EXPECT_EQ(name_of(PdfAlternateGetFileName, alternate), u"dir\\index.html");

    TempDir dir;
    // The target folder lies one level inside the temporary directory, so the listing further down
    // also shows a file that lands beside it.
    const std::filesystem::path out = dir.path() / "out";
    std::filesystem::create_directory(out);
    const std::u16string folder = wide(out.string());
    ASSERT_TRUE(PdfAlternateSaveContent(alternate, folder.c_str()));
    EXPECT_EQ(read_file((out / "index.html").string()), "<html>hello</html>");
    auto* html = reinterpret_cast<PdfHtmlAlternate*>(alternate);
    ASSERT_TRUE(PdfHtmlAlternateSaveResource(html, u"logo.png", folder.c_str()));
    EXPECT_EQ(read_file((out / "x").string()), "resource bytes");
    EXPECT_EQ(files_in(dir.path()), (std::vector<std::string>{"out", "out/index.html", "out/x"}));

    const struct {
        const char16_t* name;
        // The first name is not in the tree, and the second is there but leads to a number. Both
        // count as a resource that was not found.
        int error;
    } refused[] = {{u"missing", kPdfErrorResourceNotFound}, {u"bad", kPdfErrorResourceNotFound}};
    for (const auto& r : refused) {
        EXPECT_FALSE(PdfHtmlAlternateSaveResource(html, r.name, folder.c_str()));
        EXPECT_EQ(error_code(), r.error);
    }
    EXPECT_FALSE(PdfHtmlAlternateSaveResource(html, nullptr, folder.c_str()));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_FALSE(PdfAlternateSaveContent(alternate, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // Still the folder and its two files: the refused calls have created nothing.
    EXPECT_EQ(files_in(dir.path()).size(), 3u);
    EXPECT_EQ(PdfAlternateRelease(alternate), 0);
    PdfDocClose(doc);
}

// With .. the last part names a folder, and with a/ it is empty, so neither gives a name to write
// under. Both saves must fail before anything appears on disk.
TEST(PdfAlternateTest, FileNamesNeverLeaveTheFolder)
{
    PdfDoc* doc = open_bytes(alternates_pdf());
    TempDir dir;
    const std::u16string folder = wide(dir.path().string());
    for (int index : {2, 3}) { // named ".." and "a/"
        PdfAlternate* alternate = PdfDocAcquireAlternate(doc, index);
        ASSERT_NE(alternate, nullptr);
        EXPECT_FALSE(PdfAlternateSaveContent(alternate, folder.c_str()));
        EXPECT_EQ(error_code(), kPdfErrorWriteData);
        PdfAlternateRelease(alternate);
    }
    EXPECT_TRUE(files_in(dir.path()).empty());
    // A folder that is not there: nothing is written, 12.
    PdfAlternate* alternate = PdfDocAcquireAlternate(doc, 0);
    // The folder is expected to exist; saving does not create it.
    const std::u16string missing = wide((dir.path() / "none").string());
    EXPECT_FALSE(PdfAlternateSaveContent(alternate, missing.c_str()));
    EXPECT_EQ(error_code(), kPdfErrorWriteData);
    PdfAlternateRelease(alternate);
    PdfDocClose(doc);
}

// Acquiring the same index twice gives the same object and counts up, and each release returns how
// many holds are left. At 0 the object is given up, so the pointer must not be used again and the
// next acquire starts a new count.
TEST(PdfAlternateTest, AcquiringCountsAndRefusals)
{
    PdfDoc* doc = open_bytes(alternates_pdf());
    PdfAlternate* first = PdfDocAcquireAlternate(doc, 0);
    EXPECT_EQ(PdfDocAcquireAlternate(doc, 0), first);
    EXPECT_EQ(PdfAlternateRelease(first), 1);
    EXPECT_EQ(PdfAlternateRelease(first), 0);
    PdfAlternate* again = PdfDocAcquireAlternate(doc, 0); // a new one
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(PdfAlternateRelease(again), 0);

    const struct {
        int index;
        // Index 1 is there but is a PDF alternate without any content, which is a different error
        // from having no such entry. The list has four kids, so 4 is the first index past its end.
        int error;
    } refused[] = {{1, kPdfErrorInvalidAlternate}, {4, kPdfErrorAlternateNotFound}, {-1, kPdfErrorAlternateNotFound}};
    for (const auto& r : refused) {
        EXPECT_EQ(PdfDocAcquireAlternate(doc, r.index), nullptr);
        EXPECT_EQ(error_code(), r.error);
    }
    PdfDocClose(doc);

    doc = open_bytes(catalog_pdf(""));
    EXPECT_EQ(PdfDocAcquireAlternate(doc, 0), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorAlternateNotFound);
    PdfDocClose(doc);
}

// Without an Alternates entry, a structure tree makes the document offer one HTML alternate under
// any index. Asking for 7 returns the object already held for 0 and counts up, hence two releases
// at the end.
TEST(PdfAlternateTest, TheStructureTreeStandsForOneAlternate)
{
    PdfDoc* doc = open_bytes(catalog_pdf("/StructTreeRoot << /Type /StructTreeRoot >>"));
    PdfAlternate* alternate = PdfDocAcquireAlternate(doc, 0);
    ASSERT_NE(alternate, nullptr);
    EXPECT_EQ(PdfDocAcquireAlternate(doc, 7), alternate); // every index
    EXPECT_EQ(PdfAlternateGetSubtype(alternate), kAlternateHtml);
    EXPECT_EQ(PdfAlternateGetName(alternate, nullptr, 0), 0);
    EXPECT_EQ(PdfAlternateGetDescription(alternate, nullptr, 0), 0);
    EXPECT_EQ(PdfAlternateGetFileName(alternate, nullptr, 0), 0);
    TempDir dir;
    const std::u16string folder = wide(dir.path().string());
    // There is no embedded content behind this alternate, so saving succeeds and writes nothing.
    EXPECT_TRUE(PdfAlternateSaveContent(alternate, folder.c_str()));
    EXPECT_TRUE(files_in(dir.path()).empty());
    EXPECT_FALSE(PdfHtmlAlternateSaveResource(reinterpret_cast<PdfHtmlAlternate*>(alternate), u"x", folder.c_str()));
    EXPECT_EQ(error_code(), kPdfErrorResourceNotFound);
    EXPECT_EQ(PdfAlternateRelease(alternate), 1);
    EXPECT_EQ(PdfAlternateRelease(alternate), 0);
    PdfDocClose(doc);
}

// Writes the page numbers it converts, one byte each.
class PageListConversion final : public CPdfConversionOf<CPdfTiffConversionBase> {
public:
    using CPdfConversionOf::CPdfConversionOf;
    // One entry for each call that reached save, so the test can also see which requests were
    // turned away earlier.
    std::vector<std::string> paths;

private:
    // The path is null when the target is a stream, and a dash is noted instead. The base class
    // supplies both the open stream and the pages.
    void save(const std::string* path, CPsStream& stream, CPdfSDKProgressControl& progress) override
    {
        kv_unused(progress);
        paths.push_back(path ? *path : "-");
        for (int page : pages_to_convert()) {
            // One digit per page, so the output can be read directly: page 3 becomes the character
            // 3. This holds for indexes up to 9, and the test has five pages.
            const auto byte = static_cast<std::uint8_t>('0' + page);
            stream.write(&byte, 1);
        }
    }
};

TEST(PdfAlternateTest, ConversionBaseKeepsItsPageSet)
{
    PdfDoc* handle = open_bytes(n_page_pdf(5));
    auto* doc = static_cast<CPdfDoc*>(handle);
    // The document takes ownership through the unique_ptr and hands back a reference, which stays
    // valid until the conversion is destroyed or the document is closed.
    auto& conversion = static_cast<PageListConversion&>(doc->add_conversion(std::make_unique<PageListConversion>(doc)));
    PdfConversion* api = &conversion;
    // The pages form a sorted set: adding 3, 1 and 3 gives the output 13, with the repeat dropped.
    // Indexes start at 0, so 5 is already too high for five pages.
    for (int page : {3, 1, 3})
        EXPECT_TRUE(PdfConversionAddPage(api, page, nullptr, nullptr));
    for (int page : {-1, 5}) {
        EXPECT_FALSE(PdfConversionAddPage(api, page, nullptr, nullptr));
        EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    }
    TempDir dir;
    const std::string path = dir.file("pages.bin");
    // The old content is longer than the new two bytes, so a file that was overwritten without
    // being cut would show its tail.
    write_file(path, "old content that is longer");
    ASSERT_TRUE(PdfConversionSave(api, wide(path).c_str(), nullptr, nullptr));
    EXPECT_EQ(read_file(path), "13");
    // The listing shows that saving leaves no helper file next to the result.
    EXPECT_EQ(files_in(dir.path()), (std::vector<std::string>{"pages.bin"}));

    PsMemoryStream* memory = PdfSDKCreateMemStream(GetPdfSDK());
    ASSERT_TRUE(PdfConversionSaveToStream(api, memory, nullptr, nullptr));
    EXPECT_EQ(PsStreamGetSize(memory), 2);
    PsStreamDestroy(memory);
    EXPECT_FALSE(PdfConversionSaveToStream(api, nullptr, nullptr, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_FALSE(PdfConversionSave(api, nullptr, nullptr, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // Two entries, one for the file and one for the stream: the calls with a null target were
    // refused before save was reached.
    EXPECT_EQ(conversion.paths, (std::vector<std::string>{path, "-"}));

    // Nothing added: every page.
    auto& all = static_cast<PageListConversion&>(doc->add_conversion(std::make_unique<PageListConversion>(doc)));
    ASSERT_TRUE(PdfConversionSave(&all, wide(path).c_str(), nullptr, nullptr));
    EXPECT_EQ(read_file(path), "01234");
    PdfConversionDestroy(&all);
    PdfConversionDestroy(api);

    // One no longer in the list is left alone.
    PageListConversion loose(doc);
    // This object is on the stack and was not given to the document. Destroying must look it up in
    // the document's list and do nothing when it is missing, as a delete would release memory that
    // the end of the scope destroys again.
    PdfConversionDestroy(&loose);
    PdfDocClose(handle);
}

TEST(PdfAlternateTest, DocumentCachesAndLookUps)
{
    PdfDoc* doc = open_bytes(catalog_pdf("", {"<< /Type /Annot /Subtype /FreeText /Rect [0 0 1 1] >>",
                                              "<< /Type /Annot /Subtype /Highlight /Rect [0 0 1 1] >>"}));
    ASSERT_NE(doc, nullptr);
    // One object per dictionary, of the class its subtype picks.
    PdsObject* free_text = PdfDocGetObjectById(doc, 4);
    PdfAnnot* annot = PdfDocGetAnnotFromObject(doc, free_text);
    EXPECT_EQ(PdfDocGetAnnotFromObject(doc, free_text), annot);
    // A free text annotation must not be built as the text markup class, while the highlight in
    // object 5 must. The subtype decides, not the shared Type entry.
    EXPECT_EQ(dynamic_cast<CPdfTextMarkupAnnot*>(annot_from_handle(annot)), nullptr);
    EXPECT_NE(dynamic_cast<CPdfTextMarkupAnnot*>(annot_from_handle(PdfDocGetAnnotFromObject(doc, PdfDocGetObjectById(doc, 5)))),
              nullptr);

    // FitR takes left, bottom, right, top.
    const PdfRect rect{10, 200, 110, 100};
    PdfViewDestination* dest = PdfDocCreateViewDestination(doc, 0, kDestFitR, &rect, 0);
    ASSERT_NE(dest, nullptr);
    PdsArray* array = static_cast<PdsArray*>(PdfViewDestinationGetObject(dest));
    ASSERT_EQ(PdsArrayGetNumObjects(array), 6);
    const float expected[] = {10, 100, 110, 200};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(PdsArrayGetNumber(array, i + 2), expected[i]);

    // The embedded files' name tree is made with /Names when asked to.
    EXPECT_EQ(PdfDocGetNameTree(doc, u"EmbeddedFiles", false), nullptr);
    // Asking with true creates the tree; the later call with false finds the same object, so the
    // new tree was kept.
    PdfNameTree* files = PdfDocGetNameTree(doc, u"EmbeddedFiles", true);
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(PdfDocGetNameTree(doc, u"EmbeddedFiles", false), files);
    // The catalog had no Names entry before, so both levels had to be written into the document
    // and not just held in the wrapper.
    PdsDictionary* names = PdsDictionaryGetDictionary(PdfDocGetRootObject(doc), u"Names");
    ASSERT_NE(names, nullptr);
    EXPECT_NE(PdsDictionaryGetDictionary(names, u"EmbeddedFiles"), nullptr);
    PdfDocClose(doc);
}

} // namespace

} // namespace pdf_alternate_test
