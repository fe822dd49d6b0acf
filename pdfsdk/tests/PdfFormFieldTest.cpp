// Form fields: types, inherited values, options, export values, actions,
// notifications and the value setter with the appearances it makes.
#include "PdfEngineTestSupport.h"
#include "PdfFormTestFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace pdf_form_field_test {

namespace {

using namespace kv_test;

// Checks the form field calls of the engine against one small document built in memory. Fixture
// opens a new copy of it for each test, so a value or flag set in one test does not reach the
// next. EventScope counts the will-change and did-change events while it lives. normal_appearance
// and appearance_text read back what a setter or a notification left in the field's dictionary.
// The object numbers in fields_pdf and the order of its Annots array are shared state that several
// tests rely on.
const std::string kOnOff = "/AP << /N << /Yes 20 0 R /Off 20 0 R >> >>";

// 4 the form; 5 a check box node with widgets 6 and 7; 8 a text field; 9 a
// list box; 10 a check box with Opt; 11 its widget; 12 a field whose kid
// 13 inherits Ff; 14 a combo box; 15 an action; 20 an empty appearance.
std::string fields_pdf()
{
    // form_pdf puts the catalog, page tree and page first, so objects[i] becomes object i + 4:
    // objects[12] is 16 and objects[16] is 20. Slots that are not filled stay "null" and keep the
    // later numbers in place.
    std::vector<std::string> objects(17, "null");
    objects[0] = "<< /Fields [5 0 R 8 0 R 9 0 R 10 0 R 12 0 R 14 0 R] /DA (/Helv 0 Tf 0 g) "
                 "/DR << /Font << /Helv 16 0 R >> >> >>";
    objects[1] = "<< /FT /Btn /T (cb) /Kids [6 0 R 7 0 R] /AA << /K 15 0 R >> >>";
    // The widgets of the check box have no T of their own, so they belong to field 5 and add no
    // field.
    objects[2] = widget("/Parent 5 0 R /AS /Off " + kOnOff);
    // The on state here is Other where widget 6 has Yes, which gives the one field two different
    // export values.
    objects[3] = widget("/Parent 5 0 R /AS /Off /AP << /N << /Other 20 0 R /Off 20 0 R >> >>");
    objects[4] = widget("/FT /Tx /T (name) /V (Ann) /TU (Your name) /MaxLen 8 /A 15 0 R");
    // The first option is a pair of export value and caption; the others are plain strings that
    // serve as both.
    objects[5] = widget("/FT /Ch /T (list) /Opt [[(v1) (Caption 1)] (plain) (v3)] /V (plain)");
    // With Opt present the export value comes from this array and not from the widget's state
    // name: the widget is in state Yes, but the field reads as First.
    objects[6] = "<< /FT /Btn /T (opt) /Opt [(First) (Second)] /Kids [11 0 R] >>";
    objects[7] = widget("/Parent 10 0 R /AS /Yes " + kOnOff);
    // Ff and FT stand only on the parent, so the kid must find both by inheritance.
    objects[8] = "<< /T (group) /Ff 2 /FT /Tx /Kids [13 0 R] >>";
    objects[9] = widget("/Parent 12 0 R /T (kid)");
    // 131072 is 1 << 17, the combo flag; without it a Ch field is a list box. There is a DV but no
    // V, so reading the value has to fall back to the default.
    objects[10] = widget("/FT /Ch /Ff 131072 /T (combo) /Opt [(a) (b)] /DV (b)");
    objects[11] = "<< /Type /Action /S /JavaScript /JS (1) >>";
    objects[12] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
    objects[16] = "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Length 0 >>\nstream\n\nendstream";
    // The order fixes the page's annotation indexes: 0 is object 6, 1 is object 7 and 2 is the
    // text field, object 8.
    return form_pdf(objects, "/AcroForm 4 0 R", "/Annots [6 0 R 7 0 R 8 0 R 9 0 R 11 0 R 13 0 R 14 0 R]");
}

struct Fixture {
    OpenedPdf pdf{fields_pdf()};
    // Takes the full name, the T entries joined by periods, as in group.kid.
    PdfFormField* field(const char16_t* name) const { return PdfDocGetFormFieldByName(pdf.doc(), name); }
};

std::u16string value_of(PdfFormField* field)
{
    // field_text calls the getter twice, first without a buffer to learn the length, so values of
    // any length come back whole.
    return field_text(PdfFormFieldGetValue, field);
}

TEST(PdfFormFieldTest, TypesAndValues)
{
    Fixture f;
    ASSERT_NE(f.pdf.doc(), nullptr);
    // A field is counted once however many widgets it has, and group counts through its kid: cb,
    // name, list, opt, group.kid and combo.
    EXPECT_EQ(PdfDocGetNumFormFields(f.pdf.doc()), 6);
    struct Row {
        const char16_t* name;
        PdfFieldType type;
        const char16_t* value;
    };
    // Each row has a different source for its value: cb from widgets that are Off, name and list
    // from V, opt from Opt, combo from DV, and group.kid has none and reads as empty.
    for (const Row& row : {Row{u"cb", kFieldCheck, u"Off"}, Row{u"name", kFieldText, u"Ann"},
                           Row{u"list", kFieldList, u"plain"}, Row{u"opt", kFieldCheck, u"First"},
                           Row{u"group.kid", kFieldText, u""}, Row{u"combo", kFieldCombo, u"b"}}) {
        PdfFormField* field = f.field(row.name);
        ASSERT_NE(field, nullptr) << to_utf8(row.name);
        EXPECT_EQ(PdfFormFieldGetType(field), row.type) << to_utf8(row.name);
        EXPECT_EQ(value_of(field), row.value) << to_utf8(row.name);
    }
    EXPECT_EQ(field_text(PdfFormFieldGetTooltip, f.field(u"name")), u"Your name");
    EXPECT_EQ(field_text(PdfFormFieldGetDefaultValue, f.field(u"combo")), u"b");
    EXPECT_EQ(PdfFormFieldGetMaxLength(f.field(u"name")), 8);
    // A name that names a node gives its first field.
    EXPECT_EQ(f.field(u"group"), f.field(u"group.kid"));
    EXPECT_EQ(f.field(u"nothing"), nullptr);
}

TEST(PdfFormFieldTest, FlagsAreInheritedAndWrittenOnlyWhenTheyChange)
{
    Fixture f;
    PdfFormField* kid = f.field(u"group.kid");
    EXPECT_EQ(PdfFormFieldGetFlags(kid), kFieldFlagRequired);
    EXPECT_EQ(PdfFormFieldGetFlags(f.field(u"combo")), kFieldFlagCombo);
    PdsDictionary* dict = PdfFormFieldGetObject(kid);
    // The flag already holds through the parent, so the call succeeds without writing an Ff on the
    // kid, which would cut it off from later changes to the parent.
    EXPECT_TRUE(PdfFormFieldSetFlags(kid, kFieldFlagRequired));
    EXPECT_FALSE(PdsDictionaryKnown(dict, u"Ff"));
    // The type is fixed when the field is made.
    PdfFormField* cb = f.field(u"cb");
    EXPECT_TRUE(PdfFormFieldSetFlags(cb, kFieldFlagRadio));
    // The radio bit is stored and read back, yet the type below stays a check box.
    EXPECT_EQ(PdfFormFieldGetFlags(cb), 0x8000);
    EXPECT_EQ(PdfFormFieldGetType(cb), kFieldCheck);
}

TEST(PdfFormFieldTest, OptionsInTheirForms)
{
    Fixture f;
    PdfFormField* list = f.field(u"list");
    EXPECT_EQ(PdfFormFieldGetNumOptions(list), 3);
    // The value and caption getters share a signature, so one helper serves both. The string is
    // cut to the returned length, and index 5, past the three options, returns 0 and gives an
    // empty string.
    auto option = [&](int (*get)(PdfFormField*, int, char16_t*, int), int index) {
        char16_t buffer[32] = {};
        return std::u16string(buffer, static_cast<std::size_t>(get(list, index, buffer, 32)));
    };
    EXPECT_EQ(option(PdfFormFieldGetOptionValue, 0), u"v1");
    EXPECT_EQ(option(PdfFormFieldGetOptionCaption, 0), u"Caption 1");
    EXPECT_EQ(option(PdfFormFieldGetOptionValue, 1), u"plain");
    EXPECT_EQ(option(PdfFormFieldGetOptionCaption, 1), u"plain");
    EXPECT_EQ(option(PdfFormFieldGetOptionValue, 5), u"");
}

TEST(PdfFormFieldTest, ExportValues)
{
    Fixture f;
    PdfFormField* cb = f.field(u"cb");
    // Yes and Other count; the Off state that both widgets have does not.
    ASSERT_EQ(PdfFormFieldGetNumExportValues(cb), 2);
    // The buffer is reused without clearing, so each comparison must take just the returned number
    // of units.
    char16_t buffer[16];
    EXPECT_EQ(std::u16string(buffer, static_cast<std::size_t>(PdfFormFieldGetExportValue(cb, 0, buffer, 16))), u"Yes");
    EXPECT_EQ(std::u16string(buffer, static_cast<std::size_t>(PdfFormFieldGetExportValue(cb, 1, buffer, 16))), u"Other");
    PdfFormField* opt = f.field(u"opt");
    EXPECT_EQ(std::u16string(buffer, static_cast<std::size_t>(PdfFormFieldGetExportValue(opt, 0, buffer, 16))), u"First");

    // Index 1 in Annots is object 7, the widget whose on state is Other.
    PdfAnnot* second = PdfPageGetAnnot(f.pdf.page(), 1);
    EXPECT_EQ(std::u16string(buffer, static_cast<std::size_t>(PdfFormFieldGetWidgetExportValue(cb, second, buffer, 16))),
              u"Other");
    // A widget of another field gives nothing; a text field cannot answer.
    PdfAnnot* text = PdfPageGetAnnot(f.pdf.page(), 2);
    EXPECT_EQ(PdfFormFieldGetWidgetExportValue(cb, text, buffer, 16), 0);
    EXPECT_EQ(PdfFormFieldGetWidgetExportValue(f.field(u"name"), text, buffer, 16), 0);
    EXPECT_EQ(error_code(), kPdfErrorInvalidFormField);
    EXPECT_EQ(PdfFormFieldGetWidgetExportValue(cb, nullptr, buffer, 16), 0);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_EQ(PdfWidgetAnnotGetFormField(reinterpret_cast<PdfWidgetAnnot*>(second)), cb);
}

TEST(PdfFormFieldTest, ActionsAreTheDocumentsAndCached)
{
    Fixture f;
    EXPECT_NE(PdfFormFieldGetAction(f.field(u"name")), nullptr);
    // This field has an AA entry but no A, and the two are looked up separately.
    EXPECT_EQ(PdfFormFieldGetAction(f.field(u"cb")), nullptr);
    PdfAction* keystroke = PdfFormFieldGetAAction(f.field(u"cb"), kActionEventFieldKeystroke);
    ASSERT_NE(keystroke, nullptr);
    // A second request must give the same handle, not a new action.
    EXPECT_EQ(PdfFormFieldGetAAction(f.field(u"cb"), kActionEventFieldKeystroke), keystroke);
    EXPECT_EQ(PdfFormFieldGetAAction(f.field(u"cb"), static_cast<PdfActionEventType>(22)), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
}

struct EventCount {
    int will = 0;
    int did = 0;
};

void count_event(void* data)
{
    auto* count = static_cast<EventCount*>(data);
    // The callback receives only the registered pointer, so the kind of event is read from the
    // SDK. Anything but will-change counts as did, which is right only while these two events are
    // the ones registered.
    PsEvent* event = PdfSDKGetEvent(GetPdfSDK());
    (PsEventGetType(event) == kEventFormFieldWillChange ? count->will : count->did)++;
}

// The SDK holds the address of count, so a scope must not be copied or moved. The destructor
// passes the same event, function and pointer as the constructor, and it also runs when an ASSERT
// leaves the test early.
struct EventScope {
    EventCount count;
    EventScope()
    {
        PdfSDKRegisterEvent(GetPdfSDK(), kEventFormFieldWillChange, count_event, &count);
        PdfSDKRegisterEvent(GetPdfSDK(), kEventFormFieldDidChange, count_event, &count);
    }
    ~EventScope()
    {
        PdfSDKUnregisterEvent(GetPdfSDK(), kEventFormFieldWillChange, count_event, &count);
        PdfSDKUnregisterEvent(GetPdfSDK(), kEventFormFieldDidChange, count_event, &count);
    }
};

// Gives null when the field has no AP yet. Tests compare the pointer before and after a call to
// see whether the appearance was replaced.
PdsObject* normal_appearance(PdfFormField* field)
{
    PdsDictionary* ap = PdsDictionaryGetDictionary(PdfFormFieldGetObject(field), u"AP");
    return ap ? PdsDictionaryGet(ap, u"N") : nullptr;
}

TEST(PdfFormFieldTest, NotificationsRegenerateOnlyForAnAcceptedValue)
{
    Fixture f;
    EventScope events;
    PdfFormField* name = f.field(u"name");
    struct Row {
        const char16_t* key;
        int status;
        bool regenerates;
    };
    // Only a V change with status 0 redraws; a nonzero status or another key such as TU leaves the
    // appearance alone.
    for (const Row& row : {Row{u"V", 1, false}, Row{u"TU", 0, false}, Row{u"V", 0, true}}) {
        PdsObject* before = normal_appearance(name);
        PdfFormFieldNotifyDidChange(name, row.key, row.status);
        EXPECT_EQ(normal_appearance(name) != before, row.regenerates) << to_utf8(row.key) << row.status;
    }
    // The event itself is sent for all three rows, even where nothing is redrawn.
    EXPECT_EQ(events.count.did, 3);
    PdfFormFieldNotifyWillChange(name, u"V");
    EXPECT_EQ(events.count.will, 1);
    PdfFormFieldNotifyWillChange(name, nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // The null key is refused before any event goes out, so the count stays at 1.
    EXPECT_EQ(events.count.will, 1);
}

TEST(PdfFormFieldTest, SetValueByFieldType)
{
    Fixture f;
    EventScope events;
    // A list box keeps its value for a text no option has, but still
    // notifies and redraws.
    PdfFormField* list = f.field(u"list");
    EXPECT_TRUE(PdfFormFieldSetValue(list, u"none of them"));
    EXPECT_EQ(value_of(list), u"plain");
    EXPECT_EQ(events.count.will, 1);
    EXPECT_EQ(events.count.did, 1);
    EXPECT_NE(normal_appearance(list), nullptr);
    EXPECT_TRUE(PdfFormFieldSetValue(list, u"v3"));
    EXPECT_EQ(value_of(list), u"v3");

    PdfFormField* cb = f.field(u"cb");
    EXPECT_TRUE(PdfFormFieldSetValue(cb, u"Other"));
    EXPECT_EQ(value_of(cb), u"Other");
    char16_t buffer[8];
    // V is read straight from the dictionary to show that the value was stored, not just worked
    // out from the widgets.
    EXPECT_EQ(std::u16string(buffer, static_cast<std::size_t>(PdsDictionaryGetText(PdfFormFieldGetObject(cb), u"V", buffer, 8))),
              u"Other");
    EXPECT_TRUE(PdfFormFieldSetValue(cb, u"Off"));
    EXPECT_EQ(value_of(cb), u"Off");

    PdfFormField* combo = f.field(u"combo");
    EXPECT_TRUE(PdfFormFieldSetValue(combo, u"typed"));
    EXPECT_EQ(value_of(combo), u"typed");
    // A combo box accepts text that no option has, but then there is no index to store in I;
    // choosing the option a writes one.
    EXPECT_FALSE(PdsDictionaryKnown(PdfFormFieldGetObject(combo), u"I"));
    EXPECT_TRUE(PdfFormFieldSetValue(combo, u"a"));
    EXPECT_TRUE(PdsDictionaryKnown(PdfFormFieldGetObject(combo), u"I"));

    EXPECT_FALSE(PdfFormFieldSetValue(combo, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
}

// The text of a field's normal appearance stream.
std::string appearance_text(PdfFormField* field)
{
    auto* stream = reinterpret_cast<PdsStream*>(normal_appearance(field));
    // An empty string lets the searches in the tests fail with a message when there is no
    // appearance.
    if (!stream)
        return {};
    std::string data(static_cast<std::size_t>(PdsStreamGetSize(stream)), '\0');
    PdsStreamRead(stream, 0, reinterpret_cast<uint8_t*>(data.data()), static_cast<int>(data.size()));
    return data;
}

TEST(PdfFormFieldTest, TextAppearancesShowTheValue)
{
    Fixture f;
    PdfFormField* name = f.field(u"name");
    ASSERT_TRUE(PdfFormFieldSetValue(name, u"Zed"));
    const std::string text = appearance_text(name);
    EXPECT_NE(text.find("/Tx BMC"), std::string::npos) << text;
    EXPECT_NE(text.find("Tf"), std::string::npos) << text;
    // Helvetica's codes for "Zed" in WinAnsi.
    EXPECT_NE(text.find("<5A6564>"), std::string::npos) << text;

    // A comb field places each character in its own cell.
    PdsDictionaryPutNumber(PdfFormFieldGetObject(name), u"Ff", 0x1000000);
    // Ff was put directly in the dictionary, so it is this call that redraws with the comb flag.
    // MaxLen 8 from the fixture sets the number of cells.
    ASSERT_TRUE(PdfFormFieldSetValue(name, u"AB"));
    const std::string comb = appearance_text(name);
    std::size_t moves = 0;
    // Each cell has its own Td move, so AB must give two.
    for (std::size_t at = comb.find(" Td"); at != std::string::npos; at = comb.find(" Td", at + 1))
        ++moves;
    EXPECT_EQ(moves, 2u) << comb;
}

TEST(PdfFormFieldTest, MissingGlyphsUseFallbackFonts)
{
    Fixture f;
    PdfFormField* name = f.field(u"name");
    // U+0416 has no code in WinAnsi, so the form's Helvetica cannot show it.
    ASSERT_TRUE(PdfFormFieldSetValue(name, u"A\u0416"));
    const std::string text = appearance_text(name);
    // The Cyrillic letter goes to a second font, not away.
    std::size_t fonts = 0;
    for (std::size_t at = text.find(" Tf"); at != std::string::npos; at = text.find(" Tf", at + 1))
        ++fonts;
    EXPECT_EQ(fonts, 2u) << text;
    PdsDictionary* resources =
        PdsStreamGetStreamDict(reinterpret_cast<PdsStream*>(normal_appearance(name)));
    PdsDictionary* font = PdsDictionaryGetDictionary(PdsDictionaryGetDictionary(resources, u"Resources"), u"Font");
    // Both fonts must also be in the stream's own resources, or the second Tf would name a font
    // that a viewer cannot find.
    EXPECT_EQ(PdsDictionaryGetNumKeys(font), 2);
}

} // namespace

} // namespace pdf_form_field_test
