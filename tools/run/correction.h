// quorvel-run --cas: the grading library driven from the command line, several submissions at a
// time (-j), its reports written where the options say.
#ifndef QUORVEL_RUN_CORRECTION_H
#define QUORVEL_RUN_CORRECTION_H

#include "options.h"

// 0 when every case of every submission passed, 4 when some failed (a submission that cannot be
// graded fails them all), 1 when no submission could be read or a report could not be written,
// 2 for a usage error or a malformed case file (before anything runs).
int corrige(const options_run& o);

#endif
