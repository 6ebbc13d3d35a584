// Start-up, in call order: Main runs EarlyStartup (InitFileTypes, NewAppInstance,
// ApplicationAddMenuHandlers), then LateStartup (MakeDefaultView), then the event loop.
#pragma once

#include <memory>

class Varimond;

namespace varimond
{

// The whole program: start-up, the event loop, and the exit status of the quit that ended it.
int Main(int &argc, char **argv);

// Everything before the first window; returns the application object.
std::unique_ptr<Varimond> EarlyStartup(int &argc, char **argv);
void InitFileTypes();
// The application object with its version data; argc and argv must outlive it.
std::unique_ptr<Varimond> NewAppInstance(int &argc, char **argv);
void ApplicationAddMenuHandlers(Varimond &app);

void LateStartup();
// Opens the About window, the first and only window at start.
void MakeDefaultView();

} // namespace varimond
