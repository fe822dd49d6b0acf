/*
 * Splits the abilities of a campaign backend into a base interface and four separate ones, none
 * derived from another, so that a client implements just the set it supports. VeroClient, for
 * example, takes events, private profiles, aliases and tags but not the plain Identify.
 */
#pragma once

#include "Kv.DataModel/Services/CampaignService/CampaignEventData.h"
#include "Kv.DataModel/Services/CampaignService/CampaignUserData.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace Kestrova::Services::CampaignService {

// One campaign service: each call only queues a request.
class ICampaignClient
{
public:
    virtual ~ICampaignClient() = default;
    virtual void Send(const QString& eventName, std::shared_ptr<const CampaignEventData> data, const QString& userId,
                      const QString& email) = 0;
    // Waits a little for the client's queue.
    virtual Shared::Types::Async::SharedTask<void> Flush() = 0;
};

class ICampaignClientWithIdentify
{
public:
    virtual ~ICampaignClientWithIdentify() = default;
    virtual void Identify(const CampaignUserData& data, const QString& userId) = 0;
};

// Differs from the plain variant in its data type and in taking the address, which VeroClient
// needs to decide whether to send.
class ICampaignClientWithPrivateIdentify
{
public:
    virtual ~ICampaignClientWithPrivateIdentify() = default;
    virtual void Identify(const CampaignUserDataPrivate& data, const QString& userId, const QString& email) = 0;
};

class ICampaignClientWithAlias
{
public:
    virtual ~ICampaignClientWithAlias() = default;
    virtual void AliasUser(const QString& userId) = 0;
};

class ICampaignClientWithTags
{
public:
    virtual ~ICampaignClientWithTags() = default;
    // Each list is optional, so an implementation can tell an absent list from an empty one.
    virtual void SetTags(const QString& userId, const QString& email, const std::optional<QStringList>& addTags,
                         const std::optional<QStringList>& removeTags) = 0;
};

} // namespace Kestrova::Services::CampaignService
