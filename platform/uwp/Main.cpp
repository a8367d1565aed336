// Program entry of the game. The application shell that opens the window and
// drives the frames is started from here once it exists; until then the
// program starts and exits cleanly.
int main(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    return 0;
}
