#pragma once

#include "Kv.Document.Sdk/SdkAnnotations/SdkAnnotationBase.h"

#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"

#include <QStringList>

namespace Kestrova::Sdk {

// A markup annotation: author, opacity and its group.
class SdkMarkupBase : public SdkAnnotationBase, public virtual Shared::Document::Markup::IDocumentMarkup
{
public:
    QString Author() const override;
    Shared::Types::Numerics::Proportion Opacity() const override;
    bool IsInGroup() const override;
    QString PrimaryGroupMemberId() const override;
    QStringList GroupMemberIds() const override;
    void CopyData() override;

protected:
    SdkMarkupBase(std::shared_ptr<PdfAnnot> annotation, AnnotationType type, const std::shared_ptr<IPage>& page,
                  std::int32_t index);
    friend class SdkAnnotationBase;

private:
    mutable std::mutex _markupMutex;
    QString _author;
    double _opacity = 1;
    bool _isInGroup = false;
    QString _primaryGroupMemberId;
    QStringList _groupMemberIds;
};

} // namespace Kestrova::Sdk
