// Brimble Binary: builds the app on the platform and runs start-up.
#include <memory>

#include "app.h"
#include "platform/app_runner.h"
#include "shell.h"

int main(int argc, char** argv) {
  std::unique_ptr<bb::App> app;
  std::unique_ptr<bb::Shell> shell;
  return pf::runApp(argc, argv, [&](pf::Platform& platform) {
    app = std::make_unique<bb::App>(platform, bb::makeConfig(platform.options.analyticsUrl));
    shell = std::make_unique<bb::Shell>(*app);
    shell->start();
  });
}
