// The program's entry: main, or wWinMain for the Windows GUI program; both hand over to Main.
#include "app/startup.h"

#include <QtGlobal>

#if defined(Q_OS_WIN)
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // The program reads no command-line argument, so Qt is given the program name alone.
    static char programName[] = "Varimond";
    static char *argv[] = {programName, nullptr};
    static int argc = 1;
    return varimond::Main(argc, argv);
}
#else
int main(int argc, char *argv[])
{
    return varimond::Main(argc, argv);
}
#endif
