#pragma once

#include <QList>
#include <QObject>
#include <QUrl>
#include <QVariant>

#include <memory>

namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate {

class CreateTemplateViewModel;

// Files dragged from other programs onto the drop zone: local PDF files,
// in any letter case of their extension.
class CreateTemplateDropTarget final : public QObject
{
    Q_OBJECT

public:
    explicit CreateTemplateDropTarget(std::weak_ptr<CreateTemplateViewModel> viewModel, QObject* parent = nullptr);

    static QList<QUrl> PdfFiles(const QVariant& urls);
    Q_INVOKABLE bool acceptsDrag(const QVariant& urls) const;
    // Hands the files to the dialog, which takes the first.
    Q_INVOKABLE bool drop(const QVariant& urls);

private:
    std::weak_ptr<CreateTemplateViewModel> _viewModel;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate
