/*
 * Checks where an object may be stored: a direct object fits in one container once, while an
 * indirect one can be stored repeatedly because the container receives a reference. The tests take
 * objects from a small PDF or create them through its registry, then place them with the array and
 * dictionary calls. A refused placement returns false and leaves kPdfErrorInvalidObject in
 * api_error_code(). The last tests cover handles of constants and lookups by object number.
 */
#include "PdsTestDocument.h"

#include "api/pdf_api_frame.h"
#include "objects/pds_object_value.h"
#include "sdk/ps_fz_context.h"

#include <gtest/gtest.h>

namespace pds_object_registry_test {

namespace {

class PdsObjectRegistryTest : public testing::Test {
protected:
    PdsTestDocument file{make_registry_pdf({"<< /Type /Catalog /Sub << /X 1 >> >>"})};
    // Refers into file, so file must stay declared before it: members are initialized in
    // declaration order.
    CPdsDictionary& root = file.root();
    int events = 0;

    static void count(PdsObject*, PdfEventType, const char*, int, void* data) { ++*static_cast<int*>(data); }
};

TEST_F(PdsObjectRegistryTest, ADirectObjectIsPlacedOnce)
{
    PdsArray* first = PdsDictionaryPutArray(&root, u"First");
    PdsArray* second = PdsDictionaryPutArray(&root, u"Second");
    CPdsDictionary& dict = file.new_dict();
    // An unplaced object counts as modified from the start but has no document; the put into first
    // gives it one.
    EXPECT_TRUE(dict.is_modified());
    EXPECT_EQ(PdsObjectGetDoc(&dict), nullptr);
    ASSERT_TRUE(PdsArrayPut(first, 0, &dict));
    EXPECT_EQ(PdsObjectGetDoc(&dict), file.doc());
    EXPECT_EQ(PdsArrayGetDictionary(first, 0), &dict);

    // Listening before the refused calls lets the final count of 0 show that they are turned down
    // before any will-change event.
    PdsObjectRegisterEvent(second, kEventWillChange, count, &events);
    EXPECT_FALSE(PdsArrayPut(second, 0, &dict));
    EXPECT_EQ(api_error_code(), kPdfErrorInvalidObject);
    EXPECT_FALSE(PdsArrayInsert(second, 0, &dict));
    EXPECT_EQ(api_error_code(), kPdfErrorInvalidObject);
    EXPECT_FALSE(PdsDictionaryPut(&root, u"Again", &dict));
    EXPECT_EQ(api_error_code(), kPdfErrorInvalidObject);
    EXPECT_EQ(PdsArrayGetNumObjects(second), 0);
    EXPECT_FALSE(PdsDictionaryKnown(&root, u"Again"));
    EXPECT_EQ(events, 0); // a refused placement changes nothing
}

TEST_F(PdsObjectRegistryTest, ObjectsReadFromTheFileAreAlreadyPlaced)
{
    // Sub is written directly inside the catalog, so it already has a container when it is read.
    PdsDictionary* sub = PdsDictionaryGetDictionary(&root, u"Sub");
    EXPECT_FALSE(PdsDictionaryPut(&root, u"Copy", sub));
    EXPECT_EQ(api_error_code(), kPdfErrorInvalidObject);
}

TEST_F(PdsObjectRegistryTest, PlacingAnIndirectObjectStoresAReference)
{
    CPdsDictionary& indirect = file.new_dict(true);
    EXPECT_NE(PdsObjectGetId(&indirect), 0);
    EXPECT_EQ(PdsObjectGetDoc(&indirect), file.doc());
    PdsArray* arr = PdsDictionaryPutArray(&root, u"Arr");
    ASSERT_TRUE(PdsArrayPut(arr, 0, &indirect));
    ASSERT_TRUE(PdsArrayInsert(arr, 0, &indirect)); // as often as wanted
    ASSERT_TRUE(PdsDictionaryPut(&root, u"Ref", &indirect));
    fz_context* ctx = CPsFzContext::base();
    // raw_element(0) shows what the array really stores, a reference, whereas PdsArrayGet below
    // leads back to the original handle.
    pdf_obj* stored = as_array(pds_object_from_handle(arr))->raw_element(0);
    EXPECT_TRUE(pdf_is_indirect(ctx, stored));
    EXPECT_EQ(pdf_to_num(ctx, stored), PdsObjectGetId(&indirect));
    EXPECT_EQ(PdsArrayGet(arr, 1), static_cast<PdsObject*>(&indirect));
    EXPECT_EQ(PdsDictionaryGet(&root, u"Ref"), static_cast<PdsObject*>(&indirect));
}

TEST_F(PdsObjectRegistryTest, ObjectsOfAnotherDocumentAreRefused)
{
    PdsTestDocument other;
    // One object is direct and unplaced, the other indirect. Their own document would accept
    // either, so the refusal comes from the document alone.
    for (CPdsObject* foreign : {static_cast<CPdsObject*>(&other.new_dict()), static_cast<CPdsObject*>(&other.new_dict(true))}) {
        EXPECT_FALSE(PdsDictionaryPut(&root, u"Foreign", foreign->handle()));
        EXPECT_EQ(api_error_code(), kPdfErrorInvalidObject);
    }
    EXPECT_FALSE(PdsDictionaryKnown(&root, u"Foreign"));
}

TEST_F(PdsObjectRegistryTest, AnObjectCannotGoInsideItself)
{
    CPdsDictionary& outer = file.new_dict();
    PdsDictionary* child = PdsDictionaryPutDict(&outer, u"Child");
    // outer is still unplaced here, so these refusals come from the cycle: first directly, then
    // one level down through child. They leave outer placeable, as the put under Outer shows.
    EXPECT_FALSE(PdsDictionaryPut(&outer, u"Self", &outer));
    EXPECT_EQ(api_error_code(), kPdfErrorInvalidObject);
    EXPECT_FALSE(PdsDictionaryPut(child, u"Parent", &outer));
    EXPECT_EQ(api_error_code(), kPdfErrorInvalidObject);
    EXPECT_TRUE(PdsDictionaryPut(&root, u"Outer", &outer));
    EXPECT_EQ(PdsDictionaryGetDictionary(PdsDictionaryGetDictionary(&root, u"Outer"), u"Child"), child);
}

TEST_F(PdsObjectRegistryTest, HandlesThatAreNoEngineObjectsAreRefused)
{
    // Has a handle's base class but was not made by the registry, so the type alone does not get
    // it accepted.
    struct Fake final : CPdsNullBase {};
    Fake fake;
    EXPECT_FALSE(PdsDictionaryPut(&root, u"Fake", &fake));
    EXPECT_EQ(api_error_code(), kPdfErrorInvalidObject);
}

TEST_F(PdsObjectRegistryTest, ConstantsMadeUnplacedEachHaveTheirOwnHandle)
{
    fz_context* ctx = CPsFzContext::base();
    CPdsObject* yes = file.registry().create_object(pds_new_bool(ctx, true), false);
    CPdsObject* again = file.registry().create_object(pds_new_bool(ctx, true), false);
    CPdsObject* name = file.registry().create_object(pds_new_name(ctx, "Type"), false);
    EXPECT_NE(yes, again);
    EXPECT_TRUE(PdsDictionaryPut(&root, u"Yes", yes->handle()));
    EXPECT_TRUE(PdsDictionaryPut(&root, u"Again", again->handle()));
    EXPECT_TRUE(PdsDictionaryPut(&root, u"Name", name->handle()));
    EXPECT_TRUE(PdsDictionaryGetBoolean(&root, u"Again", false));
    EXPECT_EQ(PdsObjectGetObjectType(PdsDictionaryGet(&root, u"Name")), kPdsName);
    // Read back, a constant has one handle per container.
    EXPECT_EQ(PdsDictionaryGet(&root, u"Yes"), PdsDictionaryGet(&root, u"Again"));
    EXPECT_EQ(PdsObjectGetDoc(PdsDictionaryGet(&root, u"Yes")), file.doc());
}

TEST_F(PdsObjectRegistryTest, MissingIndirectObjectsAreNothing)
{
    // Only object 1, the catalog, was put in this file; 0 heads the free list in a PDF. A number
    // without an object gives null, not a handle.
    EXPECT_EQ(file.registry().wrap_indirect(0), nullptr);
    EXPECT_EQ(file.registry().wrap_indirect(99), nullptr);
    EXPECT_EQ(file.registry().wrap_indirect(-1), nullptr);
    EXPECT_EQ(file.registry().wrap_indirect(1), &root);
}

} // namespace

} // namespace pds_object_registry_test
