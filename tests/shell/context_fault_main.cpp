/*
 * Runs startup with a context factory that only returns an error, exercising the failure path.
 */
#include "shell/startup.hpp"

int main() {
  velkora::shell::run_with([](std::shared_ptr<const velkora::platform::EmbeddedAssets>)
                               -> velkora::Result<velkora::platform::AppContext> {
    return velkora::make_error("compiled-in value does not parse");
  });
  return 0;
}
