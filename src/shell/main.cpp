/*
 * Hands control to the shell and exits with 0 afterwards.
 */
#include "shell/startup.hpp"

int main() {
  velkora::shell::run();
  return 0;
}
