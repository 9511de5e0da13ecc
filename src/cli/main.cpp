/*
 * Hands the process arguments to Main and returns its exit status.
 */
#include "cli/cli.h"

int main(int argc, char** argv) {
  return veltrica::cli::Main(argc, argv);
}
