#pragma once

#include "Kestrova.PDF.SDK.UWP/DelegateExtensions.h"
#include "Kestrova.PDF.SDK.UWP/PdfColorSpace.h"
#include "Kestrova.PDF.SDK.UWP/HandleWrappers.h"
#include "Kestrova.PDF.SDK.UWP/PdfFont.h"
#include "Kestrova.PDF.SDK.UWP/PdsContent.h"
#include "Kestrova.PDF.SDK.UWP/PsSysFont.h"
#include "Kestrova.PDF.SDK.UWP/PdsForm.h"
#include "Kestrova.PDF.SDK.UWP/PdsArray.h"
#include "Kestrova.PDF.SDK.UWP/PdsDictionary.h"
#include "Kestrova.PDF.SDK.UWP/PdsStream.h"
#include "Kestrova.PDF.SDK.UWP/PdfDocUndo.h"
#include "Kestrova.PDF.SDK.UWP/PdfPage.h"
#include "Kestrova.PDF.SDK.UWP/PsMetadata.h"
#include "Kestrova.PDF.SDK.UWP/Records.h"

#include <QByteArray>
#include <QString>

#include <any>
#include <memory>
#include <optional>

namespace Kestrova::Sdk {

class PsStream;

// An open engine document. Made by the root it owns the document: Close (or
// the destructor) closes it and ends every wrapper handed out below it. A
// PdfDoc reached back from an object or event borrows: only an explicit
// Close closes through it.
class PdfDoc : public OwningBase
{
public:
    PdfDoc() = default;
    PdfDoc(void* obj, Lifetime life, bool owning) : OwningBase(obj, std::move(life)), _owning(owning) {}
    PdfDoc(PdfDoc&& other) noexcept : OwningBase(std::move(other)), _owning(other._owning) {}
    PdfDoc& operator=(PdfDoc&& other) noexcept
    {
        OwningBase::operator=(std::move(other));
        _owning = other._owning;
        return *this;
    }
    ~PdfDoc() override { DisposeQuietly(); }

    bool OwnsHandle() const noexcept override { return _owning; }

    bool Save(const QString& _path, int32_t _save_flags) const;
    bool SaveToStream(const PsStream* _stream, int32_t _flags) const;
    // The references still held besides this one (0 as a rule), -1 on failure.
    int32_t Close() override;
    // The procedure lives for the call; an empty one passes null.
    bool Authorize(PdfPermissionLevel _perm, PdfGetAuthDataProc _callback, std::any _client_data = {}) const;
    bool IsSecured() const;
    bool SetSecurityHandler(const PdfSecurityHandler* _handler) const;
    std::optional<PdfSecurityHandler> GetSecurityHandler() const;
    int32_t GetNumPages() const;
    std::optional<PdfPage> AcquirePage(int32_t _page_num) const;
    std::optional<PdfPage> CreatePage(int32_t _index, const PdfRect& _media_box) const;
    bool DeletePages(int32_t _index_from, int32_t _index_to, PdfCancelDelegate _cancel_proc = {}, std::any _cancel_data = {}) const;
    bool InsertPages(int32_t _index, const PdfDoc* _doc, int32_t _index_from, int32_t _index_to, int32_t _insert_flags,
                     PdfCancelDelegate _cancel_proc = {}, std::any _cancel_data = {}) const;
    bool MovePage(int32_t _index_to, int32_t _index_from) const;
    int32_t GetNumDocumentJavaScripts() const;
    QString GetDocumentJavaScript(int32_t _index) const;
    QString GetDocumentJavaScriptName(int32_t _index) const;
    int32_t GetNumCalculatedFormFields() const;
    std::optional<PdfFormField> GetCalculatedFormField(int32_t _index) const;
    int32_t GetNumFormFields() const;
    std::optional<PdfFormField> GetFormField(int32_t _index) const;
    std::optional<PdfFormField> GetFormFieldByName(const QString& _buffer) const;
    QString GetInfo(const QString& _key) const;
    bool SetInfo(const QString& _key, const QString& _info) const;
    std::optional<PdfBookmark> GetBookmarkRoot() const;
    std::optional<PdfBookmark> CreateBookmarkRoot() const;
    std::optional<PdfRedactor> GetRedactor() const;
    int32_t GetNumAlternates() const;
    std::optional<PdfAlternate> AcquireAlternate(int32_t _index) const;
    std::shared_ptr<PdsObject> CreatePdsObject(PdfObjectType _type, bool _indirect) const;
    std::optional<PsMetadata> GetMetadata() const;
    QString GetLang() const;
    bool SetLang(const QString& _lang) const;
    bool EmbedFont(const PdfFont* _font, bool _subset, PdfCancelDelegate _cancel_proc = {}, std::any _cancel_data = {}) const;
    bool EmbedFonts(bool _subset, PdfCancelDelegate _cancel_proc = {}, std::any _cancel_data = {}) const;
    std::optional<PdsDictionary> GetTrailerObject() const;
    std::optional<PdsDictionary> GetRootObject() const;
    std::optional<PdsDictionary> GetInfoObject() const;
    std::optional<PdsDictionary> CreateDictObject(bool _indirect) const;
    std::optional<PdsArray> CreateArrayObject(bool _indirect) const;
    std::optional<PdsBoolean> CreateBooleanObject(bool _indirect, bool _value) const;
    std::optional<PdsName> CreateNameObject(bool _indirect, const QString& _value) const;
    std::optional<PdsString> CreateStringObject(bool _indirect, const QString& _value, bool _hex) const;
    std::optional<PdsNumber> CreateIntObject(bool _indirect, int32_t _value) const;
    std::optional<PdsNumber> CreateNumberObject(bool _indirect, float _value) const;
    std::optional<PdsStream> CreateStreamObject(bool _indirect, const PdsDictionary* _dict, const QByteArray& _buffer) const;
    std::optional<PdsStream> CreateXObjectFromImage(const PsStream* _image_data, PdfImageFormat _format, int32_t _page_index) const;
    std::shared_ptr<PdsObject> GetObjectById(int32_t _obj_id) const;
    std::optional<PdsStructTree> CreateStructTree() const;
    std::optional<PdsStructTree> GetStructTree() const;
    bool RemoveStructTree() const;
    bool RemoveBookmarks() const;
    bool CreateBookmarks(PdfCancelDelegate _cancel_proc = {}, std::any _cancel_data = {}) const;
    bool AddFontMissingUnicode(PdfCancelDelegate _cancel_proc = {}, std::any _cancel_data = {}) const;
    std::optional<PdfNameTree> GetNameTree(const QString& _name, bool _create) const;
    bool RemoveNameTree(const QString& _name) const;
    int32_t GetPageNumFromObject(const PdsObject* _page_dict) const;
    std::shared_ptr<PdfAnnot> GetAnnotFromObject(const PdsObject* _annot_dict) const;
    std::optional<PdfBookmark> GetBookmarkFromObject(const PdsObject* _bookmark_obj) const;
    std::optional<PdfAction> GetActionFromObject(const PdsObject* _action_obj) const;
    std::optional<PdfAction> GetActionFromViewDest(const PdfViewDestination* _dest) const;
    std::optional<PdfViewDestination> GetViewDestinationFromObject(const PdsObject* _dest_obj) const;
    std::optional<PdfViewDestination> CreateViewDestination(int32_t _page_num, PdfDestFitType _fit_type, const PdfRect& _rect,
                                                            float _zoom) const;
    std::optional<PdsForm> CreateFormFromObject(const PdsStream* _stream, const PdfMatrix& _matrix) const;
    std::optional<PdfAction> CreateAction(PdfActionType _type) const;
    std::optional<PdsContent> CreateContent() const;
    std::optional<PdfColorSpace> CreateColorSpace(PdfColorSpaceFamily _cs_family) const;
    std::optional<PdfFont> CreateFont(const PsSysFont* _sys_font, int32_t _charset, int32_t _flags) const;
    std::optional<PdfDocUndo> CreateUndo(const QString& _title, void* _client_data) const;
    int32_t GetNumUndos() const;
    std::optional<PdfDocUndo> GetUndo(int32_t _index) const;
    bool ClearUndos(int32_t _index) const;
    int32_t GetNumRedos() const;
    std::optional<PdfDocUndo> GetRedo(int32_t _index) const;
    bool ClearRedos(int32_t _count) const;
    int32_t GetFlags() const;
    bool ClearFlags() const;
    int32_t GetUserPermissions() const;
    int32_t GetVersion() const;
    bool SetVersion(int32_t _version) const;
    bool SetPdfStandard(int32_t _flags) const;
    std::optional<PdfTiffConversion> CreateTiffConversion() const;
    std::optional<PdfFormData> ExportFormData(const QString& _doc_name, PdfFormDataFormat _format) const;
    bool ImportFormData(const PdfFormData* _data) const;

private:
    ::PdfDoc* Doc() const { return Checked<::PdfDoc>(); }

    bool _owning = false;
};

} // namespace Kestrova::Sdk
