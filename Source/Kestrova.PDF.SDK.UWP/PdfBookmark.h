#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfAction.h"
#include "Kestrova.PDF.SDK.UWP/PdfBookmarkAppearance.h"
#include "Kestrova.PDF.SDK.UWP/PdsDictionary.h"

#include <QString>

#include <optional>

namespace Kestrova::Sdk {

// An outline item, borrowed from its document.
class PdfBookmark : public PdfSDKBase
{
public:
    using PdfSDKBase::PdfSDKBase;

    QString GetTitle() const;
    void SetTitle(const QString& _title) const;
    // Seeded with the record's defaults, which a failure leaves.
    PdfBookmarkAppearance GetAppearance() const;
    bool SetAppearance(const PdfBookmarkAppearance& _appearance) const;
    std::optional<PdfAction> GetAction() const;
    bool SetAction(const PdfAction* _action) const;
    int32_t GetNumChildren() const;
    std::optional<PdfBookmark> GetChild(int32_t _index) const;
    std::optional<PdfBookmark> GetParent() const;
    std::optional<PdfBookmark> GetNext() const;
    std::optional<PdfBookmark> GetPrev() const;
    std::optional<PdsDictionary> GetObject() const;
    bool AddChild(int32_t _index, const PdfBookmark* _bmk) const;
    std::optional<PdfBookmark> AddNewChild(int32_t _index, const QString& _title) const;
    bool IsValid() const;
    std::optional<PdfBookmark> RemoveChild(int32_t _index) const;
    bool IsOpen() const;
    bool SetOpen(bool _open) const;

private:
    ::PdfBookmark* Bookmark() const { return Checked<::PdfBookmark>(); }
};

} // namespace Kestrova::Sdk
