#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfAnnot.h"

namespace Kestrova::Sdk {

// The common base of the markup kinds: contents, author and replies.
class PdfMarkupAnnot : public PdfAnnot
{
public:
    using PdfAnnot::PdfAnnot;

    QString GetContents() const;
    bool SetContents(const QString& _contents) const;
    QString GetAuthor() const;
    bool SetAuthor(const QString& _author) const;
    int32_t GetNumReplies() const;
    std::shared_ptr<PdfAnnot> GetReply(int32_t _index) const;
    std::shared_ptr<PdfAnnot> AddReply(const QString& _author, const QString& _text) const;

private:
    ::PdfMarkupAnnot* Markup() const { return Checked<::PdfMarkupAnnot>(); }
};

// A text (note) annotation: nothing beyond the markup base.
class PdfTextAnnot : public PdfMarkupAnnot
{
public:
    using PdfMarkupAnnot::PdfMarkupAnnot;
};

} // namespace Kestrova::Sdk
