#include "testsupport/platform/InternetOverride.h"

#include "platform/linux/InternetAvailability.h"

namespace Kest::Testing {

InternetOverride::InternetOverride(bool available)
{
    Set(available);
}

InternetOverride::~InternetOverride()
{
    InternetAvailability::SetOverride(InternetAvailability::Override::Real);
}

void InternetOverride::Set(bool available)
{
    InternetAvailability::SetOverride(available ? InternetAvailability::Override::On
                                                : InternetAvailability::Override::Off);
}

}
