#pragma once

#include "engine/json/Forward.h"

#include <memory>

namespace Kest {

struct SaveSummary;

// The authorisation state of the game-server client. For now only the part
// that keeps the save summaries of the last authorisation reply.
class GameAuth {
public:
    GameAuth();
    ~GameAuth();

    // Takes the save summaries of an authorisation reply. A reply without a
    // non-empty "uid" and "session" changes nothing. Otherwise the account
    // summary is dropped and rebuilt from an "account" object, and the
    // server-save summary from the "save_" members; each is kept only when
    // its level is above 0, because a save without a level is no save.
    void ReadSaveSummaries(JsonObject* reply);

    // Null when the last reply had none.
    const SaveSummary* GetServerSaveSummary() const { return m_serverSaveSummary.get(); }
    const SaveSummary* GetAccountSummary() const { return m_accountSummary.get(); }

private:
    std::unique_ptr<SaveSummary> m_serverSaveSummary;
    std::unique_ptr<SaveSummary> m_accountSummary;
};

}
