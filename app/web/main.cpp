/*
 * Entry point for the browser: passes the arguments to RunWeb.
 */
#include "app/web/WebApp.h"

int main(int argc, char** argv) {
    return pinfall::RunWeb(argc, argv);
}
