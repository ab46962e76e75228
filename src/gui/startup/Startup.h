#pragma once

#include <memory>

class App;

// The program's start-up sequence; returns the process's exit status: the application's own when it ran,
// 1 when start-up failed before the event loop (the failure is written to standard error).
int Startup(int argc, char** argv);

// The steps of the sequence, in the order Startup runs them.

// Declares the program's file types; runs before the application object exists.
void _InitFileTypes();
// Creates the one application object with its version data and the shared menu bar. Fails when an application
// object exists already.
std::unique_ptr<App> _NewAppInstance(int& argc, char** argv);
// Runs once the event loop has started; a failure is shown to the user and ends the program with status 1.
void _LateStartup();
// Opens the main window.
void _MakeDefaultView();
