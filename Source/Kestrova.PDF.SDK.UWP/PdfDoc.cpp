#include "Kestrova.PDF.SDK.UWP/PdfDoc.h"

#include "Kestrova.PDF.SDK.UWP/CallbackGuard.h"
#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "Kestrova.PDF.SDK.UWP/PsStream.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

using Conversions::Wide;

bool PdfDoc::Save(const QString& _path, int32_t _save_flags) const { return PdfDocSave(Doc(), Wide(_path), _save_flags); }

bool PdfDoc::SaveToStream(const PsStream* _stream, int32_t _flags) const
{
    auto* doc = Doc();
    return PdfDocSaveToStream(doc, HandleOf<::PsStream>(_stream), _flags);
}

int32_t PdfDoc::Close()
{
    auto* doc = Doc();
    const int32_t result = PdfDocClose(doc);
    // Everything handed out below the document ends with it.
    LifetimeToken().End();
    ClearHandle();
    return result;
}

namespace {

struct AuthCall
{
    PdfGetAuthDataProc proc;
    std::any data;
    Lifetime life;
};

extern "C" bool AuthDataEntry(::PdfDoc* doc, ::PdfSecurityHandler* handler, void* client_data)
{
    return GuardedCallback("authorisation data", false, [&] {
        auto* call = static_cast<AuthCall*>(client_data);
        // Both borrowed: the document and its handler stay the engine's.
        PdfDoc borrowedDoc(doc, call->life, false);
        PdfSecurityHandler borrowedHandler(handler, call->life, false);
        return call->proc(borrowedDoc, borrowedHandler, call->data);
    });
}

} // namespace

bool PdfDoc::Authorize(PdfPermissionLevel _perm, PdfGetAuthDataProc _callback, std::any _client_data) const
{
    auto* doc = Doc();
    if (!_callback)
        return PdfDocAuthorize(doc, _perm, nullptr, nullptr);
    AuthCall call{std::move(_callback), std::move(_client_data), LifetimeToken()};
    return PdfDocAuthorize(doc, _perm, &AuthDataEntry, &call);
}

bool PdfDoc::IsSecured() const { return PdfDocIsSecured(Doc()); }

bool PdfDoc::SetSecurityHandler(const PdfSecurityHandler* _handler) const
{
    auto* doc = Doc();
    return PdfDocSetSecurityHandler(doc, HandleOf<::PdfSecurityHandler>(_handler));
}

std::optional<PdfSecurityHandler> PdfDoc::GetSecurityHandler() const
{
    return WrapAs<PdfSecurityHandler>(PdfDocGetSecurityHandler(Doc()), LifetimeToken());
}

int32_t PdfDoc::GetNumPages() const { return PdfDocGetNumPages(Doc()); }

std::optional<PdfPage> PdfDoc::AcquirePage(int32_t _page_num) const
{
    auto* page = PdfDocAcquirePage(Doc(), _page_num);
    if (!page)
        return std::nullopt;
    return PdfPage(page, LifetimeToken(), true);
}

std::optional<PdfPage> PdfDoc::CreatePage(int32_t _index, const PdfRect& _media_box) const
{
    auto* doc = Doc();
    const PdfRectInt box = _media_box.GetIntStruct();
    auto* page = PdfDocCreatePage(doc, _index, &box);
    if (!page)
        return std::nullopt;
    return PdfPage(page, LifetimeToken(), true);
}

bool PdfDoc::DeletePages(int32_t _index_from, int32_t _index_to, PdfCancelDelegate _cancel_proc, std::any _cancel_data) const
{
    auto* doc = Doc();
    auto cancel = DelegateExtensions::Convert(std::move(_cancel_proc), std::move(_cancel_data));
    return PdfDocDeletePages(doc, _index_from, _index_to, cancel.Proc(), cancel.Data());
}

bool PdfDoc::InsertPages(int32_t _index, const PdfDoc* _doc, int32_t _index_from, int32_t _index_to, int32_t _insert_flags,
                         PdfCancelDelegate _cancel_proc, std::any _cancel_data) const
{
    auto* doc = Doc();
    auto* source = HandleOf<::PdfDoc>(_doc);
    auto cancel = DelegateExtensions::Convert(std::move(_cancel_proc), std::move(_cancel_data));
    return PdfDocInsertPages(doc, _index, source, _index_from, _index_to, _insert_flags, cancel.Proc(), cancel.Data());
}

bool PdfDoc::MovePage(int32_t _index_to, int32_t _index_from) const { return PdfDocMovePage(Doc(), _index_to, _index_from); }
int32_t PdfDoc::GetNumDocumentJavaScripts() const { return PdfDocGetNumDocumentJavaScripts(Doc()); }

QString PdfDoc::GetDocumentJavaScript(int32_t _index) const
{
    auto* doc = Doc();
    return Conversions::ReadText([&](char16_t* b, int n) { return PdfDocGetDocumentJavaScript(doc, _index, b, n); });
}

QString PdfDoc::GetDocumentJavaScriptName(int32_t _index) const
{
    auto* doc = Doc();
    return Conversions::ReadText([&](char16_t* b, int n) { return PdfDocGetDocumentJavaScriptName(doc, _index, b, n); });
}

int32_t PdfDoc::GetNumCalculatedFormFields() const { return PdfDocGetNumCalculatedFormFields(Doc()); }

std::optional<PdfFormField> PdfDoc::GetCalculatedFormField(int32_t _index) const
{
    return WrapAs<PdfFormField>(PdfDocGetCalculatedFormField(Doc(), _index), LifetimeToken());
}

int32_t PdfDoc::GetNumFormFields() const { return PdfDocGetNumFormFields(Doc()); }

std::optional<PdfFormField> PdfDoc::GetFormField(int32_t _index) const
{
    return WrapAs<PdfFormField>(PdfDocGetFormField(Doc(), _index), LifetimeToken());
}

std::optional<PdfFormField> PdfDoc::GetFormFieldByName(const QString& _buffer) const
{
    return WrapAs<PdfFormField>(PdfDocGetFormFieldByName(Doc(), Wide(_buffer)), LifetimeToken());
}

QString PdfDoc::GetInfo(const QString& _key) const
{
    auto* doc = Doc();
    const char16_t* key = Wide(_key);
    return Conversions::ReadText([&](char16_t* b, int n) { return PdfDocGetInfo(doc, key, b, n); });
}

bool PdfDoc::SetInfo(const QString& _key, const QString& _info) const { return PdfDocSetInfo(Doc(), Wide(_key), Wide(_info)); }

std::optional<PdfBookmark> PdfDoc::GetBookmarkRoot() const
{
    return WrapAs<PdfBookmark>(PdfDocGetBookmarkRoot(Doc()), LifetimeToken());
}

std::optional<PdfBookmark> PdfDoc::CreateBookmarkRoot() const
{
    return WrapAs<PdfBookmark>(PdfDocCreateBookmarkRoot(Doc()), LifetimeToken());
}

std::optional<PdfRedactor> PdfDoc::GetRedactor() const { return WrapAs<PdfRedactor>(PdfDocGetRedactor(Doc()), LifetimeToken()); }
int32_t PdfDoc::GetNumAlternates() const { return PdfDocGetNumAlternates(Doc()); }

std::optional<PdfAlternate> PdfDoc::AcquireAlternate(int32_t _index) const
{
    return WrapOwned<PdfAlternate>(PdfDocAcquireAlternate(Doc(), _index), LifetimeToken());
}

std::shared_ptr<PdsObject> PdfDoc::CreatePdsObject(PdfObjectType _type, bool _indirect) const
{
    return WrapPdsObject(PdfDocCreatePdsObject(Doc(), _type, _indirect), LifetimeToken());
}

std::optional<PsMetadata> PdfDoc::GetMetadata() const { return WrapAs<PsMetadata>(PdfDocGetMetadata(Doc()), LifetimeToken()); }

QString PdfDoc::GetLang() const
{
    auto* doc = Doc();
    return Conversions::ReadText([&](char16_t* b, int n) { return PdfDocGetLang(doc, b, n); });
}

bool PdfDoc::SetLang(const QString& _lang) const { return PdfDocSetLang(Doc(), Wide(_lang)); }

bool PdfDoc::EmbedFont(const PdfFont* _font, bool _subset, PdfCancelDelegate _cancel_proc, std::any _cancel_data) const
{
    auto* doc = Doc();
    auto* font = HandleOf<::PdfFont>(_font);
    auto cancel = DelegateExtensions::Convert(std::move(_cancel_proc), std::move(_cancel_data));
    return PdfDocEmbedFont(doc, font, _subset, cancel.Proc(), cancel.Data());
}

bool PdfDoc::EmbedFonts(bool _subset, PdfCancelDelegate _cancel_proc, std::any _cancel_data) const
{
    auto* doc = Doc();
    auto cancel = DelegateExtensions::Convert(std::move(_cancel_proc), std::move(_cancel_data));
    return PdfDocEmbedFonts(doc, _subset, cancel.Proc(), cancel.Data());
}

std::optional<PdsDictionary> PdfDoc::GetTrailerObject() const
{
    return WrapAs<PdsDictionary>(PdfDocGetTrailerObject(Doc()), LifetimeToken());
}

std::optional<PdsDictionary> PdfDoc::GetRootObject() const
{
    return WrapAs<PdsDictionary>(PdfDocGetRootObject(Doc()), LifetimeToken());
}

std::optional<PdsDictionary> PdfDoc::GetInfoObject() const
{
    return WrapAs<PdsDictionary>(PdfDocGetInfoObject(Doc()), LifetimeToken());
}

std::optional<PdsDictionary> PdfDoc::CreateDictObject(bool _indirect) const
{
    return WrapAs<PdsDictionary>(PdfDocCreateDictObject(Doc(), _indirect), LifetimeToken());
}

std::optional<PdsArray> PdfDoc::CreateArrayObject(bool _indirect) const
{
    return WrapAs<PdsArray>(PdfDocCreateArrayObject(Doc(), _indirect), LifetimeToken());
}

std::optional<PdsBoolean> PdfDoc::CreateBooleanObject(bool _indirect, bool _value) const
{
    return WrapAs<PdsBoolean>(PdfDocCreateBooleanObject(Doc(), _indirect, _value), LifetimeToken());
}

std::optional<PdsName> PdfDoc::CreateNameObject(bool _indirect, const QString& _value) const
{
    return WrapAs<PdsName>(PdfDocCreateNameObject(Doc(), _indirect, Wide(_value)), LifetimeToken());
}

std::optional<PdsString> PdfDoc::CreateStringObject(bool _indirect, const QString& _value, bool _hex) const
{
    return WrapAs<PdsString>(PdfDocCreateStringObject(Doc(), _indirect, Wide(_value), _hex), LifetimeToken());
}

std::optional<PdsNumber> PdfDoc::CreateIntObject(bool _indirect, int32_t _value) const
{
    return WrapAs<PdsNumber>(PdfDocCreateIntObject(Doc(), _indirect, _value), LifetimeToken());
}

std::optional<PdsNumber> PdfDoc::CreateNumberObject(bool _indirect, float _value) const
{
    return WrapAs<PdsNumber>(PdfDocCreateNumberObject(Doc(), _indirect, _value), LifetimeToken());
}

std::optional<PdsStream> PdfDoc::CreateStreamObject(bool _indirect, const PdsDictionary* _dict, const QByteArray& _buffer) const
{
    auto* doc = Doc();
    auto* dict = HandleOf<::PdsDictionary>(_dict);
    const int32_t size = Conversions::ByteSize(_buffer.size(), "_buffer");
    static const uint8_t empty = 0;
    const auto* data = size ? reinterpret_cast<const uint8_t*>(_buffer.constData()) : &empty;
    return WrapAs<PdsStream>(PdfDocCreateStreamObject(doc, _indirect, dict, data, size), LifetimeToken());
}

std::optional<PdsStream> PdfDoc::CreateXObjectFromImage(const PsStream* _image_data, PdfImageFormat _format,
                                                        int32_t _page_index) const
{
    auto* doc = Doc();
    auto* image = HandleOf<::PsStream>(_image_data);
    return WrapAs<PdsStream>(PdfDocCreateXObjectFromImage(doc, image, _format, _page_index), LifetimeToken());
}

std::shared_ptr<PdsObject> PdfDoc::GetObjectById(int32_t _obj_id) const
{
    return WrapPdsObject(PdfDocGetObjectById(Doc(), _obj_id), LifetimeToken());
}

std::optional<PdsStructTree> PdfDoc::CreateStructTree() const
{
    return WrapAs<PdsStructTree>(PdfDocCreateStructTree(Doc()), LifetimeToken());
}

std::optional<PdsStructTree> PdfDoc::GetStructTree() const
{
    return WrapAs<PdsStructTree>(PdfDocGetStructTree(Doc()), LifetimeToken());
}

bool PdfDoc::RemoveStructTree() const { return PdfDocRemoveStructTree(Doc()); }
bool PdfDoc::RemoveBookmarks() const { return PdfDocRemoveBookmarks(Doc()); }

bool PdfDoc::CreateBookmarks(PdfCancelDelegate _cancel_proc, std::any _cancel_data) const
{
    auto* doc = Doc();
    auto cancel = DelegateExtensions::Convert(std::move(_cancel_proc), std::move(_cancel_data));
    return PdfDocCreateBookmarks(doc, cancel.Proc(), cancel.Data());
}

bool PdfDoc::AddFontMissingUnicode(PdfCancelDelegate _cancel_proc, std::any _cancel_data) const
{
    auto* doc = Doc();
    auto cancel = DelegateExtensions::Convert(std::move(_cancel_proc), std::move(_cancel_data));
    return PdfDocAddFontMissingUnicode(doc, cancel.Proc(), cancel.Data());
}

std::optional<PdfNameTree> PdfDoc::GetNameTree(const QString& _name, bool _create) const
{
    return WrapAs<PdfNameTree>(PdfDocGetNameTree(Doc(), Wide(_name), _create), LifetimeToken());
}

bool PdfDoc::RemoveNameTree(const QString& _name) const { return PdfDocRemoveNameTree(Doc(), Wide(_name)); }

int32_t PdfDoc::GetPageNumFromObject(const PdsObject* _page_dict) const
{
    auto* doc = Doc();
    return PdfDocGetPageNumFromObject(doc, HandleOf<::PdsObject>(_page_dict));
}

std::shared_ptr<PdfAnnot> PdfDoc::GetAnnotFromObject(const PdsObject* _annot_dict) const
{
    auto* doc = Doc();
    return WrapPdfAnnot(PdfDocGetAnnotFromObject(doc, HandleOf<::PdsObject>(_annot_dict)), LifetimeToken());
}

std::optional<PdfBookmark> PdfDoc::GetBookmarkFromObject(const PdsObject* _bookmark_obj) const
{
    auto* doc = Doc();
    return WrapAs<PdfBookmark>(PdfDocGetBookmarkFromObject(doc, HandleOf<::PdsObject>(_bookmark_obj)), LifetimeToken());
}

std::optional<PdfAction> PdfDoc::GetActionFromObject(const PdsObject* _action_obj) const
{
    auto* doc = Doc();
    return WrapAs<PdfAction>(PdfDocGetActionFromObject(doc, HandleOf<::PdsObject>(_action_obj)), LifetimeToken());
}

std::optional<PdfAction> PdfDoc::GetActionFromViewDest(const PdfViewDestination* _dest) const
{
    auto* doc = Doc();
    return WrapAs<PdfAction>(PdfDocGetActionFromViewDest(doc, HandleOf<::PdfViewDestination>(_dest)), LifetimeToken());
}

std::optional<PdfViewDestination> PdfDoc::GetViewDestinationFromObject(const PdsObject* _dest_obj) const
{
    auto* doc = Doc();
    return WrapAs<PdfViewDestination>(PdfDocGetViewDestinationFromObject(doc, HandleOf<::PdsObject>(_dest_obj)),
                                      LifetimeToken());
}

std::optional<PdfViewDestination> PdfDoc::CreateViewDestination(int32_t _page_num, PdfDestFitType _fit_type,
                                                                const PdfRect& _rect, float _zoom) const
{
    auto* doc = Doc();
    const PdfRectInt rect = _rect.GetIntStruct();
    return WrapAs<PdfViewDestination>(PdfDocCreateViewDestination(doc, _page_num, _fit_type, &rect, _zoom), LifetimeToken());
}

std::optional<PdsForm> PdfDoc::CreateFormFromObject(const PdsStream* _stream, const PdfMatrix& _matrix) const
{
    auto* doc = Doc();
    auto* stream = HandleOf<::PdsStream>(_stream);
    const PdfMatrixInt matrix = _matrix.GetIntStruct();
    return WrapAs<PdsForm>(PdfDocCreateFormFromObject(doc, stream, &matrix), LifetimeToken());
}

std::optional<PdfAction> PdfDoc::CreateAction(PdfActionType _type) const
{
    return WrapAs<PdfAction>(PdfDocCreateAction(Doc(), _type), LifetimeToken());
}

std::optional<PdsContent> PdfDoc::CreateContent() const { return WrapAs<PdsContent>(PdfDocCreateContent(Doc()), LifetimeToken()); }

std::optional<PdfColorSpace> PdfDoc::CreateColorSpace(PdfColorSpaceFamily _cs_family) const
{
    return WrapAs<PdfColorSpace>(PdfDocCreateColorSpace(Doc(), _cs_family), LifetimeToken());
}

std::optional<PdfFont> PdfDoc::CreateFont(const PsSysFont* _sys_font, int32_t _charset, int32_t _flags) const
{
    auto* doc = Doc();
    return WrapAs<PdfFont>(PdfDocCreateFont(doc, HandleOf<::PsSysFont>(_sys_font), _charset, _flags), LifetimeToken());
}

std::optional<PdfDocUndo> PdfDoc::CreateUndo(const QString& _title, void* _client_data) const
{
    return WrapAs<PdfDocUndo>(PdfDocCreateUndo(Doc(), Wide(_title), _client_data), LifetimeToken());
}

int32_t PdfDoc::GetNumUndos() const { return PdfDocGetNumUndos(Doc()); }
std::optional<PdfDocUndo> PdfDoc::GetUndo(int32_t _index) const { return WrapAs<PdfDocUndo>(PdfDocGetUndo(Doc(), _index), LifetimeToken()); }
bool PdfDoc::ClearUndos(int32_t _index) const { return PdfDocClearUndos(Doc(), _index); }
int32_t PdfDoc::GetNumRedos() const { return PdfDocGetNumRedos(Doc()); }
std::optional<PdfDocUndo> PdfDoc::GetRedo(int32_t _index) const { return WrapAs<PdfDocUndo>(PdfDocGetRedo(Doc(), _index), LifetimeToken()); }
bool PdfDoc::ClearRedos(int32_t _count) const { return PdfDocClearRedos(Doc(), _count); }
int32_t PdfDoc::GetFlags() const { return PdfDocGetFlags(Doc()); }
bool PdfDoc::ClearFlags() const { return PdfDocClearFlags(Doc()); }
int32_t PdfDoc::GetUserPermissions() const { return PdfDocGetUserPermissions(Doc()); }
int32_t PdfDoc::GetVersion() const { return PdfDocGetVersion(Doc()); }
bool PdfDoc::SetVersion(int32_t _version) const { return PdfDocSetVersion(Doc(), _version); }
bool PdfDoc::SetPdfStandard(int32_t _flags) const { return PdfDocSetPdfStandard(Doc(), _flags); }

std::optional<PdfTiffConversion> PdfDoc::CreateTiffConversion() const
{
    return WrapOwned<PdfTiffConversion>(PdfDocCreateTiffConversion(Doc()), LifetimeToken());
}

std::optional<PdfFormData> PdfDoc::ExportFormData(const QString& _doc_name, PdfFormDataFormat _format) const
{
    return WrapOwned<PdfFormData>(PdfDocExportFormData(Doc(), Wide(_doc_name), _format), LifetimeToken());
}

bool PdfDoc::ImportFormData(const PdfFormData* _data) const
{
    auto* doc = Doc();
    return PdfDocImportFormData(doc, HandleOf<::PdfFormData>(_data));
}

} // namespace Kestrova::Sdk
