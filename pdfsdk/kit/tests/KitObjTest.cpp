/*
 * Covers the object handles of a kit document: scalar types, text, arrays, dictionaries, indirect
 * objects and streams. The document's new_ methods make the values, and add_object and add_stream
 * enter them in the document under a number. Scalar reads of the wrong type and an array index
 * past the end give an empty value, while edits out of range and objects of another document throw
 * kit::Error.
 */
#include "KvTesting/Pdf/PdfTestFiles.h"

#include "kit_document.h"
#include "kit_error.h"

#include <gtest/gtest.h>

#include <string>

namespace kit_obj_test {

namespace {

TEST(KitObjTest, EveryTypeReadsAsWritten)
{
    kit::Document doc = kit::Document::create();
    struct Case {
        kit::Obj obj;
        kit::ObjType type;
    };
    const std::vector<Case> cases{
        {doc.new_null(), kit::ObjType::Null},       {doc.new_bool(true), kit::ObjType::Bool},
        {doc.new_int(-42), kit::ObjType::Int},      {doc.new_real(2.5), kit::ObjType::Real},
        {doc.new_name("Annot"), kit::ObjType::Name}, {doc.new_string("a\0b"), kit::ObjType::String},
        {doc.new_array(), kit::ObjType::Array},     {doc.new_dict(), kit::ObjType::Dict},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.obj.type(), c.type);
    EXPECT_TRUE(cases[1].obj.to_bool());
    EXPECT_EQ(cases[2].obj.to_int(), -42);
    EXPECT_DOUBLE_EQ(cases[3].obj.to_real(), 2.5);
    // An integer also reads as a real, whereas the name below does not read as a number.
    EXPECT_DOUBLE_EQ(cases[2].obj.to_real(), -42);
    EXPECT_EQ(cases[4].obj.to_name(), "Annot");
    // The length is given outright because a string_view made from a bare literal ends at the
    // first NUL. With 3, both the NUL and the b have to survive.
    EXPECT_EQ(doc.new_string(std::string_view("a\0b", 3)).to_bytes(), std::string("a\0b", 3));
    // Wrong-type reads give the empty value.
    EXPECT_EQ(cases[4].obj.to_int(), 0);
    EXPECT_EQ(cases[2].obj.to_name(), "");
    EXPECT_TRUE(kit::Obj().is_null());
}

TEST(KitObjTest, TextStringsRoundTripOutsideAscii)
{
    kit::Document doc = kit::Document::create();
    // The second text mixes ü and ß, which PDFDocEncoding has, with Ō, which it lacks, so one
    // encoding has to be found for the whole string.
    for (const std::string text : {"plain", "Grüße, Ōsaka", "日本語 ✓", ""})
        EXPECT_EQ(doc.new_text(text).to_text(), text);
}

TEST(KitObjTest, ArraysAndDictionariesEdit)
{
    kit::Document doc = kit::Document::create();
    kit::Obj array = doc.new_array();
    array.push(doc.new_int(1));
    array.push(doc.new_int(3));
    // The array goes from 1, 3 to 1, 2, 3; the put replaces index 0 without shifting, giving 0, 2,
    // 3, and the erase leaves 2, 3.
    array.insert(1, doc.new_int(2));
    array.put(0, doc.new_int(0));
    ASSERT_EQ(array.size(), 3);
    EXPECT_EQ(array.at(1).to_int(), 2);
    array.erase(0);
    EXPECT_EQ(array.at(0).to_int(), 2);
    EXPECT_TRUE(array.at(7).is_null());
    // Two elements remain, so 5, -1 and 9 are out of range. Unlike the read at 7, edits there
    // throw.
    EXPECT_THROW(array.put(5, doc.new_int(1)), kit::Error);
    EXPECT_THROW(array.insert(-1, doc.new_int(1)), kit::Error);
    EXPECT_THROW(array.erase(9), kit::Error);

    kit::Obj dict = doc.new_dict();
    dict.put("A", doc.new_int(1));
    dict.put("B", array);
    EXPECT_EQ(dict.size(), 2);
    // B comes second both by insertion and by alphabet, so this does not settle which order
    // applies.
    EXPECT_EQ(dict.key_at(1), "B");
    EXPECT_EQ(dict.value_at(1).size(), 2);
    dict.erase("A");
    EXPECT_TRUE(dict.get("A").is_null());
    EXPECT_THROW(array.put("A", doc.new_int(1)), kit::Error);
}

TEST(KitObjTest, IndirectObjectsAndStreams)
{
    kit::Document doc = kit::Document::create();
    // The count taken before an addition equals the number the next object gets, since number 0 is
    // counted but refused by object().
    const int before = doc.object_count();
    kit::Obj ref = doc.add_object(doc.new_text("shared"));
    EXPECT_TRUE(ref.is_indirect());
    EXPECT_EQ(ref.object_number(), before);
    EXPECT_EQ(ref.to_text(), "shared");
    EXPECT_EQ(doc.object(before).to_text(), "shared");
    EXPECT_THROW(doc.object(0), kit::Error);
    // One past the object just added, the highest number so far.
    EXPECT_THROW(doc.object(before + 1), kit::Error);

    const std::vector<unsigned char> content{'q', ' ', 'Q'};
    kit::Obj stream = doc.add_stream(doc.new_dict(), content, false);
    EXPECT_TRUE(stream.is_stream());
    EXPECT_EQ(stream.stream_bytes(), content);
    const std::vector<unsigned char> replaced{'B', 'T', ' ', 'E', 'T'};
    stream.set_stream_bytes(replaced, false);
    EXPECT_EQ(stream.stream_bytes(), replaced);
    // With false as the last argument, the raw bytes equal those from stream_bytes.
    EXPECT_EQ(stream.raw_stream_bytes(), replaced);
    EXPECT_EQ(stream.resolve().object_number(), stream.object_number());
    EXPECT_THROW(ref.stream_bytes(), kit::Error);
}

TEST(KitObjTest, ObjectsOfAnotherDocumentAreRefused)
{
    kit::Document one = kit::Document::create();
    kit::Document two = kit::Document::create();
    kit::Obj dict = one.new_dict();
    // Made indirect: its number has a meaning only within its own document.
    kit::Obj foreign = two.add_object(two.new_dict());
    EXPECT_THROW(dict.put("X", foreign), kit::Error);
}

} // namespace

} // namespace kit_obj_test
