// The editor's own main(), renamed so that this test can run it in a child process.
#define main sonvera_program_main
#include "app/main.cpp"
