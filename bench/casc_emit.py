"""Writes CASC/ScheduleLists.cpp from a dict of list name -> strings."""
import os

from casc_schedule_facts import CASC_QUICK, CASC_FALLBACK, SAT_QUICK, SAT_EPR

HEAD = """// CASC/ScheduleLists.cpp
//
// The strategy lists of the casc and casc_sat tables. Written by
// %s; edit the script or its
// data, not this file. Each list keeps its own order (the order of the runs).
#include "CASC/ScheduleLists.hpp"

namespace CASC {
namespace ScheduleLists {

namespace {

"""


def c_string(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def emit(lists, path, source="bench/schedule_builder.py from the strategy matrix"):
    out = [HEAD % source]
    names = list(CASC_QUICK) + list(CASC_FALLBACK) + [n for n in SAT_QUICK] + ["SF", "T"]
    for name in names:
        out.append("const char* const %s[] = {\n" % name)
        for s in lists[name]:
            out.append("    %s,\n" % c_string(s))
        out.append("};\n\n")
    out.append("} // namespace\n\n")

    def ref(name):
        return '{"%s", %s, sizeof(%s) / sizeof(%s[0])}' % (name, name, name, name)

    out.append("const ScheduleList cascQuick[37] = {\n    {\"\", nullptr, 0},\n")
    for i in range(1, 37):
        out.append("    %s,\n" % ref("C%d" % i))
    out.append("};\n\n")
    out.append("const ScheduleList cascFallback[6] = {\n    {\"\", nullptr, 0},\n")
    for i in range(1, 6):
        out.append("    %s,\n" % ref("F%d" % i))
    out.append("};\n\n")
    out.append("const ScheduleList satQuick[12] = {\n    {\"\", nullptr, 0},\n")
    for i in range(1, 12):
        name = "S%d" % i
        if name in SAT_EPR:
            c = SAT_EPR[name]
            out.append('    {"%s", %s, sizeof(%s) / sizeof(%s[0])},\n' % (name, c, c, c))
        else:
            out.append("    %s,\n" % ref(name))
    out.append("};\n\n")
    out.append("const ScheduleList satFallback = %s;\n\n" % ref("SF"))
    out.append("const ScheduleList theory = %s;\n\n" % ref("T"))
    out.append("} // namespace ScheduleLists\n} // namespace CASC\n")
    with open(path, "w") as f:
        f.write("".join(out))

