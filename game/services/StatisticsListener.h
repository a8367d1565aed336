#pragma once

#include "engine/json/ParamList.h"
#include "engine/text/StringT.h"

namespace Kest {

// Every statistics event, one row each, in the fixed order the transporters,
// the component and the event builders share:
//   X(Key, Number, ListenerOperation, ComponentOperation, (parameters), (arguments))
// Key names the row uniquely (listener operations may be overloaded); the
// component operation fans the call out to the listener operation of every
// registered listener. The listener, the component and the test recorder are
// all generated from this table, so an event is added in one place.
#define KEST_STATISTICS_EVENTS(X)                                                                    \
    X(CustomEvent, 4, OnCustomEvent, SendEvent,                                                      \
      (const ::Kest::StringT<char>& name, const ::Kest::ParamList& params), (name, params))          \
    X(DevEvent, 5, OnDevEvent, SendDevEvent,                                                         \
      (const ::Kest::StringT<char>& name, const ::Kest::ParamList& params), (name, params))

// The events' keys, valued by their place in the table.
enum class StatisticsOperation {
#define KEST_STATISTICS_OPERATION_KEY(Key, Number, Operation, ComponentOperation, Params, Args) Key = Number,
    KEST_STATISTICS_EVENTS(KEST_STATISTICS_OPERATION_KEY)
#undef KEST_STATISTICS_OPERATION_KEY
};

// A receiver of statistics events (a transporter of one analytics service).
// Every event has an empty default, so a listener overrides only the events
// its service wants.
class StatisticsListener {
public:
    virtual ~StatisticsListener() = default;

#define KEST_STATISTICS_LISTENER_OPERATION(Key, Number, Operation, ComponentOperation, Params, Args) \
    virtual void Operation Params {}
    KEST_STATISTICS_EVENTS(KEST_STATISTICS_LISTENER_OPERATION)
#undef KEST_STATISTICS_LISTENER_OPERATION
};

}
