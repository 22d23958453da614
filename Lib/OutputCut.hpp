// Lib/OutputCut.hpp
//
// What the two halves of Lib::System take from each other: Lib/OutputCut.cpp
// (the bound on the writes of the standard streams, the cut of a stalled
// output, the dropped log) and Lib/System.cpp (the signal handlers and their
// reports, the ending). For those two files only: the services are
// Lib::System's (Lib/System.hpp).
#ifndef LIB_OUTPUTCUT_HPP
#define LIB_OUTPUTCUT_HPP

#include <cstddef>

namespace Lib {
namespace OutputCut {

// Defined in Lib/System.cpp.
// The exit value of the ending that a report waiting for the tick makes (2
// for the external time-out, that of a fatal signal), System::NO_ENDING when
// none waits, or the one waiting ends nothing (SIGTERM's, SIGQUIT's notice).
int postponedEndingStatus();
// The clock's reading when the first of the reports now waiting arrived.
int postponedSince();

// Defined in Lib/OutputCut.cpp.
// A System::ReportScope is open.
bool reportScopeOpen();
// Writes into @b line (of @b size bytes, at least 2) @b prefix and "Cannot
// write the standard output", with the error @b err and its reason when it
// is known (not 0), and a line end, without allocating (this may run in a
// signal handler); the length.
size_t lostOutputLine(char* line, size_t size, const char* prefix, int err);
// An output file was not written whole (System::noteOutputFileLost) and this
// process ends the run for it: it marked it in its own marks, or it made the
// page it shares them in with the processes it forked.
bool outputFileLostHere();

} // namespace OutputCut
} // namespace Lib

#endif // LIB_OUTPUTCUT_HPP
