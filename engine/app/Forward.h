#pragma once

namespace Kest {

class CommandLine;
class GameAppBase;
class Window;
class WindowPointer;

}
