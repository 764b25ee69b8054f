#pragma once
// The entry of a program with the wxWidgets backend:
//
//   int main(int argc, char** argv) {
//     MyApplication app;                      // an fw::Application
//     return fw::wx::RunApplication(app, argc, argv);
//   }
//
// Starts the toolkit (it needs a display), installs the wx backend as
// fw::backend(), calls app.OnInit, runs the message loop (idle: app.OnIdle,
// then every frame's update rules; not while a modal dialog or a pump call
// runs), and returns the code given to PostQuit, else app.OnExit's.
#include "fw/Application.h"

namespace fw::wx {

int RunApplication(Application& app, int argc, char** argv);

}  // namespace fw::wx
