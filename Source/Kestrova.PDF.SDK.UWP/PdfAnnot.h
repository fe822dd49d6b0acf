#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfAnnotAppearance.h"
#include "Kestrova.PDF.SDK.UWP/PdsDictionary.h"
#include "Kestrova.PDF.SDK.UWP/PdsStream.h"
#include "Kestrova.PDF.SDK.UWP/Records.h"

#include <QString>

#include <memory>
#include <optional>

namespace Kestrova::Sdk {

class PdfPage;

// An annotation of a page, borrowed from its document. The clipboard data
// of Copy is opaque: it belongs to the handler of the annotation's type and
// goes only through CanPaste, Paste and DestroyClipboardData.
class PdfAnnot : public PdfSDKBase
{
public:
    using PdfSDKBase::PdfSDKBase;

    PdfAnnotSubtype GetSubtype() const;
    int32_t GetFlags() const;
    bool SetFlags(int32_t _flags) const;
    // Seeded with the default (or the record's defaults): what the
    // annotation does not define comes back as given.
    PdfAnnotAppearance GetAppearance(const PdfAnnotAppearance* _default_appearance = nullptr) const;
    std::optional<PdsStream> GetAppearanceXObject(PdfAnnotAppearanceMode _mode) const;
    bool SetAppearanceFromXObject(const PdsStream* _xobj, PdfAnnotAppearanceMode _mode) const;
    bool RefreshAppearance() const;
    PdfRect GetBBox() const;
    bool PointInAnnot(const PdfPoint& _point) const;
    bool RectInAnnot(const PdfRect& _rect) const;
    std::shared_ptr<PdsObject> GetStructObject(bool _struct_parent) const;
    std::optional<PdsDictionary> GetObject() const;
    void NotifyWillChange(const QString& _key) const;
    void NotifyDidChange(const QString& _key, int32_t _err) const;
    bool IsValid() const;
    bool IsMarkup() const;
    bool CanCopy() const;
    bool CanPaste(const PdfPage* _dest_page, const PdfPoint& _center, void* _data) const;
    void* Copy() const;
    // The pasted annotation in the class of its subtype.
    std::shared_ptr<PdfAnnot> Paste(const PdfPage* _dest_page, const PdfPoint& _center, void* _data) const;
    void DestroyClipboardData(void* _data) const;
    int32_t GetStateFlags() const;
    bool SetStateFlags(int32_t _flags) const;

protected:
    ::PdfAnnot* Annot() const { return Checked<::PdfAnnot>(); }
};

} // namespace Kestrova::Sdk
