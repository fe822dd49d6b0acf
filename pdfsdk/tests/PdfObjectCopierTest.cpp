// Copies of objects between documents (CPdfDoc::copy_object): the copy map,
// the skip set, kinds and number forms, streams as stored, and source files
// with cycles, missing objects and very long chains.
#include "PdfDocTestSupport.h"

#include "document/pdf_doc.h"
#include "sdk/ps_fz_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pdf_object_copier_test {

namespace {

using namespace kv_test;

// The chain follows the eleven fixed objects in source_pdf, so adding a fixed object there moves
// this number.
constexpr int kChainStart = 12;
constexpr int kChainLength = 20000;

std::string source_pdf()
{
    // Objects are numbered from 1 in list order, and the tests use those numbers. Objects 7 and 10
    // form a cycle through /Parent and /Kids, object 11 refers to itself, and 999999 does not
    // exist.
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>",
        "42",
        "<< /Int 4 0 R /Direct 7 /Real 2.5 /Null 6 0 R /Missing 999999 0 R /Str <0102> /Bool true >>",
        "null",
        "<< /Type /Annot /P 3 0 R /Sub << /P 3 0 R /Q 1 >> /IndDict 8 0 R /IndArray 9 0 R /Parent 10 0 R >>",
        "<< /P 3 0 R /Keep 1 >>",
        "[ << /P 3 0 R >> ]",
        "<< /Kids [7 0 R] >>",
        "<< /Length 5 /Filter /ASCIIHexDecode /Self 11 0 R /P 3 0 R /Dict << /P 1 >> >>\nstream\n4142>\nendstream",
    };
    // Object 12 points to 13 and so on; the last one, 20011, is an empty dictionary and ends the
    // chain.
    for (int i = 0; i < kChainLength; ++i)
        objects.push_back(i + 1 < kChainLength ? "<< /Next " + number_text(kChainStart + i + 1) + " 0 R >>" : "<< >>");
    return make_pdf(objects);
}

class PdfObjectCopierTest : public testing::Test {
protected:
    void SetUp() override
    {
        source = static_cast<CPdfDoc*>(open_bytes(source_pdf()));
        dest = static_cast<CPdfDoc*>(PdfSDKCreateDoc(GetPdfSDK()));
        ASSERT_NE(source, nullptr);
    }
    void TearDown() override
    {
        // The copies belong to the destination, so they are released before it closes.
        copies.clear();
        dest->Close();
        source->Close();
    }

    // The copy of source object num, resolved in the destination.
    pdf_obj* copy(int num, const CPdfCopySkipSet& skip = {})
    {
        // The reference is only needed for the call and is dropped after it. The result stays in
        // copies, so the caller must not drop the returned object.
        pdf_obj* reference = pdf_new_indirect(ctx, source->doc(), num, 0);
        copies.push_back(dest->copy_object(reference, *source, skip));
        pdf_drop_obj(ctx, reference);
        return resolved(copies.back().get());
    }
    int copy_number(int num)
    {
        // The number is read from the stored reference, since a resolved dictionary no longer
        // carries one.
        copy(num);
        return pdf_to_num(ctx, copies.back().get());
    }
    pdf_obj* resolved(pdf_obj* obj) { return pdf_resolve_indirect(ctx, obj); }
    pdf_obj* get(pdf_obj* dict, const char* key) { return pdf_dict_gets(ctx, dict, key); }

    fz_context* ctx = CPsFzContext::base();
    CPdfDoc* source = nullptr;
    CPdfDoc* dest = nullptr;
    std::vector<PdfObjPtr> copies;
};

TEST_F(PdfObjectCopierTest, NumbersKeepTheirFormAndNullsAndMissingObjectsBecomeNull)
{
    pdf_obj* dict = copy(5);
    ASSERT_TRUE(pdf_is_dict(ctx, dict));
    // The indirect integer is a new indirect integer, not a real.
    ASSERT_TRUE(pdf_is_indirect(ctx, get(dict, "Int")));
    pdf_obj* number = resolved(get(dict, "Int"));
    EXPECT_TRUE(pdf_is_int(ctx, number));
    EXPECT_EQ(pdf_to_int(ctx, number), 42);
    EXPECT_TRUE(pdf_is_int(ctx, get(dict, "Direct")));
    EXPECT_TRUE(pdf_is_real(ctx, get(dict, "Real")));
    EXPECT_FLOAT_EQ(pdf_to_real(ctx, get(dict, "Real")), 2.5f);
    // A key that was left out and a key holding a direct null are both accepted; a reference to a
    // null object is not.
    for (const char* key : {"Null", "Missing"}) {
        pdf_obj* value = get(dict, key);
        EXPECT_FALSE(pdf_is_indirect(ctx, value)) << key;
        EXPECT_TRUE(!value || pdf_is_null(ctx, value)) << key;
    }
    EXPECT_EQ(std::string(pdf_to_str_buf(ctx, get(dict, "Str")), pdf_to_str_len(ctx, get(dict, "Str"))), "\x01\x02");
    EXPECT_TRUE(pdf_to_bool(ctx, get(dict, "Bool")));
}

TEST_F(PdfObjectCopierTest, TheSkipSetReachesDirectAndIndirectDictionariesButNotIndirectArrays)
{
    // Sub is a direct dictionary and IndDict an indirect one; both lose /P but keep their other
    // keys.
    pdf_obj* annot = copy(7, {"P"});
    EXPECT_EQ(get(annot, "P"), nullptr);
    EXPECT_EQ(get(get(annot, "Sub"), "P"), nullptr);
    EXPECT_EQ(pdf_to_int(ctx, get(get(annot, "Sub"), "Q")), 1);
    pdf_obj* indirect_dict = resolved(get(annot, "IndDict"));
    EXPECT_EQ(get(indirect_dict, "P"), nullptr);
    EXPECT_EQ(pdf_to_int(ctx, get(indirect_dict, "Keep")), 1);
    // The dictionary inside object 9 still has its /P, because the filter stops at an indirect
    // array.
    pdf_obj* in_array = pdf_array_get(ctx, resolved(get(annot, "IndArray")), 0);
    EXPECT_NE(get(in_array, "P"), nullptr);
}

TEST_F(PdfObjectCopierTest, APathBackToAnObjectBeingCopiedEndsInAReferenceToTheCopy)
{
    // Copying 7 leads to 10 through /Parent, and its /Kids lead back to 7 while that copy is still
    // unfinished.
    const int annot = copy_number(7);
    pdf_obj* parent = resolved(get(resolved(copies.back().get()), "Parent"));
    EXPECT_EQ(pdf_to_num(ctx, pdf_array_get(ctx, get(parent, "Kids"), 0)), annot);
    // A later copy of the same object is the first copy again.
    EXPECT_EQ(copy_number(7), annot);
    // Object 10 was copied on the way from 7, so asking for it directly must give the number
    // already stored in the first copy's /Parent.
    EXPECT_EQ(copy_number(10), pdf_to_num(ctx, get(resolved(copies.front().get()), "Parent")));
}

TEST_F(PdfObjectCopierTest, AStreamKeepsItsStoredBytesAndFilterAndMayReferToItself)
{
    const int stream = copy_number(11);
    pdf_obj* dict = resolved(copies.back().get());
    ASSERT_TRUE(pdf_obj_num_is_stream(ctx, dest->doc(), stream));
    EXPECT_TRUE(pdf_name_eq(ctx, get(dict, "Filter"), PDF_NAME(ASCIIHexDecode)));
    EXPECT_EQ(pdf_to_num(ctx, get(dict, "Self")), stream);
    EXPECT_EQ(pdf_to_int(ctx, get(dict, "Length")), 5);
    // The raw load does not decode: the five characters "4142>" come back, where the filter would
    // give "AB".
    fz_buffer* raw = pdf_load_raw_stream_number(ctx, dest->doc(), stream);
    unsigned char* data = nullptr;
    const std::size_t size = fz_buffer_storage(ctx, raw, &data);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), "4142>");
    fz_drop_buffer(ctx, raw);

    // The stream's own keys are filtered, the values inside them are not.
    pdf_obj* filtered = copy(11, {"P"});
    EXPECT_EQ(filtered, dict); // copied once: the first copy's keys stand
    // A fresh destination is needed, because dest already holds a copy of object 11 and would
    // return that whatever the skip set says.
    CPdfDoc* other = static_cast<CPdfDoc*>(PdfSDKCreateDoc(GetPdfSDK()));
    pdf_obj* reference = pdf_new_indirect(ctx, source->doc(), 11, 0);
    PdfObjPtr copied = other->copy_object(reference, *source, {"P"});
    pdf_drop_obj(ctx, reference);
    pdf_obj* skipped = resolved(copied.get());
    EXPECT_EQ(get(skipped, "P"), nullptr);
    EXPECT_NE(get(get(skipped, "Dict"), "P"), nullptr);
    // Released first, since the copy belongs to the document closed next.
    copied.reset();
    other->Close();
}

TEST_F(PdfObjectCopierTest, AVeryLongChainOfObjectsIsCopiedWithoutDeepRecursion)
{
    pdf_obj* node = copy(kChainStart);
    // Counting starts at 1 for the first node; the 19999 /Next links after it bring the total to
    // 20000. The empty last dictionary has no /Next, which ends the loop.
    int length = 1;
    while (pdf_obj* next = get(node, "Next")) {
        node = resolved(next);
        ++length;
    }
    EXPECT_EQ(length, kChainLength);
}

TEST_F(PdfObjectCopierTest, ADirectValueIsCopiedAsADirectObject)
{
    pdf_obj* value = pdf_new_int(ctx, 7);
    // A plain integer has no object number, so nothing is to be added to the destination for it.
    PdfObjPtr copied = dest->copy_object(value, *source, {});
    pdf_drop_obj(ctx, value);
    EXPECT_FALSE(pdf_is_indirect(ctx, copied.get()));
    EXPECT_TRUE(pdf_is_int(ctx, copied.get()));
}

} // namespace

} // namespace pdf_object_copier_test
