/*
 * Runs the application and exits with status 0 when run returns.
 */
#include "lib/startup.hpp"

int main() {
  velkora::lib::run();
  return 0;
}
