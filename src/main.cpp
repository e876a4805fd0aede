/*
 * Hands the command line to run_application and exits with its result.
 */
#include "application.h"

int main(int argc, char** argv) {
    return quorvel::run_application(argc, argv);
}
