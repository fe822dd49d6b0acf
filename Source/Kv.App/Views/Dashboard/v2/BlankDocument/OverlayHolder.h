#pragma once

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"

#include <QString>
#include <QUrl>

#include <memory>

namespace Kestrova::Views::Dashboard::v2::BlankDocument {

// One page template as the template lists show it: a standard pattern, or
// one of the user's own templates (TemplateId set). Only Title notifies.
class OverlayHolder : public Shared::Foundation::NotifyBase2
{
public:
    using PageOverlayMode = Shared::Document::Enumerations::PageOverlayMode;

    // The pictures' sizes in logical pixels.
    static constexpr int PreviewImageWidth = 185;
    static constexpr int PreviewImageHeight = 235;
    static constexpr int ListImageWidth = 68;
    static constexpr int ListImageHeight = 86;
    static constexpr int ComboImageWidth = 34;
    static constexpr int ComboImageHeight = 43;

    OverlayHolder(QString templateId, PageOverlayMode overlayMode);

    // A standard template: its three pictures are the pattern drawn as the
    // new page gets it ("image://pageoverlay/<value>").
    static std::shared_ptr<OverlayHolder> Standard(PageOverlayMode overlayMode);
    static QUrl PatternPicture(PageOverlayMode overlayMode);

    const QString& TemplateId() const { return _templateId; }
    PageOverlayMode OverlayMode() const { return _overlayMode; }
    bool IsCustomTemplate() const { return !_templateId.isEmpty(); }

    const QUrl& PreviewImage() const { return _previewImage; }
    void SetPreviewImage(QUrl value) { _previewImage = std::move(value); }
    const QUrl& ListImage() const { return _listImage; }
    void SetListImage(QUrl value) { _listImage = std::move(value); }
    const QUrl& ComboImage() const { return _comboImage; }
    void SetComboImage(QUrl value) { _comboImage = std::move(value); }

    // The custom template's name; standard ones show the pattern's name.
    const QString& Title() const { return _title; }
    void SetTitle(const QString& value) { SetValue(_title, value, "Title"); }
    // The localised name of a standard template's pattern.
    QString OverlayName() const;

    static const Shared::Foundation::Qml::BindingTable<OverlayHolder>& Bindings();

private:
    QString _templateId;
    PageOverlayMode _overlayMode;
    QUrl _previewImage;
    QUrl _listImage;
    QUrl _comboImage;
    QString _title;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument
