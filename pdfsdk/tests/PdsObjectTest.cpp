/*
 * Checks how objects keep their identity and what happens, in which order, when they change. The
 * tests change a three-object PDF through the public calls, while procedures registered on the
 * objects and the undo step append lines to one shared log. Comparing that log with an expected
 * list fixes the order of recording, announcing, writing and marking, which differs between
 * dictionaries, arrays and streams. Other tests cover registrations, unplaced objects, closing
 * documents and loading. A derived fixture adds engine-wide events to the same log.
 */
#include "PdsTestDocument.h"
#include "PdsTestUndoStep.h"

#include "api/pdf_api_frame.h"
#include "sdk/pdf_text.h"
#include "sdk/pdf_utils.h"
#include "objects/pds_object_value.h"
#include "sdk/ps_fz_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pds_object_test {

namespace {

class PdsObjectTest : public testing::Test {
protected:
    // The strings become objects 1, 2 and 3 in this order, and the references inside them rely on
    // it. The array has seven elements, a count the expected logs start from.
    PdsTestDocument file{make_registry_pdf({
        "<< /Type /Catalog /Sub << /Inner << /X 1 >> >> /Arr 2 0 R >>",
        "[true 1 (s) /N [] << >> 3 0 R]",
        "<< /Length 0 >>\nstream\n\nendstream",
    })};
    CPdsDictionary& root = file.root();
    CPdsArray& arr = file.array(2);
    PdsTestUndoStep step;
    std::vector<std::string> log;

    // Logs each event with what the container looks like at that moment.
    static void on_event(PdsObject* object, PdfEventType type, const char* key, int index, void* data)
    {
        // The registration passes the fixture as data, because a static procedure has no this.
        auto& self = *static_cast<PdsObjectTest*>(data);
        CPdsObject& o = *pds_object_from_handle(object);
        std::string line = type == kEventWillChange ? "will" : type == kEventDidChange ? "did" : "other";
        line += std::string(" ") + key + " " + int_to_text(index);
        // Array and stream events come with an empty key, so only a change of a dictionary entry
        // gets the present or absent suffix.
        if (auto* dict = as_dictionary(&o); dict && *key)
            line += dict->has_key(key) ? " present" : " absent";
        if (auto* array = as_array(&o))
            line += " count=" + int_to_text(array->count());
        // Both marks are read while the event runs, so a line without them shows that marking had
        // not happened yet.
        line += o.is_modified() ? " modified" : "";
        line += (self.file.registry().flags() & kDocNeedsSave) ? " needs-save" : "";
        self.log.push_back(line);
    }

    // Each ASSERT returns only from this function, so after a failed registration the calling test
    // runs on and its log comparison fails too.
    void listen(PdsObject* object)
    {
        ASSERT_TRUE(PdsObjectRegisterEvent(object, kEventWillChange, on_event, this));
        ASSERT_TRUE(PdsObjectRegisterEvent(object, kEventDidChange, on_event, this));
    }

    void record_entries()
    {
        // Undo entries go to the same log as the events, which makes their relative order visible.
        step.on_entry = [this](CPdsUndoEntry&) { log.push_back("record"); };
        step.begin();
    }
};

TEST_F(PdsObjectTest, KindsAndNumbers)
{
    const PdfObjectType kinds[] = {kPdsBoolean, kPdsNumber, kPdsString, kPdsName, kPdsArray, kPdsDictionary, kPdsStream};
    for (int i = 0; i < 7; ++i) {
        PdsObject* element = PdsArrayGet(&arr, i);
        ASSERT_NE(element, nullptr) << i;
        EXPECT_EQ(PdsObjectGetObjectType(element), kinds[i]);
        // Only the last element is a reference, 3 0 R, and reports its object number; direct
        // elements report 0.
        EXPECT_EQ(PdsObjectGetId(element), i == 6 ? 3 : 0);
    }
    EXPECT_EQ(PdsObjectGetId(&root), 1);
    EXPECT_EQ(PdsObjectGetId(&arr), 2);
    EXPECT_TRUE(PdsBooleanGetValue(static_cast<PdsBoolean*>(PdsArrayGet(&arr, 0))));
    // An empty PdfObjPtr still gets a handle, of the null kind.
    CPdsObject* null = file.registry().create_object(PdfObjPtr(), false);
    EXPECT_EQ(PdsObjectGetObjectType(null->handle()), kPdsNull);
    EXPECT_EQ(api_error_code(), kPdfErrorNone);
}

TEST_F(PdsObjectTest, OneHandlePerObjectForTheLifeOfTheDocument)
{
    PdsDictionary* sub = PdsDictionaryGetDictionary(&root, u"Sub");
    EXPECT_EQ(PdsDictionaryGetDictionary(&root, u"Sub"), sub);
    EXPECT_EQ(&file.root(), &root);
    EXPECT_EQ(PdsDictionaryGetArray(&root, u"Arr"), static_cast<PdsArray*>(&arr));
    // MuPDF moves a changed object to its update section; the handle stays.
    ASSERT_TRUE(PdsDictionaryPutNumber(&root, u"Changed", 1));
    fz_context* ctx = CPsFzContext::base();
    // The handle must hold the same pdf_obj that MuPDF now returns for object 1; with the one from
    // before the move, later edits through the handle would miss the live object.
    EXPECT_EQ(pdf_load_object(ctx, file.registry().doc(), 1), root.obj());
    pdf_drop_obj(ctx, root.obj()); // the load's reference
    EXPECT_EQ(PdsDictionaryGetDictionary(&root, u"Sub"), sub);
    EXPECT_EQ(&file.root(), &root);
}

TEST_F(PdsObjectTest, TheOwningDocumentFollowsParentLinks)
{
    auto* sub = PdsDictionaryGetDictionary(&root, u"Sub");
    auto* inner = PdsDictionaryGetDictionary(sub, u"Inner");
    EXPECT_EQ(PdsObjectGetDoc(&root), file.doc());
    EXPECT_EQ(PdsObjectGetDoc(inner), file.doc());
    EXPECT_EQ(PdsObjectGetDoc(PdsArrayGet(&arr, 1)), file.doc());
    fz_context* ctx = CPsFzContext::base();
    // The trailer has neither a parent nor an object number, yet it must still lead to its
    // document.
    CPdsObject* trailer = file.registry().wrap(pdf_trailer(ctx, file.registry().doc()), nullptr);
    EXPECT_EQ(PdsObjectGetDoc(trailer->handle()), file.doc());

    CPdsDictionary& unplaced = file.new_dict();
    EXPECT_EQ(PdsObjectGetDoc(&unplaced), nullptr);
    EXPECT_EQ(api_error_code(), kPdfErrorNone);
    // Taken out of its dictionary, an object belongs to no document.
    ASSERT_TRUE(PdsDictionaryRemoveKey(sub, u"Inner"));
    // The handle outlives the removal; only its link to the document is gone.
    EXPECT_EQ(PdsObjectGetDoc(inner), nullptr);
}

TEST_F(PdsObjectTest, RegisteringTwiceIsRefusedAndNullProceduresAreMalformed)
{
    auto count = [](PdsObject*, PdfEventType, const char*, int, void* data) { ++*static_cast<int*>(data); };
    int first = 0;
    int second = 0;
    // A registration is identified by its data as well as its procedure: the same procedure with
    // &second is accepted, with &first again it is not. The repeat returns false without setting
    // an error, unlike the null procedure below.
    EXPECT_TRUE(PdsObjectRegisterEvent(&arr, kEventDidChange, count, &first));
    EXPECT_FALSE(PdsObjectRegisterEvent(&arr, kEventDidChange, count, &first));
    EXPECT_EQ(api_error_code(), kPdfErrorNone);
    EXPECT_TRUE(PdsObjectRegisterEvent(&arr, kEventDidChange, count, &second));
    PdsArrayRemoveNth(&arr, 0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(PdsObjectUnregisterEvent(&arr, kEventDidChange, count, &second));
    EXPECT_FALSE(PdsObjectUnregisterEvent(&arr, kEventDidChange, count, &second));
    EXPECT_EQ(api_error_code(), kPdfErrorNone);
    // Only the first registration is left, so the counters go from 1 and 1 to 2 and 1.
    PdsArrayRemoveNth(&arr, 0);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(PdsObjectRegisterEvent(&arr, kEventDidChange, nullptr, this));
    EXPECT_EQ(api_error_code(), kPdfErrorMalformedInput);
    EXPECT_FALSE(PdsObjectUnregisterEvent(&arr, kEventDidChange, nullptr, this));
    EXPECT_EQ(api_error_code(), kPdfErrorMalformedInput);
}

TEST_F(PdsObjectTest, DictionaryChangesRecordThenAnnounceThenWriteThenMark)
{
    listen(&root);
    record_entries();
    ASSERT_TRUE(PdsDictionaryPutNumber(&root, u"K", 1));
    ASSERT_TRUE(PdsDictionaryRemoveKey(&root, u"K"));
    step.end();
    // Recording precedes the will event here. The first will line has no marks, since nothing was
    // written yet; the second has them left over from the put.
    const std::vector<std::string> expected = {
        "record", "will K -1 absent", "did K -1 present modified needs-save",
        "record", "will K -1 present modified needs-save", "did K -1 absent modified needs-save",
    };
    EXPECT_EQ(log, expected);
}

TEST_F(PdsObjectTest, ArrayChangesAnnounceThenRecordThenWriteThenMark)
{
    listen(&arr);
    record_entries();
    ASSERT_TRUE(PdsArrayPutNumber(&arr, 0, 5));  // replace
    ASSERT_TRUE(PdsArrayInsertDict(&arr, 1));    // insert
    // The array now has 8 elements, so index 10 lies beyond its end. Positions 8 and 9 are filled
    // in and the count becomes 11.
    ASSERT_TRUE(PdsArrayPutNumber(&arr, 10, 5)); // insert past the end
    ASSERT_TRUE(PdsArrayRemoveNth(&arr, 0));
    step.end();
    // For arrays the will event precedes recording, the reverse of dictionaries. The count follows
    // the steps: 7 after the replacement, 8 after the insert, 11 after the padded put, 10 after
    // the removal.
    const std::vector<std::string> expected = {
        "will  0 count=7",  "record", "did  0 count=7 modified needs-save",
        "will  1 count=7 modified needs-save",  "record", "did  1 count=8 modified needs-save",
        "will  10 count=8 modified needs-save", "record", "did  10 count=11 modified needs-save",
        "will  0 count=11 modified needs-save", "record", "did  0 count=10 modified needs-save",
    };
    EXPECT_EQ(log, expected);
}

TEST_F(PdsObjectTest, StreamDataChangesAnnounceOnTheStreamAndLengthOnItsDictionary)
{
    CPdsStream& stream = file.stream(3);
    listen(&stream);
    listen(&stream.dict());
    record_entries();
    const std::string data = "abc";
    stream.set_data({reinterpret_cast<const std::uint8_t*>(data.data()), data.size()}, true);
    step.end();
    // The change of Length is nested in the change of the data: the stream's did event comes last,
    // so its listeners find the dictionary already updated. Length keeps the dictionary order,
    // with its record before its will event.
    const std::vector<std::string> expected = {
        "will  -1",
        "record",
        "record",
        "will Length -1 present",
        "did Length -1 present modified needs-save",
        "did  -1 modified needs-save",
    };
    EXPECT_EQ(log, expected);
}

TEST_F(PdsObjectTest, ObjectsWithoutADocumentOrOfAClosingDocumentAnnounceNothing)
{
    CPdsDictionary& unplaced = file.new_dict();
    listen(&unplaced);
    PdsDictionaryPutNumber(&unplaced, u"K", 1);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(unplaced.is_modified());
    EXPECT_EQ(file.registry().flags(), 0); // no document to mark

    listen(&root);
    step.begin();
    file.registry().set_flags(kDocIsClosing);
    PdsDictionaryPutNumber(&root, u"K", 1);
    step.end();
    EXPECT_TRUE(log.empty());
    // Still recorded and marked.
    EXPECT_EQ(step.entries.size(), 1u);
    EXPECT_TRUE(root.is_modified());
    // The needs-save mark is added to the closing flag and does not replace it.
    EXPECT_EQ(file.registry().flags(), kDocIsClosing | kDocNeedsSave);
}

TEST_F(PdsObjectTest, WhileLoadingChangesAnnounceButAreNeitherRecordedNorMarked)
{
    listen(&root);
    step.begin();
    {
        // Loading lasts as long as this object, so the inner braces end it before the step ends.
        CPdsChangeTracking::LoadScope loading;
        PdsDictionaryPutNumber(&root, u"K", 1);
    }
    step.end();
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(step.entries.empty());
    EXPECT_FALSE(root.is_modified());
    EXPECT_EQ(file.registry().flags(), 0);
}

TEST_F(PdsObjectTest, AProcedureMayChangeTheObjectAgain)
{
    // A lambda converts to a plain function pointer only without captures, and a static can be
    // used without one. It is reset because it keeps its value if the test is repeated in one
    // process.
    static int depth = 0;
    depth = 0;
    auto nested = [](PdsObject* object, PdfEventType, const char* key, int, void*) {
        // The nested write raises this event again with the key Nested, and the key test stops the
        // recursion there.
        if (std::string(key) == "Outer" && depth++ == 0)
            PdsDictionaryPutNumber(static_cast<PdsDictionary*>(object), u"Nested", 2);
    };
    ASSERT_TRUE(PdsObjectRegisterEvent(&root, kEventDidChange, nested, nullptr));
    // Registered after the nested procedure, so on the did event of Outer that one runs first. The
    // log becomes will Outer, will Nested, did Nested, did Outer, which is why entries 1 and 3 are
    // checked.
    listen(&root);
    PdsDictionaryPutNumber(&root, u"Outer", 1);
    EXPECT_EQ(PdsDictionaryGetInteger(&root, u"Nested", 0), 2);
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[1].rfind("will Nested", 0), 0u);
    EXPECT_EQ(log[3].rfind("did Outer", 0), 0u);
}

TEST_F(PdsObjectTest, DeepModifiedLooksThroughDirectElementsOnly)
{
    auto* sub = PdsDictionaryGetDictionary(&root, u"Sub");
    auto* inner = PdsDictionaryGetDictionary(sub, u"Inner");
    EXPECT_FALSE(root.is_modified_deep());
    // The change is two levels below the root: it marks inner, not the root, and only the deep
    // check finds it.
    PdsDictionaryPutNumber(inner, u"Y", 2);
    EXPECT_FALSE(root.is_modified());
    EXPECT_TRUE(root.is_modified_deep());
    // References are not followed.
    PdsArrayPutNumber(PdsArrayGetArray(&arr, 4), 0, 1);
    EXPECT_TRUE(arr.is_modified_deep());
    EXPECT_FALSE(file.dict(3).is_modified_deep());
}

// Engine-wide events of the object layer, seen through the root.
class PdsObjectSdkEventTest : public PdsObjectTest {
protected:
    // The logs spell these types as numbers: 54 and 55 for the object events, 15 and 16 for the
    // flag events.
    static constexpr PdfEventType kTypes[] = {kEventObjectWillChange, kEventObjectDidChange, kEventDocWillChangeFlags,
                                              kEventDocDidChangeFlags};
    PdfSDK* sdk = GetPdfSDK();

    void SetUp() override
    {
        for (const PdfEventType type : kTypes)
            ASSERT_TRUE(PdfSDKRegisterEvent(sdk, type, on_sdk_event, this));
    }
    // The registrations hold this fixture's address, so they must be gone before it is destroyed,
    // or a later event would call through a dangling pointer.
    void TearDown() override
    {
        for (const PdfEventType type : kTypes)
            PdfSDKUnregisterEvent(sdk, type, on_sdk_event, this);
    }

    static void on_sdk_event(void* data)
    {
        auto& self = *static_cast<PdsObjectSdkEventTest*>(data);
        // The procedure receives only its data, so the details are fetched from the engine while
        // the event is running.
        PsEvent* event = PdfSDKGetEvent(self.sdk);
        // The first call, without a buffer, gives the length to allocate; the second fills the
        // buffer.
        std::u16string name(static_cast<std::size_t>(PsEventGetName(event, nullptr, 0)), u'\0');
        PsEventGetName(event, name.data(), static_cast<int>(name.size()));
        std::string line = "sdk " + int_to_text(PsEventGetType(event)) + " " + to_utf8(name) + " " +
                           int_to_text(PsEventGetIndex(event));
        line += PsEventGetDoc(event) == self.file.doc() ? " doc" : " no-doc";
        line += PsEventGetObject(event) ? " object" : "";
        // Flag events have no object and store null here, which the check on the collected objects
        // allows for.
        self.sdk_objects.push_back(PsEventGetObject(event));
        self.log.push_back(line);
    }

    std::vector<PdsObject*> sdk_objects;
};

TEST_F(PdsObjectSdkEventTest, ChangesOfObjectsWithRegistrationsReachTheRoot)
{
    listen(&root);
    record_entries();
    PdsDictionaryPutNumber(&root, u"K", 1);
    PdsDictionaryPutNumber(&root, u"K", 2); // the flags no longer change
    step.end();
    // The engine-wide event comes just before the object's own one. The flag events fall between
    // will and did, as marking happens after the write, and are missing from the second put
    // because needs-save is already set.
    const std::vector<std::string> expected = {
        "record",
        "sdk 54 K -1 doc object",
        "will K -1 absent",
        "sdk 15  -1 doc",
        "sdk 16  -1 doc",
        "sdk 55 K -1 doc object",
        "did K -1 present modified needs-save",
        "record",
        "sdk 54 K -1 doc object",
        "will K -1 present modified needs-save",
        "sdk 55 K -1 doc object",
        "did K -1 present modified needs-save",
    };
    EXPECT_EQ(log, expected);
    for (PdsObject* object : sdk_objects)
        EXPECT_TRUE(!object || object == static_cast<PdsObject*>(&root));
}

TEST_F(PdsObjectSdkEventTest, ObjectsWithoutRegistrationsRaiseNoObjectEvents)
{
    // Nothing is registered on this array, so only the change of the document's flags is reported.
    PdsArrayRemoveNth(&arr, 0);
    const std::vector<std::string> expected = {"sdk 15  -1 doc", "sdk 16  -1 doc"};
    EXPECT_EQ(log, expected);
}

TEST_F(PdsObjectSdkEventTest, AClosingDocumentRaisesNoObjectEvents)
{
    listen(&arr);
    file.registry().set_flags(kDocIsClosing);
    // Drops whatever setting the closing flag logged, leaving only the events of the removal.
    log.clear();
    PdsArrayRemoveNth(&arr, 0);
    const std::vector<std::string> expected = {"sdk 15  -1 doc", "sdk 16  -1 doc"}; // needs-save is still set
    EXPECT_EQ(log, expected);
}

} // namespace

} // namespace pds_object_test
