// The editor's own main(), renamed so that the timing main of this tool can call it.
#define main sonvera_program_main
#include "app/main.cpp"
