#pragma once

namespace engine {

class Application;

// The browser cannot block in a loop: its frame callback runs one
// Application::frame() each time. The call unwinds main()'s caller and never
// returns; the callback keeps the app alive. When the game quits, the loop
// stops and the page is told the exit code (Module.onGreenholdExit).
// Built for the browser only.
void runBrowserMainLoop(Application& app);

}  // namespace engine
