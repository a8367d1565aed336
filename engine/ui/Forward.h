#pragma once

namespace Kest {

template<class T> class SafeIterableContainer;
template<class T> class SafeIterator;
template<class T> class WidgetList;
class Widget;
using ChildIterator = SafeIterator<Widget>;

class BaseScrollCorrector;
class BaseScroller;
class Button;
class ButtonBase;
class ButtonListener;
class CanvasEffect;
class CanvasStateGuard;
class ChainScrollBar;
class ChainScrollBarListener;
class CheckBox;
class DefaultKineticScroller;
class DynamicInterface;
class FadeState;
class GridScrollHelper;
class IScroller;
class InterfaceElement;
class InterfaceWidget;
class JsonReadOnlyInheritanceWrapper;
class JsonReadOnlyWrapper;
class PageButton;
class PathFollower;
class PulseTween;
class ScrollAreaControllerVertical;
class ScrollAreaControllerVerticalOrHorizontal;
class ScrollAreaScroller;
class ScrollBarBase;
class ScrollBarListener;
class ScrollButton;
class ScrollController;
class ScrollControllerListener;
class ScrollPage;
class ScrollSettings;
class ScrollWidgetInterface;
class SimpleScrollBar;
class StaticText;
class TextBox;
class TextBoxA;
class TextBoxBase;
class TextBoxListener;
class TokenableCounter;
class TouchScrollController;
class TouchScrollListener;
class UIClipPanel;
class UIScroll;
class UIScrollArea;
class UIScrollInertialMouse;
class UIScrollVisibleListener;
class UIScrollWidget;
class UITextEdit;
class UITextEditSwitchingFocusObserver;
class UITouchScrollController;
class UITouchScrollWidget;
class UIWidget;
class WidgetContainer;
class WidgetDeletionManager;
class WidgetListener;
class WidgetManager;
class WidgetManagerListener;
template<class T> class WidgetLink;
template<class Component, class Priority> class PrioritizedComponentContainer;

}
