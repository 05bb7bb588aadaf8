/*
 * The whole program runs in RunReminderProgram; main only passes its arguments on.
 */
#include "ReminderProgram.h"

int main(int argc, char** argv) { return fq::RunReminderProgram(argc, argv); }
