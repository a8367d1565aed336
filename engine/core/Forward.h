#pragma once

namespace Kest {

struct Metainfo;
class Object;

class TokenBase;
template<class L> class Token;
class TokenableBase;
template<class L> class Tokenable;
template<class L> class AutoListenerList;

struct ErrorReportKey;

}
