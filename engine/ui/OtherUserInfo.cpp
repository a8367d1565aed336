#include "engine/ui/OtherUserInfo.h"

#include "engine/json/JsonHelper.h"
#include "engine/text/Encoding.h"

namespace Kest {

void OtherUserInfo::Read(JsonObject* json)
{
    // A record is read into again when a list refreshes: nothing of the
    // previous player may survive a member the new reply leaves out.
    *this = OtherUserInfo();
    const JsonHelper helper(json);
    uid = helper.GetString("uid");
    userId = helper.GetString("user_id");
    guid = helper.GetString("guid");
    name = Utf8ToWide(StringViewT<char>(helper.GetString("name")));
    saveCreatedTime = helper.GetInt("save_created_time", 0);
    level = helper.GetInt("level", 0);
    reputation = helper.GetInt("reputation", 0);
}

}
