#include "engine/net/GameAuth.h"

#include "engine/json/JsonHelper.h"
#include "engine/ui/SaveSummary.h"

namespace Kest {

GameAuth::GameAuth() = default;
GameAuth::~GameAuth() = default;

void GameAuth::ReadSaveSummaries(JsonObject* reply)
{
    const JsonHelper helper(reply);
    if (helper.GetString("uid").empty() || helper.GetString("session").empty())
        return;

    const SaveSummary serverSave = SaveSummary::FromServerSaveReply(reply);
    if (serverSave.level > 0)
        m_serverSaveSummary = std::make_unique<SaveSummary>(serverSave);
    else
        m_serverSaveSummary.reset();

    m_accountSummary.reset();
    if (JsonObjectCollection* account = helper.GetObject("account")) {
        SaveSummary summary = SaveSummary::FromAccountObject(account);
        if (summary.level > 0)
            m_accountSummary = std::make_unique<SaveSummary>(std::move(summary));
    }
}

}
