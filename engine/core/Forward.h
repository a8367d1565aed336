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

class EventBus;
class EventListener;
class FrameMemoryAllocator;
class InputListener;
class LogListener;
class MonotonicClock;
class OrientationListener;
class RandGenerator;
class Random;
class Updatable;
class UpdatableList;

struct PointI;
struct PointF;
struct RectI;
struct RectF;

}
