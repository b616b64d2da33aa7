// The process settings start-up makes around the application object: the web engine's
// flags, the web view, the shared OpenGL contexts, the basic render loop, the Basic controls
// style and the OpenGL graphics interface before it, the "C" numeric locale after it. The
// program and the test mains that build its windows call the same two functions, so a test
// runs the windows as the box does.
#pragma once

namespace StartupEnvironment {

// Before the application object exists: the web view reads these while it is built.
void beforeApplication();
// Right after the application object exists, which has just set the numeric locale.
void afterApplication();

} // namespace StartupEnvironment
