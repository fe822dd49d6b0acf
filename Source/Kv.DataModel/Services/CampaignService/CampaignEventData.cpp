/*
 * Turns campaign event records into JSON objects. ToJson is the entry point: it writes the
 * platform, then passes the same object to the virtual WriteOwn, where a record type appends its
 * own members. Member names are given with a leading capital here and get their written form in
 * CampaignJsonObject. Texts pass through CampaignJsonText, so a null one stays distinct from an
 * empty one, and CampaignJsonVariant does the same work for values whose type is known only at run
 * time.
 */
#include "Kv.DataModel/Services/CampaignService/CampaignEventData.h"

namespace Kestrova::Services::CampaignService {

nlohmann::ordered_json CampaignEventData::ToJson(const CampaignJsonSettings& settings) const
{
    CampaignJsonObject o(settings);
    o.Property(QStringLiteral("Platform"), CampaignJsonText(_platform));
    // The base WriteOwn adds nothing, so a plain CampaignEventData gives {"platform":"UWP"}.
    WriteOwn(o);
    return o.Json();
}

void TrackSaveOptions::WriteOwn(CampaignJsonObject& o) const
{
    o.Property(QStringLiteral("Compressed"), Compressed);
    o.Property(QStringLiteral("OnlyAnnotatedPages"), OnlyAnnotatedPages);
}

void TrackLocationData::WriteOwn(CampaignJsonObject& o) const
{
    o.Property(QStringLiteral("Location"), CampaignJsonText(Location));
}

void TrackMakeAppDefaultData::WriteOwn(CampaignJsonObject& o) const
{
    o.Property(QStringLiteral("Action"), CampaignJsonText(Action));
    o.Property(QStringLiteral("FileType"), CampaignJsonText(FileType));
}

void TrackAnnotationCountData::WriteOwn(CampaignJsonObject& o) const
{
    o.Property(QStringLiteral("DocumentId"), CampaignJsonText(DocumentId));
    o.Property(QStringLiteral("AnnotationCount"), AnnotationCount);
}

void TrackShareLinkCopiedData::WriteOwn(CampaignJsonObject& o) const
{
    o.Property(QStringLiteral("PermissionLevel"), CampaignJsonText(PermissionLevel));
    // No constructor sets ShareLinkId, so this writes "shareLinkId": null; the member name still
    // appears in the record.
    o.Property(QStringLiteral("ShareLinkId"), CampaignJsonText(ShareLinkId));
}

void TrackBannerClickData::WriteOwn(CampaignJsonObject& o) const
{
    o.Property(QStringLiteral("Campaign"), CampaignJsonText(Campaign));
}

void TrackInstalledEventData::WriteOwn(CampaignJsonObject& o) const
{
    o.Property(QStringLiteral("CampaignId"), CampaignJsonText(CampaignId));
}

void TrackAbTestData::WriteOwn(CampaignJsonObject& o) const
{
    o.Property(QStringLiteral("ExperimentName"), CampaignJsonText(ExperimentName));
    // QVariantMap iterates in key order, so the experiments follow the name sorted by key, not in
    // the order they were inserted.
    for (auto it = Experiments.cbegin(); it != Experiments.cend(); ++it)
        o.Extension(it.key(), CampaignJsonVariant(it.value()));
}

void TrackCloudToolRequestData::WriteOwn(CampaignJsonObject& o) const
{
    o.Property(QStringLiteral("ToolType"), CampaignJsonText(ToolType));
}

void TrackChromeSettingData::WriteOwn(CampaignJsonObject& o) const
{
    o.Property(QStringLiteral("ChromeSetting"), CampaignJsonText(ChromeSetting));
}

nlohmann::ordered_json CampaignJsonVariant(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr: return nullptr;
    case QMetaType::Bool: return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short: return value.toLongLong();
    // Kept apart from the signed types so that a value above the signed 64-bit maximum does not
    // turn negative.
    case QMetaType::UInt:
    case QMetaType::ULongLong: return value.toULongLong();
    case QMetaType::Float:
    case QMetaType::Double: return value.toDouble();
    // Types not listed above, a date for example, go out as text.
    default: return CampaignJsonText(value.toString());
    }
}

} // namespace Kestrova::Services::CampaignService
