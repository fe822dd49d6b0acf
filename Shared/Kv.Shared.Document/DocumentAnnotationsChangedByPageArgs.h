#pragma once

#include "Kv.Shared.Document/DocumentAnnotationChangesByPage.h"

#include <QList>

namespace Kestrova::Shared::Document {

// Annotations changed on one or more pages; one entry per page.
class DocumentAnnotationsChangedByPageArgs
{
public:
    explicit DocumentAnnotationsChangedByPageArgs(QList<DocumentAnnotationChangesByPage> annotationChangesByPage)
        : _annotationChangesByPage(std::move(annotationChangesByPage))
    {
    }

    const QList<DocumentAnnotationChangesByPage>& AnnotationChangesByPage() const { return _annotationChangesByPage; }

private:
    QList<DocumentAnnotationChangesByPage> _annotationChangesByPage;
};

} // namespace Kestrova::Shared::Document
