#pragma once

namespace tgx {

// Runs the whole program: the start-up sequence, the message loop and the end.
int RunApplication(int argc, char** argv);

} // namespace tgx
