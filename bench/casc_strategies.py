"""The conventions of a casc strategy string: the option values, the encoding
(options in the alphabetical order of their long names, `stl` only in lrs
strings), random strategies within them, and the casc decision tree mirrored
in Python so that problems can be put into their leaves. Used by
strategy_matrix.py and schedule_builder.py."""
import glob
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

from casc_schedule_facts import SELECTIONS, RATIOS, VALUES, SAT_EXTRA_VALUES


# ---- option names and the conventions ----

def long_names():
    names = {}
    for path in glob.glob(os.path.join(ROOT, "Shell", "OptionsInit*.cpp")):
        with open(path) as f:
            for long_name, short in re.findall(r'\(\s*"([a-z_0-9]+)"\s*,\s*"([a-z_0-9]*)"', f.read()):
                if short:
                    names[short] = long_name
    return names


LONG = long_names()

# Options that only matter with splitting on.
SPLITTING = ["ccuc", "sac", "sdd", "sfr", "smm", "ssac", "sscc", "sser", "ssfp", "ssfq", "ssnc"]
SATURATION = ["bd", "br", "bs", "bsr", "cond", "ep", "er", "fde", "fsr", "gs", "inw", "lcm", "lwlo", "nicw",
              "nm", "sas", "sos", "sp", "updr", "urr", "ins", "thf"]
INSTGEN = ["igbrr", "igpr", "igrp", "igrpq", "igrr", "igs", "igwr", "dm", "inst"]
INSTGEN_COMMON = ["bd", "br", "cond", "fsr", "fde", "gs", "gsem", "nwc", "sp", "updr", "urr", "tha"]


def encode(alg, sel, ratio, opts, slice_time):
    """The strategy string; @opts is a dict short name -> value, put in long-name order."""
    head = "%s%s%d_%s" % (alg, "+" if sel > 0 else "-", abs(sel), ratio)
    if opts:
        body = ":".join("%s=%s" % (k, opts[k]) for k in sorted(opts, key=lambda k: LONG[k]))
        return "%s_%s_%d" % (head, body, slice_time)
    return "%s_%d" % (head, slice_time)


def strategy_of(entry):
    return entry.rsplit("_", 1)[0]


def time_of(entry):
    return int(entry.rsplit("_", 1)[1])


def algorithm_of(entry):
    return entry[:3]


def pick(rng, key, sat=False):
    values = VALUES[key] + (SAT_EXTRA_VALUES.get(key, []) if sat else [])
    return rng.choice(values)


def random_options(rng, alg, sat=False):
    opts = {}
    if alg == "fmb":
        for k in ("fmbsr", "nm"):
            if rng.random() < 0.5:
                opts[k] = pick(rng, k)
        opts["sas"] = "minisat"
        return 10, "1", opts
    sel = rng.choice(SELECTIONS)
    ratio = rng.choice(RATIOS)
    if alg == "ins":
        opts["spl"] = "off"
        for k in INSTGEN:
            if rng.random() < 0.45:
                opts[k] = pick(rng, k, sat)
        for k in INSTGEN_COMMON:
            if rng.random() < 0.25:
                opts[k] = pick(rng, k)
        opts["dm"] = "on"
        if "gs" not in opts:
            opts.pop("gsem", None)
        return sel, ratio, opts
    for k in SATURATION:
        if rng.random() < 0.25:
            opts[k] = pick(rng, k)
    opts["nwc"] = pick(rng, "nwc")
    if rng.random() < 0.2:
        opts["ss"] = "axioms"
        opts["sd"] = pick(rng, "sd")
        if rng.random() < 0.6:
            opts["st"] = pick(rng, "st")
    if opts.get("gs") == "on":
        for k in ("gsaa", "gsem", "gsp", "gsssp"):
            if rng.random() < 0.35:
                opts[k] = pick(rng, k)
    if rng.random() < 0.2:
        opts["spl"] = "off"
    else:
        for k in SPLITTING:
            if rng.random() < 0.3:
                opts[k] = pick(rng, k)
        if opts.get("sscc") == "model" and opts.get("smm") == "sco":
            opts["smm"] = "off"
        if "ccuc" in opts and "sscc" not in opts:
            opts["sscc"] = "on"
    if alg == "lrs" and rng.random() < 0.7:
        opts["stl"] = pick(rng, "stl")
    return sel, ratio, opts


# ---- the decision trees, mirrored for measurement ----

BITS = {"XEQY": 0x1, "FDEF": 0x2, "SUBS": 0x4, "EXTN": 0x8, "NVEQ": 0x20000}


def casc_leaf(cat, props, atoms):
    X, F, S, E, N = (BITS[k] for k in ("XEQY", "FDEF", "SUBS", "EXTN", "NVEQ"))
    if cat == "NEQ":
        return "C1" if props == X | F | S | N else "C2" if props == X | F else "C3"
    if cat == "HEQ":
        return "C4"
    if cat == "PEQ":
        return "C5" if props == X else "C6" if props == X | N else "C7"
    if cat == "HNE":
        return "C8"
    if cat == "NNE":
        return "C9"
    if cat == "FEQ":
        if atoms > 1000000:
            return "C10"
        if atoms > 200000:
            return "C11"
        if props == 0:
            return "C12" if atoms > 999 else "C13"
        if props == X:
            return "C14" if atoms > 80 else "C15"
        if props == F:
            return "C16" if atoms > 17 else "C17"
        if props == X | N:
            return "C18" if atoms > 300 else "C19"
        if props == X | F | N:
            return "C20"
        if props == X | F | S | E | N:
            return "C21" if atoms > 50000 else "C22"
        return "C23" if props & (1 << 26) else "C24"
    if cat == "FNE":
        return "C25" if atoms > 2000 else "C26" if atoms > 1200 else "C27"
    if cat == "EPR":
        if props == N:
            return "C28"
        if props == X | N:
            return "C29"
        return "C30" if atoms > 1300 else "C31" if atoms > 430 else "C32"
    if cat == "UEQ":
        if props == F:
            return "C33"
        if props == 0:
            return "C34" if atoms > 10 else "C35"
        return "C36"
    return None
