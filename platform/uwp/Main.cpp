#include "platform/uwp/ShellStart.h"

// Program entry. "--frames N" ends the program by itself after N presented
// frames, so that it can be tried without a player (under Xvfb, for example).
int main(int argc, char** argv)
{
    return Kest::ShellStart::Run(argc, argv);
}
