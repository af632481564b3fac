// Brimble Binary: builds the app on the platform and runs start-up.
#include <memory>

#include "app.h"
#include "platform/app_runner.h"
#include "shell.h"

namespace {

// The app and its shell, kept for the run and destroyed before the platform they use.
struct Running {
  explicit Running(pf::Platform& platform)
      : app(platform, bb::makeConfig(platform.options.analyticsUrl)), shell(app) {}
  bb::App app;
  bb::Shell shell;
};

}  // namespace

int main(int argc, char** argv) {
  const auto start = [](pf::Platform& platform) {
    auto running = std::make_shared<Running>(platform);
    running->shell.start();
    return std::shared_ptr<void>(running);
  };
  // Said before any language is known: the settings that name it are in the folder.
  const pf::RunTexts texts{
      .alreadyOpen = "Brimble Binary is already open. Please play on in the window that is open."};
  return pf::runApp(argc, argv, start, texts);
}
