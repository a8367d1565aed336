#include "game/clans/ClanIcon.h"

#include "engine/json/JsonHelper.h"
#include "engine/json/JsonObjectCollection.h"

namespace Kest {

void ClanIcon::Load(const JsonObjectCollection* json)
{
    const JsonHelper helper(const_cast<JsonObjectCollection*>(json));
    back = helper.GetString("back");
    mid = helper.GetString("mid");
    over = helper.GetString("over");
}

void ClanIcon::Save(JsonObjectCollection* json) const
{
    JsonHelper helper(json);
    if (!back.IsEmpty())
        helper.SetString("back", back);
    if (!mid.IsEmpty())
        helper.SetString("mid", mid);
    if (!over.IsEmpty())
        helper.SetString("over", over);
}

}
