#pragma once

namespace Kest {

template<class T> class SafeIterableContainer;
template<class T> class SafeIterator;
template<class T> class WidgetList;
class Widget;
using ChildIterator = SafeIterator<Widget>;

class BaseScrollCorrector;
class BaseScroller;
class ButtonBase;
class ButtonListener;
class CanvasEffect;
class CanvasStateGuard;
class DefaultKineticScroller;
class DynamicInterface;
class FadeState;
class IScroller;
class JsonReadOnlyInheritanceWrapper;
class JsonReadOnlyWrapper;
class PathFollower;
class PulseTween;
class ScrollController;
class ScrollControllerListener;
class ScrollSettings;
class StaticText;
class TextBox;
class TextBoxA;
class TextBoxBase;
class TextBoxListener;
class TokenableCounter;
class UIScroll;
class UIWidget;
class WidgetContainer;
class WidgetDeletionManager;
class WidgetListener;
class WidgetManager;
class WidgetManagerListener;
template<class Component, class Priority> class PrioritizedComponentContainer;

}
