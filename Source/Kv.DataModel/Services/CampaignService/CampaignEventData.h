#pragma once

#include "Kv.DataModel/Services/CampaignService/CampaignJson.h"

#include <QString>
#include <QVariantMap>

#include <cstdint>

namespace Kestrova::Services::CampaignService {

// The wire value every event carries: the receivers' dashboards filter on it.
inline constexpr char CampaignPlatform[] = "UWP";

// The data every campaign event carries; the records below add their own
// members after it. Built once in the constructor.
class CampaignEventData
{
public:
    CampaignEventData() = default;
    virtual ~CampaignEventData() = default;

    const QString& Platform() const { return _platform; }

    nlohmann::ordered_json ToJson(const CampaignJsonSettings& settings) const;

protected:
    virtual void WriteOwn(CampaignJsonObject&) const {}

private:
    QString _platform = QString::fromLatin1(CampaignPlatform);
};

class TrackSaveOptions final : public CampaignEventData
{
public:
    TrackSaveOptions(bool compressed, bool onlyAnnotatedPages)
        : Compressed(compressed)
        , OnlyAnnotatedPages(onlyAnnotatedPages)
    {
    }
    const bool Compressed;
    const bool OnlyAnnotatedPages;

protected:
    void WriteOwn(CampaignJsonObject& o) const override;
};

class TrackLocationData final : public CampaignEventData
{
public:
    explicit TrackLocationData(QString location)
        : Location(std::move(location))
    {
    }
    const QString Location;

protected:
    void WriteOwn(CampaignJsonObject& o) const override;
};

class TrackMakeAppDefaultData final : public CampaignEventData
{
public:
    TrackMakeAppDefaultData(QString action, QString fileType)
        : Action(std::move(action))
        , FileType(std::move(fileType))
    {
    }
    const QString Action;
    const QString FileType;

protected:
    void WriteOwn(CampaignJsonObject& o) const override;
};

class TrackAnnotationCountData final : public CampaignEventData
{
public:
    TrackAnnotationCountData(QString documentId, std::int32_t annotationCount)
        : DocumentId(std::move(documentId))
        , AnnotationCount(annotationCount)
    {
    }
    const QString DocumentId;
    const std::int32_t AnnotationCount;

protected:
    void WriteOwn(CampaignJsonObject& o) const override;
};

// The link's id is never kept: it is a key to the shared document, so the
// record is built without it and ShareLinkId is always null.
class TrackShareLinkCopiedData final : public CampaignEventData
{
public:
    explicit TrackShareLinkCopiedData(QString permissionLevel)
        : PermissionLevel(std::move(permissionLevel))
    {
    }
    const QString PermissionLevel;
    const QString ShareLinkId;

protected:
    void WriteOwn(CampaignJsonObject& o) const override;
};

class TrackBannerClickData final : public CampaignEventData
{
public:
    const QString Campaign = QStringLiteral("iOSLaunch");

protected:
    void WriteOwn(CampaignJsonObject& o) const override;
};

class TrackInstalledEventData final : public CampaignEventData
{
public:
    explicit TrackInstalledEventData(QString campaignId)
        : CampaignId(std::move(campaignId))
    {
    }
    const QString CampaignId;

protected:
    void WriteOwn(CampaignJsonObject& o) const override;
};

// The experiments travel as members of the record itself.
class TrackAbTestData final : public CampaignEventData
{
public:
    TrackAbTestData(QString experimentName, QVariantMap experiments)
        : ExperimentName(std::move(experimentName))
        , Experiments(std::move(experiments))
    {
    }
    const QString ExperimentName;
    const QVariantMap Experiments;

protected:
    void WriteOwn(CampaignJsonObject& o) const override;
};

class TrackCloudToolRequestData final : public CampaignEventData
{
public:
    explicit TrackCloudToolRequestData(QString toolType)
        : ToolType(std::move(toolType))
    {
    }
    const QString ToolType;

protected:
    void WriteOwn(CampaignJsonObject& o) const override;
};

class TrackChromeSettingData final : public CampaignEventData
{
public:
    explicit TrackChromeSettingData(QString chromeSetting)
        : ChromeSetting(std::move(chromeSetting))
    {
    }
    const QString ChromeSetting;

protected:
    void WriteOwn(CampaignJsonObject& o) const override;
};

// A number, a flag or a text; anything else as its text.
nlohmann::ordered_json CampaignJsonVariant(const QVariant& value);

} // namespace Kestrova::Services::CampaignService
