#pragma once

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronMarkupBase.h"

#include "Kv.Shared.Document/Markup/IDocumentRichMedia.h"

#include <QByteArray>

#include <utility>
#include <vector>

namespace Kestrova::Shared::Document::PdfTron {

// A kit rich media annotation with its embedded media files. It has no
// author, is always opaque and never grouped.
class PdfTronRichMedia final : public PdfTronMarkupBase, public virtual Markup::IDocumentRichMedia
{
public:
    const kit::Obj& RichMediaAnnot() const { return TronObject(); }

    QString Author() const override { return {}; }
    Types::Numerics::Proportion Opacity() const override { return Types::Numerics::Proportion(1.0); }
    bool IsInGroup() const override { return false; }
    QString PrimaryGroupMemberId() const override { return {}; }
    QStringList GroupMemberIds() const override { return {}; }

    // Writes each asset whose name ends with one of supportedFormats (any
    // case) into directory, replacing a file of that name, and yields the
    // last one written; none without one. Asset names come from the file:
    // one with a path separator, "." or ".." is skipped, so nothing lands
    // outside directory.
    Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>>
    ExtractMediaFile(std::shared_ptr<Shared::Services::Storage::IDirectory> directory,
                     QStringList supportedFormats) override;

    // The appearance takes base × transform as its Matrix; the bounds
    // follow it.
    void OnTransform(const Types::Geometry::Matrix2D& base, const Types::Geometry::Matrix2D& transform,
                     Types::Numerics::Angle angle, const Types::Geometry::Polygon2D& box) override;

    // The embedded assets that ExtractMediaFile would write, in tree order;
    // the caller holds a scope of the document.
    std::vector<std::pair<QString, QByteArray>> ReadMediaFiles(const QStringList& supportedFormats) const;
    // A file name safe to create in a folder, or empty.
    static QString SafeFileName(const QString& assetName);

private:
    // Fails with an argument error naming "richMediaAnnotation" for an
    // annotation of another kind.
    PdfTronRichMedia(kit::Obj annotation, AnnotationType type, const std::shared_ptr<IPage>& page, std::int32_t index);
    friend class PdfTronAnnotationBase;
};

} // namespace Kestrova::Shared::Document::PdfTron
