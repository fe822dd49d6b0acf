/*
 * Gathers the fixed strings under which banners are shown, so that code showing a banner and code
 * looking for it use the same key.
 */
#pragma once

#include <QString>

namespace Kestrova::Services {

// The application's fixed banner keys; each value is its name.
struct BannerStackKeys
{
    // Inline makes each key one object across the program, though many sources include the header.
    // Values must stay distinct.
    static inline const QString Clipboard = QStringLiteral("Clipboard");
    static inline const QString DocumentSave = QStringLiteral("DocumentSave");
    static inline const QString MovedToMarkupLibrary = QStringLiteral("MovedToMarkupLibrary");
    static inline const QString RedactionBanner = QStringLiteral("RedactionBanner");
    static inline const QString ToolbarUnavailableTool = QStringLiteral("ToolbarUnavailableTool");
    static inline const QString UnavailableToolNotificationView = QStringLiteral("UnavailableToolNotificationView");
    static inline const QString ErrorPopup = QStringLiteral("ErrorPopup");
    static inline const QString DocBuilderReceipt = QStringLiteral("DocBuilderReceipt");
};

} // namespace Kestrova::Services
