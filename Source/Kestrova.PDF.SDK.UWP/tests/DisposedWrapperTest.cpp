/*
 * Checks that wrappers without an engine object refuse their operations with
 * InvalidObjectException. Functions grouped by area each return a table of named calls, and a
 * shared check runs a table and reports every row that does not raise. The table tests need no
 * engine root or document, because each call makes its own empty wrapper. The last test covers the
 * other side, a closed document passed as an argument, and needs the fixture for that. A new
 * wrapper operation is covered by adding a row to the table of its area.
 */
#include "BindingFixture.h"

#include "Kestrova.PDF.SDK.UWP/InvalidObjectException.h"
#include "Kestrova.PDF.SDK.UWP/PdsImage.h"
#include "Kestrova.PDF.SDK.UWP/PdsSoftMask.h"

#include <functional>
#include <string>
#include <vector>

namespace Kestrova::Sdk::Testing {
namespace disposed_wrapper_test {


namespace {

// Every operation of a wrapper whose handle is 0 raises before the engine
// is called; one row per operation, so a wrapper that forgot its check
// names itself.
struct Row
{
    // Used only as the failure message. A prefix such as Link or Widget keeps rows apart where
    // several classes have a method of the same name, as with GetAction.
    std::string name;
    // The call is stored and not run while the table is built. Run at that point, its exception
    // would leave the table function and end the test before any row was checked. The result of
    // the operation is discarded, so methods of any return type fit.
    std::function<void()> call;
};

// W has to be named at the call, since there is no argument to deduce it from, and it needs a
// default constructor. Each row gets a fresh temporary that is destroyed as the exception leaves
// the call, so rows share no state and their order does not matter. It also means that the
// destructor of each wrapper runs without a handle.
template <typename W>
W Cleared()
{
    return W();
}

// Unprefixed rows call PdfAnnot itself. A prefix names the group and not always the class used:
// Markup.GetContents runs on PdfTextAnnot, while Markup.SetContents runs on PdfMarkupAnnot.
std::vector<Row> AnnotationRows()
{
    // The rows that use these values capture them by copy, because the lambdas are returned and
    // run after this function has ended. A capture by reference would dangle. The coordinates
    // themselves have no influence on the expected result.
    const PdfPoint point(1, 2);
    const PdfRect rect(0, 0, 10, 10);
    const PdfQuad quad;
    // Null pointers and index 0 stand in for real arguments, so the check of the wrapper's own
    // handle has to come first. A method that looked at a null argument first and returned false
    // would not raise, and its row would fail. The rows are copied out of the initializer list, so
    // whatever a lambda captures must be copyable.
    return {
        {"GetSubtype", [] { Cleared<PdfAnnot>().GetSubtype(); }},
        {"GetFlags", [] { Cleared<PdfAnnot>().GetFlags(); }},
        {"SetFlags", [] { Cleared<PdfAnnot>().SetFlags(4); }},
        {"GetAppearance", [] { Cleared<PdfAnnot>().GetAppearance(); }},
        {"GetAppearanceXObject", [] { Cleared<PdfAnnot>().GetAppearanceXObject(kAppearanceNormal); }},
        {"SetAppearanceFromXObject", [] { Cleared<PdfAnnot>().SetAppearanceFromXObject(nullptr, kAppearanceNormal); }},
        {"RefreshAppearance", [] { Cleared<PdfAnnot>().RefreshAppearance(); }},
        {"GetBBox", [] { Cleared<PdfAnnot>().GetBBox(); }},
        {"PointInAnnot", [=] { Cleared<PdfAnnot>().PointInAnnot(point); }},
        {"RectInAnnot", [=] { Cleared<PdfAnnot>().RectInAnnot(rect); }},
        {"GetStructObject", [] { Cleared<PdfAnnot>().GetStructObject(true); }},
        {"GetObject", [] { Cleared<PdfAnnot>().GetObject(); }},
        {"NotifyWillChange", [] { Cleared<PdfAnnot>().NotifyWillChange(QStringLiteral("F")); }},
        {"NotifyDidChange", [] { Cleared<PdfAnnot>().NotifyDidChange(QStringLiteral("F"), 0); }},
        {"IsValid", [] { Cleared<PdfAnnot>().IsValid(); }},
        {"IsMarkup", [] { Cleared<PdfAnnot>().IsMarkup(); }},
        {"CanCopy", [] { Cleared<PdfAnnot>().CanCopy(); }},
        {"CanPaste", [=] { Cleared<PdfAnnot>().CanPaste(nullptr, point, nullptr); }},
        {"Copy", [] { Cleared<PdfAnnot>().Copy(); }},
        {"Paste", [=] { Cleared<PdfAnnot>().Paste(nullptr, point, nullptr); }},
        {"DestroyClipboardData", [] { Cleared<PdfAnnot>().DestroyClipboardData(nullptr); }},
        {"GetStateFlags", [] { Cleared<PdfAnnot>().GetStateFlags(); }},
        {"SetStateFlags", [] { Cleared<PdfAnnot>().SetStateFlags(1); }},
        {"Markup.GetContents", [] { Cleared<PdfTextAnnot>().GetContents(); }},
        {"Markup.SetContents", [] { Cleared<PdfMarkupAnnot>().SetContents(QStringLiteral("x")); }},
        {"Markup.GetAuthor", [] { Cleared<PdfMarkupAnnot>().GetAuthor(); }},
        {"Markup.SetAuthor", [] { Cleared<PdfMarkupAnnot>().SetAuthor(QStringLiteral("x")); }},
        {"Markup.GetNumReplies", [] { Cleared<PdfMarkupAnnot>().GetNumReplies(); }},
        {"Markup.GetReply", [] { Cleared<PdfMarkupAnnot>().GetReply(0); }},
        {"Markup.AddReply", [] { Cleared<PdfMarkupAnnot>().AddReply(QStringLiteral("a"), QStringLiteral("t")); }},
        {"TextMarkup.GetNumQuads", [] { Cleared<PdfTextMarkupAnnot>().GetNumQuads(); }},
        {"TextMarkup.GetQuad", [] { Cleared<PdfTextMarkupAnnot>().GetQuad(0); }},
        {"TextMarkup.AddQuad", [=] { Cleared<PdfTextMarkupAnnot>().AddQuad(quad); }},
        {"TextMarkup.RemoveQuad", [] { Cleared<PdfTextMarkupAnnot>().RemoveQuad(0); }},
        {"Link.GetNumQuads", [] { Cleared<PdfLinkAnnot>().GetNumQuads(); }},
        {"Link.GetQuad", [] { Cleared<PdfLinkAnnot>().GetQuad(0); }},
        {"Link.AddQuad", [=] { Cleared<PdfLinkAnnot>().AddQuad(quad); }},
        {"Link.RemoveQuad", [] { Cleared<PdfLinkAnnot>().RemoveQuad(0); }},
        {"Link.GetAction", [] { Cleared<PdfLinkAnnot>().GetAction(); }},
        {"Link.SetAction", [] { Cleared<PdfLinkAnnot>().SetAction(nullptr); }},
        {"Widget.GetCaption", [] { Cleared<PdfWidgetAnnot>().GetCaption(); }},
        {"Widget.GetFontName", [] { Cleared<PdfWidgetAnnot>().GetFontName(); }},
        {"Widget.GetAction", [] { Cleared<PdfWidgetAnnot>().GetAction(); }},
        {"Widget.SetAction", [] { Cleared<PdfWidgetAnnot>().SetAction(nullptr); }},
        {"Widget.GetAAction", [] { Cleared<PdfWidgetAnnot>().GetAAction(0); }},
        {"Widget.GetFormField", [] { Cleared<PdfWidgetAnnot>().GetFormField(); }},
    };
}

// The callbacks exist only to be handed to the setters. Each setter has to raise on the empty
// handler, so no callback body is expected to run and the values they return carry no meaning.
std::vector<Row> HandlerRows()
{
    // Destroy has a row for both handler classes, but Dispose has none: as the stream tests in
    // ConversionsTest show, Dispose may be repeated silently while Destroy on a released object
    // raises. The generic lambda parameters take on whatever types the setter's callback declares,
    // and each result must convert to the declared result, which is why the action paste callback
    // returns an empty optional.
    return {
        {"AnnotHandler.GetType_", [] { Cleared<PdfAnnotHandler>().GetType_(); }},
        {"AnnotHandler.Destroy", [] { Cleared<PdfAnnotHandler>().Destroy(); }},
        {"AnnotHandler.SetCanCopyProc", [] { Cleared<PdfAnnotHandler>().SetCanCopyProc([](auto*) { return true; }); }},
        {"AnnotHandler.SetCopyProc", [] { Cleared<PdfAnnotHandler>().SetCopyProc([](auto*) { return nullptr; }); }},
        {"AnnotHandler.SetCanPasteProc",
         [] { Cleared<PdfAnnotHandler>().SetCanPasteProc([](auto*, const auto&, void*) { return true; }); }},
        {"AnnotHandler.SetPasteProc",
         [] { Cleared<PdfAnnotHandler>().SetPasteProc([](auto*, const auto&, void*) { return nullptr; }); }},
        {"AnnotHandler.SetDestroyDataProc", [] { Cleared<PdfAnnotHandler>().SetDestroyDataProc([](void*) { return true; }); }},
        {"AnnotHandler.SetDestroyProc", [] { Cleared<PdfAnnotHandler>().SetDestroyProc([] {}); }},
        {"ActionHandler.GetType_", [] { Cleared<PdfActionHandler>().GetType_(); }},
        {"ActionHandler.Destroy", [] { Cleared<PdfActionHandler>().Destroy(); }},
        {"ActionHandler.SetCanCopyProc", [] { Cleared<PdfActionHandler>().SetCanCopyProc([](auto*) { return true; }); }},
        {"ActionHandler.SetCopyProc", [] { Cleared<PdfActionHandler>().SetCopyProc([](auto*) { return nullptr; }); }},
        {"ActionHandler.SetCanPasteProc", [] { Cleared<PdfActionHandler>().SetCanPasteProc([](auto*, void*) { return true; }); }},
        {"ActionHandler.SetPasteProc",
         [] { Cleared<PdfActionHandler>().SetPasteProc([](auto*, void*) { return std::optional<PdfAction>(); }); }},
        {"ActionHandler.SetDestroyDataProc", [] { Cleared<PdfActionHandler>().SetDestroyDataProc([](void*) { return true; }); }},
        {"ActionHandler.SetDestroyProc", [] { Cleared<PdfActionHandler>().SetDestroyProc([] {}); }},
    };
}

// Covers actions, bookmarks, destinations, name trees and alternates. GetPageNum of a destination
// has no row here because it also needs a document; the last test checks it.
std::vector<Row> NavigationRows()
{
    // Getters and setters have rows of their own, since a check in one says nothing about the
    // other. The save rows name a path under /tmp, but they have to raise on the empty wrapper, so
    // a passing run is not about the file and needs none to exist.
    return {
        {"Action.GetSubtype", [] { Cleared<PdfAction>().GetSubtype(); }},
        {"Action.GetJavaScript", [] { Cleared<PdfAction>().GetJavaScript(); }},
        {"Action.GetObject", [] { Cleared<PdfAction>().GetObject(); }},
        {"Action.GetDestFile", [] { Cleared<PdfAction>().GetDestFile(); }},
        {"Action.GetViewDestination", [] { Cleared<PdfAction>().GetViewDestination(); }},
        {"Action.SetViewDestination", [] { Cleared<PdfAction>().SetViewDestination(nullptr); }},
        {"Action.CanCopy", [] { Cleared<PdfAction>().CanCopy(); }},
        {"Action.CanPaste", [] { Cleared<PdfAction>().CanPaste(nullptr, nullptr); }},
        {"Action.Copy", [] { Cleared<PdfAction>().Copy(); }},
        {"Action.Paste", [] { Cleared<PdfAction>().Paste(nullptr, nullptr); }},
        {"Action.DestroyClipboardData", [] { Cleared<PdfAction>().DestroyClipboardData(nullptr); }},
        {"Action.GetNumChildren", [] { Cleared<PdfAction>().GetNumChildren(); }},
        {"Action.GetChild", [] { Cleared<PdfAction>().GetChild(0); }},
        {"Action.RemoveChild", [] { Cleared<PdfAction>().RemoveChild(0); }},
        {"Bookmark.GetTitle", [] { Cleared<PdfBookmark>().GetTitle(); }},
        {"Bookmark.SetTitle", [] { Cleared<PdfBookmark>().SetTitle(QStringLiteral("t")); }},
        {"Bookmark.GetAppearance", [] { Cleared<PdfBookmark>().GetAppearance(); }},
        {"Bookmark.SetAppearance", [] { Cleared<PdfBookmark>().SetAppearance(PdfBookmarkAppearance()); }},
        {"Bookmark.GetAction", [] { Cleared<PdfBookmark>().GetAction(); }},
        {"Bookmark.SetAction", [] { Cleared<PdfBookmark>().SetAction(nullptr); }},
        {"Bookmark.GetNumChildren", [] { Cleared<PdfBookmark>().GetNumChildren(); }},
        {"Bookmark.GetChild", [] { Cleared<PdfBookmark>().GetChild(0); }},
        {"Bookmark.GetParent", [] { Cleared<PdfBookmark>().GetParent(); }},
        {"Bookmark.GetNext", [] { Cleared<PdfBookmark>().GetNext(); }},
        {"Bookmark.GetPrev", [] { Cleared<PdfBookmark>().GetPrev(); }},
        {"Bookmark.GetObject", [] { Cleared<PdfBookmark>().GetObject(); }},
        {"Bookmark.AddChild", [] { Cleared<PdfBookmark>().AddChild(0, nullptr); }},
        {"Bookmark.AddNewChild", [] { Cleared<PdfBookmark>().AddNewChild(0, QStringLiteral("t")); }},
        {"Bookmark.IsValid", [] { Cleared<PdfBookmark>().IsValid(); }},
        {"Bookmark.RemoveChild", [] { Cleared<PdfBookmark>().RemoveChild(0); }},
        {"Bookmark.IsOpen", [] { Cleared<PdfBookmark>().IsOpen(); }},
        {"Bookmark.SetOpen", [] { Cleared<PdfBookmark>().SetOpen(true); }},
        {"ViewDestination.GetFitType", [] { Cleared<PdfViewDestination>().GetFitType(); }},
        {"ViewDestination.GetBBox", [] { Cleared<PdfViewDestination>().GetBBox(); }},
        {"ViewDestination.GetZoom", [] { Cleared<PdfViewDestination>().GetZoom(); }},
        {"ViewDestination.GetObject", [] { Cleared<PdfViewDestination>().GetObject(); }},
        {"NameTree.GetObject", [] { Cleared<PdfNameTree>().GetObject(); }},
        {"NameTree.Lookup", [] { Cleared<PdfNameTree>().Lookup(QStringLiteral("n")); }},
        {"Alternate.Release", [] { Cleared<PdfAlternate>().Release(); }},
        {"Alternate.GetSubtype", [] { Cleared<PdfAlternate>().GetSubtype(); }},
        {"Alternate.GetName", [] { Cleared<PdfAlternate>().GetName(); }},
        {"Alternate.GetDescription", [] { Cleared<PdfAlternate>().GetDescription(); }},
        {"Alternate.GetFileName", [] { Cleared<PdfAlternate>().GetFileName(); }},
        {"Alternate.SaveContent", [] { Cleared<PdfAlternate>().SaveContent(QStringLiteral("/tmp/x")); }},
        {"HtmlAlternate.SaveResource",
         [] { Cleared<PdfHtmlAlternate>().SaveResource(QStringLiteral("r"), QStringLiteral("/tmp/x")); }},
    };
}

// Covers form fields and form data. FormData.GetFormat is called on PdfXmlFormData, the other two
// FormData rows on PdfFormData.
std::vector<Row> FormRows()
{
    // Rows that take an option, action or export value index pass 0. The handle check must come
    // before any look at that index, because a plain default result for a missing entry would fail
    // the row just as no check would.
    return {
        {"Field.GetType_", [] { Cleared<PdfFormField>().GetType_(); }},
        {"Field.GetFlags", [] { Cleared<PdfFormField>().GetFlags(); }},
        {"Field.SetFlags", [] { Cleared<PdfFormField>().SetFlags(1); }},
        {"Field.GetValue", [] { Cleared<PdfFormField>().GetValue(); }},
        {"Field.SetValue", [] { Cleared<PdfFormField>().SetValue(QStringLiteral("v")); }},
        {"Field.GetDefaultValue", [] { Cleared<PdfFormField>().GetDefaultValue(); }},
        {"Field.GetFullName", [] { Cleared<PdfFormField>().GetFullName(); }},
        {"Field.GetTooltip", [] { Cleared<PdfFormField>().GetTooltip(); }},
        {"Field.GetNumOptions", [] { Cleared<PdfFormField>().GetNumOptions(); }},
        {"Field.GetOptionValue", [] { Cleared<PdfFormField>().GetOptionValue(0); }},
        {"Field.GetOptionCaption", [] { Cleared<PdfFormField>().GetOptionCaption(0); }},
        {"Field.GetAction", [] { Cleared<PdfFormField>().GetAction(); }},
        {"Field.GetAAction", [] { Cleared<PdfFormField>().GetAAction(0); }},
        {"Field.GetMaxLength", [] { Cleared<PdfFormField>().GetMaxLength(); }},
        {"Field.GetWidgetExportValue", [] { Cleared<PdfFormField>().GetWidgetExportValue(nullptr); }},
        {"Field.GetObject", [] { Cleared<PdfFormField>().GetObject(); }},
        {"Field.GetNumExportValues", [] { Cleared<PdfFormField>().GetNumExportValues(); }},
        {"Field.GetExportValue", [] { Cleared<PdfFormField>().GetExportValue(0); }},
        {"Field.NotifyWillChange", [] { Cleared<PdfFormField>().NotifyWillChange(QStringLiteral("V")); }},
        {"Field.NotifyDidChange", [] { Cleared<PdfFormField>().NotifyDidChange(QStringLiteral("V"), 0); }},
        {"FormData.Destroy", [] { Cleared<PdfFormData>().Destroy(); }},
        {"FormData.GetFormat", [] { Cleared<PdfXmlFormData>().GetFormat(); }},
        {"FormData.SaveToStream", [] { Cleared<PdfFormData>().SaveToStream(nullptr); }},
    };
}

// Joins security handlers, signatures, redaction and conversion in one table, which a single test
// runs. Some operations are reached through a particular class: DigSig.Destroy through
// PdfBaseDigSig, and saving a conversion through PdfTiffConversion.
std::vector<Row> SecurityRows()
{
    // The callbacks of the custom handler receive a std::any, unlike those in HandlerRows; even
    // SetDestroyProc takes one here and no argument there. The size callbacks return the length
    // they were given and the permission callback returns -1, but these are only values of the
    // right type.
    return {
        {"Security.GetFilter", [] { Cleared<PdfSecurityHandler>().GetFilter(); }},
        {"Security.Destroy", [] { Cleared<PdfSecurityHandler>().Destroy(); }},
        {"Standard.SetPassword",
         [] { Cleared<PdfStandardSecurityHandler>().SetPassword(QStringLiteral("p"), kPermissionLevelOwner); }},
        {"Standard.HasPassword", [] { Cleared<PdfStandardSecurityHandler>().HasPassword(kPermissionLevelOwner); }},
        {"Standard.GetParams", [] { Cleared<PdfStandardSecurityHandler>().GetParams(); }},
        {"Custom.SetAuthorizationData", [] { Cleared<PdfCustomSecurityHandler>().SetAuthorizationData(nullptr); }},
        {"Custom.SetDestroyProc", [] { Cleared<PdfCustomSecurityHandler>().SetDestroyProc([](const std::any&) {}); }},
        {"Custom.SetSetAuthoziationDataProc",
         [] { Cleared<PdfCustomSecurityHandler>().SetSetAuthoziationDataProc([](void*, const std::any&) { return true; }); }},
        {"Custom.SetOnInitProc",
         [] { Cleared<PdfCustomSecurityHandler>().SetOnInitProc([](auto*, const std::any&) { return true; }); }},
        {"Custom.SetGetPermissionsProc",
         [] { Cleared<PdfCustomSecurityHandler>().SetGetPermissionsProc([](const std::any&) { return -1; }); }},
        {"Custom.SetIsMetadataEncryptedProc",
         [] { Cleared<PdfCustomSecurityHandler>().SetIsMetadataEncryptedProc([](const std::any&) { return true; }); }},
        {"Custom.SetUpdateEncryptDictProc",
         [] { Cleared<PdfCustomSecurityHandler>().SetUpdateEncryptDictProc([](auto*, auto*, const std::any&) {}); }},
        {"Custom.SetAuthorizeOwnerProc",
         [] { Cleared<PdfCustomSecurityHandler>().SetAuthorizeOwnerProc([](const std::any&) { return true; }); }},
        {"Custom.SetGetDecryptSizeProc",
         [] { Cleared<PdfCustomSecurityHandler>().SetGetDecryptSizeProc([](const uint8_t*, int32_t n, const std::any&) { return n; }); }},
        {"Custom.SetDecryptContentProc",
         [] {
             // The parameter list must convert to the callback type of the setter. A change of
             // that signature therefore shows up as a compile error in this row, not as a failed
             // test.
             Cleared<PdfCustomSecurityHandler>().SetDecryptContentProc(
                 [](int32_t, int32_t, const uint8_t*, int32_t, uint8_t*, int32_t, const std::any&) { return 0; });
         }},
        {"Custom.SetGetEncryptSizeProc",
         [] { Cleared<PdfCustomSecurityHandler>().SetGetEncryptSizeProc([](const uint8_t*, int32_t n, const std::any&) { return n; }); }},
        {"Custom.SetEncryptContentProc",
         [] {
             // Takes the same parameter list as the decrypt callback above, so the two rows should
             // be changed together if that shape changes.
             Cleared<PdfCustomSecurityHandler>().SetEncryptContentProc(
                 [](int32_t, int32_t, const uint8_t*, int32_t, uint8_t*, int32_t, const std::any&) { return 0; });
         }},
        {"DigSig.Destroy", [] { Cleared<PdfBaseDigSig>().Destroy(); }},
        {"DigSig.SetReason", [] { Cleared<PdfDigSig>().SetReason(QStringLiteral("r")); }},
        {"DigSig.SetLocation", [] { Cleared<PdfDigSig>().SetLocation(QStringLiteral("l")); }},
        {"DigSig.SetContactInfo", [] { Cleared<PdfDigSig>().SetContactInfo(QStringLiteral("c")); }},
        {"DigSig.SetName", [] { Cleared<PdfDigSig>().SetName(QStringLiteral("n")); }},
        {"DigSig.SetTimeStampServer",
         [] { Cleared<PdfDigSig>().SetTimeStampServer(QStringLiteral("u"), QStringLiteral("n"), QStringLiteral("p")); }},
        {"DigSig.SignDoc", [] { Cleared<PdfDigSig>().SignDoc(nullptr, QStringLiteral("/tmp/x.pdf")); }},
        {"DigSig.SetPfxFile", [] { Cleared<PdfDigSig>().SetPfxFile(QStringLiteral("a.pfx"), QStringLiteral("p")); }},
        {"CustomDigSig.RegisterDigestDataProc",
         [] {
             // This callback takes an array of byte pointers with an array of int32_t beside it,
             // where the encrypt and decrypt callbacks take a single input pointer.
             Cleared<PdfCustomDigSig>().RegisterDigestDataProc(
                 [](int32_t, const uint8_t* const*, const int32_t*, uint8_t*, int32_t, const std::any&) { return 0; });
         }},
        {"Redactor.Destroy", [] { Cleared<PdfRedactor>().Destroy(); }},
        {"Redactor.GetNumRedactions", [] { Cleared<PdfRedactor>().GetNumRedactions(); }},
        {"Redactor.AddRedaction", [] { Cleared<PdfRedactor>().AddRedaction(nullptr); }},
        {"Redactor.ClearRedactions", [] { Cleared<PdfRedactor>().ClearRedactions(); }},
        {"Redactor.Apply", [] { Cleared<PdfRedactor>().Apply(false); }},
        {"Conversion.Destroy", [] { Cleared<PdfConversion>().Destroy(); }},
        {"Conversion.AddPage", [] { Cleared<PdfConversion>().AddPage(0); }},
        {"Conversion.Save", [] { Cleared<PdfTiffConversion>().Save(QStringLiteral("/tmp/x.tif")); }},
        {"Conversion.SaveToStream", [] { Cleared<PdfTiffConversion>().SaveToStream(nullptr); }},
        {"Tiff.SetParams", [] { Cleared<PdfTiffConversion>().SetParams(PdfTiffParams()); }},
    };
}

std::vector<Row> StructureRows()
{
    // One string serves as type name, title, id, language and role, since its content plays no
    // part in the result. The lambdas that use it copy it, which for a QString shares the text and
    // does not duplicate it.
    const QString t = QStringLiteral("P");
    // The tree and the element have many methods of the same name, such as GetObject, AddNewChild
    // and RemoveChild. Each class needs its own row, as a pass for one does not show that the
    // other checks its handle.
    return {
        {"Tree.GetObject", [] { Cleared<PdsStructTree>().GetObject(); }},
        {"Tree.GetDoc", [] { Cleared<PdsStructTree>().GetDoc(); }},
        {"Tree.GetNumChildren", [] { Cleared<PdsStructTree>().GetNumChildren(); }},
        {"Tree.GetChildObject", [] { Cleared<PdsStructTree>().GetChildObject(0); }},
        {"Tree.GetStructElementFromObject", [] { Cleared<PdsStructTree>().GetStructElementFromObject(nullptr); }},
        {"Tree.RemoveChild", [] { Cleared<PdsStructTree>().RemoveChild(0); }},
        {"Tree.AddChild", [] { Cleared<PdsStructTree>().AddChild(nullptr, 0); }},
        {"Tree.AddNewChild", [=] { Cleared<PdsStructTree>().AddNewChild(t, 0); }},
        {"Tree.GetClassMap", [] { Cleared<PdsStructTree>().GetClassMap(); }},
        {"Tree.CreateClassMap", [] { Cleared<PdsStructTree>().CreateClassMap(); }},
        {"Tree.RemoveClassMap", [] { Cleared<PdsStructTree>().RemoveClassMap(); }},
        {"Tree.GetRoleMap", [] { Cleared<PdsStructTree>().GetRoleMap(); }},
        {"Tree.CreateRoleMap", [] { Cleared<PdsStructTree>().CreateRoleMap(); }},
        {"Tree.RemoveRoleMap", [] { Cleared<PdsStructTree>().RemoveRoleMap(); }},
        {"Tree.UpdateParentTree", [] { Cleared<PdsStructTree>().UpdateParentTree(); }},
        {"Element.GetType_", [] { Cleared<PdsStructElement>().GetType_(true); }},
        {"Element.GetActualText", [] { Cleared<PdsStructElement>().GetActualText(); }},
        {"Element.GetAlt", [] { Cleared<PdsStructElement>().GetAlt(); }},
        {"Element.SetAlt", [=] { Cleared<PdsStructElement>().SetAlt(t); }},
        {"Element.SetActualText", [=] { Cleared<PdsStructElement>().SetActualText(t); }},
        {"Element.GetAbbreviation", [] { Cleared<PdsStructElement>().GetAbbreviation(); }},
        {"Element.GetPageNumber", [] { Cleared<PdsStructElement>().GetPageNumber(); }},
        {"Element.GetAttrObject", [] { Cleared<PdsStructElement>().GetAttrObject(0); }},
        {"Element.AddAttrObj", [] { Cleared<PdsStructElement>().AddAttrObj(nullptr); }},
        {"Element.RemoveAttrObj", [] { Cleared<PdsStructElement>().RemoveAttrObj(); }},
        {"Element.GetObject", [] { Cleared<PdsStructElement>().GetObject(); }},
        {"Element.GetNumChildren", [] { Cleared<PdsStructElement>().GetNumChildren(); }},
        {"Element.GetChildType", [] { Cleared<PdsStructElement>().GetChildType(0); }},
        {"Element.GetChildObject", [] { Cleared<PdsStructElement>().GetChildObject(0); }},
        {"Element.GetChildMcid", [] { Cleared<PdsStructElement>().GetChildMcid(0); }},
        {"Element.GetNumAttrObjects", [] { Cleared<PdsStructElement>().GetNumAttrObjects(); }},
        {"Element.GetParentObject", [] { Cleared<PdsStructElement>().GetParentObject(); }},
        {"Element.GetTitle", [] { Cleared<PdsStructElement>().GetTitle(); }},
        {"Element.GetId", [] { Cleared<PdsStructElement>().GetId(); }},
        {"Element.GetLang", [] { Cleared<PdsStructElement>().GetLang(); }},
        {"Element.RemoveChild", [] { Cleared<PdsStructElement>().RemoveChild(0); }},
        {"Element.MoveChild", [] { Cleared<PdsStructElement>().MoveChild(0, nullptr, 0); }},
        {"Element.AddAnnot", [] { Cleared<PdsStructElement>().AddAnnot(nullptr, 0); }},
        {"Element.AddPageObject", [] { Cleared<PdsStructElement>().AddPageObject(nullptr, 0); }},
        {"Element.AddChild", [] { Cleared<PdsStructElement>().AddChild(nullptr, 0); }},
        {"Element.AddNewChild", [=] { Cleared<PdsStructElement>().AddNewChild(t, 0); }},
        {"Element.SetType", [=] { Cleared<PdsStructElement>().SetType(t); }},
        {"Element.SetTitle", [=] { Cleared<PdsStructElement>().SetTitle(t); }},
        {"Element.SetId", [=] { Cleared<PdsStructElement>().SetId(t); }},
        {"Element.SetLang", [=] { Cleared<PdsStructElement>().SetLang(t); }},
        {"Element.GetChildPageNumber", [] { Cleared<PdsStructElement>().GetChildPageNumber(0); }},
        {"Element.GetStructTree", [] { Cleared<PdsStructElement>().GetStructTree(); }},
        {"ClassMap.GetAttrObject", [=] { Cleared<PdsClassMap>().GetAttrObject(t, 0); }},
        {"ClassMap.GetNumAttrObjects", [=] { Cleared<PdsClassMap>().GetNumAttrObjects(t); }},
        {"ClassMap.GetObject", [] { Cleared<PdsClassMap>().GetObject(); }},
        {"RoleMap.DoesMap", [=] { Cleared<PdsRoleMap>().DoesMap(t, t); }},
        {"RoleMap.GetDirectMap", [=] { Cleared<PdsRoleMap>().GetDirectMap(t); }},
    };
}

// Operations of the image, soft mask and render context classes that the
// other tests reach only through live objects.
std::vector<Row> ContentRows()
{
    // GetDataStm is listed for the image and for the soft mask, because each row proves the check
    // for the class it names and for no other.
    return {
        {"Image.GetDataStm", [] { Cleared<PdsImage>().GetDataStm(); }},
        {"Image.GetSMask", [] { Cleared<PdsImage>().GetSMask(); }},
        {"Image.HasSMask", [] { Cleared<PdsImage>().HasSMask(); }},
        {"SoftMask.GetDataStm", [] { Cleared<PdsSoftMask>().GetDataStm(); }},
        {"RenderDeviceContext.GetType_", [] { Cleared<PsRenderDeviceContext>().GetType_(); }},
    };
}

// The check is not fatal, so one run lists every failing row of a table and not just the first. An
// empty table would pass without checking anything.
void ExpectAllInvalid(const std::vector<Row>& rows)
{
    // A row fails when nothing is thrown and also when an unrelated exception type is thrown. A
    // crash inside a call would end the whole test program before the row's name is printed.
    for (const Row& row : rows)
        EXPECT_THROW(row.call(), InvalidObjectException) << row.name;
}

} // namespace

// These table tests use TEST and not the fixture, so no PdfSDK is created for them. The wrappers
// are empty from the start; wrappers emptied by Dispose are tested in ConversionsTest.
TEST(DisposedWrapperTest, AnnotationOperationsRaiseInvalidObject) { ExpectAllInvalid(AnnotationRows()); }

TEST(DisposedWrapperTest, HandlerOperationsRaiseInvalidObject) { ExpectAllInvalid(HandlerRows()); }

TEST(DisposedWrapperTest, NavigationOperationsRaiseInvalidObject) { ExpectAllInvalid(NavigationRows()); }

TEST(DisposedWrapperTest, FormOperationsRaiseInvalidObject) { ExpectAllInvalid(FormRows()); }

// One test for the whole table, so a failure here may come from signatures or redaction too; the
// row name tells which.
TEST(DisposedWrapperTest, SecurityAndConversionOperationsRaiseInvalidObject) { ExpectAllInvalid(SecurityRows()); }

TEST(DisposedWrapperTest, StructureOperationsRaiseInvalidObject) { ExpectAllInvalid(StructureRows()); }

TEST(DisposedWrapperTest, ContentOperationsRaiseInvalidObject) { ExpectAllInvalid(ContentRows()); }

// GoogleTest does not allow TEST and TEST_F to share a suite name, so this test runs under
// BindingTest. A filter on DisposedWrapperTest alone leaves it out.
TEST_F(BindingTest, DestinationPageNumberOfAClosedDocumentRaises)
{
    PdfDoc doc = OpenSimple(1);
    // Tried while the document is still open, so the exception can only come from the empty
    // destination.
    const PdfViewDestination cleared;
    EXPECT_THROW(cleared.GetPageNum(doc), InvalidObjectException);
    // The address 0x1 is no real destination. It only makes the wrapper look live, so that its own
    // handle check passes and the document is the one thing left to refuse.
    PdfViewDestination live(reinterpret_cast<void*>(0x1), {});
    // Must come before the next call: with the document still open, the made-up handle could be
    // passed on to the engine as a pointer.
    doc.Close();
    // The closed document is refused before the engine sees the destination.
    EXPECT_THROW(live.GetPageNum(doc), InvalidObjectException);
}

} // namespace disposed_wrapper_test
} // namespace Kestrova::Sdk::Testing
